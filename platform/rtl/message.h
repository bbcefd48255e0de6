// Messages dispatched to objects: the message record, the per-class tables of
// message handlers kept beside each class descriptor, and the map through
// which a class declares its handlers.
//
// A class declares handlers with a static member taking a map of its own type:
//     static void DeclareMessages(TMessageMap<TMyControl>& map) {
//         map.On<&TMyControl::WMPaint>(WM_PAINT);
//     }
// The table is built once, when the class descriptor is first asked for.
// TObject::Dispatch looks the message number up in the object's class, then
// in each ancestor; a message no class handles goes to DefaultHandler.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class TObject;

struct TMessage {
    unsigned Msg = 0;
    std::uintptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;

    int WParamLo() const { return static_cast<int>(WParam & 0xFFFF); }
    int WParamHi() const { return static_cast<int>((WParam >> 16) & 0xFFFF); }
    int LParamLo() const { return static_cast<int>(static_cast<std::uintptr_t>(LParam) & 0xFFFF); }
    int LParamHi() const {
        return static_cast<int>((static_cast<std::uintptr_t>(LParam) >> 16) & 0xFFFF);
    }
    int ResultLo() const { return static_cast<int>(static_cast<std::uintptr_t>(Result) & 0xFFFF); }
    int ResultHi() const {
        return static_cast<int>((static_cast<std::uintptr_t>(Result) >> 16) & 0xFFFF);
    }
};

using TMessageHandler = void (*)(TObject& self, TMessage& message);

// The handlers one class declares itself, by message number.
class TMessageTable {
public:
    // A later handler for the same number replaces the earlier one.
    void Add(unsigned msg, TMessageHandler handler);
    // Null when this class declares no handler for `msg`.
    TMessageHandler Find(unsigned msg) const;
    bool Empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<unsigned, TMessageHandler>> entries_;  // sorted by number
};

template <class Self>
class TMessageMap {
public:
    explicit TMessageMap(TMessageTable& table) : table_(table) {}

    // `Method` is a member of Self (or of an ancestor) taking TMessage&.
    template <auto Method>
    void On(unsigned msg) {
        table_.Add(msg, &Call<Method>);
    }

private:
    template <auto Method>
    static void Call(TObject& self, TMessage& message) {
        (static_cast<Self&>(self).*Method)(message);
    }
    TMessageTable& table_;
};

// The table of Self, or null when Self declares no handlers of its own.
template <class Self>
const TMessageTable* BuildMessageTable() {
    if constexpr (requires(TMessageMap<Self>& map) { Self::DeclareMessages(map); }) {
        static const TMessageTable table = [] {
            TMessageTable t;
            TMessageMap<Self> map(t);
            Self::DeclareMessages(map);
            return t;
        }();
        return &table;
    } else {
        return nullptr;
    }
}

}  // namespace platform
