// The push button: its settings, speed-button groups, mouse and keyboard,
// and the drop-down menu round trip. Painting is in button_paint.cpp.
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/text_metrics.h"

#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/menus.h"
#include "platform/forms/screen.h"
#include "platform/user/button.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/controls/buttons/button_glyph.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;
using foundation::TcxLookAndFeelPainterClass;

// --- Speed-button options ---------------------------------------------------------

bool TcxSpeedButtonOptions::Down() const { return owner_->Down(); }

// Tells the group first, so its members copy the new settings, then repaints the owner if asked.
// The setters store the new value before calling this, because the members read it back from the
// sender.
void TcxSpeedButtonOptions::Changed(bool repaint) {
    owner_->BroadcastGroup();
    if (repaint) owner_->Repaint();
}

void TcxSpeedButtonOptions::SetDown(bool value) {
    // Only a member of a group can be down; with group index 0 a request for down becomes a
    // request for up.
    if (groupIndex_ == 0) value = false;
    if (value == owner_->Down()) return;
    // A down button of a group stays down unless all may be up.
    if (!value && groupIndex_ != 0 && !allowAllUp_ && !Locked()) return;
    // The flag has to be set before the broadcast, because the other members read the sender's
    // Down to decide whether to come up. Going up displaces no other button, so it is not
    // broadcast.
    owner_->UpdateDown(value);
    if (value) owner_->BroadcastGroup();
    owner_->Repaint();
}

void TcxSpeedButtonOptions::SetAllowAllUp(bool value) {
    if (value == allowAllUp_) return;
    allowAllUp_ = value;
    Changed(false);
}

void TcxSpeedButtonOptions::SetCanBeFocused(bool value) {
    if (value == canBeFocused_) return;
    canBeFocused_ = value;
    Changed(true);
}

void TcxSpeedButtonOptions::SetFlat(bool value) {
    if (value == flat_) return;
    flat_ = value;
    // A button that is not speed-like gets no repaint, since the setting is stored but the request
    // passed on is false.
    Changed(owner_->IsSpeedLike());
}

void TcxSpeedButtonOptions::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Changed(owner_->IsSpeedLike());
}

void TcxSpeedButtonOptions::SetGroupIndex(int value) {
    if (value == groupIndex_) return;
    groupIndex_ = value;
    // A down button that leaves its group is raised, as down has no meaning with index 0. When it
    // joins another group instead, it stays down, and the broadcast below raises a down member
    // already there.
    if (value == 0 && owner_->Down()) {
        owner_->UpdateDown(false);
        owner_->Repaint();
    }
    Changed(false);
}

void TcxSpeedButtonOptions::Assign(TPersistent* source) {
    auto* other = dynamic_cast<TcxSpeedButtonOptions*>(source);
    if (!other) return TPersistent::Assign(source);
    // The group index is copied first and the down state last. SetDown forces the value to false
    // while the index is still 0, and it also consults the copied AllowAllUp.
    SetGroupIndex(other->groupIndex_);
    SetCanBeFocused(other->canBeFocused_);
    SetAllowAllUp(other->allowAllUp_);
    SetFlat(other->flat_);
    SetTransparent(other->transparent_);
    SetDown(other->Down());
}

// --- Button -----------------------------------------------------------------------

TcxCustomButton::TcxCustomButton(TComponent* owner) : Derive(owner) {
    glyph_ = GetGlyphClass();
    glyph_->OnChange = [this] { Repaint(); };
    colors_ = std::make_unique<TcxButtonColors>(this, [this] { Repaint(); });
    canvas_ = std::make_unique<foundation::TcxCanvas>(&drawCanvas_);
    lookAndFeel_ = std::make_unique<foundation::TcxLookAndFeel>(this);
    // With system painting and a live window, a change of look recreates the window; in the other
    // cases invalidating it is enough.
    lookAndFeel_->OnChanged = [this](foundation::TcxLookAndFeel*, foundation::TcxLookAndFeelValues) {
        if (useSystemPaint_ && HandleAllocated()) RecreateWnd();
        else Repaint();
    };
    speedOptions_ = std::make_unique<TcxSpeedButtonOptions>(this);
    SetDoubleBuffered(true);
    // csOpaque declares that the button fills its whole client area, which fits WMEraseBkgnd
    // reporting the background as done.
    controlStyle_ |= csOpaque | csReflector;
}

