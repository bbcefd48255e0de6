// Change links of image lists.
#include "platform/forms/change_link.h"

#include "platform/forms/control_types.h"
#include "platform/forms/image_list.h"

namespace platform {

TChangeLink::~TChangeLink() {
    if (sender_) sender_->UnRegisterChanges(this);
}

void TChangeLink::Change() {
    if (sender_) FireEvent(OnChange, sender_);
}

}  // namespace platform
