// The texts of the regular-expression engine and the masks beyond the
// editors' string table (edit_strings.h, included here): the limits that
// keep compiling bounded, a lone trailing backslash, and a standard mask
// whose blank character could be typed.
#pragma once

#include "ui/editors/edit_strings.h"

namespace editors {

extern const foundation::TResString scxRegExprEscapeAtEnd;
extern const foundation::TResString scxRegExprTooDeep;
extern const foundation::TResString scxRegExprTooBigBound;
extern const foundation::TResString scxRegExprTooComplex;
extern const foundation::TResString scxMaskEditBlankAccepted;

// These texts as a product of their own in the resource strings repository.
inline constexpr const char* cxMaskEditProductKey = "cxMaskEdit";
void RegisterMaskStrings();
void UnregisterMaskStrings();

}  // namespace editors
