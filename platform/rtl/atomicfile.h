// Replacing a file's whole content so that a failure leaves the old file
// intact: the bytes go to a temporary file beside it, which then takes the
// old file's place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Returns an empty string on success, else the system's reason. A symbolic
// link keeps pointing at the replaced file; an existing file keeps its mode.
std::string ReplaceFileContent(const std::string& path, std::string_view bytes);

// Reads a whole file. Returns false with `error` set when the file exists
// but cannot be read; a missing file gives true with `exists` false.
bool ReadWholeFile(const std::string& path, std::string& bytes, bool& exists, std::string& error);

}  // namespace platform
