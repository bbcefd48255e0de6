// The library's push button: a BUTTON window that is always owner-drawn
// by its look-and-feel painter, with colours per state, a glyph from a
// strip or an image list, three kinds (plain, drop-down, split with an
// arrow part), and speed-button behaviour (toggling, groups, flat
// buttons that take no focus).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/button_glyph.h"
#include "platform/forms/canvas.h"
#include "platform/forms/menus.h"
#include "platform/forms/std_buttons.h"
#include "platform/forms/control_action_link.h"
#include "ui/controls/buttons/button_colors.h"
#include "ui/foundation/painters/custom_painter.h"

namespace platform {
class TCustomImageList;
struct DRAWITEMSTRUCT;
}  // namespace platform

namespace foundation {
class TcxCanvas;
class TcxLookAndFeel;
}  // namespace foundation

namespace controls {

class TcxButtonGlyph;
class TcxCustomButton;

enum TcxButtonKind { cxbkStandard, cxbkDropDown, cxbkDropDownButton };
enum TcxButtonPaintStyle { bpsDefault, bpsCaption, bpsGlyph };

// The split button's arrow part and how far the main part stops short of
// the right edge (the two overlap).
constexpr int cxDropDownButtonWidth = 15;
constexpr int cxDropDownButtonMainOffset = 13;

// The button's private messages: open the drop-down menu, and the menu has
// closed.
enum : unsigned { CM_DROPDOWNPOPUPMENU = 0x8000 + 0x160, CM_CLOSEUPPOPUPMENU = 0x8000 + 0x161 };

using TcxButtonDropDownMenuPopupEvent =
    std::function<void(platform::TObject* sender, platform::TComponent*& menu, bool& handled)>;
using TcxButtonGetDrawParamsEvent = std::function<void(platform::TObject* sender, foundation::TcxButtonState state,
                                                       platform::TColor& color, platform::TFont* font)>;

class TcxSpeedButtonOptions : public platform::Derive<TcxSpeedButtonOptions, platform::TPersistent> {
public:
    explicit TcxSpeedButtonOptions(TcxCustomButton* owner) : owner_(owner) {}

    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool value);
    bool CanBeFocused() const { return canBeFocused_; }
    void SetCanBeFocused(bool value);
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int value);
    bool Flat() const { return flat_; }
    void SetFlat(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    bool Down() const;
    void SetDown(bool value);

    bool Locked() const { return lockCount_ > 0; }
    void BeginUpdate() { ++lockCount_; }
    void EndUpdate() { --lockCount_; }
    void Assign(platform::TPersistent* source) override;

private:
    void Changed(bool repaint);

    bool allowAllUp_ = false;
    bool canBeFocused_ = true;
    int groupIndex_ = 0;
    bool flat_ = false;
    int lockCount_ = 0;
    TcxCustomButton* owner_;
    bool transparent_ = false;
};

// Where a button's parts go: the main part, the arrow part (empty unless
// split) and the rectangle the glyph and caption are laid out in, all kept
// inside the client rectangle.
struct TcxButtonParts {
    platform::TRect main;
    platform::TRect arrow;
    platform::TRect content;
};
TcxButtonParts CalculateButtonParts(const platform::TRect& client, TcxButtonKind kind, int borderWidth);

class TcxCustomButton : public platform::Derive<TcxCustomButton, platform::TButton> {
public:
    explicit TcxCustomButton(platform::TComponent* owner);
    ~TcxCustomButton() override;
    static void DeclareMessages(platform::TMessageMap<TcxCustomButton>& map);

    TcxButtonColors* Colors() const { return colors_.get(); }
    foundation::TcxLookAndFeel* LookAndFeel() const { return lookAndFeel_.get(); }
    TcxSpeedButtonOptions* SpeedButtonOptions() const { return speedOptions_.get(); }
    TcxButtonGlyph* GlyphObject() const { return glyph_.get(); }

    platform::TBitmap* Glyph() const;
    void SetGlyph(platform::TBitmap* value);
    int NumGlyphs() const;
    void SetNumGlyphs(int value);
    platform::TCustomImageList* Images() const;
    void SetImages(platform::TCustomImageList* value);
    int ImageIndex() const;
    void SetImageIndex(int value);

