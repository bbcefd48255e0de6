// The bar elements' accessibility base.
#include "ui/bars/access/bar_accessibility_helper.h"

#include <vector>

#include "ui/bars/core/bar_access_routines.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/foundation/core/class_utils.h"
#include "ui/foundation/core/exception.h"

namespace bars {

namespace {

// A selectable element inside the helper (not the helper itself), depth
// first from its first child forward or its last child backward.
TdxBarAccessibilityHelper* SearchInside(TdxBarAccessibilityHelper* helper, bool forward) {
    const int count = helper->LogicalChildCount();
    for (int k = 0; k < count; ++k) {
        // Backward mirrors the index: of three children, k = 0 looks at child 2.
        TdxBarAccessibilityHelper* child = helper->LogicalChild(forward ? k : count - 1 - k);
        // An invisible child hides its whole subtree from the search, even elements that are
        // visible themselves.
        if (!child || !child->IsVisible()) continue;
        // The child is tested before its own children in both directions, so a selectable
        // container wins over its content.
        if (child->Selectable()) return child;
        if (TdxBarAccessibilityHelper* found = SearchInside(child, forward)) return found;
    }
    return nullptr;
}

// Every visible selectable element of the tree but `skip`, depth first.
void CollectSelectable(TdxBarAccessibilityHelper* helper, TdxBarAccessibilityHelper* skip,
                       std::vector<TdxBarAccessibilityHelper*>& found) {
    // Stopping at `skip` leaves out everything beneath it too. Accepting null lets FindInDirection
    // pass a root that is not a bar helper.
    if (!helper || helper == skip || !helper->IsVisible()) return;
    if (helper->Selectable()) found.push_back(helper);
    // Unlike SearchInside, this goes on below a selectable element, so a container and its
    // children can both be collected.
    for (int i = 0; i < helper->LogicalChildCount(); ++i) CollectSelectable(helper->LogicalChild(i), skip, found);
}

bool OverlapsAcross(const platform::TRect& a, const platform::TRect& b, bool horizontally) {
    // The comparisons are strict, so spans that only touch do not overlap: 0 to 10 and 10 to 20
    // fail on 10 < 10.
    return horizontally ? a.Left < b.Right && b.Left < a.Right : a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TdxBarAccessibilityHelper::~TdxBarAccessibilityHelper() { BarNavigationController().UnassignObject(this); }

void TdxBarAccessibilityHelper::OwnerObjectDestroyed() {
    Derive::OwnerObjectDestroyed();
    // The destructor makes the same call, which covers a helper destroyed without this
    // notification.
    BarNavigationController().UnassignObject(this);
}

// Climbs through KeyTipParent rather than BarParent, so a class that redirects its key-tip parent
// redirects this lookup as well.
IdxBarKeyTipWindowsManager* TdxBarAccessibilityHelper::KeyTipsSupport() {
    TdxBarAccessibilityHelper* parent = KeyTipParent();
    return parent ? parent->KeyTipsSupport() : nullptr;
}

bool TdxBarAccessibilityHelper::CanEnterChildren(unsigned) { return true; }

// Throws instead of answering null, so a class whose manager is asked for has to override this.
// DefaultObject follows the same rule.
TdxBarManager* TdxBarAccessibilityHelper::BarManager() { throw foundation::EdxException(""); }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::DefaultObject() { throw foundation::EdxException(""); }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FindInDirection(int direction) {
    // Two rectangles matter here: this helper's own bounds decide which elements qualify, while
    // the selected element's bounds are the starting point for picking the nearest.
    const platform::TRect own = Bounds();
    auto* root = dynamic_cast<TdxBarAccessibilityHelper*>(RootHelper());
    std::vector<TdxBarAccessibilityHelper*> all;
    CollectSelectable(root, this, all);
    std::vector<TdxBarAccessibilityHelper*> candidates;
    std::vector<platform::TRect> bounds;
    for (TdxBarAccessibilityHelper* helper : all) {
        const platform::TRect rect = helper->Bounds();
        const bool vertical = direction == dirUp || direction == dirDown;
        // Moving up or down needs a shared horizontal span, moving left or right a shared vertical
        // one. With own spanning x 0 to 50, an element at x 60 to 90 is no candidate for up or
        // down.
        if (!OverlapsAcross(own, rect, vertical)) continue;
        // An element whose bottom equals own.Top still counts as above, so directly adjoining rows
        // are reachable.
        if (direction == dirUp && rect.Bottom > own.Top) continue;
        if (direction == dirDown && rect.Top < own.Bottom) continue;
        // For left and right, only elements with exactly the same left and right edges are dropped
        // here; the direction itself is passed on to NearestInDirection.
        if (!vertical && rect.Left == own.Left && rect.Right == own.Right) continue;
        // Both vectors grow together, so an index found in `bounds` also picks the helper in
        // `candidates`.
        candidates.push_back(helper);
        bounds.push_back(rect);
    }
    TdxBarAccessibilityHelper* selected = BarNavigationController().SelectedObject();
    const platform::TRect from = selected ? selected->Bounds() : own;
    const int nearest = NearestInDirection(from, bounds, direction, false);
    return nearest >= 0 ? candidates[static_cast<std::size_t>(nearest)] : nullptr;
}

bool TdxBarAccessibilityHelper::HandleNavigationKey(unsigned&) { return false; }

bool TdxBarAccessibilityHelper::IsNavigationKey(unsigned) { return false; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NextSibling(bool forward) {
    TdxBarAccessibilityHelper* parent = BarParent();
    if (!parent) return nullptr;
    // Before the first or after the last child the index leaves the range, and the base
    // LogicalChild answers null through BarChild.
    return parent->LogicalChild(parent->LogicalIndexOf(this) + (forward ? 1 : -1));
}

void TdxBarAccessibilityHelper::Select(bool) { BarNavigationController().AssignSelected(this, BarParent()); }

void TdxBarAccessibilityHelper::Unselect(TdxBarAccessibilityHelper*) { BarNavigationController().AssignSelected(nullptr, nullptr); }

std::string TdxBarAccessibilityHelper::ExplicitKeyTip() { return std::string(); }

std::string TdxBarAccessibilityHelper::DefaultKeyTip() { return std::string(); }

std::string TdxBarAccessibilityHelper::KeyTipText() {
    std::string text = ExplicitKeyTip();
    if (text.empty()) text = DefaultKeyTip();
    std::size_t at = 0;
    // Counts characters, not bytes, so the cut does not split one: three characters of two bytes
    // each keep 6 bytes.
    for (int characters = 0; at < text.size() && characters < 3; ++characters) at += foundation::CharByteLength(text, at);
    return text.substr(0, at);
}

// The caller receives a new object it has to take over; AddKeyTip puts it straight into the list.
// Overriding GetKeyTipInfo is enough to change the content.
TdxBarKeyTipData* TdxBarAccessibilityHelper::CreateKeyTipData() {
    TdxBarKeyTipInfo info;
    GetKeyTipInfo(info);
    return new TdxBarKeyTipData(info);
}

void TdxBarAccessibilityHelper::GetKeyTipInfo(TdxBarKeyTipInfo& info) {
    info = TdxBarKeyTipInfo{};
    info.KeyTip = KeyTipText();
    info.Visible = IsVisible();
    info.Helper = this;
    // The callback holds a plain pointer to this helper, so it must not run after the helper is
    // destroyed. It goes through the virtual KeyTipExecuted, which does nothing in the base.
    info.OnExecute = [this](TdxBarAccessibilityHelper* sender) { KeyTipExecuted(sender); };
}

void TdxBarAccessibilityHelper::AddKeyTip(TdxBarKeyTipDataList& list) { list.emplace_back(CreateKeyTipData()); }

void TdxBarAccessibilityHelper::CollectKeyTips(TdxBarKeyTipDataList& list) {
    if (!IsVisible()) return;
    for (int i = 0; i < LogicalChildCount(); ++i) {
        TdxBarAccessibilityHelper* child = LogicalChild(i);
        if (!child) continue;
        // A container adds one tip and is not entered; other children are searched in its place.
        // An invisible container still gets an entry, with Visible set to false.
        if (child->IsKeyTipContainer()) child->AddKeyTip(list);
        else child->CollectKeyTips(list);
    }
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::KeyTipParent() { return BarParent(); }

bool TdxBarAccessibilityHelper::IsKeyTipContainer() { return Selectable(); }

void TdxBarAccessibilityHelper::KeyTipExecuted(TdxBarAccessibilityHelper*) {}

// The container above is the element that opened this one (a sub-item for
// its submenu): the tips of the element's own container show again and the
// element is selected.
void TdxBarAccessibilityHelper::KeyTipsEscape() {
    TdxBarNavigationController& controller = BarNavigationController();
    TdxBarAccessibilityHelper* above = NearestKeyTipContainer(this);
    if (!above) {
        controller.StopKeyboardHandling();
        return;
    }
    // `above` is itself an element of its key-tip parent, so the parent's tips are the ones to
    // show; without a parent, `above` stands in.
    TdxBarAccessibilityHelper* tips = above->KeyTipParent();
    controller.ShowKeyTips(tips ? tips : above, std::string());
    controller.ChangeSelectedObject(false, above, nullptr);
}

// The base takes logical order to be child order. A class that reorders its elements must keep
// LogicalChild, LogicalChildCount and LogicalIndexOf in agreement, since navigation feeds the
// index of one into another.
TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::LogicalChild(int index) { return BarChild(index); }

int TdxBarAccessibilityHelper::LogicalChildCount() { return ChildCount(); }

int TdxBarAccessibilityHelper::LogicalIndexOf(TdxBarAccessibilityHelper* child) { return IndexOfChild(child); }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NextInLogicalOrder(bool backward) {
    // Forward, -1 starts at child 0. Backward, the loop in NextSelectable begins at -2 and ends at
    // once, so the search goes straight to the elements before this one in the parent.
    return NextSelectable(-1, !backward);
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NavigationRoot() { return nullptr; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NextChildForNavigation(int, unsigned) { return nullptr; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::FirstSelectable() {
    if (!IsVisible()) return nullptr;
    if (Selectable()) return this;
    for (int i = 0; i < LogicalChildCount(); ++i)
        if (TdxBarAccessibilityHelper* child = LogicalChild(i))
            if (TdxBarAccessibilityHelper* found = child->FirstSelectable()) return found;
    return nullptr;
}

bool TdxBarAccessibilityHelper::IsSelected() { return BarNavigationController().SelectedObject() == this; }

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::NextSelectable(int index, bool forward) {
    const int count = LogicalChildCount();
    for (int i = index + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1) {
        TdxBarAccessibilityHelper* child = LogicalChild(i);
        if (!child || !child->IsVisible()) continue;
        if (child->Selectable()) return child;
        if (TdxBarAccessibilityHelper* found = SearchInside(child, forward)) return found;
    }
    // The climb resumes beside this helper in the parent. Only the parent's children are tested,
    // never the parent itself.
    if (TdxBarAccessibilityHelper* parent = BarParent()) return parent->NextSelectable(parent->LogicalIndexOf(this), forward);
    // At the top the search wraps round, so a tree with a single selectable element below the root
    // can answer the very element the search started from.
    return SearchInside(this, forward);
}

void TdxBarAccessibilityHelper::BuildKeyTips(TdxBarKeyTipDataList& list) {
    CollectKeyTips(list);
    // Runs after the whole list is collected, because a tip can only be unique with respect to all
    // the others.
    MakeKeyTipsUnique(list);
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::BarChild(int index) {
    if (index < 0 || index >= ChildCount()) return nullptr;
    // A child that is not a bar helper also gives null, even at a valid index, so callers walking
    // the children have to check each answer.
    return dynamic_cast<TdxBarAccessibilityHelper*>(ChildHelper(index));
}

TdxBarAccessibilityHelper* TdxBarAccessibilityHelper::BarParent() {
    // A parent that is not a bar helper counts as none, which makes this helper the top for
    // NextSelectable.
    return dynamic_cast<TdxBarAccessibilityHelper*>(ParentHelper());
}

platform::TRect TdxBarAccessibilityHelper::Bounds() {
    platform::TRect bounds;
    ScreenBounds(0, bounds);
    return bounds;
}

}  // namespace bars
