// The localisable texts of the tab and page controls, registered with the
// resource strings repository under the product key.
#pragma once

#include <string>

#include "ui/foundation/core/resource_strings.h"

namespace controls {

extern const foundation::TResString scxPCImageListIndexError;
extern const foundation::TResString scxPCNoBaseImages;
extern const foundation::TResString scxPCNoRegisteredStyles;
extern const foundation::TResString scxPCPageIndexError;
extern const foundation::TResString scxPCPainterClassError;
extern const foundation::TResString scxPCStandardStyleError;
extern const foundation::TResString scxPCStyleNameError;
extern const foundation::TResString scxPCTabCountEqualsZero;
extern const foundation::TResString scxPCTabIndexError;
extern const foundation::TResString scxPCTabVisibleIndexOutsOfBounds;
extern const foundation::TResString scxPCVisibleTabListEmpty;
extern const foundation::TResString scxPCAllowRotateError;

// Counted: nested starts register once, the matching end removes them.
void RegisterPCStrings();
void UnregisterPCStrings();

// Raises EdxException "<className>.<routine>: <message>".
[[noreturn]] void RaisePCError(const char* className, const char* routine, const std::string& message);

}  // namespace controls
