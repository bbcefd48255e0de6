// Why the system refused a file, told in the program's language, and the
// message that names the file: the program's own text, then "<path>: <why>"
// on a line of its own.
#pragma once

#include <string>

namespace routes {

inline constexpr const char* MsgCannotOpen = "Не могу открыть файл";
inline constexpr const char* MsgCannotSave = "Не могу сохранить файл";

// The system's reason for an error number.
std::string SystemReason(int error);
// The same for the reason as the C library words it (what the platform's
// file helpers return, alone or at the end of their message); a text that
// holds none stays as it is.
std::string SystemReasonOf(const std::string& libraryText);
// "<text>\n<path>: <why>".
std::string FileMessage(const std::string& text, const std::string& path, const std::string& why);

} // namespace routes
