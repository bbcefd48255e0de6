// Times the drop-down menus against plain references and prints the
// ratios: a popup menu of 30 commands (shortcuts, two separators) opened to
// its first paint against a plain window listing the same 30 texts, and a
// menu of 1 000 commands against one of 100 (only the rows in view are laid
// out and drawn), one scroll step against painting one row, and the main
// thread's work for one frame of the opening animation against one copy of
// the menu's image into its window. Where Qt 5 Widgets was found, the
// 30-command menu also against a QMenu of the same commands made and
// rendered offscreen into an image.
#ifdef TREVANTO_QT_PEER
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_listbox.h"
#include "platform/gdi/gdi.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/menus/menu_animation.h"
#include "ui/bars/menus/popup_menu.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/menus/sub_menu_control.h"

using namespace bars;

namespace {

std::string Caption(int i) { return "Остановка №" + std::to_string(i) + " — Городская"; }

void Pump() { platform::Application->ProcessMessages(); }

struct Fixture {
    explicit Fixture(int count) {
        form = new platform::TForm(nullptr);
        form->SetBounds(0, 0, 640, 480);
        form->Show();
        manager = new TdxBarManager(form);
        menu = new TdxBarPopupMenu(form);
        for (int i = 0; i < count; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetCaption(Caption(i));
            if (i % 3 == 0) button->SetShortCut(platform::ShortCut(static_cast<std::uint16_t>('A' + i % 26), platform::scCtrl));
            menu->ItemLinks()->AddItem(button)->SetBeginGroup(i == count / 3 || i == 2 * count / 3);
        }
        Pump();
    }
    ~Fixture() { delete form; }
    double OpenToFirstPaint() {
        return bench::BestMilliseconds(10, [&] {
            menu->PopupEx(100, 50, nullptr, false, nullptr, false, 0, 0);
            Pump();
            if (TdxBarSubMenuControl* window = menu->Control()) window->CloseByEscape();
            Pump();
        });
    }
    // One row down and the repaint, against repainting one row in place.
    void ScrollStep(double& step, double& row) {
        menu->PopupEx(100, 50, nullptr, false, nullptr, false, 0, 0);
        Pump();
        TdxBarSubMenuControl* window = menu->Control();
        if (!window) return;
        int top = 0;
        step = bench::BestMilliseconds(20, [&] {
            window->SetTopIndex(++top);
            Pump();
        });
        TdxBarItemControl* control = menu->ItemLinks()->ShownLink(top + 1)->Control();
        row = bench::BestMilliseconds(20, [&] {
            window->InvalidateControl(control);
            Pump();
        });
        window->CloseByEscape();
        Pump();
    }
    // Every frame of an unfold and of a slide as the main thread shows it,
    // per frame, against one copy of the whole image into the window and
    // its message loop's turn. The frames are shown on a menu that is
    // opening, as the program's are: it casts no shadow until the last
    // frame. The bench's loop passes window messages only, so the worker's
    // own frames wait and are dropped when the opening is ended.
    void AnimationFrame(double& frame, double& blit) {
        menu->PopupEx(100, 50, nullptr, false, nullptr, false, 0, 0);
        Pump();
        TdxBarSubMenuControl* window = menu->Control();
        if (!window) return;
        const int width = window->ClientWidth();
        const int height = window->ClientHeight();
        foundation::TcxBitmap32 image(width, height);
        window->PaintClientInto(image.Canvas()->Handle());
        const platform::HDC source = image.Canvas()->Handle();
        blit = bench::BestMilliseconds(50, [&] {
            platform::HDC dc = platform::GetDC(window->WindowHandle());
            platform::BitBlt(dc, 0, 0, width, height, source, 0, 0, platform::SRCCOPY);
            platform::ReleaseDC(window->WindowHandle(), dc);
            Pump();
        });
        window->CloseByEscape();
        Pump();
        double all = 0;
        int frames = 0;
        for (const TdxBarMenuAnimations kind : {maUnfold, maSlide}) {
            manager->SetMenuAnimations(kind);
            menu->PopupEx(100, 50, nullptr, false, nullptr, true, 0, 0);
            window = menu->Control();
            if (!window || !window->IsAnimating()) {
                std::fprintf(stderr, "the menu did not animate its opening\n");
                std::exit(1);
            }
            const TdxBarAnimationParams params = window->Animation()->Params();
            const int count = AnimationFrameCount(params);
            all += bench::BestMilliseconds(10, [&] {
                for (int i = 1; i <= count; ++i) {
                    ShowAnimationFrame(window, source, bars::AnimationFrame(params, i));
                    Pump();
                }
            });
            frames += count;
            window->FinishAnimation();
            window->CloseByEscape();
            Pump();
        }
        manager->SetMenuAnimations(maNone);
        frame = frames > 0 ? all / frames : 0;
    }
    platform::TForm* form;
    TdxBarManager* manager;
    TdxBarPopupMenu* menu;
};

double PlainListOf(int count) {
    return bench::BestMilliseconds(10, [&] {
        auto* plain = new platform::TForm(nullptr);
        plain->SetBounds(100, 50, 260, 30 * 18);
        auto* list = new platform::TListBox(plain);
        list->SetParent(plain);
        list->SetBounds(0, 0, 250, 30 * 18);
        list->Items()->BeginUpdate();
        for (int i = 0; i < count; ++i) list->Items()->Add(Caption(i));
        list->Items()->EndUpdate();
        plain->Show();
        Pump();
        delete plain;
        Pump();
    });
}

#ifdef TREVANTO_QT_PEER
// The same commands as a Qt 5 QMenu: made from its actions and rendered, each
// time anew, as a menu is laid out and painted when it opens.
double QtMenuOf(int count) {
    static int argc = 1;
    static char name[] = "ui_bars_menus_bench";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    std::vector<std::unique_ptr<QAction>> actions;
    for (int i = 0; i < count; ++i) {
        actions.push_back(std::make_unique<QAction>(QString::fromStdString(Caption(i))));
        if (i % 3 == 0) actions.back()->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_A + i % 26)));
    }
    return bench::BestMilliseconds(10, [&] {
        QMenu menu;
        for (int i = 0; i < count; ++i) {
            if (i == count / 3 || i == 2 * count / 3) menu.addSeparator();
            menu.addAction(actions[static_cast<std::size_t>(i)].get());
        }
        QImage image(menu.sizeHint(), QImage::Format_ARGB32_Premultiplied);
        menu.render(&image);
    });
}
#endif

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    double thirty = 0;
    {
        Fixture fixture(30);
        thirty = fixture.OpenToFirstPaint();
    }
    bench::ReportRatio("a 30-command menu to its first paint", thirty, "a plain list window of 30", PlainListOf(30), 3);
#ifdef TREVANTO_QT_PEER
    bench::ReportRatio("a 30-command menu to its first paint", thirty, "a Qt 5 QMenu of the same, rendered", QtMenuOf(30),
                       2);
#else
    std::printf("the Qt 5 peer is not built: run scripts/setup --bench and configure again\n");
#endif
    double hundred = 0;
    {
        Fixture fixture(100);
        hundred = fixture.OpenToFirstPaint();
    }
    double thousand = 0;
    double step = 0;
    double row = 0;
    {
        Fixture fixture(1000);
        thousand = fixture.OpenToFirstPaint();
        fixture.ScrollStep(step, row);
    }
    bench::ReportRatio("a 1 000-command menu to its first paint", thousand, "one of 100", hundred, 3);
    bench::ReportRatio("one scroll step of that menu", step, "painting one row", row, 3);
    double frame = 0;
    double blit = 0;
    {
        Fixture fixture(30);
        fixture.AnimationFrame(frame, blit);
    }
    bench::ReportRatio("one frame of a 30-command menu's opening", frame, "one copy of its image", blit, 2);
    return 0;
}
