// Check states to and from an edit value.
#include "ui/editors/check_states.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/rtl/numtext.h"
#include "platform/rtl/textcase.h"
#include "ui/editors/caption_items.h"
#include "ui/foundation/core/class_utils.h"

namespace editors {

using namespace platform;

namespace {

// Counts characters, not bytes, by stepping with CharByteLength. CaptionsText writes this count as
// a caption's length and ReadCaptions steps over the caption with the same function, so the two
// must keep counting alike.
int CharCount(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); i += static_cast<std::size_t>(foundation::CharByteLength(text, i))) ++count;
    return count;
}

// Writes each item in the wanted state as its length, a colon and its caption, with nothing
// between entries: "Red" and "Blue" give "3:Red4:Blue". The length lets a caption hold digits,
// colons or semicolons without confusing the reader. `items` must not be null once a state
// matches.
std::string CaptionsText(const TcxCheckStates& states, TcxCaptionItems* items, TcxCheckBoxState wanted) {
    std::string text;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == wanted) {
            const std::string& caption = items->Caption(static_cast<int>(i));
            text += std::to_string(CharCount(caption)) + ":" + caption;
        }
    return text;
}

// Zero-based item indexes joined by commas: items 0 and 2 give "0,2", and no match gives an empty
// text.
std::string IndicesText(const TcxCheckStates& states, TcxCheckBoxState wanted) {
    std::string text;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i] == wanted) {
            if (!text.empty()) text += ",";
            text += std::to_string(i);
        }
    return text;
}

bool AnyOf(const TcxCheckStates& states, TcxCheckBoxState wanted) {
    for (TcxCheckBoxState state : states)
        if (state == wanted) return true;
    return false;
}

// A run of decimal digits at `pos` that fits in an int; false for none.
bool ReadNumber(const std::string& text, std::size_t& pos, int& number) {
    const std::size_t start = pos;
    std::int64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + (text[pos] - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the run is. On
        // this failure `number` is not set and `pos` stays inside the run, so a caller has to give
        // up.
        if (value > std::numeric_limits<int>::max()) return false;
        ++pos;
    }
    number = static_cast<int>(value);
    return pos > start;
}

// Parses the whole text into entries first and only then matches them to items. An empty value is
// a good one and leaves the states as the caller set them, all unchecked. "3:Red;4:Blue" makes Red
// grayed and Blue checked.
bool ReadCaptions(const Variant& value, TcxCaptionItems* items, TcxCheckStates& states) {
    if (value.IsNull() || value.IsEmpty()) return true;
    if (!value.IsStr()) return false;
    const std::string text = value.ToString();
    std::vector<std::pair<std::string, TcxCheckBoxState>> entries;
    TcxCheckBoxState state = cbsGrayed;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Entries before the semicolon are grayed, those after it checked. The state doubles as
        // the mark that the semicolon has been passed, so a second one falls through to ReadNumber
        // and fails the read.
        if (text[pos] == ';' && state == cbsGrayed) {
            state = cbsChecked;
            ++pos;
            continue;
        }
        int length = 0;
        if (!ReadNumber(text, pos, length) || pos >= text.size() || text[pos] != ':') return false;
        const std::size_t start = ++pos;
        // The length is in characters, so the end is found by stepping; a text that ends before
        // the promised count is refused.
        for (int i = 0; i < length; ++i) {
            if (pos >= text.size()) return false;
            pos += static_cast<std::size_t>(foundation::CharByteLength(text, pos));
        }
        entries.emplace_back(text.substr(start, pos - start), state);
    }
    // Each entry serves one item, so two items with the same caption need two entries to both be
    // set.
    std::vector<bool> used(entries.size(), false);
    std::size_t matched = 0;
    for (int i = 0; i < static_cast<int>(states.size()); ++i)
        for (std::size_t e = 0; e < entries.size(); ++e)
            if (!used[e] && AnsiSameText(items->Caption(i), entries[e].first)) {
                states[static_cast<std::size_t>(i)] = entries[e].second;
                used[e] = true;
                ++matched;
                break;
            }
    // An entry that no item took fails the whole read, while an item without an entry just stays
    // unchecked.
    return matched == entries.size();
}

// Alternates between expecting a number and expecting a separator. "0,2;1" makes items 0 and 2
// grayed and item 1 checked; ";1" has no grayed part. An index given twice keeps the later state.
bool ReadIndices(const Variant& value, TcxCheckStates& states) {
    if (value.IsNull() || value.IsEmpty()) return true;
    if (!value.IsStr()) return false;
    const std::string text = value.ToString();
    TcxCheckBoxState state = cbsGrayed;
    std::size_t pos = 0;
    bool expectNumber = true;
    while (pos < text.size()) {
        if (!expectNumber) {
            if (text[pos] == ',') {
                expectNumber = true;
            } else if (text[pos] == ';' && state == cbsGrayed) {
                state = cbsChecked;
                expectNumber = true;
            } else {
                return false;
            }
            ++pos;
            continue;
        }
        if (text[pos] == ';' && state == cbsGrayed) {
            state = cbsChecked;
            ++pos;
            continue;
        }
        int index = 0;
        // An index past the last item fails the read instead of being skipped, and the test also
        // guards the write below.
        if (!ReadNumber(text, pos, index) || index >= static_cast<int>(states.size())) return false;
        states[static_cast<std::size_t>(index)] = state;
        expectNumber = false;
    }
    return true;
}

