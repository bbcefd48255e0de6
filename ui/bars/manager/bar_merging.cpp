// Merging bars: a bar shows the links of the bars merged into it while they
// are hidden, one level deep. Every bar is held by a weak link, so a bar
// freed while merged (its form closed) leaves the others consistent: a
// merged bar takes its links off its target as it goes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/rtl/numformat.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/items/item_links.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/core/object_links.h"

namespace bars {

// Keeps the merge relation between bars as object links held in both directions: the target lists
// the bars merged into it, and a merged bar points back at its target. Both ends live in this
// record, created on first need. Merge checks its conditions, takes the bar off an earlier target,
// records the relation through Attach, joins the item links and hides the bar; Unmerge undoes this
// in turn. SaveMergedBars notes the current set so that RemergeSaved can merge it again.
// FreeMergeData cuts both directions before the record goes.
struct TdxBarMergeData {
    std::vector<foundation::TcxObjectLink*> merged;
    std::vector<foundation::TcxObjectLink*> saved;
    // Null while the bar is not merged, as on a bar that is only a target.
    foundation::TcxObjectLink* into = nullptr;
    // Outlives the unmerge: MergeChildMenu reads it after UnmergeAll to decide what to show again.
    bool visibleBeforeMerge = false;

    ~TdxBarMergeData() {
        for (foundation::TcxObjectLink* link : merged) foundation::ReleaseObjectLink(link);
        for (foundation::TcxObjectLink* link : saved) foundation::ReleaseObjectLink(link);
        foundation::ReleaseObjectLink(into);
    }
};

namespace {

using foundation::EdxException;
using foundation::ResolveResString;

TdxBar* BarOf(const foundation::TcxObjectLink* link) {
    return link ? static_cast<TdxBar*>(link->Ref) : nullptr;
}

// Skips links whose bar is gone. The result holds plain pointers, so it is good only until a bar
// is freed.
std::vector<TdxBar*> LiveBars(const std::vector<foundation::TcxObjectLink*>& links) {
    std::vector<TdxBar*> bars;
    for (foundation::TcxObjectLink* link : links)
        if (TdxBar* bar = BarOf(link)) bars.push_back(bar);
    return bars;
}

void Forget(std::vector<foundation::TcxObjectLink*>& links, TdxBar* bar) {
    std::erase_if(links, [bar](foundation::TcxObjectLink* link) {
        // Keeps links to other live bars and drops the rest, so links to freed bars are cleared
        // out along with the bar asked for.
        if (BarOf(link) != bar && BarOf(link)) return false;
        foundation::ReleaseObjectLink(link);
        return true;
    });
}

std::string Text(const foundation::TResString& text, const std::string& first) {
    return platform::Format(ResolveResString(text), {first});
}

std::string Text(const foundation::TResString& text, const std::string& first, const std::string& second) {
    return platform::Format(ResolveResString(text), {first, second});
}

// The form object's bounds fields, set without moving its window.
struct BoundsAccess : platform::TControl {
    using TControl::UpdateBoundsFields;
};

// The pointer taken through BoundsAccess still has the type of a TControl member, so it can be
// applied to a control that is no BoundsAccess.
void SetBoundsFields(platform::TControl* control, const platform::TRect& rect) {
    (control->*&BoundsAccess::UpdateBoundsFields)(rect.Left, rect.Top, rect.Width(), rect.Height());
}

class ManagerLock {
public:
    // A null manager is accepted and makes both ends do nothing. The destructor also unlocks when
    // the work in between throws.
    explicit ManagerLock(TdxBarManager* manager) : manager_(manager) {
        if (manager_) manager_->LockUpdate(true);
    }
    ~ManagerLock() {
        if (manager_) manager_->UnlockUpdate(true);
    }
    ManagerLock(const ManagerLock&) = delete;
    ManagerLock& operator=(const ManagerLock&) = delete;

private:
    TdxBarManager* manager_;
};

}  // namespace

TdxBar* TdxBar::MergedInto() const { return mergeData_ ? BarOf(mergeData_->into) : nullptr; }

std::vector<TdxBar*> TdxBar::MergedBars() const { return mergeData_ ? LiveBars(mergeData_->merged) : std::vector<TdxBar*>{}; }

bool TdxBar::VisibleBeforeMerge() const { return mergeData_ && mergeData_->visibleBeforeMerge; }

void TdxBar::Merge(TdxBar* bar, bool restoreVisibility) {
    // Together with the MergedBars check below this keeps merging one level deep: a merged bar
    // takes no bars, and a bar that has some cannot be merged.
    if (MergedInto()) throw EdxException(ResolveResString(dxSBAR_CANTMERGEWITHMERGEDTOOLBAR));
    if (!bar || bar == this) throw EdxException(ResolveResString(dxSBAR_CANTMERGETOOLBAR));
    if (bar->MergedInto() == this)
        throw EdxException(Text(dxSBAR_TOOLBARSALREADYMERGED, bar->Caption(), Caption()));
    if (!bar->MergedBars().empty()) throw EdxException(Text(dxSBAR_TOOLBARHASMERGEDTOOLBARS, bar->Caption()));
    // Read before Unmerge clears the link. A bar coming from another target is already hidden, so
    // recording its visibility now would store false over the value from its first merge.
    const bool wasMerged = bar->MergedInto() != nullptr;
    if (TdxBar* previous = bar->MergedInto()) previous->Unmerge(bar, false);
    Attach(bar, !wasMerged && restoreVisibility);
    {
        ManagerLock lock(BarManager());
        if (ItemLinks() && bar->ItemLinks()) ItemLinks()->MergeWith(bar->ItemLinks());
    }
    SetVisibleKeepingOwnerBounds(bar, false);
}

// Records the relation without joining item links, for a merge done by an OnMenuMerge handler. A
// bar that already has a target keeps it and is just hidden.
void TdxBar::RecordMerged(TdxBar* bar) {
    if (!bar || bar == this) return;
    if (!bar->MergedInto()) Attach(bar, true);
    SetVisibleKeepingOwnerBounds(bar, false);
}

void TdxBar::Attach(TdxBar* bar, bool recordVisibility) {
    if (!mergeData_) mergeData_ = new TdxBarMergeData;
    if (!bar->mergeData_) bar->mergeData_ = new TdxBarMergeData;
    // A link whose target was freed may still be here although MergedInto gives null, so the old
    // link is released before it is replaced.
    foundation::ReleaseObjectLink(bar->mergeData_->into);
    bar->mergeData_->into = foundation::AcquireObjectLink(this);
    if (recordVisibility) bar->mergeData_->visibleBeforeMerge = bar->Visible();
    mergeData_->merged.push_back(foundation::AcquireObjectLink(bar));
}

// A null bar means all merged bars. A bar without a target is ignored, while one merged into
// another target is an error.
void TdxBar::Unmerge(TdxBar* bar, bool restoreVisibility) {
    if (bar == this) throw EdxException(ResolveResString(dxSBAR_CANTUNMERGETOOLBAR));
    if (bar) {
        if (!bar->MergedInto()) return;
        if (bar->MergedInto() != this)
            throw EdxException(Text(dxSBAR_TOOLBARSARENOTMERGED, bar->Caption(), Caption()));
    }
    std::vector<TdxBar*> merged = MergedBars();
    if (merged.empty()) return;
    {
        ManagerLock lock(BarManager());
        if (ItemLinks()) ItemLinks()->UnmergeFrom(bar);
    }
    if (bar) merged = {bar};
    // Bars come back in the reverse of their merge order: merged as A, B, C, they are restored as
    // C, B, A.
    std::reverse(merged.begin(), merged.end());
    for (TdxBar* unmerged : merged) {
        foundation::ReleaseObjectLink(unmerged->mergeData_->into);
        unmerged->mergeData_->into = nullptr;
        Forget(mergeData_->merged, unmerged);
        if (restoreVisibility) SetVisibleKeepingOwnerBounds(unmerged, unmerged->mergeData_->visibleBeforeMerge);
    }
}

void TdxBar::UnmergeAll(TdxBarManager* manager, bool restoreVisibility) {
    // Works on a copy, since Unmerge takes entries off the list. A null manager matches all bars.
    std::vector<TdxBar*> merged = MergedBars();
    for (auto it = merged.rbegin(); it != merged.rend(); ++it)
        if (!manager || (*it)->BarManager() == manager) Unmerge(*it, restoreVisibility);
}

void TdxBar::SaveMergedBars() {
    if (!mergeData_) mergeData_ = new TdxBarMergeData;
    for (foundation::TcxObjectLink* link : mergeData_->saved) foundation::ReleaseObjectLink(link);
    mergeData_->saved.clear();
    for (TdxBar* bar : MergedBars()) mergeData_->saved.push_back(foundation::AcquireObjectLink(bar));
}

void TdxBar::RemergeSaved() {
    if (!mergeData_) return;
    // The list is taken and emptied before merging, so a Merge that throws does not leave it
    // behind for the next call.
    const std::vector<TdxBar*> saved = LiveBars(mergeData_->saved);
    for (foundation::TcxObjectLink* link : mergeData_->saved) foundation::ReleaseObjectLink(link);
    mergeData_->saved.clear();
    // For a bar of another manager the visibility is not recorded anew; the value from its earlier
    // merge stays.
    for (TdxBar* bar : saved) Merge(bar, bar->BarManager() == BarManager());
}

void TdxBar::SetVisibleKeepingOwnerBounds(TdxBar* bar, bool visible) {
    if (!bar || bar->Visible() == visible) return;
    TdxBarManager* manager = bar->BarManager();
    auto* form = manager ? dynamic_cast<platform::TCustomForm*>(manager->Owner()) : nullptr;
    // Bounds need care only for an MDI child with a window; for other owners the bar is simply
    // switched.
    if (!form || form->FormStyle() != platform::fsMDIChild || !form->HandleAllocated()) {
        bar->SetVisible(visible);
        return;
    }
    // The form object takes the window's real rectangle while the bar
    // changes, and its remembered bounds afterwards; the window stays.
    const platform::TRect remembered = form->BoundsRect();
    platform::TRect actual;
    platform::GetWindowRect(form->WindowHandle(), &actual);
    const platform::HWND parent = platform::GetParent(form->WindowHandle());
    // Bounds of a child form count from its parent's client area. With a window at 300,200 and the
    // client area's origin at 100,80 on screen, the fields get 200,120.
    platform::POINT topLeft{actual.Left, actual.Top};
    if (parent) platform::ScreenToClient(parent, &topLeft);
    SetBoundsFields(form, {topLeft.X, topLeft.Y, topLeft.X + actual.Width(), topLeft.Y + actual.Height()});
    bar->SetVisible(visible);
    SetBoundsFields(form, remembered);
}

void TdxBar::FreeMergeData() {
    if (!mergeData_) return;
    // Takes this bar's links off its target without showing the bar again.
    if (TdxBar* target = MergedInto()) target->Unmerge(this, false);
    // The other direction: the bars merged here lose their link to this one. It has to come before
    // the delete, since MergedBars reads the record.
    for (TdxBar* bar : MergedBars())
        if (bar->mergeData_) {
            foundation::ReleaseObjectLink(bar->mergeData_->into);
            bar->mergeData_->into = nullptr;
        }
    delete mergeData_;
    mergeData_ = nullptr;
}

}  // namespace bars
