// The windowed control's children: the child list and stacking order, and
// their alignment by Align, Anchors and Constraints.
#include <algorithm>

#include "platform/base/intmath.h"
#include "platform/forms/form.h"
#include "platform/forms/wincontrol.h"
#include "platform/user/paint.h"

namespace platform {

// The two notices bracket the insertion: CM_CONTROLLISTCHANGE goes out before the control is in
// the lists, CM_CONTROLCHANGE once it is in place. RemoveControl sends them in the mirrored order.
void TWinControl::InsertControl(TControl* control) {
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 1);
    // The back of controls_ is the top of the stack, so a new control lies above its siblings.
    controls_.push_back(control);
    control->parent_ = this;
    if (auto* w = dynamic_cast<TWinControl*>(control)) tabList_.push_back(w);
    // A control still being read from its stream skips this block, so its properties and position
    // are not worked on while half loaded.
    if (!control->HasState(csReading)) {
        control->Perform(CM_PARENTCOLORCHANGED, 0, 0);
        control->Perform(CM_PARENTFONTCHANGED, 0, 0);
        control->Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
        control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
        if (auto* w = dynamic_cast<TWinControl*>(control))
            w->UpdateControlState();
        else if (handle_)
            control->Invalidate();
        // The anchors are refreshed before the alignment, because AlignControls computes anchored
        // positions from the recorded parent size and rules.
        control->UpdateAnchorRules();
        AlignControl(control);
    }
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 1);
}

void TWinControl::RemoveControl(TControl* control) {
    Perform(CM_CONTROLCHANGE, reinterpret_cast<WPARAM>(control), 0);
    if (auto* w = dynamic_cast<TWinControl*>(control)) {
        // The form is looked up while the parent link still stands; after parent_ is cleared it
        // could not be found from the control.
        TCustomForm* form = GetParentForm(w);
        if (form) form->DefocusControl(w, true);
        w->DestroyHandle();
        // Its window going may have focused it again (a popup it owned
        // closing): the form must not keep a control it no longer holds.
        if (form) form->DefocusControl(w, true);
        std::erase(tabList_, w);
    } else if (handle_) {
        // A control without a window was painted on this one's surface, so its area has to be
        // repainted here. A windowed control takes its pixels along when its handle goes.
        control->InvalidateControl(control->Visible(), false);
    }
    std::erase(controls_, control);
    control->parent_ = nullptr;
    Perform(CM_CONTROLLISTCHANGE, reinterpret_cast<WPARAM>(control), 0);
    // The space left behind is shared out again, unless this control is itself being destroyed and
    // its layout no longer matters.
    if (!HasState(csDestroying)) Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
    return control && control->IsInside(this);
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls) {
    // The search runs from the back of the list, which is the top of the stack, so the uppermost
    // match wins.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!allowWinControls && c->Is<TWinControl>()) continue;
        if (!c->Visible() || (!c->Enabled() && !allowDisabled)) continue;
        const TRect r = c->BoundsRect();
        if (!PtInRect(&r, p)) continue;
        // The control is asked in its own coordinates: a point at (50, 40) over a control at left
        // 30, top 10 is tested as (20, 30). An answer of 0 lets the point fall through to whatever
        // lies beneath.
        if (c->Perform(CM_HITTEST, 0, MAKELPARAM(p.X - c->Left(), p.Y - c->Top())) != 0) return c;
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& message) {
    // A handler may add or remove children, which would break iteration over controls_, so the
    // loop runs over a copy. Each pointer is looked up in the live list before it is used, as a
    // removed control may already be deleted. Children added on the way do not get the message.
    const std::vector<TControl*> children = controls_;
    for (TControl* c : children) {
        if (std::find(controls_.begin(), controls_.end(), c) == controls_.end()) continue;
        c->WindowProc(message);
        // The first child that sets a nonzero result ends the round, which is how a dialog key
        // finds one taker.
        if (message.Result != 0) return;
    }
}

void TWinControl::NotifyControls(UINT msg) {
    TMessage m{msg, 0, 0, 0};
    Broadcast(m);
}

