// The incremental search of list boxes.
#include "ui/foundation/containers/incremental_search.h"

#include "platform/base/codepage.h"
#include "platform/forms/std_listbox.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"

namespace foundation {

using namespace platform;

namespace {

// Collects typed characters into a UTF-8 search text and finds the list box item that matches it.
// TakeKey updates the text and says whether to search; IncrementalSearchTarget then turns the text
// into an item index.
constexpr char16_t Backspace = 8, Enter = 13, Escape = 27;

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

// The byte position where the last whole UTF-8 character starts.
std::size_t LastCharStart(const std::string& text) {
    std::size_t i = text.size();
    while (i > 0) {
        --i;
        // Bytes of the form 10xxxxxx continue a character. For 61 C3 A9 the scan passes A9 and
        // stops at C3, position 1.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) break;
    }
    return i;
}

}  // namespace

bool TcxIncrementalSearch::TakeKey(char16_t& key, DWORD now) {
    // With a delay of 500, keys at 1000 and 1400 build one text, while a key at 1900 starts a new
    // one.
    if (!typed_ || now - lastKey_ >= delay_) {
        text_.clear();
        highSurrogate_ = 0;
    }
    typed_ = true;
    lastKey_ = now;
    bool search = true;
    if (key == Backspace) {
        if (text_.empty()) return false;
        text_.erase(LastCharStart(text_));
    } else if (IsHighSurrogate(key)) {
        highSurrogate_ = key;
        search = false;
    } else if (IsLowSurrogate(key)) {
        // A low half without a stored high half is dropped and starts no search.
        search = highSurrogate_ != 0;
        if (search) text_ += Utf16ToUtf8(std::u16string{highSurrogate_, key});
        highSurrogate_ = 0;
    } else {
        text_ += Utf16ToUtf8(std::u16string(1, key));
    }
    if (key != Backspace && key != Enter && key != Escape) key = 0;
    return search;
}

int IncrementalSearchTarget(TCustomListBox* listBox, const std::string& text) {
    if (listBox->Count() == 0) return -1;
    if (text.empty()) return 0;
    // Starting at -1 searches the whole list from its first item for one beginning with the text,
    // ignoring case.
    LRESULT found = SendMessage(listBox->Handle(), LB_FINDSTRING, static_cast<WPARAM>(-1),
                                reinterpret_cast<LPARAM>(text.c_str()));
    return found < 0 ? -1 : static_cast<int>(found);
}

}  // namespace foundation