TcxCustomButton::~TcxCustomButton() {
    // The flag turns Repaint into a no-op before the members are torn down. The two callbacks
    // cleared next capture this; the one held by colors_ stays set and relies on the flag.
    destroying_ = true;
    lookAndFeel_->OnChanged = nullptr;
    glyph_->OnChange = nullptr;
}

void TcxCustomButton::DeclareMessages(TMessageMap<TcxCustomButton>& map) {
    map.On<&TcxCustomButton::CNDrawItem>(CN_DRAWITEM);
    map.On<&TcxCustomButton::CNCommand>(CN_COMMAND);
    map.On<&TcxCustomButton::CNMeasureItem>(CN_MEASUREITEM);
    map.On<&TcxCustomButton::CMButtonPressed>(CM_BUTTONPRESSED);
    map.On<&TcxCustomButton::CMDialogChar>(CM_DIALOGCHAR);
    map.On<&TcxCustomButton::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TcxCustomButton::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TcxCustomButton::CMDropDownPopupMenu>(CM_DROPDOWNPOPUPMENU);
    map.On<&TcxCustomButton::CMCloseUpPopupMenu>(CM_CLOSEUPPOPUPMENU);
    map.On<&TcxCustomButton::BMSetStyle>(BM_SETSTYLE);
    map.On<&TcxCustomButton::WMEraseBkgnd>(WM_ERASEBKGND);
    map.On<&TcxCustomButton::WMLButtonDown>(WM_LBUTTONDOWN);
    map.On<&TcxCustomButton::WMLButtonDblClk>(WM_LBUTTONDBLCLK);
    map.On<&TcxCustomButton::WMCaptureChanged>(WM_CAPTURECHANGED);
    map.On<&TcxCustomButton::WMContextMenu>(WM_CONTEXTMENU);
    map.On<&TcxCustomButton::WMWindowPosChanged>(WM_WINDOWPOSCHANGED);
    map.On<&TcxCustomButton::CNKeyDown>(CN_KEYDOWN);
    // With Alt held, Windows sends arrow keys as system keys, so both messages need the same
    // handler for Alt+Down to open the menu.
    map.On<&TcxCustomButton::CNKeyDown>(CN_SYSKEYDOWN);
}

std::unique_ptr<TcxButtonGlyph> TcxCustomButton::GetGlyphClass() { return std::make_unique<TcxButtonGlyph>(); }

