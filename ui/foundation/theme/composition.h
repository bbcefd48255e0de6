// The desktop-composition binding: bound only on systems of major version 6
// and later that offer it; answers whether composition is on.
#pragma once

#include <string>

namespace foundation {

// Start-up and shut-down of the binding.
void BindCompositionApi();
void UnbindCompositionApi();
bool CompositionApiBound();
// Whether the entry of that function name is bound; of the twelve the
// library looks up ("DwmDefWindowProc" .. "DwmInvalidateIconicBitmaps") the
// system provides only DwmIsCompositionEnabled.
bool CompositionEntryBound(const std::string& name);
// False when not bound; otherwise the system's answer.
bool IsDesktopCompositionEnabled();
inline bool cxIsCompositionEnabled() { return IsDesktopCompositionEnabled(); }

}  // namespace foundation
