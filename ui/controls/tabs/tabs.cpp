// Tabs, the tab string list and the visible-tab list.
#include "ui/controls/tabs/tabs.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/rtl/numformat.h"
#include "ui/controls/tabs/pc_strings.h"
#include "ui/controls/tabs/tab_control.h"

namespace controls {

using platform::TRect;

namespace {

// Keeps the tabs, their order and the list of those that are visible in step with the tab control.
// A tab's setters store the value and report through TcxTabs::TabChanged, which either asks the
// control for a new layout or lets the painter redraw one tab. Inserting, deleting and moving
// renumber the tabs first and then pass through StructureChanged. Tab indexes count all tabs while
// visible indexes count only shown ones, and TcxVisibleTabList converts between them.
[[noreturn]] void TabIndexError(const char* routine, int index) {
    RaisePCError("TcxTabs", routine, platform::Format(foundation::ResolveResString(scxPCTabIndexError), {index}));
}

[[noreturn]] void VisibleIndexError(const char* className, const char* routine, int index, int count) {
    // The empty list has its own message, since the other one would name count - 1, here -1, as
    // the highest index.
    if (count == 0) RaisePCError(className, routine, foundation::ResolveResString(scxPCVisibleTabListEmpty));
    RaisePCError(className, routine,
                 platform::Format(foundation::ResolveResString(scxPCTabVisibleIndexOutsOfBounds), {index, count - 1}));
}

}  // namespace

// ---- TcxTab ----

TcxTab::TcxTab(TcxTabs* owner, int index) : imageIndex_(index), index_(index), tabs_(owner) {}

// A bitmap stored under another key counts as missing, so the caller renders it again. The tab
// keeps ownership, and the pointer holds only until the cached caption is replaced or freed.
platform::TBitmap* TcxTab::CachedCaption(const std::string& key) const {
    return cachedCaption_ && cachedCaptionKey_ == key ? cachedCaption_.get() : nullptr;
}

void TcxTab::SetCachedCaption(std::unique_ptr<platform::TBitmap> bitmap, const std::string& key) {
    cachedCaption_ = std::move(bitmap);
    cachedCaptionKey_ = key;
}

void TcxTab::FreeCachedCaption() {
    cachedCaption_.reset();
    cachedCaptionKey_.clear();
}

// Works both when the list deletes the tab and when the tab is deleted directly. In the first case
// deleting_ is already set and the Delete call below returns at once; in the second that call
// removes the entry. The control and its visible list must still exist, as both are used at the
// end.
TcxTab::~TcxTab() {
    // The entry leaves the list before the control lays out again. A failure
    // of that layout (a user event raising) cannot leave a destructor, so it
    // is reported the way a failure in a message handler is.
    tabs_->deletingFromTab_ = true;
    try {
        tabs_->Delete(index_);
    } catch (...) {
        platform::TApplication::HandleCurrentException(Control());
    }
    tabs_->deletingFromTab_ = false;
    TcxCustomTabControl* control = Control();
    if (control->focusedTab_ >= control->visibleTabs_->Count()) control->focusedTab_ = -1;
}

TcxCustomTabControl* TcxTab::Control() const { return tabs_->control_; }

void TcxTab::Changed(TcxPCTabChange change) { tabs_->TabChanged(VisibleIndex(), change); }

void TcxTab::SetCaption(const std::string& value) {
    if (caption_ == value) return;
    TcxCustomTabControl* control = Control();
    // A hidden tab, or a control without a painter, has nothing to measure or redraw, so the text
    // is only stored.
    if (!visible_ || control->painter_ == nullptr) {
        caption_ = value;
        return;
    }
    const bool hadRect = HasVisibleRect();
    const int oldWidth = normalWidth_;
    const int oldThickness = control->rowThickness_;
    caption_ = value;
    normalWidth_ = control->painter_->TabWidthFor(this);
    if (control->rotate_) control->CalculateRowThickness();
    // In a rotated strip the caption width feeds the row thickness, so a new width matters only if
    // that thickness changes. Otherwise it changes the tab's own length. Either way shrinking
    // counts as well as growing, and without a change a redraw is enough.
    const bool grew = control->rotate_ ? control->rowThickness_ != oldThickness : normalWidth_ != oldWidth;
    if (grew)
        tabs_->TabChanged(-1, tcSize);
    else if (hadRect)
        Changed(tcGeneral);
}

void TcxTab::SetColor(std::uint32_t value) {
    if (color_ == value) return;
    color_ = value;
    if (HasVisibleRect()) Changed(tcColor);
}

void TcxTab::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Asked before and after the change, so the tab is reported if it has a visible rectangle in
    // either state.
    const bool had = HasVisibleRect();
    enabled_ = value;
    if (had || HasVisibleRect()) Changed(tcEnabled);
}

