// The registry of the bar windows' answers to their item controls.
#include "ui/bars/controls/bar_control_host.h"

#include <map>

namespace bars {

namespace {

struct Registry {
    std::map<TCustomdxBarControl*, TdxBarControlHost*> hosts;
    // A layout asks for the same window's answers many times per item.
    TCustomdxBarControl* lastWindow = nullptr;
    TdxBarControlHost* lastHost = nullptr;
};

Registry& Hosts() {
    static Registry registry;
    return registry;
}

}  // namespace

void SetBarControlHost(TCustomdxBarControl* window, TdxBarControlHost* host) {
    if (!window) return;
    Registry& registry = Hosts();
    if (host) registry.hosts[window] = host;
    else registry.hosts.erase(window);
    if (registry.lastWindow == window) registry.lastWindow = nullptr;
}

TdxBarControlHost* BarControlHost(TCustomdxBarControl* window) {
    static TdxBarControlHost defaults;
    if (!window) return &defaults;
    Registry& registry = Hosts();
    if (window == registry.lastWindow) return registry.lastHost;
    const auto found = registry.hosts.find(window);
    if (found == registry.hosts.end()) return &defaults;
    registry.lastWindow = window;
    registry.lastHost = found->second;
    return found->second;
}

}  // namespace bars
