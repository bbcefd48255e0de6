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

// A store of a huge page or more is mapped on its own, on huge-page bounds
// and rounded up to whole huge pages, and asks the system for huge pages:
// under a hypervisor the first write to every small page of a new mapping
// costs a fault in the host as well, some hundred times what writing the
// page costs, and a window's first paint writes every page of its store.
constexpr std::size_t HugePageBytes = 2 * 1024 * 1024;

std::size_t PageBytes() { return static_cast<std::size_t>(sysconf(_SC_PAGESIZE)); }

void PopulatePages(void* memory, std::size_t bytes) {
  const std::uintptr_t page = PageBytes();
  const auto start = (reinterpret_cast<std::uintptr_t>(memory) + page - 1) / page * page;
  const auto end = (reinterpret_cast<std::uintptr_t>(memory) + bytes) / page * page;
  // Without the call (an older system) the pages come as the paint needs them.
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

// The mapped stores and their lengths. Never destroyed, as Given() is not.
std::unordered_map<void*, std::size_t>& Mapped() {
  static auto* mapped = new std::unordered_map<void*, std::size_t>;
  return *mapped;
}

// Null when the system gives no mapping: the heap serves the store then.
void* MapStore(std::size_t bytes) {
  const std::size_t length = (bytes + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
  const std::size_t reach = length + HugePageBytes - PageBytes();
  void* area = mmap(nullptr, reach, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (area == MAP_FAILED) return nullptr;
  const auto base = reinterpret_cast<std::uintptr_t>(area);
  const std::uintptr_t start = (base + HugePageBytes - 1) / HugePageBytes * HugePageBytes;
  if (start > base) munmap(area, start - base);
  if (base + reach > start + length) munmap(reinterpret_cast<void*>(start + length), base + reach - start - length);
  auto* memory = reinterpret_cast<void*>(start);
  // Refused where huge pages are switched off: small pages serve then.
  madvise(memory, length, MADV_HUGEPAGE);
  PopulatePages(memory, bytes);
  Mapped()[memory] = length;
  return memory;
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
  if (bytes >= HugePageBytes)
    if (void* memory = MapStore(bytes)) return memory;
  // Asked for zeroed: memory fresh from the system is zero already, and
  // only memory the heap had before is cleared.
  void* memory = std::calloc(bytes, 1);
  if (!memory && bytes) throw std::bad_alloc();
  if (bytes >= PopulatedStoreBytes) PopulatePages(memory, bytes);
  return memory;
}

void FreeStoreBytes(void* memory) {
  auto& mapped = Mapped();
  if (auto it = mapped.find(memory); it != mapped.end()) {
    munmap(memory, it->second);
    mapped.erase(it);
    return;
  }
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
