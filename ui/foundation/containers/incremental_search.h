// The timed incremental search of a list box: the text typed so far (whole
// characters; it starts again after a pause), and the item it makes
// current.
#pragma once

#include <string>

#include "platform/user/types.h"

namespace platform {
class TCustomListBox;
}

namespace foundation {

class TcxIncrementalSearch {
public:
    // Milliseconds of pause after which the next key starts a new text.
    unsigned Delay() const { return delay_; }
    void SetDelay(unsigned milliseconds) { delay_ = milliseconds; }
    const std::string& Text() const { return text_; }

    // Takes a typed character at the tick count `now`: after the delay the
    // text starts again; Backspace drops the last whole character (nothing
    // on an empty text); any other character is appended whole (a surrogate
    // pair once both halves have come). True when the text is to be
    // searched. Every key but Backspace, Enter and Esc is consumed (set to
    // 0).
    bool TakeKey(char16_t& key, platform::DWORD now);

private:
    unsigned delay_ = 500;
    std::string text_;
    platform::DWORD lastKey_ = 0;
    bool typed_ = false;
    char16_t highSurrogate_ = 0;
};

// The item an incremental search makes current: for an empty text the
// first item (none in an empty list); else the first item that starts with
// the text, ignoring case; -1 for none.
int IncrementalSearchTarget(platform::TCustomListBox* listBox, const std::string& text);

}  // namespace foundation
