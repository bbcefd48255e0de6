// What a control does over its life: the changes of its item that lay the
// window out again and those that only repaint, the fade of its hot look,
// and the references to it that its destruction clears.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/forms/bitmap.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/object_links.h"
#include "ui/foundation/graphics/png_image.h"

namespace bars {
namespace {

using testing::TestBarWindow;

class ControlLifecycleTest : public testing::ItemControlsTest {
protected:
    // Counts the layout requests recorded since the window's calls were last cleared.
    int Rebuilds(TestBarWindow* window) {
        return static_cast<int>(std::count(window->calls.begin(), window->calls.end(), "Rebuild"));
    }
};

TEST_F(ControlLifecycleTest, ChangesThatResizeLayOutAgainTheOthersRepaint) {
    TdxBarItemLinks* links = MakeLinks();
    auto* button = new TdxBarButton(form);
    Place(links, button, "Открыть", 1);
    auto* own = new TdxBarButton(form);
    Place(links, own, "Закрыть", 1);
    // The second link has a caption of its own, so a new caption of its item changes nothing that
    // this link shows.
    links->LinkAt(1)->SetUserCaption("Закрыть окно");
    links->LinkAt(1)->SetUserDefine(udCaption);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    // Brings the draw parameters up to date before the first change; the loop does the same after
    // each one, so every case starts from current values.
    control->CalcDrawParams(true);

    struct Case {
        const char* change;
        std::function<void()> apply;
        bool relayout;
    };
    // The changes add up, so their order matters: the image goes from 1 to 3, which only repaints,
    // and then to -1, which takes the image away and needs a new layout.
    const Case cases[] = {
        {"caption", [&] { button->SetCaption("Открыть..."); }, true},
        {"another image", [&] { button->SetImageIndex(3); }, false},
        {"no image", [&] { button->SetImageIndex(-1); }, true},
        {"enabled", [&] { button->SetEnabled(false); }, false},
        {"user caption kept", [&] { own->SetCaption("Выход"); }, false},
    };
    for (const Case& c : cases) {
        toolbar->calls.clear();
        const int repaints = toolbar->repaints[control];
        c.apply();
        EXPECT_EQ(c.relayout, Rebuilds(toolbar) > 0) << c.change;
        // The kept caption belongs to the second control, while the repaints counted here are the
        // first one's.
        if (!c.relayout && std::string(c.change) != "user caption kept") {
            EXPECT_GT(toolbar->repaints[control], repaints) << c.change;
        }
        control->CalcDrawParams(true);
    }
    EXPECT_EQ("Закрыть окно", toolbar->ControlAt(1)->GetCaption());
}

// A look that blends hot items in: its fading images are the buttons as it
// draws them, made opaque.
class FadingPainter : public TdxBarPainter, public IdxBarFadingPainter {
public:
    // Both bases declare these methods, so one definition serves them.
    long QueryInterface(foundation::TInterfaceID iid, void** object) override {
        return TcxIUnknownObject::QueryInterface(iid, object);
    }
    // -1 stands for no reference counting: the painter is a local of the test and no release frees
    // it.
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }
    bool ImagesNeedOpaqueAlpha() override { return true; }
    void DrawMarkImage(IdxBarPaintWindow*, platform::HDC, const platform::TRect&, int) override {}
    void DrawItemImage(TdxBarButtonLikeControlDrawParams* params) override {
        PaintButton(params, params->ItemControl()->PaintItemBounds());
    }

protected:
    // Answers for the fading interface itself and leaves the others to the base painter. The cast
    // matters, because the second base lies at another address within the object and the caller
    // gets a bare void pointer.
    bool GetInterface(foundation::TInterfaceID iid, void** object) override {
        if (iid == IID_IdxFadingPainter) {
            *object = static_cast<IdxBarFadingPainter*>(this);
            return true;
        }
        return TdxBarPainter::GetInterface(iid, object);
    }
};

TEST_F(ControlLifecycleTest, EnteringAndLeavingFadeTheHotLookThroughOpaqueImages) {
    // The fader is shared by the whole program, so the test creates one only if there is none and
    // frees only its own.
    const bool ownFader = foundation::dxFader() == nullptr;
    if (ownFader) foundation::CreateFader();
    foundation::TdxFader* fader = foundation::dxFader();
    fader->SetMode(1);
    if (!fader->CanFade()) GTEST_SKIP() << "no fading on this screen";
    TdxBarItemLinks* links = MakeLinks();
    Place(links, new TdxBarButton(form), "Создать", 0);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    FadingPainter fading;
    toolbar->painter = &fading;
    toolbar->canFade = true;
    toolbar->fader = fader;
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    ASSERT_TRUE(control->CanFade());

    std::unique_ptr<foundation::TdxGPImage> cold, hot;
    int frames = 0, delay = 0;
    // The same two variables take the counts and delays of both directions; only the images are
    // checked here.
    control->GetFadingImages(cold, hot, frames, delay, frames, delay);
    ASSERT_TRUE(cold && hot);
    for (foundation::TdxGPImage* image : {cold.get(), hot.get()}) {
        foundation::TRGBColors bits;
        image->GetBits(bits);
        ASSERT_FALSE(bits.empty());
        // The top byte of a pixel is its alpha: 0xFF112233 shifted by 24 gives 0xFF and passes,
        // 0x00112233 gives 0 and fails.
        EXPECT_TRUE(std::all_of(bits.begin(), bits.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; }))
            << "drawn with plain calls, made opaque";
    }

    control->MouseEnter(0, 2, 2);
    EXPECT_NE(nullptr, fader->Find(control));
    Run(300);
    control->MouseLeave();
    EXPECT_NE(nullptr, fader->Find(control));
    // Freed right after leaving, while the fader still holds its entry; the entry has to go with
    // the control.
    links->LinkAt(0)->FreeControl();
    Run(300);
    EXPECT_EQ(0, fader->Count()) << "a freed control's fade ends";
    if (ownFader) foundation::FreeFader();
}

TEST_F(ControlLifecycleTest, AFreedControlLeavesNoReferenceBehind) {
    TdxBarItemLinks* links = MakeLinks();
    Place(links, new TdxBarButton(form), "Создать", 0);
    TestBarWindow* toolbar = MakeWindow(links, wkToolbar);
    toolbar->Layout();
    TdxBarItemControl* control = toolbar->ControlAt(0);
    // Sets up each reference by hand, so that the nulls checked after the freeing cannot come from
    // references that were never set.
    manager->AssignSelectedItem(control);
    toolbar->selected = control;
    toolbar->hot = control;
    manager->ActivateHint(true, "Создать", control);
    ASSERT_EQ(control, manager->HintObject());
    // The link object outlives the control: its Ref becomes null when the control goes, and the
    // test still has to release the link.
    foundation::TcxObjectLink* weak = foundation::AcquireObjectLink(control);

    links->LinkAt(0)->FreeControl();
    EXPECT_EQ(nullptr, manager->SelectedItem());
    EXPECT_EQ(nullptr, toolbar->selected);
    EXPECT_EQ(nullptr, toolbar->hot);
    EXPECT_EQ(nullptr, manager->HintObject());
    EXPECT_EQ(nullptr, weak->Ref);
    foundation::ReleaseObjectLink(weak);

    // A second layout makes a new control for the same link. Deleting it directly, not through
    // FreeControl, must clear the link's pointer as well.
    toolbar->Layout();
    TdxBarItemControl* again = toolbar->ControlAt(0);
    delete again;
    EXPECT_EQ(nullptr, links->LinkAt(0)->Control()) << "a control freed directly leaves its link";
}

}  // namespace
}  // namespace bars
