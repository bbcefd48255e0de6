// Change links: how a control that shows an image list's pictures hears
// that the list changed. The list keeps its registered links and calls each
// once per change (once per update bracket); a link and a list may be freed
// in either order.
#pragma once

#include "platform/rtl/object.h"
#include "platform/rtl/event.h"

namespace platform {

class TCustomImageList;

class TChangeLink : public Derive<TChangeLink, TObject> {
public:
    TChangeLink() = default;
    // Leaves the list it is registered with.
    ~TChangeLink() override;

    // The list this link is registered with (null when none).
    TCustomImageList* Sender() const { return sender_; }
    void SetSender(TCustomImageList* sender) { sender_ = sender; }
    // Fires OnChange with the list.
    virtual void Change();

    TNotifyEvent OnChange;

private:
    TCustomImageList* sender_ = nullptr;
};

}  // namespace platform