void TcxTab::SetHighlighted(bool value) {
    if (highlighted_ == value) return;
    const bool had = HasVisibleRect();
    highlighted_ = value;
    if (had || HasVisibleRect()) Changed(tcHighlighted);
}

void TcxTab::SetImageIndex(int value) {
    if (value < 0) value = -1;
    if (imageIndex_ == value) return;
    imageIndex_ = value;
    if (HasVisibleRect()) tabs_->TabChanged(-1, tcSize);
}

void TcxTab::SetSelected(bool value) {
    if (selected_ == value) return;
    TcxCustomTabControl* control = Control();
    // With a multi-select painter, selecting a tab while another is selected switches the control
    // to multiple selection. With other painters only the control's current tab may be selected,
    // and a request for a different one is ignored. Clearing a selection is not restricted.
    if (value && control->painter_ != nullptr) {
        if (control->painter_->AllowsMultiSelect()) {
            for (TcxTab* tab : tabs_->tabs_)
                if (tab != this && tab->selected_) control->multiSelect_ = true;
        } else if (index_ != control->tabIndex_) {
            return;
        }
    }
    const bool had = HasVisibleRect();
    selected_ = value;
    if (had || HasVisibleRect()) Changed(tcSelection);
}

void TcxTab::SetVisible(bool value) {
    if (visible_ == value) return;
    TcxCustomTabControl* control = Control();
    if (value) {
        control->visibleTabs_->Add(index_);
        // Must be set before TabChanged, which rebuilds the visible list from this flag and would
        // otherwise drop the tab again.
        visible_ = true;
        tabs_->TabChanged(-1, tcSize);
        return;
    }
    // Both answers are taken while the tab is still in the visible list, since after Remove it has
    // no visible index and no rectangle.
    const bool movesTabIndex = control->InvisibleTabMeansNoTab() && index_ == control->tabIndex_;
    const bool had = HasVisibleRect();
    control->visibleTabs_->Remove(index_);
    visible_ = false;
    if (had || control->multiLine_)
        tabs_->TabChanged(-1, tcSize);
    else if (tabs_->UpdateCount() == 0)
        control->CalculateLayout();
    // The main tab is held as a visible index, so it is chosen anew from the shortened list and
    // then converted to a tab index. With no tab left to choose, the index becomes -1.
    if (movesTabIndex) {
        control->UpdateMainTab();
        control->SetTabIndex(control->mainTab_ >= 0 ? control->visibleTabs_->TabIndexAt(control->mainTab_) : -1);
    }
}

int TcxTab::VisibleIndex() const { return Control()->visibleTabs_->IndexOf(index_); }
// A hidden tab has visible index -1, which is also the control's value for no such tab. The test
// for 0 or more, here and in the next three methods, keeps the two from matching.
bool TcxTab::IsMainTab() const { return VisibleIndex() >= 0 && VisibleIndex() == Control()->mainTab_; }
bool TcxTab::IsHotTrack() const { return VisibleIndex() >= 0 && VisibleIndex() == Control()->hotTab_; }
bool TcxTab::IsPressed() const { return VisibleIndex() >= 0 && VisibleIndex() == Control()->pressedTab_; }
bool TcxTab::IsFocused() const { return VisibleIndex() >= 0 && VisibleIndex() == Control()->focusedTab_; }
bool TcxTab::RealEnabled() const { return Control()->Enabled() && enabled_; }

int TcxTab::FullLength() const { return Control()->rotate_ ? tabs_->tabHeight_ : normalWidth_; }

// With tabHeight_ 20, normalWidth_ 80 and row thickness 90, a tab with horizontal text is 80 by
// 20, or 90 by 20 when rotated. With vertical text the sides swap to 20 by 80 and 20 by 90.
TRect TcxTab::NormalRect() const {
    const TcxCustomTabControl* c = Control();
    int width, height;
    if (c->TabTextIsVertical()) {
        width = tabs_->tabHeight_;
        height = c->rotate_ ? c->rowThickness_ : normalWidth_;
    } else {
        width = c->rotate_ ? c->rowThickness_ : normalWidth_;
        height = tabs_->tabHeight_;
    }
    return platform::Bounds(normalPosition_.X, normalPosition_.Y, width, height);
}

TRect TcxTab::DisplayBounds() {
    TcxCustomTabControl* c = Control();
    const int vi = VisibleIndex();
    // The painter's enlargement is stored in the tab. Without a painter or a visible index the
    // last stored one is used again.
    if (c->painter_ != nullptr && vi >= 0) correction_ = c->painter_->TabEnlargement(vi);
    return AddCorrection(NormalRect(), correction_);
}

