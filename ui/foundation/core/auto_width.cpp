// The width distributor.
#include "ui/foundation/core/auto_width.h"

#include "platform/base/intmath.h"

namespace foundation {

// Splits AvailableSpace over the items in proportion to their desired widths while honouring
// minimums. Callers add items through NewItem, fill in their fields and call Distribute, which
// leaves its answer in each ResultWidth. The value -1 there marks an item still waiting for a
// width, and the passes of Distribute rely on it.
TcxAutoWidthObject::TcxAutoWidthObject(int capacity) {
    if (capacity > 0) items_.reserve(static_cast<std::size_t>(capacity));
}

TcxAutoWidthItem* TcxAutoWidthObject::NewItem() {
    items_.push_back(std::make_unique<TcxAutoWidthItem>());
    return items_.back().get();
}

int TcxAutoWidthObject::TotalItemWidth() const {
    int total = 0;
    for (const auto& item : items_) total += item->DesiredWidth;
    return total;
}

void TcxAutoWidthObject::Clear() {
    while (!items_.empty()) items_.pop_back();
}

void TcxAutoWidthObject::Distribute() {
    int available = AvailableSpace;
    int total = TotalItemWidth();
    for (const auto& item : items_)
        if (item->IsFixed) {
            item->ResultWidth = item->DesiredWidth;
            available -= item->DesiredWidth;
            total -= item->DesiredWidth;
        }
    // Each share is a difference of cumulative roundings, so the shares of
    // one pass add up exactly to the width it distributes.
    bool clamped = true;
    bool finalPass = false;
    // Passes repeat while some item is clamped, since each clamp changes what the others share.
    // The first pass without a clamp switches on finalPass, and one more pass stores the shares.
    // With 100 available, desired widths 50, 50, 100 and a minimum of 40 on the first, that item's
    // share of 25 is raised to 40; the others then split 60 over 150 and get 20 and 40.
    while (total != 0 && (clamped || finalPass)) {
        // The pass works on copies because clamping lowers available and total midway, and the
        // cumulative shares need one fixed ratio.
        const int passAvailable = available;
        const int passTotal = total;
        int accumulated = 0;
        clamped = false;
        for (const auto& item : items_) {
            if (item->ResultWidth != -1) continue;
            const int share = platform::MulDiv(accumulated + item->DesiredWidth, passAvailable, passTotal) -
                              platform::MulDiv(accumulated, passAvailable, passTotal);
            if (finalPass) {
                item->ResultWidth = share;
            } else if (item->MinimumWidth >= share) {
                item->ResultWidth = item->MinimumWidth;
                available -= item->MinimumWidth;
                total -= item->DesiredWidth;
                clamped = true;
            }
            accumulated += item->DesiredWidth;
        }
        if (!clamped) finalPass = !finalPass;
    }
    for (const auto& item : items_)
        if (item->ResultWidth == -1) item->ResultWidth = item->MinimumWidth;
}

}  // namespace foundation
