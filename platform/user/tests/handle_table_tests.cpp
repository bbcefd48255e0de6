// The table of live windows by handle against a plain map: windows made and
// destroyed in runs and in scattered order, with handles whose slots collide
// and wrap around the end of the table.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/user/handle_table.h"

namespace platform::user_internal {
namespace {

Window* Record(std::uintptr_t handle) { return reinterpret_cast<Window*>(handle * 2 + 8); }

void ExpectSame(const HandleTable& table, const std::map<std::uintptr_t, Window*>& expected,
                const std::vector<std::uintptr_t>& asked) {
  EXPECT_EQ(table.Size(), expected.size());
  for (std::uintptr_t handle : asked) {
    auto it = expected.find(handle);
    EXPECT_EQ(table.Find(handle), it == expected.end() ? nullptr : it->second) << "handle " << handle;
  }
}

struct Case {
  const char* name;
  std::vector<std::uintptr_t> made;
  std::vector<std::uintptr_t> destroyed;  // in this order, after all are made
};

TEST(HandleTableTest, FindsEveryLiveWindowAndNoDestroyedOne) {
  std::vector<std::uintptr_t> run, colliding, scattered;
  // Homes at the last slot and the first, interleaved: the chain from the
  // last slot wraps over windows that are at home where they are.
  const std::vector<std::uintptr_t> wrapping = {0x3C, 0x400, 0x43C, 0x800, 0x83C};
  for (std::uintptr_t i = 0; i < 300; ++i) run.push_back(0x10010 + 4 * i);
  // Every handle here has the same home slot, the last of a table of
  // sixteen, so that their chain wraps around to its start.
  for (std::uintptr_t i = 0; i < 7; ++i) colliding.push_back(0x3C + 0x400 * i);
  for (std::uintptr_t i = 0; i < 300; i += 7) scattered.push_back(run[(i * 37) % 300]);
  const std::vector<Case> cases = {
      {"a run destroyed from its start", run, {run.begin(), run.begin() + 150}},
      {"a run destroyed in scattered order", run, scattered},
      {"colliding handles, the first of the chain destroyed", colliding, {colliding[0], colliding[3]}},
      {"colliding handles, destroyed from the end of the chain", colliding,
       {colliding[6], colliding[5], colliding[1]}},
      {"a wrapping chain, its first window destroyed", wrapping, {0x3C, 0x800}},
      {"every window destroyed", colliding, colliding},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HandleTable table;
    std::map<std::uintptr_t, Window*> expected;
    std::vector<std::uintptr_t> asked = c.made;
    asked.push_back(0x3C + 0x400 * 9);  // never made, same slot as the colliding ones
    for (std::uintptr_t handle : c.made) {
      table.Insert(handle, Record(handle));
      expected[handle] = Record(handle);
    }
    ExpectSame(table, expected, asked);
    for (std::uintptr_t handle : c.destroyed) {
      table.Erase(handle);
      expected.erase(handle);
      ExpectSame(table, expected, asked);
    }
    // Destroying again, or a handle never made, changes nothing.
    table.Erase(c.destroyed.front());
    table.Erase(0x3C + 0x400 * 9);
    ExpectSame(table, expected, asked);
    // New windows after the destroyed ones are found with the survivors.
    for (std::uintptr_t i = 0; i < 40; ++i) {
      const std::uintptr_t handle = 0x80000 + 4 * i;
      table.Insert(handle, Record(handle));
      expected[handle] = Record(handle);
      asked.push_back(handle);
    }
    ExpectSame(table, expected, asked);
  }
}

TEST(HandleTableTest, AnEmptyTableFindsNothing) {
  HandleTable table;
  EXPECT_EQ(table.Find(0x10010), nullptr);
  table.Erase(0x10010);
  EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
}  // namespace platform::user_internal
