// A button's own colours per state: ten colours (face and text for the
// default, disabled, hot, normal and pressed states), each either set or
// falling back to another.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/colors.h"
#include "platform/rtl/persistent.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class TComponent;
}

namespace controls {

enum TcxButtonAssignedColor {
    cxbcDefault,
    cxbcDefaultText,
    cxbcDisabled,
    cxbcDisabledText,
    cxbcHot,
    cxbcHotText,
    cxbcNormal,
    cxbcNormalText,
    cxbcPressed,
    cxbcPressedText,
};
// Bit n for colour n.
using TcxButtonAssignedColors = std::uint16_t;

class TcxButtonColors : public platform::Derive<TcxButtonColors, platform::TPersistent> {
public:
    // `owner` decides whether the control is being designed; `changed`
    // repaints it.
    TcxButtonColors(platform::TComponent* owner, std::function<void()> changed);

    platform::TColor Color(TcxButtonAssignedColor index) const { return colors_[index]; }
    // clcxNone and clcxDefault clear the colour.
    void SetColor(TcxButtonAssignedColor index, platform::TColor value);
    bool IsAssigned(TcxButtonAssignedColor index) const { return (assigned_ >> index) & 1u; }
    TcxButtonAssignedColors AssignedColors() const { return assigned_; }
    // Only while designing: removed members lose their colour, added ones
    // without a colour are dropped again.
    void SetAssignedColors(TcxButtonAssignedColors value);

    // The face and text colour of a painter state, with the fallbacks: an
    // unset normal colour takes the default colour's value, any other
    // unset colour the normal colour's.
    platform::TColor BackgroundColor(foundation::TcxButtonState state) const;
    platform::TColor TextColor(foundation::TcxButtonState state) const;

    void Assign(platform::TPersistent* source) override;

private:
    platform::TColor Resolve(int index) const;

    platform::TComponent* owner_;
    std::function<void()> changed_;
    TcxButtonAssignedColors assigned_ = 0;
    platform::TColor colors_[10];
};

}  // namespace controls