// Bit i stands for item i: 5 (binary 101) checks items 0 and 2 and unchecks the others. A bit has
// no room for the grayed state.
bool ReadInteger(const Variant& value, TcxCheckStates& states) {
    std::uint64_t bits = 0;
    if (value.IsNull() || value.IsEmpty()) {
        bits = 0;
    } else if (value.IsStr()) {
        std::int64_t number = 0;
        if (!TryStrToInt64(value.ToString(), number)) return false;
        // The cast keeps the bit pattern, so a negative number is a valid mask with bit 63 set;
        // the writer stores its mask as a signed number too.
        bits = static_cast<std::uint64_t>(number);
    } else if (value.IsNumeric() || value.VarType() == varDate) {
        try {
            bits = static_cast<std::uint64_t>(value.ToInt64());
        } catch (const EVariantError&) {
            return false;
        }
    } else {
        return false;
    }
    // Shifting a 64-bit value by 64 or more is undefined, so items from index 64 on are left
    // unchecked.
    for (std::size_t i = 0; i < states.size() && i < 64; ++i)
        states[i] = (bits >> i) & 1 ? cbsChecked : cbsUnchecked;
    return true;
}

// One digit per item, from 0 to 2. A short text leaves the remaining items unchecked; digits
// beyond the last item are still checked for range but not stored.
bool ReadStatesString(const Variant& value, TcxCheckStates& states) {
    if (value.IsNull() || value.IsEmpty()) return true;
    if (!value.IsStr()) return false;
    const std::string text = value.ToString();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '2') return false;
        if (i < states.size()) states[i] = static_cast<TcxCheckBoxState>(text[i] - '0');
    }
    return true;
}

}  // namespace

bool cxCheckStatesToEditValue(const TcxCheckStates& states, TcxCaptionItems* items, TcxCheckStatesValueFormat format,
                              Variant& value) {
    switch (format) {
        case cvfCaptions: {
            std::string text = CaptionsText(states, items, cbsGrayed);
            // The semicolon is written only when something is checked, so checked items without
            // grayed ones give a text that starts with it, such as ";3:Red".
            if (AnyOf(states, cbsChecked)) text += ";" + CaptionsText(states, items, cbsChecked);
            value = Variant(std::move(text));
            return true;
        }
        case cvfIndices: {
            std::string text = IndicesText(states, cbsGrayed);
            if (AnyOf(states, cbsChecked)) text += ";" + IndicesText(states, cbsChecked);
            value = Variant(std::move(text));
            return true;
        }
        case cvfInteger: {
            std::uint64_t bits = 0;
            // Only checked items set a bit: a grayed one reads back as unchecked, and items from
            // index 64 on are not kept.
            for (std::size_t i = 0; i < states.size() && i < 64; ++i)
                if (states[i] == cbsChecked) bits |= std::uint64_t{1} << i;
            value = Variant(static_cast<long long>(bits));
            return true;
        }
        case cvfStatesString: {
            std::string text(states.size(), '0');
            for (std::size_t i = 0; i < states.size(); ++i) text[i] = static_cast<char>('0' + states[i]);
            value = Variant(std::move(text));
            return true;
        }
        case cvfCustom:
            break;
    }
    value = Variant();
    return false;
}

bool cxEditValueToCheckStates(const Variant& value, TcxCaptionItems* items, TcxCheckStatesValueFormat format,
                              TcxCheckStates& states) {
    // The readers mostly write just the states the value names, so all items must start unchecked.
    // Null `items` gives an empty list.
    states.assign(items ? static_cast<std::size_t>(items->Count()) : 0, cbsUnchecked);
    bool read = false;
    switch (format) {
        case cvfCaptions: read = ReadCaptions(value, items, states); break;
        case cvfIndices: read = ReadIndices(value, states); break;
        case cvfInteger: read = ReadInteger(value, states); break;
        case cvfStatesString: read = ReadStatesString(value, states); break;
        case cvfCustom: break;
    }
    // A reader may have stored states before it failed: with three items, "0,99" grays item 0 and
    // then stops at 99. Clearing again keeps a half-read value from showing.
    if (!read) states.assign(states.size(), cbsUnchecked);
    return read;
}

}  // namespace editors
