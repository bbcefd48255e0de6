// The object-link controller: the links that still reference an object,
// alive from the first acquired link to the last released one.
#include "ui/foundation/core/object_links.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace foundation {

namespace {
// Hands out heap-allocated links and lists those with a live reference in one shared controller,
// where DropLinksToObject finds and clears them. The first acquire creates the controller, and the
// release that brings its user count to 0 destroys it.
struct TcxObjectLinkController {
    std::vector<TcxObjectLink*> links;
    // Counts cleared links too until they are released, so it can exceed the size of the vector.
    int users = 0;
};

std::unique_ptr<TcxObjectLinkController>& Controller() {
    static std::unique_ptr<TcxObjectLinkController> controller;
    return controller;
}
}  // namespace

TcxObjectLink* AcquireObjectLink(platform::TObject* object) {
    if (!object) return nullptr;
    if (!Controller()) Controller() = std::make_unique<TcxObjectLinkController>();
    auto* link = new TcxObjectLink{object};
    Controller()->links.push_back(link);
    ++Controller()->users;
    return link;
}

void ReleaseObjectLink(TcxObjectLink* link) {
    if (!link) return;
    TcxObjectLinkController& controller = *Controller();
    // A link with a null reference has already left the vector in DropLinksToObject.
    if (link->Ref) std::erase(controller.links, link);
    delete link;
    if (--controller.users == 0) Controller().reset();
}

void DropLinksToObject(platform::TObject* object) {
    if (!Controller()) return;
    std::erase_if(Controller()->links, [object](TcxObjectLink* link) {
        if (link->Ref != object) return false;
        link->Ref = nullptr;
        return true;
    });
}

int ObjectLinkCount() { return Controller() ? Controller()->users : 0; }

}  // namespace foundation
