// The walks across managers: a snapshot of managers held by weak links (a
// handler run on the way may free any of them), and the order in which a
// key looks for its manager.
#pragma once

#include <vector>

#include "platform/user/types.h"
#include "ui/bars/core/bar_types.h"

namespace foundation {
class TcxObjectLink;
}

namespace bars {

class TdxBarManagerSnapshot {
public:
    TdxBarManagerSnapshot() = default;
    explicit TdxBarManagerSnapshot(const std::vector<TdxBarManager*>& managers);
    ~TdxBarManagerSnapshot();
    TdxBarManagerSnapshot(const TdxBarManagerSnapshot&) = delete;
    TdxBarManagerSnapshot& operator=(const TdxBarManagerSnapshot&) = delete;

    int Count() const { return static_cast<int>(links_.size()); }
    // None once that manager is freed or is being destroyed.
    TdxBarManager* Get(int index) const;

private:
    std::vector<foundation::TcxObjectLink*> links_;
};

// The managers of the windows from the manager's owner window up through
// child windows, then the other managers from there on (NextManager),
// each once.
std::vector<TdxBarManager*> ManagersForKeys(TdxBarManager* manager);

// The active MDI child of the application's main form; none without one.
platform::HWND ActiveMDIChildHandle();

}  // namespace bars
