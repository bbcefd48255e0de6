// The tool bar and its buttons.
#include "platform/forms/tool_bar.h"

#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/button_glyph.h"
#include "platform/forms/change_link.h"
#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/exceptions.h"

namespace platform {

namespace {

// The room a separator takes, and the strip above the buttons.
constexpr int SeparatorWidth = 8;
constexpr int TopGap = 2;

}  // namespace

// --- Buttons -------------------------------------------------------------------

TToolButton::TToolButton(TComponent* owner) : Derive(owner) {
    // Mouse capture keeps the moves and the release coming while the button is held, even outside
    // it; MouseMove and MouseUp rely on that to end a press.
    controlStyle_ = csCaptureMouse | csDoubleClicks;
    SetBounds(0, 0, 23, 22);
}

// The bar hears of a child going only once the button part is gone.
TToolButton::~TToolButton() {
    if (TToolBar* bar = ToolBar()) bar->RemoveButton(this);
}

void TToolButton::DeclareMessages(TMessageMap<TToolButton>& map) {
    map.On<&TToolButton::CMMouseEnter>(CM_MOUSEENTER);
    map.On<&TToolButton::CMMouseLeave>(CM_MOUSELEAVE);
    map.On<&TToolButton::CMTextChanged>(CM_TEXTCHANGED);
}

// Null when there is no parent or the parent is not a tool bar, so callers test the result before
// using it.
TToolBar* TToolButton::ToolBar() const { return dynamic_cast<TToolBar*>(Parent()); }

// The position in the bar's own order, hidden buttons included. It is -1 without a bar and also
// while the bar does not have the button in its list.
int TToolButton::Index() const {
    TToolBar* bar = ToolBar();
    if (!bar) return -1;
    const auto it = std::find(bar->buttons_.begin(), bar->buttons_.end(), this);
    return it == bar->buttons_.end() ? -1 : static_cast<int>(it - bar->buttons_.begin());
}

void TToolButton::SetStyle(TToolButtonStyle value) {
    if (value == style_) return;
    style_ = value;
    // Only a width still at the default 23 shrinks to 8; a width chosen before the style is kept.
    if (IsSeparator() && Width() == 23) SetWidth(SeparatorWidth);
    if (TToolBar* bar = ToolBar()) bar->ButtonsChanged();
    Invalidate();
}

void TToolButton::SetImageIndex(int value) {
    if (value == imageIndex_) return;
    imageIndex_ = value;
    Invalidate();
}

void TToolButton::SetDown(bool value) {
    if (value == down_) return;
    down_ = value;
    Invalidate();
}

// Works from the outside in: edge, checked face, picture, caption. rect is narrowed or shifted on
// the way, so each step draws in what the earlier ones left, and their order matters.
void TToolButton::Paint() {
    HDC dc = Canvas()->Handle();
    TRect rect = ClientRect();
    TToolBar* bar = ToolBar();
    const bool flat = bar && bar->Flat();
    if (IsSeparator()) {
        // A flat bar shows where one group ends; otherwise the gap says it.
        if (flat) {
            // For a separator 8 pixels wide this is the strip from 3 to 5. The first edge fills
            // column 3, BF_ADJUST then moves the rectangle's left side in, and the second edge
            // falls on column 4.
            TRect line = Rect(rect.Width() / 2 - 1, rect.Top, rect.Width() / 2 + 1, rect.Bottom);
            DrawEdge(dc, &line, BDR_SUNKENOUTER, BF_LEFT | BF_ADJUST);
            DrawEdge(dc, &line, BDR_RAISEDINNER, BF_LEFT);
        }
        return;
    }
    // A button looks sunk while the mouse holds it and also while its state is down. Sunk is
    // tested before hot below, so a button that is both gets the lowered edge.
    const bool sunk = pressed_ || down_;
    const bool hot = mouseInControl_ && Enabled();
    if (!flat) {
        DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (sunk ? DFCS_PUSHED : 0u));
    } else if (sunk || hot) {
        DrawBevelRings(dc, rect, sunk ? brLowered : brRaised, 1);
    }
    // The checked face marks a lasting state, so it is left out while the mouse is pressing the
    // button.
    if (down_ && !pressed_) FillCheckedFace(dc, rect);
    // Moves the picture and the caption one pixel right and down together, so the whole content
    // follows the press.
    if (sunk) OffsetRect(&rect, 1, 1);
    const bool captions = bar && bar->ShowCaptions();
    TCustomImageList* images = bar ? bar->Images() : nullptr;
    if (images) {
        // The picture is centred; above the caption when that shows. A button
        // without one keeps its room, so every caption shares one baseline.
        const int x = rect.Left + (rect.Width() - images->Width()) / 2;
        const int y = captions ? rect.Top + 2 : rect.Top + (rect.Height() - images->Height()) / 2;
        // An index of -1 or one past the list's end draws nothing, yet rect.Top still moves below
        // the picture's room on the next line.
        if (imageIndex_ >= 0 && imageIndex_ < images->Count()) images->Draw(Canvas(), x, y, imageIndex_, Enabled());
        if (captions) rect.Top = y + images->Height();
    }
    if (captions) {
        TButtonFace face;
        face.caption = Caption();
        face.font = Font();
        DrawButtonFace(dc, face, rect, Enabled() ? bsUp : bsDisabled);
    }
}

