// The full text of a compile error.
#include "ui/editors/regex_error.h"

#include "ui/editors/mask_strings.h"

namespace editors {

std::string TcxRegExprError::FullMessage() const {
    if (Line <= 0) return Message;
    std::string text = foundation::ResolveResString(scxRegExprLine) + std::to_string(Line);
    if (Column > 0) text += ", " + foundation::ResolveResString(scxRegExprChar) + std::to_string(Column);
    return text + ": " + Message;
}

}  // namespace editors
