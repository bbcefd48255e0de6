// The fixture of the item control tests. Until the bar windows exist, a
// control's parent is a minimal window: an opaque handle whose answers
// (painter, canvas, metrics, selection, menu state) are plain fields, and
// which records what the controls ask of it. It draws through the base
// painter on the painter tests' sheet.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {

class TestBarWindow : public TdxBarControlHost {
public:
    TestBarWindow(TdxBarItemLinks* links, int kind, TdxBarManager* manager, platform::TCanvas* canvas,
                  TdxBarPainter* painter);
    ~TestBarWindow() override;
    TCustomdxBarControl* Handle() const { return reinterpret_cast<TCustomdxBarControl*>(const_cast<TestBarWindow*>(this)); }
    // Creates the controls of the shown links and lays them out in a row (a
    // column in a submenu), each as wide and high as it measures.
    void Layout(int left = 0, int top = 0);
    // Draws every control at its place on the window's canvas.
    void Draw();
    TdxBarItemControl* ControlAt(int shownIndex);

    TdxBarItemLinks* links;
    int kind;
    StubWindow paint;
    TdxBarPainter* painter;
    TdxBarItemControl* selected = nullptr;
    TdxBarItemControl* hot = nullptr;
    TdxBarItemControl* hintControl = nullptr;
    TdxBarItemControl* focused = nullptr;
    bool downed = false;
    bool active = false;
    bool customizing = false;
    bool underCursor = false;
    bool leftButtonDown = false;
    platform::POINT cursor{-1, -1};
    int separatorSize = 6;
    bool canFade = false;
    foundation::TdxFader* fader = nullptr;
    std::vector<std::string> calls;
    std::map<TdxBarItemControl*, int> repaints;
    // Runs when the control closes the menu chain.
    std::function<void()> onCloseMenus;

    IdxBarPaintWindow* PaintWindow() override { return &paint; }
    TdxBarPainter* Painter() override { return painter; }
    platform::TCanvas* Canvas() override { return paint.canvas; }
    int PaintType() override { return kind == wkSubMenu ? ptMenu : ptHorizontal; }
    bool HandleAllocated() override { return true; }
    void RepaintControl(TdxBarItemControl* control) override { ++repaints[control]; }
    int ControlTextHeight(TdxBarItemControl*) override { return paint.textSize; }
    int SeparatorSize() override { return separatorSize; }
    bool IsCustomizing() override { return customizing; }
    TdxBarItemControl* SelectedControl() override { return selected; }
    void SetSelectedControl(TdxBarItemControl* control) override { selected = control; }
    TdxBarItemControl* HotControl() override { return hot; }
    void ClearHotControl() override { hot = nullptr; }
    bool IsDowned() override { return downed; }
    void SetDowned(bool value) override { downed = value; }
    bool IsActive() override { return active; }
    void ActivateWith(TdxBarItemControl* control) override;
    void CloseMenus() override;
    void HideWindow() override { calls.push_back("HideWindow"); }
    bool IsUnderCursor() override { return underCursor; }
    void RecheckMouse() override { calls.push_back("RecheckMouse"); }
    platform::POINT CursorPos() override { return cursor; }
    bool IsLeftButtonDown() override { return leftButtonDown; }
    TdxBarItemControl* HintControl() override { return hintControl; }
    void SetFocusedControl(TdxBarItemControl* control) override { focused = control; }
    bool IsInactive() override { return !active; }
    foundation::TdxFader* Fader() override { return fader; }
    bool CanFade() override { return canFade; }
};

class ControlWindowSeams : public RecordingServices {
public:
    TestBarWindow* WindowOf(TCustomdxBarControl* control) { return reinterpret_cast<TestBarWindow*>(control); }
    int ControlWindowKind(TCustomdxBarControl* control) override { return WindowOf(control)->kind; }
    TdxBarItemLinks* ControlItemLinks(TCustomdxBarControl* control) override { return WindowOf(control)->links; }
    bool IsControlVisible(TCustomdxBarControl*) override { return true; }
    void RebuildControl(TCustomdxBarControl* control) override { WindowOf(control)->calls.push_back("Rebuild"); }
    void DeferRebuild(TCustomdxBarControl* control) override { WindowOf(control)->calls.push_back("Rebuild"); }
    void RefreshControl(TCustomdxBarControl* control) override { WindowOf(control)->calls.push_back("Refresh"); }
    void FreeLinksControl(TCustomdxBarControl*) override {}
};

class ItemControlsTest : public PainterTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A window showing the links; freed with the fixture unless freed before.
    TestBarWindow* MakeWindow(TdxBarItemLinks* links, int kind);
    void FreeWindow(TestBarWindow* window);
    // A list of links owned by nothing (a popup menu's).
    TdxBarItemLinks* MakeLinks();
    // Gives the item its caption and image and a link in the list.
    TdxBarItemLink* Place(TdxBarItemLinks* links, TdxBarItem* item, const std::string& caption, int imageIndex = -1);

    ControlWindowSeams seams;
    TdxBarPainter painter;
    std::vector<std::unique_ptr<TestBarWindow>> windows;
    std::vector<std::unique_ptr<TdxBarItemLinks>> lists;
};

}  // namespace bars::testing