ClassRef<TControlActionLink> TToolButton::GetActionLinkClass() const { return ClassOf<TToolButtonActionLink>(); }

void TToolButton::ActionChange(TObject* sender, bool checkDefaults) {
    TGraphicControl::ActionChange(sender, checkDefaults);
    auto* action = dynamic_cast<TCustomAction*>(sender);
    if (!action) return;
    // With checkDefaults on, only a value still at its default is taken from the action: an index
    // of -1 is replaced, while a picture already chosen stays. In the same way a button already
    // down is not changed by the line below.
    if (!checkDefaults || imageIndex_ == -1) SetImageIndex(action->ImageIndex());
    if (!checkDefaults || !down_) SetDown(action->Checked());
}

void TToolButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // The inherited handler can run code that deletes this button. The token expires with the
    // button, so it is tested before any member is touched; the other mouse methods do the same.
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseDown(button, shift, x, y);
    if (alive.expired() || button != mbLeft || !Enabled() || IsSeparator()) return;
    // dragging_ lasts from the press to the release, while pressed_ also follows whether the mouse
    // is over the button.
    dragging_ = true;
    pressed_ = true;
    Repaint();
}

void TToolButton::MouseMove(TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseMove(shift, x, y);
    if (alive.expired() || !dragging_) return;
    const TRect client = ClientRect();
    const TPoint p{x, y};
    const bool inside = PtInRect(&client, p);
    // Dragging off the button lifts it and coming back presses it again. Repainting is asked for
    // only at such a crossing, not at every move.
    if (inside != pressed_) {
        pressed_ = inside;
        Invalidate();
    }
}

void TToolButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    std::weak_ptr<void> alive = LifeToken();
    TGraphicControl::MouseUp(button, shift, x, y);
    if (alive.expired() || !dragging_ || button != mbLeft) return;
    dragging_ = false;
    // Kept aside because pressed_ is cleared first. A release outside the button finds it false,
    // so the press ends without a click.
    const bool click = pressed_;
    pressed_ = false;
    // The state flips before Click runs, so a handler already reads the new Down.
    if (click && style_ == tbsCheck) down_ = !down_;
    Invalidate();
    // Stands last because a handler may delete the button; nothing touches a member after it.
    if (click) Click();
}

void TToolButton::CMMouseEnter(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || m.LParam != 0) return;
    mouseInControl_ = true;
    Invalidate();
}

void TToolButton::CMMouseLeave(TMessage& m) {
    std::weak_ptr<void> alive = LifeToken();
    InheritedMessage(m);
    if (alive.expired() || m.LParam != 0) return;
    mouseInControl_ = false;
    Invalidate();
}

void TToolButton::CMTextChanged(TMessage&) { Invalidate(); }

// --- The buttons' action link ----------------------------------------------------

void TToolButtonActionLink::AssignClient(TObject* client) {
    TControlActionLink::AssignClient(client);
    // Keeps the client under its exact type, for the Down and ImageIndex comparisons below.
    button_ = client->As<TToolButton>();
}

// The link holds only while the button's state equals the action's. A button whose state was
// changed on its own thus stops following until the two agree again.
bool TToolButtonActionLink::IsCheckedLinked() {
    return TControlActionLink::IsCheckedLinked() && button_->Down() == CustomAction()->Checked();
}

bool TToolButtonActionLink::IsImageIndexLinked() {
    return TControlActionLink::IsImageIndexLinked() && button_->ImageIndex() == CustomAction()->ImageIndex();
}

void TToolButtonActionLink::SetChecked(bool value) {
    if (IsCheckedLinked()) button_->SetDown(value);
}

// The comparison is with the action's current value, so the action has to call this before it
// stores the new one. Button 1 and action 1 let a new 2 through; button 0 and action 2 keep the
// button at 0.
void TToolButtonActionLink::SetImageIndex(int value) {
    if (IsImageIndexLinked()) button_->SetImageIndex(value);
}

// --- The bar --------------------------------------------------------------------

TToolBar::TToolBar(TComponent* owner) : Derive(owner), imageChangeLink_(std::make_unique<TChangeLink>()) {
    controlStyle_ |= csAcceptsControls;
    SetColor(clBtnFace);
    SetBounds(0, 0, 150, 29);
    SetAlign(alTop);
    imageChangeLink_->OnChange = TNotifyEvent(this, &TToolBar::ImagesChanged);
}

