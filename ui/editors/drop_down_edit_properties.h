// The settings every drop-down editor shares: how typing and activation
// open the popup, the popup's size, alignment, direction, frame and panel,
// Tab acceptance, and the popup events; the glyph of the drop-down button.
#pragma once

#include <cstdint>

#include "platform/forms/control_types.h"
#include "platform/rtl/event.h"
#include "ui/editors/mask_edit_properties.h"
#include "ui/foundation/controls/popup_window.h"

namespace platform {
class TBitmap;
}

namespace editors {

class TcxCustomDropDownEdit;
class TcxCustomEditPopupWindow;

using TCloseQueryEvent = platform::TEvent<void(platform::TObject* sender, bool& canClose)>;

// Why a popup closed.
enum : std::uint8_t {
    crOther = 0,      // focus lost, editor deactivated or hidden, window closed
    crTab = 1,
    crToggled = 2,    // F4, Alt+Up/Down or the drop-down button
    crCancelled = 3,  // Escape or a cancel result
    crAccepted = 4,   // Enter, a click on a list item or an OK result
};

class TcxCustomDropDownEditProperties
    : public platform::Derive<TcxCustomDropDownEditProperties, TcxCustomMaskEditProperties> {
public:
    explicit TcxCustomDropDownEditProperties(platform::TPersistent* owner);

    // The glyph of the glyph button; none when the index is out of range.
    platform::TBitmap* ButtonGlyph();
    void SetButtonGlyph(platform::TBitmap* value);
    int GlyphButtonIndex() const { return glyphButtonIndex_; }
    void MoveGlyphButton(int index);
    bool ImmediateDropDown() const { return immediateDropDown_; }
    void SetImmediateDropDown(bool value) { immediateDropDown_ = value; }
    bool ImmediatePopup() const { return immediatePopup_; }
    void SetImmediatePopup(bool value) { immediatePopup_ = value; }
    bool KeepArrowButtonPressedWhenDroppedDown() const { return keepButtonPressed_; }
    void SetKeepArrowButtonPressedWhenDroppedDown(bool value);
    bool PopupAutoSize() const { return popupAutoSize_; }
    void SetPopupAutoSize(bool value) { popupAutoSize_ = value; }
    bool PopupClientEdge() const { return popupClientEdge_; }
    void SetPopupClientEdge(bool value);
    foundation::TcxPopupDirection PopupDirection() const { return popupDirection_; }
    void SetPopupDirection(foundation::TcxPopupDirection value) { popupDirection_ = value; }
    foundation::TcxPopupAlignHorz PopupHorzAlignment() const { return popupHorzAlignment_; }
    foundation::TcxPopupAlignVert PopupVertAlignment() const { return popupVertAlignment_; }
    void SetPopupVertAlignment(foundation::TcxPopupAlignVert value) { popupVertAlignment_ = value; }
    platform::TAlignment PopupAlignment() const;
    void SetPopupAlignment(platform::TAlignment value);
    int PopupHeight() const { return popupHeight_; }
    void SetPopupHeight(int value);
    int PopupMinHeight() const { return popupMinHeight_; }
    void SetPopupMinHeight(int value);
    int PopupMinWidth() const { return popupMinWidth_; }
    void SetPopupMinWidth(int value);
    bool PopupSizeable() const { return popupSizeable_; }
    void SetPopupSizeable(bool value);
    bool PopupSysPanelStyle() const { return popupSysPanelStyle_; }
    void SetPopupSysPanelStyle(bool value);
    int PopupWidth() const { return popupWidth_; }
    void SetPopupWidth(int value);
    bool PostPopupValueOnTab() const { return postPopupValueOnTab_; }
    void SetPostPopupValueOnTab(bool value) { postPopupValueOnTab_ = value; }

    virtual int GetDefaultGlyphButtonIndex() { return 0; }
    // Whether a click in the text area opens the popup.
    virtual bool DropDownOnTextClick() { return false; }
    // Whether ImmediatePost posts after the popup closed rather than while.
    virtual bool PostsAfterClose() { return false; }
    // A new popup window of the kind for the editor.
    virtual TcxCustomEditPopupWindow* CreatePopupWindow(TcxCustomDropDownEdit* edit);
    virtual bool KeepsPopupOnScreen() { return true; }
    virtual bool PopupTakesFocus() { return false; }

    bool UsesLookupListPopup() override { return true; }
    void NotifyPropertiesChanged() override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;
    std::unique_ptr<TcxCustomTextEditViewData> CreateTextViewData(TcxCustomEditStyle* style, bool isInplace) override;
    void Assign(platform::TPersistent* source) override;

    TCloseQueryEvent OnCloseQuery;
    platform::TNotifyEvent OnCloseUp;
    platform::TNotifyEvent OnFinalizePopup;
    platform::TNotifyEvent OnInitPopup;
    platform::TNotifyEvent OnPopup;

private:
    void SyncGlyphButtonKind();

    int glyphButtonIndex_ = 0;
    bool immediateDropDown_ = true;
    bool immediatePopup_ = false;
    bool keepButtonPressed_ = false;
    bool popupAutoSize_ = true;
    bool popupClientEdge_ = false;
    foundation::TcxPopupDirection popupDirection_ = foundation::pdVertical;
    int popupHeight_ = 0;
    foundation::TcxPopupAlignHorz popupHorzAlignment_ = foundation::pahLeft;
    int popupMinHeight_ = 0;
    int popupMinWidth_ = 0;
    bool popupSizeable_ = false;
    bool popupSysPanelStyle_ = false;
    foundation::TcxPopupAlignVert popupVertAlignment_ = foundation::pavBottom;
    int popupWidth_ = 0;
    bool postPopupValueOnTab_ = false;
};

}  // namespace editors
