// The library the libraries' shared precompiled header is built for.
#include <string>

namespace trevanto_library_pch {
std::string Host() { return {}; }
}  // namespace trevanto_library_pch