    TcxButtonKind Kind() const { return kind_; }
    void SetKind(TcxButtonKind value);
    platform::TButtonLayout Layout() const { return layout_; }
    void SetLayout(platform::TButtonLayout value);
    int Margin() const { return margin_; }
    // Values below -1 are ignored.
    void SetMargin(int value);
    int Spacing() const { return spacing_; }
    void SetSpacing(int value);
    TcxButtonPaintStyle PaintStyle() const { return paintStyle_; }
    void SetPaintStyle(TcxButtonPaintStyle value);
    platform::TPopupAlignment PopupAlignment() const { return popupAlignment_; }
    void SetPopupAlignment(platform::TPopupAlignment value) { popupAlignment_ = value; }
    // Right-to-left reading swaps the left and right glyph layouts.
    bool RightToLeftReading() const { return rightToLeft_; }
    void SetRightToLeftReading(bool value);
    bool UseSystemPaint() const { return useSystemPaint_; }
    void SetUseSystemPaint(bool value) { useSystemPaint_ = value; }

    // A TPopupMenu or a component offering the library's popup-menu
    // interface; anything else is refused.
    platform::TComponent* DropDownMenu() const { return dropDownMenu_; }
    void SetDropDownMenu(platform::TComponent* value);
    platform::TComponent* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(platform::TComponent* value);

    bool Down() const { return (flags_ & sfDown) != 0; }
    void SetDown(bool value) { speedOptions_->SetDown(value); }
    bool AllowAllUp() const { return speedOptions_->AllowAllUp(); }
    void SetAllowAllUp(bool value) { speedOptions_->SetAllowAllUp(value); }
    bool CanBeFocused() const { return speedOptions_->CanBeFocused(); }
    void SetCanBeFocused(bool value) { speedOptions_->SetCanBeFocused(value); }
    int GroupIndex() const { return speedOptions_->GroupIndex(); }
    void SetGroupIndex(int value) { speedOptions_->SetGroupIndex(value); }
    bool Checked() const override { return Down(); }
    void SetChecked(bool value) override { SetDown(value); }

    // Not (focusable with no group).
    bool IsSpeedLike() const;
    bool MouseInside() const { return (flags_ & sfMouseInside) != 0; }
    bool MenuOpen() const { return (flags_ & sfMenuOpen) != 0; }
    bool IgnoresNextDropDown() const { return ignoreDropDown_; }
    // The painter state of a draw request with these item flags.
    foundation::TcxButtonState CalculateState(bool itemSelected, bool itemFocused);
    bool DrawnPressed() const { return drawnPressed_; }
    bool DrawnFocused() const { return drawnFocused_; }
    // The state's colours, with the painter's text colour for an unset one.
    platform::TColor BackgroundColor(foundation::TcxButtonState state) const;
    platform::TColor TextColor(foundation::TcxButtonState state) const;
    // Where the glyph and the caption go inside `content` in a state.
    void CalculateContentLayout(const platform::TRect& content, foundation::TcxButtonState state,
                                platform::TRect& glyphRect, platform::TRect& textRect);

    void Click() override;
    void SetEnabled(bool value) override;
    // Asks for the drop-down menu (posted) unless it is open or the next
    // request is to be ignored.
    void DropDownMenuRequest();

    TcxButtonDropDownMenuPopupEvent OnDropDownMenuPopup;
    TcxButtonGetDrawParamsEvent OnGetDrawParams;

    virtual foundation::TcxLookAndFeelPainterClass GetPainter() const;
    virtual platform::TSize CalculateAutoSize();

protected:
    virtual bool DoDropDownMenuPopup(platform::TComponent*& menu);
    virtual bool DoShowPopupMenu(platform::TComponent* menu, int x, int y);
    virtual std::unique_ptr<TcxButtonGlyph> GetGlyphClass();
    virtual bool IsSystemPaint() const { return false; }
    virtual void DoMouseEnter() {}
    virtual void DoMouseLeave() {}

    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void ActionChange(platform::TObject* sender, bool checkDefaults) override;
    platform::ClassRef<platform::TControlActionLink> GetActionLinkClass() const override;

