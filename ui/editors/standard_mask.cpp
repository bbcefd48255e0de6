// Parsing the positional mask notation and applying a mask to texts.
#include "ui/editors/standard_mask.h"

#include "platform/base/codepage.h"
#include "ui/editors/mask_chars.h"

namespace editors {

// Parses a mask string into a list with one item per text position and uses that list to lay out,
// strip and check texts. Parse fills the items along with the fill direction, the literal flag and
// the blank character, which the other methods read without changing. Apply produces a text with
// one character per item; ExtractValue and IsComplete then read such a text position by position.
// A many item tests the character as given and then converts its case even when it refuses it, so
// callers pass a copy or restore the original.
bool TcxStandardMaskManyItem::Matches(char32_t& c) const {
    const bool accepted = InSet(c);
    if (conversion_ == smcUpper)
        c = LocaleUpperChar(c);
    else if (conversion_ == smcLower)
        c = LocaleLowerChar(c);
    return accepted;
}

namespace {

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool TcxStandardMaskNumericItem::InSet(char32_t c) const { return IsDigit(c); }
bool TcxStandardMaskNumericSymbolItem::InSet(char32_t c) const { return IsDigit(c) || c == '+' || c == '-'; }
bool TcxStandardMaskAlphaItem::InSet(char32_t c) const { return IsAsciiLetter(c); }
bool TcxStandardMaskAlphaNumericItem::InSet(char32_t c) const { return IsDigit(c) || IsAsciiLetter(c); }
// Takes the blank character and spaces too, so IsComplete accepts such a position even when it is
// empty and not optional.
bool TcxStandardMaskASCIIItem::InSet(char32_t) const { return true; }

TcxStandardMask::TcxStandardMask() = default;
TcxStandardMask::~TcxStandardMask() = default;

// Restores the same values as the member initialisers. Parse starts here so that no option of the
// previous mask carries over.
void TcxStandardMask::ClearMask() {
    mask_.clear();
    fillFromRight_ = false;
    keepLiterals_ = true;
    blankChar_ = '_';
    items_.clear();
}

void TcxStandardMask::Parse(const std::string& mask) {
    ClearMask();
    mask_ = mask;
    const std::u32string chars = platform::Utf8ToUtf32(mask);
    std::size_t begin = 0;
    std::size_t end = chars.size();
    if (end > 0 && chars[0] == '!') {
        fillFromRight_ = true;
        begin = 1;
    }
    auto isKeepFlag = [](char32_t c) { return c == '0' || c == '1'; };
    // The long tail is tried first because its blank may itself be a flag digit: in "00;1;0" the
    // short test would also match ";0" and leave "00;1" as the mask. The length checks keep the
    // indexes from going below zero and the tail from overlapping a leading "!".
    if (end >= begin + 4 && chars[end - 4] == ';' && isKeepFlag(chars[end - 3]) && chars[end - 2] == ';') {
        keepLiterals_ = chars[end - 3] == '1';
        blankChar_ = chars[end - 1];
        end -= 4;
    } else if (end >= begin + 2 && chars[end - 2] == ';' && isKeepFlag(chars[end - 1])) {
        keepLiterals_ = chars[end - 1] == '1';
        end -= 2;
    }
    // Holds for the items made after it until the next case mark; the marks themselves take no
    // position. In ">L<l<>a" the first letter goes to upper case, the second to lower, and the
    // last stays as typed.
    TcxStandardMaskCaseConversion conversion = smcNone;
    auto many = [&](auto* item) { items_.emplace_back(item); };
    auto literal = [&](char32_t c) { items_.push_back(std::make_unique<TcxStandardMaskLiteralItem>(c)); };
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = chars[i];
        switch (c) {
            case '0': many(new TcxStandardMaskNumericItem(conversion, false)); break;
            case '9': many(new TcxStandardMaskNumericItem(conversion, true)); break;
            case '#': many(new TcxStandardMaskNumericSymbolItem(conversion, true)); break;
            case 'L': many(new TcxStandardMaskAlphaItem(conversion, false)); break;
            case 'l': many(new TcxStandardMaskAlphaItem(conversion, true)); break;
            case 'A': many(new TcxStandardMaskAlphaNumericItem(conversion, false)); break;
            case 'a': many(new TcxStandardMaskAlphaNumericItem(conversion, true)); break;
            case 'C': many(new TcxStandardMaskASCIIItem(conversion, false)); break;
            case 'c': many(new TcxStandardMaskASCIIItem(conversion, true)); break;
            case '>': conversion = smcUpper; break;
            case '<':
                // Looks one character ahead, since a ">" read on its own would switch to upper
                // case instead of ending the conversion.
                if (i + 1 < end && chars[i + 1] == '>') {
                    conversion = smcNone;
                    ++i;
                } else {
                    conversion = smcLower;
                }
                break;
            case '\\':
                // The escaped character becomes a literal whatever it is, so "\0" is a fixed zero.
                // A backslash that ends the mask adds nothing.
                if (i + 1 < end) literal(chars[++i]);
                break;
            // The separator is read from the locale now and kept in the item, so a later change
            // shows only after another Parse.
            case '/': literal(LocaleDateSeparator()); break;
            case ':': literal(LocaleTimeSeparator()); break;
            default: literal(c); break;
        }
    }
}

int TcxStandardMask::ManyCount() const {
    int count = 0;
    for (const auto& item : items_) count += item->IsLiteral() ? 0 : 1;
    return count;
}

bool TcxStandardMask::BlankIsTypeable() const {
    const char32_t blank = blankChar_;
    // A letter is recognised by its two cases differing. The usual "_" fails both tests and ends
    // the search, even if some position would take it.
    const bool letterOrDigit = IsDigit(blank) || LocaleUpperChar(blank) != LocaleLowerChar(blank);
    if (!letterOrDigit) return false;
    for (const auto& item : items_) {
        char32_t c = blankChar_;
        if (!item->IsLiteral() && item->Matches(c)) return true;
    }
    return false;
}

std::string TcxStandardMask::BlankDisplayText() const {
    std::string text;
    for (const auto& item : items_)
        platform::AppendUtf8(text, item->IsLiteral() ? static_cast<const TcxStandardMaskLiteralItem&>(*item).Char()
                                                     : blankChar_);
    return text;
}

// Equals what ExtractValue gives for BlankDisplayText: for "00-00" two spaces, "-", two spaces, or
// just four spaces when literals are not kept.
std::string TcxStandardMask::EmptyValue() const {
    std::string text;
    for (const auto& item : items_) {
        if (!item->IsLiteral())
            text += ' ';
        else if (keepLiterals_)
            platform::AppendUtf8(text, static_cast<const TcxStandardMaskLiteralItem&>(*item).Char());
    }
    return text;
}

// Starts from the blank text and gives each source character to the next position that takes it;
// one that no position takes is dropped. With "00-00", "1234" becomes "12-34", and with "!00-00",
// "123" is laid from the right as "_1-23".
void TcxStandardMask::Apply(std::string& text, bool useConvertedChars, bool textHasLiterals) const {
    std::u32string result = platform::Utf8ToUtf32(BlankDisplayText());
    const std::u32string source = platform::Utf8ToUtf32(text);
    const int count = Count();
    const int step = fillFromRight_ ? -1 : 1;
    int position = fillFromRight_ ? count - 1 : 0;
    const int sourceCount = static_cast<int>(source.size());
    for (int k = 0; k < sourceCount; ++k) {
        const char32_t original = source[fillFromRight_ ? sourceCount - 1 - k : k];
        // The search may pass over empty positions, but `position` moves only on a hit. For
        // "00-00" the text "1-2" gives "1_-2_": the "-" jumps to its literal.
        for (int p = position; p >= 0 && p < count; p += step) {
            const TcxStandardMaskCustomItem& item = *items_[p];
            // Without this a value stored without literals would lose characters to them: for the
            // mask "\100" the "1" of "12" would match the literal instead of the first digit
            // position.
            if (item.IsLiteral() && !keepLiterals_ && !textHasLiterals) continue;
            char32_t c = original;
            if (item.Matches(c)) {
                result[p] = useConvertedChars ? c : original;
                position = p + step;
                break;
            }
            // An empty place in the source uses up its position, so " 5" in "00" gives "_5" and
            // not "5_".
            if (!item.IsLiteral() && (original == blankChar_ || original == ' ')) {
                position = p + step;
                break;
            }
        }
    }
    text = platform::Utf32ToUtf8(result);
}

// Expects a text as Apply lays it out. Characters beyond the shorter of text and mask are ignored,
// and "1_-2_" for "00-00" gives "1 -2 ", or "1 2 " without literals.
void TcxStandardMask::ExtractValue(std::string& text) const {
    const std::u32string source = platform::Utf8ToUtf32(text);
    std::u32string value;
    const std::size_t n = std::min(source.size(), items_.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (items_[i]->IsLiteral()) {
            if (keepLiterals_) value += source[i];
        } else {
            value += source[i] == blankChar_ ? U' ' : source[i];
        }
    }
    text = platform::Utf32ToUtf8(value);
}

// A text of another length is refused and left alone. Otherwise the scan stops at the first
// failure, and the characters accepted before it keep their converted case. For "09" the text "5_"
// is complete and "_5" is not.
bool TcxStandardMask::IsComplete(std::string& text) const {
    std::u32string chars = platform::Utf8ToUtf32(text);
    if (chars.size() != items_.size()) return false;
    bool complete = true;
    for (std::size_t i = 0; i < chars.size() && complete; ++i) {
        const TcxStandardMaskCustomItem& item = *items_[i];
        const char32_t original = chars[i];
        if (item.Matches(chars[i])) continue;
        // Matches has converted the character although it refused it, so the original goes back
        // before the text is returned.
        chars[i] = original;
        const bool blank = original == blankChar_ || original == ' ';
        complete = !item.IsLiteral() && blank && static_cast<const TcxStandardMaskManyItem&>(item).Optional();
    }
    text = platform::Utf32ToUtf8(chars);
    return complete;
}

}  // namespace editors
