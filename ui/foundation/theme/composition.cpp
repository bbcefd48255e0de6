// The desktop-composition binding. The window system composes no desktop:
// where the library is offered, DwmIsCompositionEnabled reports it off and
// the other entries are missing.
#include "ui/foundation/theme/composition.h"

#include <string_view>

#include "platform/user/system.h"

namespace foundation {

namespace {
constexpr std::string_view Provided = "DwmIsCompositionEnabled";

bool& Bound() {
    static bool bound = false;
    return bound;
}
}  // namespace

void BindCompositionApi() {
    platform::OSVERSIONINFO version;
    platform::GetVersionEx(&version);
    Bound() = version.dwMajorVersion > 5 && platform::IsOptionalFunctionPresent("dwmapi");
}

void UnbindCompositionApi() { Bound() = false; }

bool CompositionApiBound() { return Bound(); }

bool CompositionEntryBound(const std::string& name) { return Bound() && name == Provided; }

// Unbound gives false; bound, DwmIsCompositionEnabled reports it off.
bool IsDesktopCompositionEnabled() { return false; }

}  // namespace foundation
