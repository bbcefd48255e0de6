// Small free-standing helpers of the class helpers: events, lists, unique
// and renamed component names, integer and float helpers, thread hooks.
#pragma once

#include <functional>
#include <string>

#include "platform/rtl/event.h"
#include "platform/user/types.h"

namespace platform {
class TComponent;
class TList;
class TPersistent;
}  // namespace platform

namespace foundation {

// Calls the event when it is assigned.
void CallNotifyEvent(const platform::TNotifyEvent& event, platform::TObject* sender);
// The destination gets the source's count and item pointers.
void CopyListItems(const platform::TList& source, platform::TList& destination);
inline bool SameMethod(const platform::TNotifyEvent& a, const platform::TNotifyEvent& b) { return a == b; }
platform::TPersistent* PersistentOwner(platform::TPersistent* persistent);

// The first name no other component of `owner` bears (ignoring case): the
// parent component's name, the base name's letters, digits and "_" (or,
// when that is empty or starts with a digit, the item's class name without
// `classPrefix` or its leading "T" in front), and a number from 1 without a
// base name, from 0 (meaning none) with one.
std::string MakeUniqueItemName(platform::TComponent* owner, platform::TComponent* parentComponent,
                               platform::TComponent* item, const std::string& classPrefix,
                               const std::string& baseName);
// Components of `owner` among the `count` the enumerator yields whose names
// start with `oldPrefix` (ignoring case) get `newPrefix` instead; a name the
// platform refuses stays. Nothing happens for an inherited container.
void RenameOwnedComponents(platform::TComponent* container, platform::TComponent* owner,
                           const std::string& newPrefix,
                           const std::function<platform::TComponent*(int index)>& enumerator, int count,
                           const std::string& oldPrefix);

// a div b, plus 1 when there is a remainder.
int DivRoundUp(int a, int b);
// floor((a + b) / 2), also for negative sums.
int MidPointFloor(int a, int b);
// 1 when x is 0 or more, else -1.
inline int SignOfFloat(double x) { return x >= 0 ? 1 : -1; }
// Bytes of the UTF-8 character at the (0-based byte) position.
int CharByteLength(const std::string& text, std::size_t position);

// A hook of the current thread; the handle is kept in `hook`.
void InstallThreadHook(platform::HHOOK& hook, int kind, platform::HOOKPROC proc);
// Removes the hook when one is kept and clears `hook`.
void RemoveThreadHook(platform::HHOOK& hook);

}  // namespace foundation