TRect TcxTab::VisibleBounds() {
    TcxCustomTabControl* c = Control();
    const int vi = VisibleIndex();
    if (vi < 0 || c->rowCount_ == 0) return {};
    // In a single row, tabs scrolled out before firstShown_ or after lastShown_ have no visible
    // part. Multi-line strips skip this test.
    if (!c->multiLine_ && (vi < c->firstShown_ || vi > c->lastShown_)) return {};
    const TRect bounds = DisplayBounds();
    // The enlarged bounds may reach beyond the rows, so they are cut to the near or far band that
    // holds the tab's row.
    const TRect& band = visibleRow_ < c->nearRowCount_ ? c->nearRowsRect_ : c->farRowsRect_;
    TRect result;
    platform::IntersectRect(&result, &bounds, &band);
    return result;
}

int TcxTab::PageSide() const {
    const TcxCustomTabControl* c = Control();
    const bool near = visibleRow_ < c->nearRowCount_;
    if (IsVerticalPosition(c->tabPosition_)) return near ? 2 : 3;
    return near ? 0 : 1;
}

// The table's row is the page side and its column the text direction: horizontal, vertical, or
// vertical with pcoTopToBottomText. A tab left of the page (side 2) with plain vertical text gives
// kinds[2][1], which is 4.
int TcxTab::DrawKind() const {
    static const int kinds[4][3] = {{1, 2, 3}, {10, 11, 12}, {6, 4, 5}, {9, 7, 8}};
    const TcxCustomTabControl* c = Control();
    int orientation = 0;
    if (c->TabTextIsVertical()) orientation = (c->options_ & pcoTopToBottomText) ? 2 : 1;
    return kinds[PageSide()][orientation];
}

// ---- TcxTabs ----

TcxTabs::TcxTabs(TcxCustomTabControl* control) : control_(control) {}

TcxTabs::~TcxTabs() {
    for (int i = Count() - 1; i >= 0; --i) {
        TcxTab* tab = tabs_[i];
        tabs_.erase(tabs_.begin() + i);
        deletingFromTab_ = true;
        // With this set, the Delete call made by the tab's destructor returns at once. The entry
        // is already erased, and no renumbering or layout runs while the list is being torn down.
        deleting_ = true;
        delete tab;
        deleting_ = false;
        deletingFromTab_ = false;
    }
}

std::string TcxTabs::Get(int index) const {
    if (index < 0 || index >= Count()) TabIndexError("Get", index);
    return tabs_[index]->caption_;
}

platform::TObject* TcxTabs::GetObject(int index) const { return GetTab(index)->object_; }

void TcxTabs::Put(int index, const std::string& text) { GetTab(index)->SetCaption(text); }

// Only the pointer is stored: the object it replaces is not freed, and no redraw follows.
void TcxTabs::PutObject(int index, platform::TObject* object) { GetTab(index)->object_ = object; }

TcxTab* TcxTabs::GetTab(int index) const {
    if (index < 0 || index >= Count()) TabIndexError("GetTab", index);
    return tabs_[index];
}

TcxTab* TcxTabs::GetVisibleTab(int visibleIndex) const {
    const int count = VisibleCount();
    if (visibleIndex < 0 || visibleIndex >= count) VisibleIndexError("TcxTabs", "GetVisibleTab", visibleIndex, count);
    return tabs_[control_->visibleTabs_->TabIndexAt(visibleIndex)];
}

int TcxTabs::VisibleCount() const { return control_->visibleTabs_->Count(); }

// Restores the rule that a tab's index_ equals its place in the list, for the range from to to
// inclusive. A range that starts past the end, as after deleting the last tab, does nothing.
void TcxTabs::Renumber(int from, int to) {
    for (int i = std::max(0, from); i <= to && i < Count(); ++i) tabs_[i]->index_ = i;
}

// The visible list holds tab indexes, so any insertion, removal or move makes it stale. It is
// rebuilt before the control's own indexes are clipped and a layout is requested.
void TcxTabs::StructureChanged() {
    control_->visibleTabs_->Rebuild();
    control_->ClipTabIndexes();
    TabChanged(-1, tcSize);
}

void TcxTabs::Insert(int index, const std::string& text) {
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count()) TabIndexError("Insert", index);
    tabs_.insert(tabs_.begin() + index, new TcxTab(this, index));
    Renumber(index + 1, Count() - 1);
    // Written straight to the field, because SetCaption would measure and report the tab before
    // the structure is up to date.
    tabs_[index]->caption_ = text;
    // The first tab of an empty control becomes the current one, except during loading.
    if (!control_->HasState(platform::csLoading) && control_->tabIndex_ == -1 && Count() == 1)
        control_->tabIndex_ = 0;
    StructureChanged();
}