void TcxCustomButton::CreateParams(TCreateParams& params) {
    TButton::CreateParams(params);
    // The type bits are replaced by BS_OWNERDRAW, so Windows asks the button to draw itself. Those
    // bits can then no longer say that this is the default button, so activeDefault_ keeps that
    // fact and BMSetStyle updates it.
    params.Style = (params.Style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
    activeDefault_ = Default();
}

void TcxCustomButton::CreateWnd() {
    TButton::CreateWnd();
    if (glyph_->HasImage()) {
        // The image the button shows first is ready before the first paint.
        const TSize size = glyph_->GlyphSize();
        TBitmap scratch;
        // A glyph of zero size still gets a bitmap of 1 by 1, so there is a canvas to draw on. The
        // bitmap is discarded afterwards.
        scratch.SetSize(std::max(1, size.cx), std::max(1, size.cy));
        glyph_->Draw(scratch.Canvas()->Handle(), 0, 0, glyph_->GlyphNumberFor(!Enabled(), false));
    }
}

void TcxCustomButton::DestroyWnd() {
    // Performed directly, because a posted message would be lost together with the window and
    // leave the button marked as having its menu open.
    if (MenuOpen()) Perform(CM_CLOSEUPPOPUPMENU, 0, 0);
    TButton::DestroyWnd();
}

// Setters and callbacks may call this at any time: during destruction or before the window exists
// it does nothing. Otherwise it only marks the window for painting.
void TcxCustomButton::Repaint() {
    if (!destroying_ && HandleAllocated()) Invalidate();
}

// True when the button cannot take focus or belongs to a group. A focusable button with index 0 is
// the one plain case; with index 2 it is speed-like, and so is an unfocusable one with index 0.
bool TcxCustomButton::IsSpeedLike() const { return !(CanBeFocused() && GroupIndex() == 0); }

// The bare flag write: no group rule, no broadcast and no repaint. Callers that need those add
// them, as SetDown does.
void TcxCustomButton::UpdateDown(bool value) { SetFlag(sfDown, value); }

void TcxCustomButton::BroadcastGroup() {
    // The lock test keeps a button that is copying settings in CMButtonPressed from broadcasting
    // in turn. A group lives within one parent, since only that parent's controls are told.
    if (speedOptions_->Locked() || !IsSpeedLike() || GroupIndex() == 0 || !Parent()) return;
    TMessage m{CM_BUTTONPRESSED, static_cast<WPARAM>(GroupIndex()), reinterpret_cast<LPARAM>(this), 0};
    Parent()->Broadcast(m);
}

void TcxCustomButton::CMButtonPressed(TMessage& m) {
    auto* sender = reinterpret_cast<TcxCustomButton*>(m.LParam);
    // The parent's broadcast also comes back to its sender, which must ignore it. Buttons outside
    // the group ignore it too.
    if (sender == this || !IsSpeedLike() || GroupIndex() == 0 || static_cast<int>(m.WParam) != GroupIndex()) return;
    if (!sender || !sender->Is<TcxCustomButton>()) return;
    TcxSpeedButtonOptions* options = speedOptions_.get();
    // Without the lock, the first setter would broadcast this button's half-copied settings, and
    // the sender would adopt the old values it is trying to replace.
    options->BeginUpdate();
    options->SetCanBeFocused(sender->CanBeFocused());
    options->SetAllowAllUp(sender->AllowAllUp());
    options->SetFlat(sender->speedOptions_->Flat());
    options->SetTransparent(sender->speedOptions_->Transparent());
    // Two members may not be down together, so the one that receives the message gives way.
    // UpdateDown is called directly, which avoids the rule that keeps a down button down. The
    // linked action is unchecked to match.
    if (sender->Down() && Down()) {
        UpdateDown(false);
        if (auto* action = dynamic_cast<TCustomAction*>(Action())) action->SetChecked(false);
    }
    options->EndUpdate();
    Repaint();
}

// --- Settings ---------------------------------------------------------------------

TBitmap* TcxCustomButton::Glyph() const { return glyph_->ImageInfo()->Glyph(); }
// None of the image setters calls Repaint itself; the constructor connects the glyph's OnChange to
// it instead.
void TcxCustomButton::SetGlyph(TBitmap* value) { glyph_->ImageInfo()->SetGlyph(value); }
int TcxCustomButton::NumGlyphs() const { return glyph_->NumGlyphs(); }
void TcxCustomButton::SetNumGlyphs(int value) { glyph_->SetNumGlyphs(value); }
TCustomImageList* TcxCustomButton::Images() const { return glyph_->ImageInfo()->Images(); }
void TcxCustomButton::SetImages(TCustomImageList* value) { glyph_->ImageInfo()->SetImages(value); }
int TcxCustomButton::ImageIndex() const { return glyph_->ImageInfo()->ImageIndex(); }
void TcxCustomButton::SetImageIndex(int value) { glyph_->ImageInfo()->SetImageIndex(value); }

void TcxCustomButton::SetKind(TcxButtonKind value) {
    if (value == kind_) return;
    kind_ = value;
    Repaint();
}

void TcxCustomButton::SetLayout(TButtonLayout value) {
    if (value == layout_) return;
    layout_ = value;
    Repaint();
}

void TcxCustomButton::SetMargin(int value) {
    // -1 is the lowest value accepted. Anything smaller is ignored and the old margin stays; it is
    // not clamped.
    if (value == margin_ || value < -1) return;
    margin_ = value;
    Repaint();
}

void TcxCustomButton::SetSpacing(int value) {
    if (value == spacing_) return;
    spacing_ = value;
    Repaint();
}

void TcxCustomButton::SetPaintStyle(TcxButtonPaintStyle value) {
    if (value == paintStyle_) return;
    paintStyle_ = value;
    Repaint();
}

void TcxCustomButton::SetRightToLeftReading(bool value) {
    if (value == rightToLeft_) return;
    rightToLeft_ = value;
    Repaint();
}

namespace {

bool IsMenuComponent(TComponent* component) {
    return component && (dynamic_cast<TPopupMenu*>(component) || foundation::LibraryPopupMenuOf(component));
}

}  // namespace

void TcxCustomButton::SetDropDownMenu(TComponent* value) {
    // A component that is no menu is refused and the current menu stays. SetPopupMenu differs:
    // there it counts as null and clears the menu.
    if (value && !IsMenuComponent(value)) return;
    // The old menu is released before the new one is registered, so assigning the same menu again
    // ends with it still registered.
    if (dropDownMenu_) dropDownMenu_->RemoveFreeNotification(this);
    dropDownMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TcxCustomButton::SetPopupMenu(TComponent* value) {
    if (value && !IsMenuComponent(value)) value = nullptr;
    if (popupMenu_) popupMenu_->RemoveFreeNotification(this);
    popupMenu_ = value;
    if (value) value->FreeNotification(this);
}

void TcxCustomButton::Notification(TComponent* component, TOperation operation) {
    TButton::Notification(component, operation);
    if (operation != TOperation::opRemove) return;
    // Each pointer is tested on its own because one component may fill several of these roles.
    // CMDropDownPopupMenu relies on shownMenu_ becoming null to learn that the menu died while it
    // was shown.
    if (component == dropDownMenu_) dropDownMenu_ = nullptr;
    if (component == popupMenu_) popupMenu_ = nullptr;
    if (component == shownMenu_) shownMenu_ = nullptr;
}

void TcxCustomButton::SetEnabled(bool value) {
    TButton::SetEnabled(value);
    // Windows sends no mouse input to a disabled window, so the hover flag is cleared here instead
    // of waiting for a leave message.
    if (!value) SetFlag(sfMouseInside, false);
    Repaint();
}

// A skin painter wins over everything else. Otherwise the active painter is used, except that the
// XP painter gives way to the standard one when the theme has no button part to draw with.
TcxLookAndFeelPainterClass TcxCustomButton::GetPainter() const {
    if (TcxLookAndFeelPainterClass skin = lookAndFeel_->SkinPainter()) return skin;
    TcxLookAndFeelPainterClass painter = lookAndFeel_->ActivePainter();
    if (painter == foundation::TcxWinXPLookAndFeelPainter::Class())
        return foundation::IsThemePartAvailable(foundation::totButton)
                   ? painter
                   : foundation::TcxStandardLookAndFeelPainter::Class();
    return painter;
}

TSize TcxCustomButton::CalculateAutoSize() {
    const std::string stripped = StripHotkey(Caption());
    // An empty caption is measured as one space, so the button keeps a usable width.
    const std::string text = stripped.empty() ? std::string(1, ' ') : stripped;
    const int width = TextWidthIn(Font(), text) + 3 * TextWidthIn(Font(), "R");
    // The multiplication must come first: a text height of 16 gives 224 / 8 = 28, while 14 / 8
    // taken first would be 1 in integers. Fractions are dropped, so 13 gives 22.
    const int height = TextHeightIn(Font(), "Wg") * 14 / 8;
    return {width, height};
}

// --- Mouse and keyboard ---------------------------------------------------------

bool TcxCustomButton::InClient(TPoint p) {
    const TRect client = ClientRect();
    return PtInRect(&client, p);
}

// For cxbkDropDown the whole client area is the arrow; for cxbkDropDownButton it is only the strip
// at the right edge. If that strip were 15 wide in a client area ending at 100, x from 85 to 99
// would hit it.
bool TcxCustomButton::InArrowPart(int x, int y) {
    const TRect client = ClientRect();
    if (!PtInRect(&client, TPoint{x, y})) return false;
    if (kind_ == cxbkDropDown) return true;
    if (kind_ == cxbkDropDownButton) return x >= client.Right - cxDropDownButtonWidth;
    return false;
}

void TcxCustomButton::WMLButtonDown(TMessage& m) {
    // A button that must not take focus handles the press itself, because the native button's own
    // handling would focus it. The capture lets it see the release even outside its bounds. In the
    // designer the inherited handling applies.
    if (IsSpeedLike() && !CanBeFocused() && !HasState(csDesigning)) {
        SetMouseCapture(true);
        MouseDown(mbLeft, MouseKeysToShiftState(m.WParam), GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam));
        return;
    }
    InheritedMessage(m);
}

void TcxCustomButton::WMLButtonDblClk(TMessage& m) {
    if (IsSpeedLike() && !CanBeFocused() && !HasState(csDesigning)) {
        SetMouseCapture(true);
        // The second press of a double click is treated as a press like the first, so fast
        // clicking on a group button toggles it each time.
        MouseDown(mbLeft, MouseKeysToShiftState(m.WParam) | ssDouble, GET_X_LPARAM(m.LParam),
                  GET_Y_LPARAM(m.LParam));
        if (GroupIndex() != 0) DblClick();
        return;
    }
    InheritedMessage(m);
}

void TcxCustomButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        // A left press belongs either to the arrow or to the main part, never to both. arrowClick_
        // repeats the answer because MouseUp clears the pressed flags, and Click or CNCommand may
        // still need to know.
        const bool arrow = kind_ != cxbkStandard && InArrowPart(x, y);
        SetFlag(sfPressedArrow, arrow);
        SetFlag(sfPressedButton, !arrow);
        arrowClick_ = arrow;
        if (InClient(TPoint{x, y})) SetFlag(sfMouseInside, true);
        // The split button asks for its menu on the press. The cxbkDropDown kind waits for the
        // release and asks from Click.
        if (arrow && kind_ == cxbkDropDownButton) DropDownMenuRequest();
        Repaint();
    }
    TButton::MouseDown(button, shift, x, y);
}

void TcxCustomButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        const bool inside = InClient(TPoint{x, y});
        // Both flags are read before they are cleared, since the test below needs to know where
        // the press began.
        const bool pressedButton = (flags_ & sfPressedButton) != 0;
        const bool pressedArrow = (flags_ & sfPressedArrow) != 0;
        SetFlag(sfPressedButton | sfPressedArrow, false);
        // Focusable buttons are left out because their click arrives through CNCommand; handling
        // it here too would click twice. A press on the arrow of a split button is no click
        // either.
        if (!CanBeFocused() && inside && (pressedButton || (pressedArrow && kind_ == cxbkDropDown))) {
            // The toggle and the click can run handlers that free this button, so the token is
            // checked after each one before any member is touched.
            std::weak_ptr<void> alive = LifeToken();
            if (GroupIndex() != 0) SetDown(!Down());
            if (alive.expired()) return;
            Click();
            if (alive.expired()) return;
        }
        if (MouseCapture()) SetMouseCapture(false);
        // The release ends the press that closed the menu, so the next press may open it again.
        if (!MenuOpen()) ignoreDropDown_ = false;
        Repaint();
    }
    TButton::MouseUp(button, shift, x, y);
}

void TcxCustomButton::Click() {
    const bool fromAccelerator = (flags_ & sfAcceleratorClick) != 0;
    const bool fromArrow = arrowClick_;
    arrowClick_ = false;
    // Focusable group buttons toggle here, while the others were already toggled in MouseUp. A
    // click from the accelerator or the arrow leaves the down state alone.
    if (CanBeFocused() && !fromAccelerator && !fromArrow) SetDown(!Down());
    // For this kind a click means opening the menu, so the inherited click is not run.
    if (kind_ == cxbkDropDown) {
        DropDownMenuRequest();
        return;
    }
    TButton::Click();
}

