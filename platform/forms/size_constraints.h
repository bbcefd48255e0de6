// Size constraints of a control: minimum and maximum width and height, 0
// meaning no limit.
#pragma once

#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"

namespace platform {

class TSizeConstraints : public Derive<TSizeConstraints, TPersistent> {
public:
    int MinWidth() const { return minWidth_; }
    int MinHeight() const { return minHeight_; }
    int MaxWidth() const { return maxWidth_; }
    int MaxHeight() const { return maxHeight_; }
    // A maximum below the minimum raises the minimum's partner to match.
    void SetMinWidth(int v);
    void SetMinHeight(int v);
    void SetMaxWidth(int v);
    void SetMaxHeight(int v);
    void Assign(TPersistent* source) override;

    TNotifyEvent OnChange;

private:
    void Changed();
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
};

}  // namespace platform