TToolBar::~TToolBar() = default;

void TToolBar::SetImages(TCustomImageList* images) {
    if (images == images_) return;
    if (images_) {
        // The old list is left before the pointer changes; otherwise its later changes would still
        // repaint this bar, and its end would still be reported here.
        images_->UnRegisterChanges(imageChangeLink_.get());
        images_->RemoveFreeNotification(this);
    }
    images_ = images;
    if (images_) {
        images_->RegisterChanges(imageChangeLink_.get());
        // Asks to be told when the list is freed, so that Notification can clear the pointer.
        images_->FreeNotification(this);
    }
    ImagesChanged(nullptr);
}

void TToolBar::Notification(TComponent* component, TOperation operation) {
    TCustomControl::Notification(component, operation);
    // The list being freed has let go of the change link already.
    if (operation == TOperation::opRemove && component == images_) {
        // Only the pointer is cleared. Going through SetImages would call methods of a list that
        // is already being destroyed.
        images_ = nullptr;
        ImagesChanged(nullptr);
    }
}

// Repaints the buttons without aligning them, since their widths do not depend on the pictures.
void TToolBar::ImagesChanged(TObject*) {
    for (TToolButton* button : buttons_) button->Invalidate();
}

void TToolBar::DeclareMessages(TMessageMap<TToolBar>& map) {
    map.On<&TToolBar::CMControlChange>(CM_CONTROLCHANGE);
}

TToolButton* TToolBar::Buttons(int index) const {
    if (index < 0 || index >= ButtonCount()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return buttons_[static_cast<std::size_t>(index)];
}

// WParam carries the child control, and an LParam of 0 means that it is leaving. Children that are
// not tool buttons are passed over.
void TToolBar::CMControlChange(TMessage& m) {
    InheritedMessage(m);
    auto* button = dynamic_cast<TToolButton*>(reinterpret_cast<TControl*>(m.WParam));
    if (!button) return;
    if (m.LParam == 0) {
        RemoveButton(button);
        return;
    }
    // A button already listed is not added twice. New ones go to the end, so the order of arrival
    // becomes the order on the bar.
    if (std::find(buttons_.begin(), buttons_.end(), button) == buttons_.end()) buttons_.push_back(button);
    ButtonsChanged();
}

// Called both from a button's destructor and when a child leaves, so the button may be gone from
// the list already; then there is nothing to do and no new alignment.
void TToolBar::RemoveButton(TToolButton* button) {
    const auto it = std::find(buttons_.begin(), buttons_.end(), button);
    if (it == buttons_.end()) return;
    buttons_.erase(it);
    ButtonsChanged();
}

// The common end of every change that can move buttons: Realign leads to AlignControls, which sets
// the new bounds.
void TToolBar::ButtonsChanged() {
    Realign();
    Invalidate();
}

// Places the visible buttons in one row from the indent on, each starting where the last one
// ended. Hidden buttons take no room but keep their place in the order.
void TToolBar::AlignControls(TControl* control, TRect& rect) {
    int x = indent_;
    for (TToolButton* button : buttons_) {
        if (!button->Visible()) continue;
        int width = buttonWidth_;
        // Separators and dividers keep their own width. With captions on, another button takes its
        // text plus 8 pixels but at least buttonWidth_: for a minimum of 23, a text of 100 gives
        // 108 and one of 7 stays at 23.
        if (button->Style() == tbsSeparator || button->Style() == tbsDivider)
            width = button->Width();
        else if (showCaptions_)
            width = std::max(buttonWidth_, TextSizeInFont(button->Font(), StripHotkey(button->Caption())).cx + 8);
        button->SetBounds(x, TopGap, width, buttonHeight_);
        x += width;
    }
    TCustomControl::AlignControls(control, rect);
}

void TToolBar::Paint() {
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(ClientRect());
}

void TToolBar::SetFlat(bool value) {
    if (value == flat_) return;
    flat_ = value;
    Invalidate();
    // The buttons choose their edges by the bar's Flat, so each is repainted too. No widths
    // change, so nothing is aligned again.
    for (TToolButton* button : buttons_) button->Invalidate();
}

void TToolBar::SetShowCaptions(bool value) {
    if (value == showCaptions_) return;
    showCaptions_ = value;
    // Captions can widen the buttons, so a repaint alone would not do; the row has to be laid out
    // anew.
    ButtonsChanged();
}

void TToolBar::SetButtonWidth(int value) {
    if (value == buttonWidth_) return;
    buttonWidth_ = value;
    ButtonsChanged();
}

void TToolBar::SetButtonHeight(int value) {
    if (value == buttonHeight_) return;
    buttonHeight_ = value;
    ButtonsChanged();
}

void TToolBar::SetIndent(int value) {
    if (value == indent_) return;
    indent_ = value;
    ButtonsChanged();
}

}  // namespace platform