void TcxCustomButton::CNCommand(TMessage& m) {
    // The native button reports a click wherever it was pressed, so one that began on the arrow of
    // a split button is swallowed. The kind is tested because a cxbkDropDown press also sets
    // arrowClick_, yet must go on to Click.
    if (HIWORD(m.WParam) == BN_CLICKED && kind_ == cxbkDropDownButton && arrowClick_) {
        arrowClick_ = false;
        return;
    }
    InheritedMessage(m);
}

void TcxCustomButton::CMDialogChar(TMessage& m) {
    if (IsAccel(static_cast<char16_t>(m.WParam), Caption()) && CanFocus()) {
        // Set around Click so that it can tell an accelerator from a press and skip the toggle. If
        // the click frees the button, the flag must not be cleared any more.
        SetFlag(sfAcceleratorClick, true);
        std::weak_ptr<void> alive = LifeToken();
        Click();
        if (alive.expired()) return;
        SetFlag(sfAcceleratorClick, false);
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxCustomButton::CNKeyDown(TMessage& m) {
    // A mark left by an earlier arrow press would make CNCommand swallow the click that this key
    // may cause.
    arrowClick_ = false;
    // Alt or Shift with Up or Down opens the menu of a split button. GetKeyState is negative while
    // a key is held.
    if (kind_ == cxbkDropDownButton && (m.WParam == VK_UP || m.WParam == VK_DOWN) &&
        (GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0)) {
        DropDownMenuRequest();
        m.Result = 1;
        return;
    }
    if (popupMenu_ && foundation::PopupMenuShortCut(popupMenu_, m)) {
        m.Result = 1;
        return;
    }
    InheritedMessage(m);
}

void TcxCustomButton::CMMouseEnter(TMessage& m) {
    if (m.LParam == 0) {
        SetFlag(sfMouseInside, true);
        DoMouseEnter();
        Repaint();
    }
    InheritedMessage(m);
}

void TcxCustomButton::CMMouseLeave(TMessage& m) {
    if (m.LParam == 0) {
        SetFlag(sfMouseInside, false);
        DoMouseLeave();
        Repaint();
    }
    InheritedMessage(m);
}

void TcxCustomButton::WMCaptureChanged(TMessage& m) {
    // LParam names the window that gains the capture. When it is another one, the press is
    // cancelled, and a later MouseUp finds no pressed flag and does not click.
    if (reinterpret_cast<HWND>(m.LParam) != WindowHandle()) {
        SetFlag(sfMouseInside | sfPressedButton | sfPressedArrow, false);
        Repaint();
    }
    InheritedMessage(m);
}

void TcxCustomButton::WMContextMenu(TMessage& m) {
    if (!popupMenu_) return InheritedMessage(m);
    TPoint p{GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)};
    // The pair -1, -1 means that the keyboard asked for the menu, so it opens at the button's top
    // left corner. A mouse position outside the client area is left to the inherited handling.
    if (p.X == -1 && p.Y == -1) {
        p = ClientToScreen(TPoint{0, 0});
    } else if (!InClient(ScreenToClient(p))) {
        return InheritedMessage(m);
    }
    DoShowPopupMenu(popupMenu_, p.X, p.Y);
    m.Result = 1;
}

void TcxCustomButton::WMWindowPosChanged(TMessage& m) {
    // The inherited handling runs first, so the repaint sees the new position. A transparent
    // button needs it because what lies behind it changes when it moves.
    InheritedMessage(m);
    if (!CanBeFocused() && speedOptions_->Transparent()) Repaint();
}

void TcxCustomButton::WMEraseBkgnd(TMessage& m) { m.Result = 1; }

void TcxCustomButton::BMSetStyle(TMessage& m) {
    // Only the default mark is recorded and the message goes no further. Passing it on would let
    // Windows replace the owner-draw type set in CreateParams.
    activeDefault_ = (m.WParam & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    Repaint();
    m.Result = 0;
}

void TcxCustomButton::CNMeasureItem(TMessage& m) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
    item->itemWidth = static_cast<UINT>(Width());
    item->itemHeight = static_cast<UINT>(Height());
    m.Result = 1;
}

// --- Drop-down menu -------------------------------------------------------------

void TcxCustomButton::DropDownMenuRequest() {
    // The menu is requested by a posted message, so the current mouse or key handling finishes
    // before it opens. While a menu is open, or the press that closed one is still going on, the
    // request is dropped.
    if (MenuOpen() || ignoreDropDown_ || !HandleAllocated()) return;
    PostMessage(WindowHandle(), CM_DROPDOWNPOPUPMENU, 0, 0);
}

bool TcxCustomButton::DoDropDownMenuPopup(TComponent*& menu) {
    bool handled = false;
    // The handler receives the menu by reference and may replace it, or set handled to keep the
    // built-in menu from opening.
    if (OnDropDownMenuPopup) OnDropDownMenuPopup(this, menu, handled);
    return handled;
}

bool TcxCustomButton::DoShowPopupMenu(TComponent* menu, int x, int y) {
    return foundation::PopupMenuAtPoint(this, menu, x, y);
}

void TcxCustomButton::CMDropDownPopupMenu(TMessage&) {
    // Tested again because the state may have changed between the posting and the arrival of the
    // message.
    if (kind_ == cxbkStandard || MenuOpen()) return;
    TComponent* menu = dropDownMenu_;
    std::weak_ptr<void> alive = LifeToken();
    // The menu is tested only after the event, so a handler can supply one even when dropDownMenu_
    // is null. The handler may also have freed the button, which ends the work here.
    if (DoDropDownMenuPopup(menu) || alive.expired() || !menu) return;
    SetFlag(sfMenuOpen, true);
    Repaint();
    // Paints the open state at once, before the menu takes over.
    Update();
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    const TRect bounds{origin.X, origin.Y, origin.X + Width(), origin.Y + Height()};
    int x = bounds.Left;
    if (popupAlignment_ == paRight) x = bounds.Right;
    else if (popupAlignment_ == paCenter) x = (bounds.Left + bounds.Right) / 2;
    int y = bounds.Bottom;
    auto* popup = dynamic_cast<TPopupMenu*>(menu);
    const int menuHeight = popup ? foundation::PopupMenuHeight(popup) : 0;
    const TRect monitor = Screen->DesktopRect();
    // A menu that would pass the bottom edge goes above the button, leaving a gap of 2. With the
    // button from 1045 to 1070, a menu 200 high and an edge at 1080, 1270 is too low, so y becomes
    // 1070 - 227 = 843 and the menu ends at 1043. A menu that is no TPopupMenu counts as height 0.
    if (y + menuHeight > monitor.Bottom) y -= menuHeight + Height() + 2;
    // The menu keeps its own alignment; this call aligns it to the button
    // and keeps it on the monitor.
    TPopupAlignment saved = paLeft;
    if (popup) {
        saved = popup->Alignment();
        popup->SetAlignment(x <= monitor.Left ? paRight : x >= monitor.Right ? paLeft : popupAlignment_);
        popup->SetPopupComponent(this);
    }
    // A menu freed while it is shown is forgotten through the notification.
    shownMenu_ = menu;
    menu->FreeNotification(this);
    DoShowPopupMenu(menu, x, y);
    // Handlers run while the menu is shown may free the button, so no member may be used before
    // this check.
    if (alive.expired()) return;
    // If the menu was freed meanwhile, shownMenu_ is null and popup points to nothing usable, so
    // the alignment is restored only when both still match.
    if (popup && shownMenu_ == menu) popup->SetAlignment(saved);
    // Only a menu supplied by the event is unregistered. The button's own two menus still need
    // their notification so that their pointers can be cleared later.
    if (shownMenu_ && shownMenu_ != dropDownMenu_ && shownMenu_ != popupMenu_)
        shownMenu_->RemoveFreeNotification(this);
    shownMenu_ = nullptr;
    // Windows hands out posted messages before mouse input, so CMCloseUpPopupMenu can still find
    // the click that closed the menu waiting in the queue.
    if (HandleAllocated()) PostMessage(WindowHandle(), CM_CLOSEUPPOPUPMENU, 0, 0);
    else Perform(CM_CLOSEUPPOPUPMENU, 0, 0);
}

void TcxCustomButton::CMCloseUpPopupMenu(TMessage&) {
    // DestroyWnd may already have closed the menu state, in which case a second message changes
    // nothing.
    if (!MenuOpen()) return;
    bool queuedArrowPress = false;
    if (HandleAllocated()) {
        MSG msg;
        // The press is only looked at, not removed. It still reaches MouseDown, where
        // ignoreDropDown_ blocks the request for the menu until the release.
        if (PeekMessage(&msg, WindowHandle(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE))
            queuedArrowPress = InArrowPart(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
    }
    // The click that closed the menu must not open it again.
    if ((flags_ & sfPressedArrow) || queuedArrowPress) ignoreDropDown_ = true;
    SetFlag(sfMenuOpen, false);
    Repaint();
}

// --- Actions --------------------------------------------------------------------

ClassRef<TControlActionLink> TcxCustomButton::GetActionLinkClass() const {
    return ClassOf<TcxButtonActionLink>();
}

void TcxCustomButton::ActionChange(TObject* sender, bool checkDefaults) {
    TButton::ActionChange(sender, checkDefaults);
    // When only defaults may be filled in, an image index already chosen for the button is kept;
    // -1 stands for none chosen.
    if (auto* action = dynamic_cast<TCustomAction*>(sender); action && (!checkDefaults || ImageIndex() == -1))
        SetImageIndex(action->ImageIndex());
}

TcxButtonActionLink::~TcxButtonActionLink() {
    // Unlinking an action clears the button's images and index. While the button is being
    // destroyed this is skipped, since its parts may no longer be usable.
    if (cxButton_ && !cxButton_->HasState(csDestroying)) {
        cxButton_->SetImages(nullptr);
        cxButton_->SetImageIndex(-1);
    }
}

void TcxButtonActionLink::AssignClient(TObject* client) {
    TButtonActionLink::AssignClient(client);
    cxButton_ = client->As<TcxCustomButton>();
}

bool TcxButtonActionLink::IsImageIndexLinked() {
    auto* action = CustomAction();
    // The index counts as linked only while button and action agree. Once the button has an index
    // of its own, SetImageIndex stops passing on the action's changes.
    return TButtonActionLink::IsImageIndexLinked() && action && cxButton_ &&
           cxButton_->ImageIndex() == action->ImageIndex();
}

void TcxButtonActionLink::SetImageIndex(int value) {
    if (cxButton_ && IsImageIndexLinked()) cxButton_->SetImageIndex(value);
}

}  // namespace controls
