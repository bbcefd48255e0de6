// Controls for the control-base tests: a control with a content area that
// plans its scroll bars from its size and logs its scrolls, a library popup
// menu that records where it was shown, and a drag-and-drop operation that
// logs its steps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "ui/foundation/controls/control.h"
#include "ui/foundation/controls/control_utils.h"

namespace foundation::testing {

struct ScrollCall {
    TScrollBarKind kind;
    TScrollCode code;
    friend bool operator==(const ScrollCall&, const ScrollCall&) = default;
};

class TTestContentControl : public platform::Derive<TTestContentControl, TcxControl> {
public:
    using Derive::Derive;
    void SetContent(int width, int height) {
        contentWidth = width;
        contentHeight = height;
        UpdateScrollBars();
    }
    void Scroll(TScrollBarKind kind, TScrollCode code, int& position) override;
    bool CountsAsFocused() override { return !refuseFocus && TcxControl::CountsAsFocused(); }
    bool StartDragAndDrop(const platform::TPoint&) override { return startsDrag; }
    bool MayHideBothScrollBars(TScrollBarKind) override { return mayHideBoth; }
    bool HasScrollBars() override { return hasBars; }
    using TcxControl::UpdateScrollBars;

    int contentWidth = 0, contentHeight = 0;
    int left = 0, top = 0;
    bool allowHide = true;
    bool mayHideBoth = false;
    bool hasBars = true;
    // Plans from the client area the shown bars leave, not the planned ones.
    bool plansFromShownBars = false;
    // Plans the vertical bar on and off by turns, whatever the content.
    bool alternating = false;
    // Plans the vertical bar shown exactly while it is hidden now.
    bool flipsWithShownBar = false;
    bool refuseFocus = false;
    bool startsDrag = false;
    int initCalls = 0;
    std::vector<ScrollCall> scrolls;
    std::vector<platform::TPoint> pressesAfter;

protected:
    void InitScrollBarsParameters() override;
    void AfterMouseDown(platform::TMouseButton button, int x, int y) override {
        pressesAfter.push_back({x, y});
        TcxControl::AfterMouseDown(button, x, y);
    }
};

class TTestLibraryMenu : public platform::Derive<TTestLibraryMenu, platform::TComponent>, public IcxPopupMenu {
public:
    using Derive::Derive;
    bool IsShortCutMessage(platform::TMessage&) override { return false; }
    void Popup(int x, int y) override { shownAt.push_back({x, y}); }
    std::vector<platform::TPoint> shownAt;
};

class TTestDragObject : public platform::Derive<TTestDragObject, TcxDragAndDropObject> {
public:
    using Derive::Derive;
    static std::unique_ptr<TcxDragAndDropObject> Make(TcxControl* control) {
        return std::make_unique<TTestDragObject>(control);
    }
    bool GetImmediateStart() override { return immediate; }
    static inline std::vector<std::string> log;
    static inline bool immediate = false;

protected:
    void BeginDragAndDrop() override {
        log.push_back("begin");
        TcxDragAndDropObject::BeginDragAndDrop();
    }
    void DragAndDrop(const platform::TPoint& p, bool& accepted) override {
        log.push_back("move");
        TcxDragAndDropObject::DragAndDrop(p, accepted);
    }
    void EndDragAndDrop(bool accepted) override { log.push_back(accepted ? "end 1" : "end 0"); }
};

}  // namespace foundation::testing
