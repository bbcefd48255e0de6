// A compile error of the regular-expression engine with its place in the
// pattern, and the list the compiler collects them in.
#pragma once

#include <string>
#include <vector>

namespace editors {

struct TcxRegExprError {
    int Line = 0;
    int Column = 0;
    std::string Message;

    // "Line<n>, Char<m>: " before the message, each part only when above 0.
    std::string FullMessage() const;
};

using TcxRegExprErrors = std::vector<TcxRegExprError>;

}  // namespace editors
