// The per-class tables of message handlers.
#include "platform/rtl/message.h"

#include <algorithm>

namespace platform {

// Keeps one class's handlers in a vector ordered by message number, so that Add and Find can both
// use a binary search. Add writes at the position that search returns, which keeps the order
// intact and each number unique.
void TMessageTable::Add(unsigned msg, TMessageHandler handler) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), msg,
                               [](const auto& e, unsigned m) { return e.first < m; });
    if (it != entries_.end() && it->first == msg)
        it->second = handler;
    else
        entries_.insert(it, {msg, handler});
}

TMessageHandler TMessageTable::Find(unsigned msg) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), msg,
                               [](const auto& e, unsigned m) { return e.first < m; });
    return it != entries_.end() && it->first == msg ? it->second : nullptr;
}

}  // namespace platform
