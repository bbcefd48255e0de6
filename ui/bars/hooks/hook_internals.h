// What the three hook procedures share inside the hooks' unit: the hook
// handles, the depth of running procedures (which holds back the removal of
// the hooks), a weak link to a manager that a handler may free, and the
// current shift state.
#pragma once

#include <cstdint>

#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace bars::hooks {

struct HookHandles {
    platform::HHOOK Keyboard = nullptr;
    platform::HHOOK Mouse = nullptr;
    platform::HHOOK CallWndProc = nullptr;
};
HookHandles& Handles();

// One running hook procedure; the hooks whose removal was asked meanwhile
// go when the outermost one returns.
class HookCall {
public:
    HookCall();
    ~HookCall();
    HookCall(const HookCall&) = delete;
    HookCall& operator=(const HookCall&) = delete;
};

// A live manager that stays answerable after a handler ran: null once
// freed, even when another manager has taken its address meanwhile. It
// holds the manager's registration in the live list rather than an object
// link, which would be made and dropped for every message its owner gets.
class ManagerLink {
public:
    explicit ManagerLink(TdxBarManager* manager);
    ManagerLink(const ManagerLink&) = delete;
    ManagerLink& operator=(const ManagerLink&) = delete;
    TdxBarManager* Get() const;

private:
    TdxBarManager* manager_;
    std::uint64_t registration_;
};

// Shift, Alt and Ctrl as GetKeyState reports them (ssShift, ssAlt, ssCtrl).
unsigned CurrentShiftState();
bool IsKeyDown(int key);

}  // namespace bars::hooks
