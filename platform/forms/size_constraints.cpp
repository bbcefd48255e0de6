// Size constraints of a control.
#include "platform/forms/size_constraints.h"

#include <algorithm>

namespace platform {

// Holds a control's size limits: each setter turns a negative value into 0, stores it, pulls the
// opposite limit along if the two now cross, and reports the change once through OnChange.
void TSizeConstraints::Changed() {
    if (OnChange) OnChange(this);
}

void TSizeConstraints::SetMinWidth(int v) {
    v = std::max(v, 0);
    if (v == minWidth_) return;
    minWidth_ = v;
    // With limits 50 and 80, a new minimum of 100 also lifts the maximum to 100; a maximum of 0
    // sets no limit and stays 0.
    if (maxWidth_ > 0 && maxWidth_ < v) maxWidth_ = v;
    Changed();
}

void TSizeConstraints::SetMinHeight(int v) {
    v = std::max(v, 0);
    if (v == minHeight_) return;
    minHeight_ = v;
    if (maxHeight_ > 0 && maxHeight_ < v) maxHeight_ = v;
    Changed();
}

void TSizeConstraints::SetMaxWidth(int v) {
    v = std::max(v, 0);
    if (v == maxWidth_) return;
    maxWidth_ = v;
    if (v > 0 && minWidth_ > v) minWidth_ = v;
    Changed();
}

void TSizeConstraints::SetMaxHeight(int v) {
    v = std::max(v, 0);
    if (v == maxHeight_) return;
    maxHeight_ = v;
    if (v > 0 && minHeight_ > v) minHeight_ = v;
    Changed();
}

void TSizeConstraints::Assign(TPersistent* source) {
    if (auto* c = dynamic_cast<TSizeConstraints*>(source)) {
        // Copied straight into the fields, so listeners hear of one change, not one for each
        // limit.
        minWidth_ = c->minWidth_;
        minHeight_ = c->minHeight_;
        maxWidth_ = c->maxWidth_;
        maxHeight_ = c->maxHeight_;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace platform
