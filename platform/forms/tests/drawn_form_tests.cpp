// A form holding every control the class library draws itself, laid out as
// a dialog would be: aligned panels, a tool bar, pages, a tree, labels with a
// bevel rule, an image, speed and bitmap buttons and a status bar.
#include <gtest/gtest.h>

#include "platform/forms/bevel.h"
#include "platform/forms/bit_button.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/image_control.h"
#include "platform/forms/label.h"
#include "platform/forms/page_control.h"
#include "platform/forms/panel.h"
#include "platform/forms/speed_button.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/tool_bar.h"
#include "platform/forms/tree_view.h"
#include "platform/forms/tests/drawn_test_support.h"

namespace platform::testing {
namespace {

// Builds a whole dialog in code, shows it, and saves one picture for each of its two pages, with a
// few checks on how the aligned parts meet. The form owns the controls, while the parents nest:
// bars, button panel and pages sit on the form, and the rest on the panel or a page. Positions
// derived from other controls need those set up first, and the tree page is made active only after
// the first picture is saved.
class DrawnFormTest : public DrawnControlTest {};

TEST_F(DrawnFormTest, AllTheDrawnControlsOnOneForm) {
    auto* form = Application->CreateForm<TForm>();
    form->SetCaption("Настройка");
    form->SetBounds(20, 20, 460, 380);
    auto* bar = new TStatusBar(form);
    // Top is set before the parent, so the bar already lies lowest when the bottom panel joins it
    // and keeps the outer edge.
    bar->SetTop(form->ClientHeight());  // below the button panel
    bar->SetParent(form);
    bar->Panels()->Add()->SetText("ККМ №5");
    bar->Panels()->Items(0)->SetWidth(90);
    bar->Panels()->Add()->SetText("Готово");
    auto* tools = new TToolBar(form);
    tools->SetFlat(true);
    tools->SetShowCaptions(true);
    tools->SetParent(form);
    for (const char* caption : {"Открыть", "Сохранить", "", "Прочитать из ККМ"}) {
        auto* button = new TToolButton(form);
        button->SetCaption(caption);
        // An empty caption marks the separator: its first character is the terminating zero, which
        // counts as false.
        if (!*caption) button->SetStyle(tbsSeparator);
        button->SetParent(tools);
    }
    auto* bottom = new TPanel(form);
    bottom->SetHeight(36);
    bottom->SetAlign(alBottom);
    bottom->SetBevelOuter(bvNone);
    bottom->SetParent(form);
    auto* help = new TBitBtn(form);
    help->SetBounds(6, 6, 24, 23);
    // A navy disc on a fuchsia ground, used three times: as the glyph here, in the stretched image
    // and on the flat speed button. As a local it lasts until the test ends.
    TBitmap question;
    question.SetPixelFormat(pf24bit);
    question.SetSize(12, 12);
    question.Canvas()->Brush()->SetColor(clFuchsia);
    question.Canvas()->FillRect(Rect(0, 0, 12, 12));
    question.Canvas()->Brush()->SetColor(clNavy);
    question.Canvas()->Ellipse(1, 1, 11, 11);
    help->SetGlyph(&question);
    help->SetParent(bottom);
    auto* close = new TBitBtn(form);
    close->SetKind(bkOK);
    close->SetCaption("Закрыть");
    close->SetBounds(370, 6, 75, 23);
    close->SetParent(bottom);
    auto* pages = new TPageControl(form);
    pages->SetAlign(alClient);
    pages->SetParent(form);
    auto* general = new TTabSheet(form);
    general->SetCaption(" Общие ");
    // A sheet joins through SetPageControl rather than SetParent, which is how the control learns
    // that it is a page.
    general->SetPageControl(pages);
    auto* tree = new TTabSheet(form);
    tree->SetCaption(" Дерево ");
    tree->SetPageControl(pages);

    auto* heading = new TLabel(form);
    heading->SetCaption("Параметры маршрута  ");
    heading->SetLeft(8);
    heading->SetTop(8);
    heading->SetParent(general);
    auto* rule = new TBevel(form);
    rule->SetShape(bsTopLine);
    // The rule begins where the heading ends, so the heading needs its caption, and with it its
    // width, before this line. The two spaces closing that caption leave a gap before the rule.
    rule->SetBounds(8 + heading->Width(), 15, 300, 4);
    rule->SetParent(general);
    auto* wrapped = new TLabel(form);
    // With automatic sizing off, the label keeps its 200 by 40 box and the long text has to wrap
    // inside it.
    wrapped->SetAutoSize(false);
    wrapped->SetWordWrap(true);
    wrapped->SetBounds(16, 30, 200, 40);
    wrapped->SetCaption("Страховой сбор и стоимость проезда пассажира пересчитываются при записи в ККМ.");
    wrapped->SetParent(general);
    auto* disabled = new TLabel(form);
    disabled->SetCaption("&Группа маршрута (недоступно)");
    disabled->SetLeft(16);
    disabled->SetTop(80);
    disabled->SetEnabled(false);
    disabled->SetParent(general);
    auto* image = new TImage(form);
    // The 12 by 12 picture is stretched in proportion to fill this box, four times its size.
    image->SetBounds(240, 30, 48, 48);
    image->SetStretch(true);
    image->SetProportional(true);
    image->SetCenter(true);
    image->SetTransparent(true);
    image->Picture()->SetGraphic(&question);
    image->SetParent(general);
    auto* framed = new TPanel(form);
    framed->SetBounds(300, 30, 110, 60);
    framed->SetBevelInner(bvLowered);
    framed->SetBorderWidth(2);
    framed->SetCaption("Панель");
    framed->SetParent(general);
    for (int i = 0; i < 3; ++i) {
        auto* speed = new TSpeedButton(form);
        // A step of 26 for a width of 25 leaves one pixel between buttons: they start at 16, 42
        // and 68.
        speed->SetBounds(16 + i * 26, 110, 25, 25);
        speed->SetGroupIndex(1);
        speed->SetCaption(std::string(1, static_cast<char>('1' + i)));
        speed->SetParent(general);
        // The three buttons share group 1, where one at a time is down, so the picture shows "2"
        // pressed between two raised ones.
        if (i == 1) speed->SetDown(true);
    }
    auto* flat = new TSpeedButton(form);
    flat->SetBounds(100, 110, 25, 25);
    flat->SetFlat(true);
    flat->SetGlyph(&question);
    flat->SetParent(general);

    auto* view = new TTreeView(form);
    view->SetAlign(alClient);
    view->SetParent(tree);
    // A null parent makes this a root node, and the next two become its children.
    TTreeNode* route = view->Items()->AddChild(nullptr, "Маршрут 101");
    view->Items()->AddChild(route, "Остановки");
    view->Items()->AddChild(route, "Тарифы");
    // Comes after the children are added, since a node without any has nothing to expand.
    view->FullExpand();

    form->Show();
    Pump();
    Shoot(form, "drawn_controls_general.png");
    // Together these three checks say that tool bar, pages, button panel and status bar follow
    // each other down the form with no gap or overlap.
    EXPECT_EQ(bottom->Top() + bottom->Height(), bar->Top());
    EXPECT_EQ(pages->Top(), tools->Height());
    EXPECT_EQ(pages->Top() + pages->Height(), bottom->Top());
    pages->SetActivePage(tree);
    Pump();
    Shoot(form, "drawn_controls_tree.png");
    // Showing depends on the parents as well: the tree view was never hidden itself, but it shows
    // only once its page is the active one.
    EXPECT_TRUE(view->Showing());
    EXPECT_FALSE(general->Showing());
}

}  // namespace
}  // namespace platform::testing
