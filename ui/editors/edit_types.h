// Small value types shared by the editor classes: button kinds and styles,
// button transparency, popup borders.
#pragma once

#include <cstdint>

namespace editors {

enum TcxEditButtonKind { bkEllipsis, bkDown, bkGlyph, bkText };
enum TcxEditButtonStyle { btsDefault, bts3D, btsFlat, btsSimple, btsHotFlat, btsUltraFlat, btsOffice11 };
enum TcxEditButtonTransparency { ebtNone, ebtInactive, ebtAlways, ebtHideInactive, ebtHideUnselected };
enum TcxEditPopupBorderStyle { epbsDefault, epbsSingle, epbsFrame3D, epbsFlat };

// The state a button is painted in.
enum TcxEditButtonState : std::uint8_t { ebsDisabled, ebsNormal, ebsPressed, ebsSelected };

// What styles and properties ask of the editor control that owns them.
class IcxEditorControl {
public:
    // An editor in place takes no default style controller.
    virtual bool IsEditInplace() = 0;

protected:
    ~IcxEditorControl() = default;
};

}  // namespace editors
