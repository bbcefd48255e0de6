// Short strings of the route records (a length byte followed by a fixed number
// of code page 1251 characters) and their conversion to the program's UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace routes {

// Length byte of a short string, limited to the room the field has.
std::uint8_t ShortLength(const std::uint8_t* field, std::size_t fieldSize);

std::string ShortToUtf8(const std::uint8_t* field, std::size_t fieldSize);

// Stores the text cut to the field's room; the bytes after it become 0.
// Refuses (leaving the field as it was) a character code page 1251 cannot
// hold, which badChar then receives.
bool Utf8ToShort(std::string_view utf8, std::uint8_t* field, std::size_t fieldSize,
                 std::string* badChar = nullptr);

// The same for the short-string records of the driver interface.
template <class S>
std::uint8_t ShortLength(const S& s)
{
    static_assert(sizeof(S) == sizeof(s.Chars) + 1);
    return ShortLength(reinterpret_cast<const std::uint8_t*>(&s), sizeof s);
}

template <class S>
std::string ShortText(const S& s)
{
    static_assert(sizeof(S) == sizeof(s.Chars) + 1);
    return ShortToUtf8(reinterpret_cast<const std::uint8_t*>(&s), sizeof s);
}

template <class S>
bool SetShortText(S& s, std::string_view utf8, std::string* badChar = nullptr)
{
    static_assert(sizeof(S) == sizeof(s.Chars) + 1);
    return Utf8ToShort(utf8, reinterpret_cast<std::uint8_t*>(&s), sizeof s, badChar);
}

template <class S>
void LimitShortLength(S& s)
{
    s.Length = ShortLength(s);
}

} // namespace routes
