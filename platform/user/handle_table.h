// The live windows by handle: an open-addressed table whose slot comes from
// the handle's own bits, so that finding a window takes no search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::user_internal {

struct Window;

class HandleTable {
 public:
  Window* Find(std::uintptr_t handle) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(handle);; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (slot.handle == handle) return slot.window;
      if (slot.handle == 0) return nullptr;
    }
  }
  // The handle must not be in the table, and must not be 0.
  void Insert(std::uintptr_t handle, Window* window);
  void Erase(std::uintptr_t handle);
  std::size_t Size() const { return count_; }

 private:
  struct Slot {
    std::uintptr_t handle = 0;
    Window* window = nullptr;
  };
  // Handles are handed out in steps of four: the bits above those step
  // through the slots one by one.
  std::size_t Home(std::uintptr_t handle) const { return (handle >> 2) & Mask(); }
  std::size_t Mask() const { return slots_.size() - 1; }
  void Place(Slot slot);

  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::size_t count_ = 0;
};

}  // namespace platform::user_internal
