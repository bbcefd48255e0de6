// The registry of the bar windows' answers to their item controls.
#include "ui/bars/controls/bar_control_host.h"

#include <map>

namespace bars {

namespace {

std::map<TCustomdxBarControl*, TdxBarControlHost*>& Hosts() {
    static std::map<TCustomdxBarControl*, TdxBarControlHost*> hosts;
    return hosts;
}

// A layout asks for the same window's answers many times per item: the
// last answer is looked at before anything that needs a guard.
TCustomdxBarControl* lastWindow = nullptr;
TdxBarControlHost* lastHost = nullptr;

}  // namespace

void SetBarControlHost(TCustomdxBarControl* window, TdxBarControlHost* host) {
    if (!window) return;
    if (host) Hosts()[window] = host;
    else Hosts().erase(window);
    if (lastWindow == window) lastWindow = nullptr;
}

TdxBarControlHost* BarControlHost(TCustomdxBarControl* window) {
    if (window && window == lastWindow) return lastHost;
    static TdxBarControlHost defaults;
    if (!window) return &defaults;
    const auto found = Hosts().find(window);
    if (found == Hosts().end()) return &defaults;
    lastWindow = window;
    lastHost = found->second;
    return found->second;
}

}  // namespace bars
