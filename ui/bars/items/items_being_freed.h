// Items on their way out whose owner is their bar manager: the manager's
// owner notice for such an item needs to reach none of its other
// components, since every component that holds the item asked to hear of
// its freeing and has already been told.
#pragma once

namespace platform {
class TComponent;
}

namespace bars {

// True once for an item that was being freed with its manager as owner;
// the item is forgotten.
bool TakeItemBeingFreed(const platform::TComponent* component);

}  // namespace bars
