// The table of live windows by handle: linear probing, and on removal the
// entries after the freed slot moved back so that no search stops early.
#include "platform/user/handle_table.h"

#include <algorithm>

namespace platform::user_internal {

void HandleTable::Place(Slot slot) {
  std::size_t i = Home(slot.handle);
  while (slots_[i].handle != 0) i = (i + 1) & Mask();
  slots_[i] = slot;
}

void HandleTable::Insert(std::uintptr_t handle, Window* window) {
  if ((count_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.handle != 0) Place(slot);
    }
  }
  Place(Slot{handle, window});
  ++count_;
}

void HandleTable::Erase(std::uintptr_t handle) {
  if (slots_.empty()) return;
  std::size_t hole = Home(handle);
  while (slots_[hole].handle != handle) {
    if (slots_[hole].handle == 0) return;
    hole = (hole + 1) & Mask();
  }
  // An entry after the hole whose home is not between the hole and itself
  // would be cut off from its home: it moves into the hole.
  for (std::size_t next = (hole + 1) & Mask(); slots_[next].handle != 0; next = (next + 1) & Mask()) {
    const std::size_t home = Home(slots_[next].handle);
    const bool reachable = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (reachable) continue;
    slots_[hole] = slots_[next];
    hole = next;
  }
  slots_[hole] = Slot{};
  --count_;
}

}  // namespace platform::user_internal
