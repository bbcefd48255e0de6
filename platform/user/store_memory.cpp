// Store memory taken from the backend and given back to whoever gave it.
#include "platform/user/store_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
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

// A store this large has its pages made in one call to the system, where
// the first paint would otherwise take a page fault for every few rows it
// touches; pages the heap had in place already cost a look only.
constexpr std::size_t PopulatedStoreBytes = 256 * 1024;

void PopulatePages(void* memory, std::size_t bytes) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto start = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / page * page;
  // Without the call (an older system) the pages come as the paint needs them.
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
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
  // Asked for zeroed: memory fresh from the system is zero already, and
  // only memory the heap had before is cleared.
  void* memory = std::calloc(bytes, 1);
  if (!memory && bytes) throw std::bad_alloc();
  if (bytes >= PopulatedStoreBytes) PopulatePages(memory, bytes);
  return memory;
}

void FreeStoreBytes(void* memory) {
  auto& given = Given();
  auto it = given.find(memory);
  if (it == given.end()) {
    std::free(memory);
    return;
  }
  void (*release)(void*) = it->second;
  given.erase(it);
  release(memory);
}

}  // namespace platform::user_internal