void TWinControl::SetParentBackground(bool value) {
    if (value == ParentBackground()) return;
    if (value)
        controlStyle_ |= csParentBackground;
    else
        controlStyle_ &= ~csParentBackground;
    Invalidate();
}

void TWinControl::ShowControl(TControl* control) {
    // It passes this control, not the argument, so each ancestor is told about its own direct
    // child.
    if (Parent()) Parent()->ShowControl(this);
    (void)control;
}

// With a parent, both orders must change together: the parent's list, which hit testing uses, and
// the window order, which the system uses. The zero position and size are ignored because of the
// no-move and no-size flags.
void TWinControl::SetZOrder(bool topMost) {
    if (Parent()) {
        Parent()->DoFlipZOrder(this, topMost);
        if (handle_)
            SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    } else if (handle_) {
        SetWindowPos(handle_, topMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void TWinControl::DoFlipZOrder(TControl* control, bool topMost) {
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    controls_.erase(it);
    if (topMost)
        controls_.push_back(control);
    else
        controls_.insert(controls_.begin(), control);
    // Windowed controls are restacked by the system in SetZOrder; one without a window has to be
    // painted again to show its new place.
    if (!control->Is<TWinControl>()) control->Invalidate();
}

// --- Alignment ----------------------------------------------------------------------

void TWinControl::DisableAlign() { ++alignLevel_; }

void TWinControl::EnableAlign() {
    // The calls nest, and just the outermost one realigns, and then only if a request was held
    // back meanwhile. Each call must match an earlier DisableAlign, or the count goes below zero
    // and alignment stays blocked.
    if (--alignLevel_ == 0 && (controlState_ & csAlignmentNeeded)) Realign();
}

void TWinControl::Realign() { AlignControl(nullptr); }

void TWinControl::AlignControl(TControl* control) {
    // Without a window the request is dropped, not remembered, so no flag is set for later.
    if (!handle_ || HasState(csDestroying)) return;
    if (alignLevel_ != 0) {
        controlState_ |= csAlignmentNeeded;
        return;
    }
    // Moving children can call back into this method. The raised level turns such calls into a
    // mere flag, so the layout does not re-enter itself.
    DisableAlign();
    TRect rect = ClientRect();
    AlignControls(control, rect);
    // The flag is cleared and the level lowered by hand, because EnableAlign would see the flag
    // set by the children's own moves and start another pass.
    controlState_ &= ~csAlignmentNeeded;
    --alignLevel_;
}

void TWinControl::AdjustClientRect(TRect& rect) { rect = ClientRect(); }

namespace {

// Sorts controls of one alignment so that the one nearest its edge is placed first. On equal
// positions a later top or left control goes behind the earlier one, while a later bottom or right
// control goes in front, since the test there includes equality. Other alignments keep the order
// of insertion.
bool InsertBefore(TControl* a, TControl* b, TAlign align) {
    switch (align) {
        case alTop: return a->Top() < b->Top();
        case alBottom: return a->Top() + a->Height() >= b->Top() + b->Height();
        case alLeft: return a->Left() < b->Left();
        case alRight: return a->Left() + a->Width() >= b->Left() + b->Width();
        default: return false;
    }
}

}  // namespace

void TWinControl::AlignControls(TControl* control, TRect& rect) {
    // With nothing aligned and just default anchors, no child has to move, and the method goes
    // straight to AdjustSize.
    const bool work = std::any_of(controls_.begin(), controls_.end(), [](TControl* c) {
        return c->Align() != alNone || c->Anchors() != (akLeft | akTop);
    });
    if (work) {
        AdjustClientRect(rect);
        // Two rectangles are in use: rect shrinks as aligned controls take their share, while
        // client stays whole for the anchor arithmetic.
        const TRect client = ClientRect();
        auto position = [&](TControl* c, TAlign align) {
            if (align == alNone || c->Anchors() != AnchorAlign(align)) {
                // A zero original size means there is no base to scale from; it would also be the
                // divisor in MulDiv below.
                if (c->originalParentSize_.X != 0 && c->originalParentSize_.Y != 0) {
                    int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
                    const TPoint size{client.Right, client.Bottom};
                    const TPoint& orig = c->originalParentSize_;
                    const TPoint& rules = c->anchorRules_;
                    // The distance to the right edge is kept. If the parent was 200 wide and the
                    // rule is 180, a parent now 300 wide gives 300 - (200 - 180) = 280. This is
                    // the new width when the left edge is anchored too, otherwise the new left.
                    if (c->Anchors() & akRight) {
                        if (c->Anchors() & akLeft)
                            w = size.X - (orig.X - rules.X);
                        else
                            l = size.X - (orig.X - rules.X);
                    } else if (!(c->Anchors() & akLeft)) {
                        // With neither side anchored, the rule is a centre point that moves in
                        // proportion: 100 of 200 becomes 150 of 300, and a 40 wide control then
                        // starts at 130.
                        l = MulDiv(rules.X, size.X, orig.X) - w / 2;
                    }
                    if (c->Anchors() & akBottom) {
                        if (c->Anchors() & akTop)
                            h = size.Y - (orig.Y - rules.Y);
                        else
                            t = size.Y - (orig.Y - rules.Y);
                    } else if (!(c->Anchors() & akTop)) {
                        t = MulDiv(rules.Y, size.Y, orig.Y) - h / 2;
                    }
                    c->anchorMove_ = true;
                    c->SetBounds(l, t, w, h);
                    c->anchorMove_ = false;
                }
                // An unaligned control is finished after its anchors; an aligned one goes on, with
                // the size the anchors just gave it.
                if (align == alNone) return;
            }
            int w = rect.Right - rect.Left;
            // Top, bottom and client controls span the remaining width, the rest keep their own. A
            // negative remainder, when earlier controls took more than there was, also falls back
            // to the control's own width.
            if (w < 0 || align == alLeft || align == alRight || align == alCustom) w = c->Width();
            int h = rect.Bottom - rect.Top;
            if (h < 0 || align == alTop || align == alBottom || align == alCustom) h = c->Height();
            int l = rect.Left, t = rect.Top;
            switch (align) {
                case alTop: rect.Top += h; break;
                case alBottom:
                    rect.Bottom -= h;
                    t = rect.Bottom;
                    break;
                case alLeft: rect.Left += w; break;
                case alRight:
                    rect.Right -= w;
                    l = rect.Right;
                    break;
                case alCustom:
                    l = c->Left();
                    t = c->Top();
                    break;
                default: break;
            }
            c->anchorMove_ = true;
            c->SetBounds(l, t, w, h);
            c->anchorMove_ = false;
            // A control that kept another size (its constraints) gives back
            // or takes the difference.
            if (c->Width() != w || c->Height() != h) {
                // For a top control given 20 that insists on 30, rect.Top moves by -(20 - 30), ten
                // further down, so the next control does not overlap it.
                switch (align) {
                    case alTop: rect.Top -= h - c->Height(); break;
                    case alBottom: rect.Bottom += h - c->Height(); break;
                    case alLeft: rect.Left -= w - c->Width(); break;
                    case alRight: rect.Right += w - c->Width(); break;
                    case alClient:
                        rect.Right += w - c->Width();
                        rect.Bottom += h - c->Height();
                        break;
                    default: break;
                }
            }
        };
        std::vector<TControl*> list;
        // The order of the passes decides the corners: top and bottom take the full width first,
        // left and right share the height between them, and client gets what is left. Unaligned
        // controls come last, for their anchors alone.
        for (TAlign align : {alTop, alBottom, alLeft, alRight, alClient, alCustom, alNone}) {
            list.clear();
            if (control && control->Align() == align && (align == alNone || control->Visible()))
                list.push_back(control);
            for (TControl* c : controls_) {
                // Hidden aligned controls take no space. Hidden unaligned ones are still moved, so
                // that their anchors hold when they are shown.
                if (c == control || c->Align() != align || (align != alNone && !c->Visible())) continue;
                auto at = list.begin();
                while (at != list.end() && !InsertBefore(c, *at, align)) ++at;
                list.insert(at, c);
            }
            for (TControl* c : list) position(c, align);
        }
    }
    if (showing_) AdjustSize();
}

}  // namespace platform
