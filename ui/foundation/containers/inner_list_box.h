// The inner list box: the platform list box a list-box container hosts as
// its inner control. It hides its own border, passes its keys, mouse,
// clicks and focus changes on to the container (in the container's
// coordinates), and adds the timed incremental search.
#pragma once

#include <memory>

#include "platform/forms/std_listbox.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/incremental_search.h"
#include "ui/foundation/controls/scroll_bar.h"

namespace foundation {

class TcxCustomInnerListBox : public platform::Derive<TcxCustomInnerListBox, platform::TListBox>,
                              public IcxContainerInnerControl {
public:
    explicit TcxCustomInnerListBox(platform::TComponent* owner);
    ~TcxCustomInnerListBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomInnerListBox>& map);

    unsigned AutoCompleteDelay() const { return search_.Delay(); }
    void SetAutoCompleteDelay(unsigned milliseconds) { search_.SetDelay(milliseconds); }
    bool AutoComplete() const { return autoComplete_; }
    void SetAutoComplete(bool value) { autoComplete_ = value; }
    const std::string& SearchText() const { return search_.Text(); }
    TcxContainer* Container() const { return container_; }
    void SetContainer(TcxContainer* container) { container_ = container; }
    TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    // The look-and-feel bars laid over the native ones; null once freed.
    TcxScrollBar* HScrollBar() const { return hScrollBar_; }
    TcxScrollBar* VScrollBar() const { return vScrollBar_; }

    // The square between the two own bars when both show, in window
    // coordinates; empty otherwise.
    platform::TRect SizeGripRect() const;

    platform::TWinControl* InnerControlOf() override { return this; }
    TcxContainer* ContainerOf() override { return container_; }

protected:
    virtual void IncrementalSearch(char16_t& key);
    virtual void LookChanged();
    // Lays the own bars over the native ones (on the list box's parent) and
    // gives them the native range, page and position; hides a bar whose
    // native one is hidden or would lie outside the list box.
    virtual void UpdateScrollBars();
    virtual void PaintSizeGripArea();
    // The focused owner-drawn line gets the focus rectangle only while no
    // OnDrawItem handler draws the lines.
    bool DrawsFocusRect() override { return !OnDrawItem; }
    void Notification(platform::TComponent* component, platform::TOperation operation) override;

    void Click() override;
    void DblClick() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyUp(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    // The container first; the list box scrolls only when it does not.
    bool DoMouseWheel(platform::TShiftState shift, int wheelDelta, platform::TPoint mousePos) override;
    void DragOver(platform::TObject* source, int x, int y, platform::TDragState state, bool& accept) override;
    void DragDrop(platform::TObject* source, int x, int y) override;
    void WndProc(platform::TMessage& message) override;
    void DefaultHandler(platform::TMessage& message) override;

private:
    void WMGetDlgCode(platform::TMessage& m);
    void WMSetFocus(platform::TMessage& m);
    void WMKillFocus(platform::TMessage& m);
    void WMContextMenu(platform::TMessage& m);
    void WMPrint(platform::TMessage& m);
    // A left press with automatic drag: the container drags, and a press on
    // a selected item of a multiple selection keeps the selection.
    void DragOnPress(platform::TMessage& m);
    void TellContainerFocusChanged();
    void UpdateScrollBar(TcxScrollBar* bar, bool vertical);
    void ScrollBarScroll(platform::TObject* sender, TScrollCode code, int& position);

    TcxIncrementalSearch search_;
    bool autoComplete_ = true;
    std::unique_ptr<TcxLookAndFeel> lookAndFeel_;
    TcxContainer* container_ = nullptr;
    TcxScrollBar* hScrollBar_ = nullptr;
    TcxScrollBar* vScrollBar_ = nullptr;
    bool redrawLocked_ = false;
    bool calculatingScrollBars_ = false;
    int scrollBarLock_ = 0;
};

}  // namespace foundation
