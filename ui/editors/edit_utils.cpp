// The editors' non-drawing helpers.
#include "ui/editors/edit_utils.h"

#include "platform/forms/control.h"
#include "platform/rtl/component.h"
#include "platform/user/messages.h"
#include "platform/user/types.h"
#include "ui/data/values/variants.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors {

using namespace platform;

// Passes mouse and key messages to a control as if the user had caused them, and answers small
// questions about shift states, variants, owners and button looks. The key helpers all end in
// cxSendKeyMessage, which sends 0 as the long parameter, so the receiver sees no repeat count or
// scan code. The look and height helpers read the editor's style and properties and change
// nothing.
void cxSendMouseMessage(TControl* control, unsigned message, TShiftState shift, TPoint p) {
    control->Perform(message, foundation::ShiftStateToKeyFlags(shift), MAKELPARAM(p.X, p.Y));
}

void cxSendKeyMessage(TcxCustomEdit* edit, unsigned message, std::uint16_t key) { edit->Perform(message, key, 0); }

void cxSendKeyDown(TcxCustomEdit* edit, std::uint16_t key) { cxSendKeyMessage(edit, WM_KEYDOWN, key); }

void cxSendChar(TcxCustomEdit* edit, char16_t character) { cxSendKeyMessage(edit, WM_CHAR, character); }

// A button other than right or middle counts as left.
TShiftState cxMouseButtonToShift(TMouseButton button) {
    switch (button) {
        case mbRight: return ssRight;
        case mbMiddle: return ssMiddle;
        default: return ssLeft;
    }
}

TShiftState cxShiftFlagOfIndex(int index) {
    static constexpr TShiftState kFlags[] = {0, ssLeft, ssRight, ssMiddle};
    return index >= 0 && index < 4 ? kFlags[index] : 0;
}

bool cxIsNullOrEmpty(const Variant& value) { return value.IsNull() || value.IsEmpty(); }

// The types are compared first, so an integer 1 and a floating-point 1 differ even if their values
// compare equal.
bool cxVarSameTypeAndValue(const Variant& a, const Variant& b) {
    return a.VarType() == b.VarType() && data::cxVarSameValue(a, b);
}

// Asked for every cell's alignment while a grid lays out: the class chain
// answers without the run-time type search of a cast.
TComponent* cxOwnerComponentOf(TPersistent* persistent) {
    // The search begins with the object itself, so a component is its own answer; null gives null.
    for (TPersistent* p = persistent; p; p = p->GetOwner())
        if (p->InheritsFrom(TComponent::StaticClass())) return static_cast<TComponent*>(p);
    return nullptr;
}

foundation::TcxLookAndFeelKind cxEditLookAndFeelKind(TcxCustomEdit* edit) {
    if (edit->IsEditInplace()) return edit->GetStyle()->GetLookAndFeel()->Kind();
    // Count includes hidden buttons, so an editor whose buttons are all hidden still goes on to
    // the button style.
    if (edit->ActiveProperties()->Buttons()->Count() == 0) return foundation::lfStandard;
    // A container style without the button look has the default button style.
    auto* style = dynamic_cast<TcxCustomEditStyle*>(edit->GetStyle());
    return LookAndFeelOfButtonStyle(style ? style->ButtonStyle() : btsDefault);
}

int cxNativeInnerEditHeightCorrection(TcxCustomEditProperties* properties, bool isInplace) {
    return isInplace && properties->Buttons()->Count() > 0 ? 1 : 0;
}

}  // namespace editors
