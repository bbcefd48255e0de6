// The memory of top-level windows' stores: from the backend where it gives
// some (shared with the screen), else mapped from the system in huge pages
// when large, else from the heap. Either way it comes zeroed, so a new
// store is not filled a second time: fresh shared pages stay untouched
// until the first paint writes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::user_internal {

void* AllocateStoreBytes(std::size_t bytes);
void FreeStoreBytes(void* memory);

template <class T>
struct StoreAllocator {
  using value_type = T;
  StoreAllocator() = default;
  template <class U>
  StoreAllocator(const StoreAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateStoreBytes(n * sizeof(T))); }
  void deallocate(T* p, std::size_t) { FreeStoreBytes(p); }
  // Pixels made without a value keep the zeros the memory came with.
  template <class U>
  void construct(U*) noexcept {}
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
  friend bool operator==(const StoreAllocator&, const StoreAllocator&) { return true; }
};

using StorePixels = std::vector<std::uint32_t, StoreAllocator<std::uint32_t>>;

}  // namespace platform::user_internal
