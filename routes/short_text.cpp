// Short strings of the route records and their UTF-8 text.
#include "routes/short_text.h"

#include <algorithm>
#include <cstring>

#include "platform/base/codepage.h"

namespace routes {

// Converts between length-prefixed fields and UTF-8, limiting the length to the field's room on
// both ways. With a field of 6 bytes, a length byte of 200 counts as 5.
std::uint8_t ShortLength(const std::uint8_t* field, std::size_t fieldSize)
{
    if (fieldSize == 0)
        return 0;
    return static_cast<std::uint8_t>(std::min<std::size_t>(field[0], fieldSize - 1));
}

std::string ShortToUtf8(const std::uint8_t* field, std::size_t fieldSize)
{
    const std::uint8_t len = ShortLength(field, fieldSize);
    return platform::CodePageToUtf8(
        std::string_view(reinterpret_cast<const char*>(field + 1), len), 1251);
}

bool Utf8ToShort(std::string_view utf8, std::uint8_t* field, std::size_t fieldSize,
                 std::string* badChar)
{
    if (fieldSize == 0)
        return false;
    std::string bytes;
    if (!platform::Utf8ToCodePage(utf8, 1251, bytes, badChar))
        return false;
    // Code page 1251 has one byte per character, so the cut never splits one.
    const std::size_t len = std::min(bytes.size(), fieldSize - 1);
    // The field is touched only after the conversion has succeeded.
    std::memset(field, 0, fieldSize);
    field[0] = static_cast<std::uint8_t>(len);
    std::memcpy(field + 1, bytes.data(), len);
    return true;
}

} // namespace routes
