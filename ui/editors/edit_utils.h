// Small non-drawing helpers the editors share: messages sent to an editor
// as if typed or clicked, mouse buttons and shift states, variant and
// owner tests, and the look an editor's buttons imply.
#pragma once

#include "platform/forms/control_types.h"
#include "platform/rtl/variant.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class TComponent;
class TControl;
class TPersistent;
}  // namespace platform

namespace editors {

class TcxCustomEdit;
class TcxCustomEditProperties;

// The mouse keys come from the shift state, the point goes into the long
// parameter.
void cxSendMouseMessage(platform::TControl* control, unsigned message, platform::TShiftState shift,
                        platform::TPoint p);
void cxSendKeyMessage(TcxCustomEdit* edit, unsigned message, std::uint16_t key);
void cxSendKeyDown(TcxCustomEdit* edit, std::uint16_t key);
void cxSendChar(TcxCustomEdit* edit, char16_t character);

platform::TShiftState cxMouseButtonToShift(platform::TMouseButton button);
// 0, ssLeft, ssRight, ssMiddle for the indexes 0 to 3.
platform::TShiftState cxShiftFlagOfIndex(int index);

bool cxIsNullOrEmpty(const platform::Variant& value);
// The same variant type and the same value.
bool cxVarSameTypeAndValue(const platform::Variant& a, const platform::Variant& b);
// The first component up the owner chain.
platform::TComponent* cxOwnerComponentOf(platform::TPersistent* persistent);

// In place the style's look; without buttons the standard look; else the
// look the first button's style implies.
foundation::TcxLookAndFeelKind cxEditLookAndFeelKind(TcxCustomEdit* edit);
// One pixel in place when the properties carry buttons.
int cxNativeInnerEditHeightCorrection(TcxCustomEditProperties* properties, bool isInplace);

// A library-wide switch the check painting reads; nothing sets it.
inline constexpr bool cxEditGlobalFlag = false;

}  // namespace editors
