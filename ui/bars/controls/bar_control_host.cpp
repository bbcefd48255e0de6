// The registry of the bar windows' answers to their item controls.
#include "ui/bars/controls/bar_control_host.h"

#include <map>

namespace bars {

namespace {

std::map<TCustomdxBarControl*, TdxBarControlHost*>& Hosts() {
    static std::map<TCustomdxBarControl*, TdxBarControlHost*> hosts;
    return hosts;
}

}  // namespace

void SetBarControlHost(TCustomdxBarControl* window, TdxBarControlHost* host) {
    if (!window) return;
    if (host) Hosts()[window] = host;
    else Hosts().erase(window);
}

TdxBarControlHost* BarControlHost(TCustomdxBarControl* window) {
    static TdxBarControlHost defaults;
    const auto found = window ? Hosts().find(window) : Hosts().end();
    return found != Hosts().end() ? found->second : &defaults;
}

}  // namespace bars
