// Store memory taken from the backend and given back to whoever gave it.
#include "platform/user/store_memory.h"

#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/user/backend.h"

namespace platform::user_internal {

namespace {

// The blocks a backend gave, with how each goes back. Never destroyed: a
// store may be freed by the program's last destructors.
std::unordered_map<void*, void (*)(void*)>& Given() {
  static auto* given = new std::unordered_map<void*, void (*)(void*)>;
  return *given;
}

}  // namespace

void* AllocateStoreBytes(std::size_t bytes) {
  if (Backend* backend = GetBackend()) {
    const StoreMemory memory = backend->AllocateStore(bytes);
    if (memory.pixels) {
      Given()[memory.pixels] = memory.release;
      return memory.pixels;
    }
  }
  void* memory = ::operator new(bytes);
  std::memset(memory, 0, bytes);
  return memory;
}

void FreeStoreBytes(void* memory) {
  auto& given = Given();
  auto it = given.find(memory);
  if (it == given.end()) {
    ::operator delete(memory);
    return;
  }
  void (*release)(void*) = it->second;
  given.erase(it);
  release(memory);
}

}  // namespace platform::user_internal