    // The state flags.
    enum : unsigned {
        sfDown = 1,
        sfMouseInside = 2,
        sfPressedButton = 4,
        sfPressedArrow = 8,
        sfMenuOpen = 16,
        sfAcceleratorClick = 32,
    };
    void SetFlag(unsigned flag, bool value) { flags_ = value ? flags_ | flag : flags_ & ~flag; }
    void SetActiveDefault(bool value) { activeDefault_ = value; }

private:
    friend class TcxSpeedButtonOptions;

    bool InArrowPart(int x, int y);
    bool InClient(platform::TPoint p);
    void UpdateDown(bool value);
    void BroadcastGroup();
    void Paint(const platform::DRAWITEMSTRUCT& item);
    void PaintFace(foundation::TcxLookAndFeelPainterClass painter, const platform::TRect& rect,
                   foundation::TcxButtonState state, platform::TColor color);
    void PaintContent(foundation::TcxLookAndFeelPainterClass painter, const platform::TRect& content,
                      foundation::TcxButtonState state, platform::TColor textColor);
    void Repaint();
    platform::TSize CaptionExtent(const std::string& caption, int room);

    void CNDrawItem(platform::TMessage& m);
    void CNCommand(platform::TMessage& m);
    void CNMeasureItem(platform::TMessage& m);
    void CMButtonPressed(platform::TMessage& m);
    void CMDialogChar(platform::TMessage& m);
    void CMMouseEnter(platform::TMessage& m);
    void CMMouseLeave(platform::TMessage& m);
    void CMDropDownPopupMenu(platform::TMessage& m);
    void CMCloseUpPopupMenu(platform::TMessage& m);
    void BMSetStyle(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void WMLButtonDown(platform::TMessage& m);
    void WMLButtonDblClk(platform::TMessage& m);
    void WMCaptureChanged(platform::TMessage& m);
    void WMContextMenu(platform::TMessage& m);
    void WMWindowPosChanged(platform::TMessage& m);
    void CNKeyDown(platform::TMessage& m);

    unsigned flags_ = 0;
    platform::TCanvas drawCanvas_;
    std::unique_ptr<foundation::TcxCanvas> canvas_;
    std::unique_ptr<TcxButtonColors> colors_;
    platform::TComponent* dropDownMenu_ = nullptr;
    // The menu while the drop-down shows it.
    platform::TComponent* shownMenu_ = nullptr;
    bool activeDefault_ = false;
    TcxButtonKind kind_ = cxbkStandard;
    std::unique_ptr<foundation::TcxLookAndFeel> lookAndFeel_;
    bool ignoreDropDown_ = false;
    bool drawnFocused_ = false;
    bool drawnPressed_ = false;
    TcxButtonPaintStyle paintStyle_ = bpsDefault;
    platform::TPopupAlignment popupAlignment_ = platform::paLeft;
    platform::TComponent* popupMenu_ = nullptr;
    std::unique_ptr<TcxSpeedButtonOptions> speedOptions_;
    bool useSystemPaint_ = false;
    std::unique_ptr<TcxButtonGlyph> glyph_;
    platform::TButtonLayout layout_ = platform::blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    bool rightToLeft_ = false;
    bool destroying_ = false;
    // The last press was on the arrow part: its click notification is not
    // a click of the button.
    bool arrowClick_ = false;
    // The caption as last measured. A font's handle goes with every change
    // of the font and handles are never reused, so the handle stands for
    // the font measured in.
    struct MeasuredCaption {
        std::string caption;
        platform::HFONT font = nullptr;
        int room = 0;
        platform::TSize extent;
    } measuredCaption_;
};

class TcxButton : public platform::Derive<TcxButton, TcxCustomButton> {
public:
    using Derive::Derive;
};

// An action's image index goes to the glyph; losing the action clears the
// glyph's image list and index.
class TcxButtonActionLink : public platform::Derive<TcxButtonActionLink, platform::TButtonActionLink> {
public:
    using Derive::Derive;
    ~TcxButtonActionLink() override;
    void AssignClient(platform::TObject* client) override;
    bool IsImageIndexLinked() override;
    void SetImageIndex(int value) override;

private:
    TcxCustomButton* cxButton_ = nullptr;
};

}  // namespace controls
