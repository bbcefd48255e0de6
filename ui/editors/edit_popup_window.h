// The popup window of every drop-down editor: a borderless popup placed
// against its editor, with its own frame, an optional system panel with a
// close button and a size grip, an optional shadow, a size computed from
// the editor's settings and content, and resizing by the mouse from the
// edges away from the editor.
#pragma once

#include <memory>

#include "ui/editors/edit_popup_window_view.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace editors {

class TcxCustomDropDownEdit;
class TcxPopupSizeFrame;

// Private messages: show the popup (posted by the editor), forward a typed
// character to the popup's focused window.
inline constexpr platform::UINT CM_DROPDOWNSHOW = foundation::CM_POPUPREOPEN;
inline constexpr platform::UINT CM_POPUPCHAR = 0x8096;

// Which edges a drag moves: -1 left/up, 1 right/down, 0 none.
struct TcxSizingDirection {
    int Horz = 0;
    int Vert = 0;
    bool operator==(const TcxSizingDirection&) const = default;
};

class TcxCustomEditPopupWindow : public platform::Derive<TcxCustomEditPopupWindow, foundation::TcxCustomPopupWindow> {
public:
    explicit TcxCustomEditPopupWindow(TcxCustomDropDownEdit* edit);
    ~TcxCustomEditPopupWindow() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomEditPopupWindow>& map);

    TcxCustomDropDownEdit* Edit() const { return edit_; }
    TcxCustomEditPopupWindowViewInfo* EditViewInfo() const { return editViewInfo_.get(); }

    bool PopupAutoSize = true;
    bool ClientEdge = false;
    bool Shadow = false;
    bool NativeStyle = false;
    bool Sizeable = false;
    bool SysPanelStyle = false;
    bool ShowCloseButton = false;
    TcxEditPopupBorderStyle BorderStyle = epbsDefault;
    int MinWidth = 0;
    int MinHeight = 0;
    int PopupWidth = 0;
    int PopupHeight = 0;
    // Set while the window sizes itself: user-size checks stay out.
    bool InternalSizing = false;
    // Resizing moves the window at once instead of a size frame.
    bool LiveResize = false;

    // Posts the show message; the window opens when it arrives.
    void PostShow(platform::TWinControl* focusedControl);
    void CancelShow() { showPending_ = false; }
    bool ShowPending() const { return showPending_; }
    // The frame around the content (Calculate first).
    platform::TRect FrameInsets() { return editViewInfo_->FrameInsets(); }
    platform::TRect ContentRect() const { return editViewInfo_->ClientRect; }
    virtual void CalculateViewInfo();
    virtual void GetMinSize(platform::TSize& size);
    // Adjusts a size the user asks for (see CanResizePopup); false keeps the
    // current size.
    virtual bool CanResizePopup(int& width, int& height);
    virtual void SendCharToFocused(char16_t ch);
    TcxSizingDirection SizingDirectionAt(platform::TPoint p);
    bool Sizing() const { return sizing_; }
    // Whether a press on the editor has just closed the popup (read once).
    bool TakeOwnerPressClose() {
        const bool result = ownerPressClosed_;
        ownerPressClosed_ = false;
        return result;
    }
    bool ConsumesOwnerClick(platform::HWND window, platform::UINT message, const platform::TPoint& p) override;

    platform::TPoint CalculatePosition() override;
    void CalculateSize() override;
    void OpenPopup(platform::TWinControl* focusControl = nullptr) override;

protected:
    // A kind's constructor puts the view info of its kind in place.
    void UseViewInfo(std::unique_ptr<TcxCustomEditPopupWindowViewInfo> viewInfo) { editViewInfo_ = std::move(viewInfo); }
    // The editor bounds in its parent's coordinates, 3 pixels wider with a
    // shadow on the editor.
    platform::TRect EditorOwnerBounds();
    // The frame, with room for the close button and grip of a sizeable
    // popup's panel: the smallest the popup gets.
    platform::TSize FrameSize();
    void CalculateViewInfoIn(const platform::TRect& bounds);
    void ResizeByUser(const platform::TRect& bounds);

    void AdjustClientRect(platform::TRect& rect) override;
    void Paint() override;
    void DoPopupClosing() override;
    void DoPopupClosed() override;
    void DoPopupShown() override;
    void CloseOnModalResult() override;
    void CreateParams(platform::TCreateParams& params) override;
    bool LimitToWorkArea() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void CMDropDownShow(platform::TMessage& m);
    void CMPopupChar(platform::TMessage& m);
    void UpdateCursor(platform::TPoint p);
    void DragTo(platform::TPoint screen);
    void EndDrag();
    void SetCloseButtonState(foundation::TcxButtonState state);

    TcxCustomDropDownEdit* edit_;
    std::unique_ptr<TcxCustomEditPopupWindowViewInfo> editViewInfo_;
    std::unique_ptr<TcxPopupSizeFrame> sizeFrame_;
    platform::TWinControl* showFocusedControl_ = nullptr;
    bool showPending_ = false;
    bool ownerPressClosed_ = false;
    bool sizing_ = false;
    bool dragFromGrip_ = false;
    TcxSizingDirection dragDirection_;
    // The press's distance from the dragged edges.
    platform::TPoint dragOffset_{};
    platform::TRect dragBounds_{};
};

}  // namespace editors
