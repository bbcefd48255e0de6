// A view's option objects and styles.
#include "ui/grid/core/view_options.h"

#include <algorithm>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_view.h"

namespace grid {

using platform::TBitmap;
using platform::TPersistent;

// Keeps a view's settings and turns their changes into view changes of a numbered kind: 0 for
// behaviour, 1 for scroll bars and bitmaps, 2 for styles. Option objects enter the view's list
// when made and leave it when destroyed, so the view has to outlive them; styles are not in that
// list and report through their own hook. In the option classes, Assign copies the values of its
// own level first and then passes the source up to the base.
TcxCustomGridOptions::TcxCustomGridOptions(TcxCustomGridView* view) : Derive(view), view_(view) {
    view_->options_.push_back(this);
}

TcxCustomGridOptions::~TcxCustomGridOptions() { std::erase(view_->options_, this); }

void TcxCustomGridOptions::Changed(int kind) { view_->Changed(kind); }

void TcxCustomGridOptions::Assign(TPersistent* source) {
    // An option object has nothing left to copy at this level, even when its class differs from
    // this one, so it stops here. Other sources, null included, go to the inherited Assign.
    if (dynamic_cast<TcxCustomGridOptions*>(source)) return;
    TcxInterfacedPersistent::Assign(source);
}

bool TcxCustomGridOptionsBehavior::PostponedSynchronization() const {
    TcxCustomGridView* pattern = GridView()->PatternView();
    // The second test keeps a view that is its own pattern from calling itself forever.
    if (pattern && pattern != GridView()) return pattern->OptionsBehavior()->PostponedSynchronization();
    return postponedSynchronization_;
}

void TcxCustomGridOptionsBehavior::SetPostponedSynchronization(bool value) {
    if (postponedSynchronization_ == value) return;
    postponedSynchronization_ = value;
    Changed(0);
}

void TcxCustomGridOptionsBehavior::Assign(TPersistent* source) {
    // Copies the stored field, not the pattern's answer, and sends no Changed.
    if (auto* other = dynamic_cast<TcxCustomGridOptionsBehavior*>(source))
        postponedSynchronization_ = other->postponedSynchronization_;
    TcxCustomGridOptions::Assign(source);
}

platform::TScrollStyle TcxCustomGridOptionsView::ScrollBars() const {
    TcxGridSite* site = GridView()->Site();
    return site ? site->ScrollBars() : platform::ssBoth;
}

void TcxCustomGridOptionsView::SetScrollBars(platform::TScrollStyle value) {
    TcxGridSite* site = GridView()->Site();
    // With no site there is nowhere to keep the value, so the call does nothing; an equal value
    // returns before Changed is sent.
    if (!site || site->ScrollBars() == value) return;
    site->SetScrollBars(value);
    Changed(1);
}

void TcxCustomGridOptionsView::Assign(TPersistent* source) {
    // Goes through the setter because the value lives in this view's own site; a source without a
    // site hands over ssBoth.
    if (auto* other = dynamic_cast<TcxCustomGridOptionsView*>(source)) SetScrollBars(other->ScrollBars());
    TcxCustomGridOptions::Assign(source);
}

TcxCustomGridBackgroundBitmaps::TcxCustomGridBackgroundBitmaps(TcxCustomGridView* view) : Derive(view) {}

TcxCustomGridBackgroundBitmaps::~TcxCustomGridBackgroundBitmaps() = default;

TBitmap* TcxCustomGridBackgroundBitmaps::Bitmaps(int index) {
    if (index < 0) return nullptr;
    // Asking for index 2 of an empty list makes three slots, and 0 and 1 stay null until they are
    // asked for, so code that reads the list has to allow for null slots.
    if (static_cast<std::size_t>(index) >= bitmaps_.size()) bitmaps_.resize(static_cast<std::size_t>(index) + 1);
    auto& slot = bitmaps_[static_cast<std::size_t>(index)];
    if (!slot) {
        slot = std::make_unique<TBitmap>();
        // An edit made later through the returned pointer thus reaches the view as well. The
        // captured object owns the bitmap.
        slot->OnChange = [this](platform::TObject*) { Changed(1); };
    }
    return slot.get();
}

TBitmap* TcxCustomGridBackgroundBitmaps::GetStyleBitmap(int index) {
    const int styleIndex = GetBitmapStyleIndex(index);
    return styleIndex < 0 ? nullptr : GridView()->Styles()->StyleBitmap(styleIndex);
}

TBitmap* TcxCustomGridBackgroundBitmaps::GetBitmap(int index) {
    // Reads the list directly, as calling Bitmaps here would make a bitmap for a mere query.
    TBitmap* own = index >= 0 && static_cast<std::size_t>(index) < bitmaps_.size()
                       ? bitmaps_[static_cast<std::size_t>(index)].get()
                       : nullptr;
    if (own && !own->Empty()) return own;
    return GetStyleBitmap(index);
}

void TcxCustomGridBackgroundBitmaps::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCustomGridBackgroundBitmaps*>(source)) {
        TBitmap* theirs = other->bitmaps_.empty() ? nullptr : other->bitmaps_[0].get();
        // Spares making a bitmap when the source has none and this list is still empty. Slot 0 is
        // the one slot copied.
        if (theirs || !bitmaps_.empty()) Background()->Assign(theirs);
    }
    TcxCustomGridOptions::Assign(source);
}

void TcxCustomGridStyles::StyleChangedHook(int index) {
    (void)index;
    if (TcxCustomGridView* view = GridView()) view->Changed(2);
}

void TcxCustomGridStyles::DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) {
    TcxStyles::DefaultViewParamsHook(index, data, params);
    TcxCustomGridView* view = GridView();
    // Set after the inherited defaults, which would otherwise overwrite the grid's font.
    if (view && view->GridControl()) params.Font = view->GridControl()->Font();
}

TcxCustomGridViewStyles::TcxCustomGridViewStyles(TcxCustomGridView* view) : Derive(view), view_(view) {}

void TcxCustomGridViewStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                    foundation::TcxStyleParams& params) {
    TcxCustomGridStyles::DefaultViewParamsHook(index, data, params);
    if (index != vsBackground) return;
    TcxCustomGrid* grid = view_->GridControl();
    // With no grid there is no painter to ask, so the system window colour stands in.
    params.Color = grid ? grid->Painter()->ContentColor() : platform::clWindow;
    params.TextColor = platform::clGrayText;
}

void TcxCustomGridViewStyles::Assign(TPersistent* source) {
    TcxCustomGridStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxCustomGridViewStyles*>(source)) SetBackground(other->Background());
}

}  // namespace grid