void TcxTabs::Delete(int index) {
    if (deleting_) return;
    deleting_ = true;
    // Clears the flag on every way out, including an index error or a layout that raises. Until
    // then nested calls to Delete return without effect.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{deleting_};
    // When the tab's own destructor is the caller the object is already going, so only its entry
    // is removed. Otherwise the tab is deleted here, and the Delete call from its destructor stops
    // at deleting_, leaving the erase to this call.
    if (!deletingFromTab_) {
        if (index < 0 || index >= Count()) TabIndexError("Delete", index);
        delete tabs_[index];
    }
    tabs_.erase(tabs_.begin() + index);
    Renumber(index, Count() - 1);
    StructureChanged();
}

void TcxTabs::Clear() {
    // Layout is held back until the list is empty. Deleting from the end means the remaining
    // indexes never shift.
    BeginUpdate();
    try {
        for (int i = Count() - 1; i >= 0; --i) Delete(i);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

// newIndex is the place the tab has afterwards. Moving 0 to 2 in A, B, C, D gives B, C, A, D, and
// only places 0 to 2 need new numbers.
void TcxTabs::Move(int currentIndex, int newIndex) {
    if (currentIndex == newIndex) return;
    if (currentIndex < 0 || currentIndex >= Count()) TabIndexError("Move", currentIndex);
    if (newIndex < 0 || newIndex >= Count()) TabIndexError("Move", newIndex);
    TcxTab* tab = tabs_[currentIndex];
    tabs_.erase(tabs_.begin() + currentIndex);
    tabs_.insert(tabs_.begin() + newIndex, tab);
    Renumber(std::min(currentIndex, newIndex), std::max(currentIndex, newIndex));
    StructureChanged();
}

void TcxTabs::SetUpdateState(bool updating) {
    // Changes made during the update asked for no layout, so its end makes up for them with a
    // single pass.
    if (!updating) StructureChanged();
}

void TcxTabs::TabChanged(int visibleIndex, TcxPCTabChange change) {
    // Comes before the early return, so visible indexes stay correct during an update or loading
    // even though no layout is requested.
    if (visibleIndex == -1 && change == tcSize) control_->visibleTabs_->Rebuild();
    if (UpdateCount() > 0 || control_->HasState(platform::csLoading) || control_->HasState(platform::csDestroying))
        return;
    if (visibleIndex == -1 || change == tcSize)
        control_->RequestLayout();
    else if (control_->painter_)
        control_->painter_->TabChanged(visibleIndex, change);
}

// ---- TcxVisibleTabList ----

TcxTab* TcxVisibleTabList::Tab(int visibleIndex) const {
    if (visibleIndex < 0 || visibleIndex >= Count()) VisibleIndexError("TcxVisibleTabList", "GetTab", visibleIndex, Count());
    return control_->Tabs()->GetTab(indexes_[visibleIndex]);
}

TcxVisibleTabList::FindResult TcxVisibleTabList::Find(int tabIndex) const {
    if (indexes_.empty()) return {false, 0};
    // The indexes rise by at least one a step, so a tab's place is never past
    // its own index, and is that index while no tab before it is hidden: a
    // painter asks for every tab's place several times.
    if (tabIndex >= 0 && tabIndex < Count() && indexes_[tabIndex] == tabIndex) return {true, tabIndex};
    int lo = 0, hi = Count() - 1;
    if (tabIndex == indexes_[lo]) return {true, 0};
    if (tabIndex < indexes_[lo]) return {false, 0};
    if (tabIndex == indexes_[hi]) return {true, hi};
    if (tabIndex > indexes_[hi]) return {false, Count()};
    // The ends were compared above, so the value at lo is always below tabIndex and the one at hi
    // above it. When they are neighbours, hi is where the index would be inserted. In 0, 2, 3, 7 a
    // search for 5 ends with lo 2 and hi 3 and returns position 3.
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        if (indexes_[mid] == tabIndex) return {true, mid};
        if (indexes_[mid] < tabIndex)
            lo = mid;
        else
            hi = mid;
    }
    return {false, hi};
}

void TcxVisibleTabList::Add(int tabIndex) {
    const FindResult r = Find(tabIndex);
    // Inserting at the found position keeps the list rising and free of duplicates, which Find
    // depends on.
    if (!r.found) indexes_.insert(indexes_.begin() + r.position, tabIndex);
}

void TcxVisibleTabList::Remove(int tabIndex) {
    const FindResult r = Find(tabIndex);
    if (r.found) indexes_.erase(indexes_.begin() + r.position);
}

int TcxVisibleTabList::IndexOf(int tabIndex) const {
    const FindResult r = Find(tabIndex);
    return r.found ? r.position : -1;
}

void TcxVisibleTabList::Rebuild() {
    indexes_.clear();
    TcxTabs* tabs = control_->Tabs();
    if (tabs == nullptr) return;
    // Walking the tabs in order yields the rising indexes that Find needs. With no tab list the
    // visible list just stays empty.
    for (int i = 0; i < tabs->Count(); ++i)
        if (tabs->GetTab(i)->Visible()) indexes_.push_back(i);
}

}  // namespace controls
