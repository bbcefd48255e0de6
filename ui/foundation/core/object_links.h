// Weak object links: a holder keeps a link to an object and tests the link's
// reference before use; the reference is cleared when the object is freed
// (the object's destructor drops the links to it).
#pragma once

namespace platform {
class TObject;
}

namespace foundation {

class TcxObjectLink {
public:
    // Null once the referenced object is freed.
    platform::TObject* Ref = nullptr;
};

// Null for null; otherwise a new link to the object.
TcxObjectLink* AcquireObjectLink(platform::TObject* object);
// Frees the link; null does nothing.
void ReleaseObjectLink(TcxObjectLink* link);
// Clears every link to the object (the links stay with their holders).
void DropLinksToObject(platform::TObject* object);
// The number of links held (the controller lives while it is above 0).
int ObjectLinkCount();

}  // namespace foundation
