// The tree view and its nodes.
#include "platform/forms/tree_view.h"

#include <algorithm>

#include "platform/forms/control_drawing.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/exceptions.h"
#include "platform/user/keys.h"
#include "platform/user/styles.h"

namespace platform {

namespace {

// The expand button: a square of this side with a minus, and a plus
// stroke while collapsed.
constexpr int ButtonSize = 9;

// Returns the error rather than throwing it, so the `throw` stays at the call and the code after
// it can rely on a valid index.
EListError BadIndex(int index) { return EListError("List index out of bounds (" + std::to_string(index) + ")"); }

}  // namespace

// --- Nodes -------------------------------------------------------------------

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent, const std::string& text, void* data)
    : owner_(owner), parent_(parent), text_(text), data_(data) {}

// Freeing `children_` frees the whole subtree, and the view hears nothing of it here.
// `TTreeNodes::Delete` therefore calls `Deleting` first. What `data_` points to is left to the
// caller.
TTreeNode::~TTreeNode() = default;

void TTreeNode::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    owner_->Changed();
}

TTreeNode* TTreeNode::Item(int index) const {
    if (index < 0 || index >= Count()) throw BadIndex(index);
    return children_[static_cast<std::size_t>(index)].get();
}

// Searches the list that owns the node: its parent's children, or `roots_` for a top-level node.
// The cost grows with the number of siblings.
int TTreeNode::Index() const {
    const auto& siblings = parent_ ? parent_->children_ : owner_->roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

// The flag is stored on a node without children too, so children added later to an expanded node
// show at once.
void TTreeNode::SetExpanded(bool value) {
    if (value == expanded_) return;
    expanded_ = value;
    // A selected row that is folded away hands the selection to this node.
    if (!value && owner_->view_) {
        TTreeNode* selected = owner_->view_->Selected();
        // The walk starts at the parent of the selected node, so collapsing the selected node
        // itself leaves the selection alone. With C selected in A > B > C, collapsing A passes B,
        // reaches A and selects A.
        for (TTreeNode* p = selected ? selected->parent_ : nullptr; p; p = p->parent_)
            if (p == this) {
                owner_->view_->SetSelected(this);
                break;
            }
    }
    owner_->Changed();
}

void TTreeNode::Expand(bool recurse) {
    SetExpanded(true);
    if (recurse)
        for (auto& child : children_) child->Expand(true);
}

// Children fold before their parent, so a selection deep in an expanded branch climbs one level at
// a time. Each step goes through `SetSelected`, so `OnChange` can run several times in one call.
void TTreeNode::Collapse(bool recurse) {
    if (recurse)
        for (auto& child : children_) child->Collapse(true);
    SetExpanded(false);
}

bool TTreeNode::Selected() const { return owner_->view_ && owner_->view_->Selected() == this; }

// The node's own flag plays no part: a collapsed node is still a visible row. This is the same
// rule `Flatten` applies with `shownOnly`.
bool TTreeNode::IsVisible() const {
    for (TTreeNode* p = parent_; p; p = p->parent_)
        if (!p->expanded_) return false;
    return true;
}

// The node is destroyed during this call, so neither it nor pointers to its descendants may be
// used afterwards.
void TTreeNode::Delete() { owner_->Delete(this); }

// --- The node list -------------------------------------------------------------

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const std::string& text, void* data) {
    // `sibling` only picks the parent. The new node goes to the end of that list, not directly
    // behind `sibling`.
    return AddChildObject(sibling ? sibling->parent_ : nullptr, text, data);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const std::string& text, void* data) {
    auto& list = parent ? parent->children_ : roots_;
    // The list holds pointers to separately allocated nodes, so a `TTreeNode*` handed out earlier
    // stays valid when the vector grows.
    list.push_back(std::make_unique<TTreeNode>(this, parent, text, data));
    TTreeNode* node = list.back().get();
    Changed();
    return node;
}

// Runs while the whole subtree is still linked in, because `NodeDeleting` finds the row's
// neighbours through the tree and follows parent pointers.
void TTreeNodes::Deleting(TTreeNode* node) {
    for (auto& child : node->children_) Deleting(child.get());
    if (view_) view_->NodeDeleting(node);
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (!node) return;
    // Must come before the erase, which frees the node and everything under it.
    Deleting(node);
    auto& list = node->parent_ ? node->parent_->children_ : roots_;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == node; });
    if (it != list.end()) list.erase(it);
    Changed();
}

// Takes top-level nodes from the back, so no erase has to shift the others. The update count holds
// back the repaint that each `Delete` would request.
void TTreeNodes::Clear() {
    BeginUpdate();
    while (!roots_.empty()) Delete(roots_.back().get());
    EndUpdate();
}

void TTreeNodes::Flatten(const std::vector<std::unique_ptr<TTreeNode>>& nodes, bool shownOnly,
                         std::vector<TTreeNode*>& out) {
    for (const auto& node : nodes) {
        // The node is listed before its flag is tested, so a collapsed node appears and only its
        // descendants are left out.
        out.push_back(node.get());
        if (!shownOnly || node->expanded_) Flatten(node->children_, shownOnly, out);
    }
}

// Builds a new list on each call. Its pointers are a snapshot and do not follow later additions or
// deletions.
std::vector<TTreeNode*> TTreeNodes::Nodes(bool shownOnly) const {
    std::vector<TTreeNode*> out;
    Flatten(roots_, shownOnly, out);
    return out;
}

int TTreeNodes::Count() const { return static_cast<int>(Nodes(false).size()); }

// Counts collapsed branches too: with top-level A and B, and A1 under A, index 1 is A1 and index 2
// is B, while `TopLevelItem(1)` is B. Each call walks the whole tree, so a loop over all indexes
// is costly in a large one.
TTreeNode* TTreeNodes::Item(int index) const {
    const std::vector<TTreeNode*> all = Nodes(false);
    if (index < 0 || index >= static_cast<int>(all.size())) throw BadIndex(index);
    return all[static_cast<std::size_t>(index)];
}

TTreeNode* TTreeNodes::TopLevelItem(int index) const {
    if (index < 0 || index >= TopLevelCount()) throw BadIndex(index);
    return roots_[static_cast<std::size_t>(index)].get();
}

void TTreeNodes::EndUpdate() {
    // Calls nest, and only the outermost one lets `Changed` through. The test keeps a surplus call
    // from driving the count below zero, which would block later repaints.
    if (updateCount_ > 0) --updateCount_;
    Changed();
}

void TTreeNodes::Changed() {
    if (updateCount_ == 0 && view_) view_->Invalidate();
}

// --- The view -----------------------------------------------------------------

TTreeView::TTreeView(TComponent* owner) : Derive(owner), items_(std::make_unique<TTreeNodes>(this)) {
    SetColor(clWindow);
    SetBounds(0, 0, 121, 97);
    SetTabStop(true);
}

TTreeView::~TTreeView() {
    // The nodes are freed without going through `Delete`, so `NodeDeleting` and `OnChange` do not
    // run during destruction.
    selected_ = nullptr;
    items_.reset();
}

void TTreeView::CreateParams(TCreateParams& params) {
    TCustomControl::CreateParams(params);
    params.ExStyle |= WS_EX_CLIENTEDGE;
}

std::vector<TTreeNode*> TTreeView::VisibleNodes() const { return items_->Nodes(true); }

void TTreeView::NodeDeleting(TTreeNode* node) {
    if (node != selected_) return;
    // The selection moves to a neighbour, as the user would expect after a delete.
    TTreeNode* next = nullptr;
    const std::vector<TTreeNode*> shown = VisibleNodes();
    const auto it = std::find(shown.begin(), shown.end(), node);
    // Cleared before a successor is chosen, so the selection stays null when there is none or when
    // the node was hidden under a collapsed parent. `OnChange` does not run in that case.
    selected_ = nullptr;
    if (it != shown.end()) {
        // Rows below are tried first, skipping the node's own descendants. With rows A, B, B1, C
        // and B going, B1 has B as an ancestor, so C is taken; without C it would be A, the row
        // above.
        for (auto after = it + 1; after != shown.end(); ++after) {
            bool inside = false;
            for (TTreeNode* p = (*after)->Parent(); p; p = p->Parent()) inside |= p == node;
            if (!inside) {
                next = *after;
                break;
            }
        }
        if (!next && it != shown.begin()) next = *(it - 1);
    }
    if (next) SetSelected(next);
}

// Null clears the selection. `OnChange` runs last, so a handler already sees the new node in
// `Selected()`.
void TTreeView::SetSelected(TTreeNode* node) {
    if (node == selected_) return;
    selected_ = node;
    Invalidate();
    if (OnChange) OnChange(this, node);
}

void TTreeView::SetIndent(int value) {
    if (value == indent_) return;
    indent_ = value;
    Invalidate();
}

void TTreeView::SetShowButtons(bool value) {
    if (value == showButtons_) return;
    showButtons_ = value;
    Invalidate();
}

void TTreeView::SetShowRoot(bool value) {
    if (value == showRoot_) return;
    showRoot_ = value;
    Invalidate();
}

void TTreeView::FullExpand() {
    items_->BeginUpdate();
    for (int i = 0; i < items_->TopLevelCount(); ++i) items_->TopLevelItem(i)->Expand(true);
    items_->EndUpdate();
}

void TTreeView::FullCollapse() {
    items_->BeginUpdate();
    for (int i = 0; i < items_->TopLevelCount(); ++i) items_->TopLevelItem(i)->Collapse(true);
    items_->EndUpdate();
}

// One height serves all rows, which lets `GetNodeAt` divide by it and `Paint` step by it. The
// sample has a tall letter and a descender.
int TTreeView::RowHeight() { return TextSizeInFont(Font(), "Ag").cy + 2; }

// With an indent of 19, level 0 gives 5 and level 1 gives 24. Without `showRoot_` level 0 gives
// -14, left of the client area, so painting skips the button and line there.
int TTreeView::ButtonLeft(const TTreeNode* node) const {
    return (node->Level() + (showRoot_ ? 0 : -1)) * indent_ + (indent_ - ButtonSize) / 2;
}

void TTreeView::SetShowLines(bool value) {
    if (showLines_ == value) return;
    showLines_ = value;
    Invalidate();
}

namespace {

bool HasNextSibling(const TTreeNode* node, const TTreeNodes* nodes) {
    const int count = node->Parent() ? node->Parent()->Count() : nodes->TopLevelCount();
    return node->Index() < count - 1;
}

}  // namespace

// A node's line runs through the middle of its button's column: across to
// its text, up to the node before it, down to its next sibling; every
// ancestor with a sibling still to come passes a line through the row.
void TTreeView::PaintLines(TTreeNode* node, int top, int height) {
    HDC dc = Canvas()->Handle();
    const TColor ink = clGray;
    const auto column = [&](const TTreeNode* n) { return ButtonLeft(n) + ButtonSize / 2; };
    const auto hasColumn = [&](const TTreeNode* n) { return showRoot_ || n->Level() > 0; };
    // Every other pixel, aligned to the client so that rows join up.
    const auto vertical = [&](int x, int from, int to) {
        // Starts on the first pixel where x + y is even: for x = 9 and from = 18 that is 19. The
        // horizontal line uses the same rule, so the dots meet at the corner.
        for (int y = from + ((from + x) & 1); y < to; y += 2) SetPixel(dc, x, y, ColorToRGB(ink));
    };
    const int mid = top + height / 2;
    if (hasColumn(node)) {
        const int x = column(node);
        for (int dx = x + ((x + mid) & 1); dx < TextLeft(node) - 2; dx += 2) SetPixel(dc, dx, mid, ColorToRGB(ink));
        const bool first = !node->Parent() && node->Index() == 0;
        // The very first node has nothing above it, so its line starts at the middle. A last
        // sibling's line stops just past the middle, forming the corner.
        vertical(x, first ? mid : top, HasNextSibling(node, items_.get()) ? top + height : mid + 1);
    }
    for (const TTreeNode* up = node->Parent(); up; up = up->Parent())
        if (hasColumn(up) && HasNextSibling(up, items_.get())) vertical(column(up), top, top + height);
}

int TTreeView::TextLeft(const TTreeNode* node) const {
    return (node->Level() + (showRoot_ ? 1 : 0)) * indent_ + 2;
}

TTreeNode* TTreeView::GetNodeAt(int, int y) {
    // Needed before the division, which rounds toward zero and would put a small negative `y` on
    // row 0. The x position is ignored, so a row counts across its full width.
    if (y < 0) return nullptr;
    const std::vector<TTreeNode*> shown = VisibleNodes();
    const std::size_t row = static_cast<std::size_t>(y / RowHeight());
    return row < shown.size() ? shown[row] : nullptr;
}

void TTreeView::Paint() {
    HDC dc = Canvas()->Handle();
    const TRect client = ClientRect();
    Canvas()->Brush()->SetStyle(bsSolid);
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(client);
    const int height = RowHeight();
    int top = 0;
    for (TTreeNode* node : VisibleNodes()) {
        if (top >= client.Bottom) break;
        // Lines go first so that the button's filled box covers the dots behind it.
        if (showLines_) PaintLines(node, top, height);
        if (showButtons_ && node->HasChildren() && (showRoot_ || node->Level() > 0)) {
            const int left = ButtonLeft(node), mid = top + height / 2;
            const TRect box = Bounds(left, mid - ButtonSize / 2, ButtonSize, ButtonSize);
            Canvas()->Brush()->SetColor(clWindow);
            Canvas()->FillRect(box);
            Canvas()->Brush()->SetColor(clGray);
            Canvas()->FrameRect(box);
            Canvas()->Pen()->SetColor(clWindowText);
            Canvas()->MoveTo(left + 2, mid);
            // GDI's `LineTo` leaves out the end point, so both strokes are five pixels long and
            // centred in the box of nine.
            Canvas()->LineTo(left + ButtonSize - 2, mid);
            if (!node->Expanded()) {
                Canvas()->MoveTo(left + ButtonSize / 2, mid - ButtonSize / 2 + 2);
                Canvas()->LineTo(left + ButtonSize / 2, mid + ButtonSize / 2 - 1);
            }
        }
        const TSize size = TextSizeInFont(Font(), node->Text());
        // Four pixels wider than the text and then inset by two on each side, so the highlight and
        // focus frame clear the letters.
        TRect text = Bounds(TextLeft(node), top, size.cx + 4, height);
        TColor ink = Font()->Color();
        if (node == selected_) {
            Canvas()->Brush()->SetColor(Focused() ? clHighlight : clBtnFace);
            Canvas()->FillRect(text);
            if (Focused()) ink = clHighlightText;
        }
        TRect inner = text;
        InflateRect(&inner, -2, 0);
        DrawTextInFont(dc, Font(), ink, node->Text(), inner, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (node == selected_ && Focused()) DrawFocusRect(dc, &text);
        top += height;
    }
}

void TTreeView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    // Taking the focus and the inherited handler can both run code that destroys this view. The
    // token is tested after each before any member is touched.
    std::weak_ptr<void> alive = LifeToken();
    if (CanFocus()) SetFocus();
    if (alive.expired()) return;
    TCustomControl::MouseDown(button, shift, x, y);
    if (alive.expired() || button != mbLeft) return;
    TTreeNode* node = GetNodeAt(x, y);
    if (!node) return;
    const int buttonLeft = ButtonLeft(node);
    // Only x is compared, so the button's column reacts over the full height of the row. Such a
    // click toggles the node without selecting it.
    if (showButtons_ && node->HasChildren() && x >= buttonLeft && x < buttonLeft + ButtonSize) {
        node->SetExpanded(!node->Expanded());
        return;
    }
    SetSelected(node);
}

void TTreeView::DblClick() {
    std::weak_ptr<void> alive = LifeToken();
    TCustomControl::DblClick();
    if (!alive.expired() && selected_ && selected_->HasChildren()) selected_->SetExpanded(!selected_->Expanded());
}

void TTreeView::KeyDown(std::uint16_t& key, TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    // Read after the inherited handler, which may have changed the tree or the key.
    const std::vector<TTreeNode*> shown = VisibleNodes();
    if (shown.empty()) return;
    // Gives `end()` when nothing is selected or the selected node is hidden. Up and Down then
    // start at the first row.
    const auto it = std::find(shown.begin(), shown.end(), selected_);
    switch (key) {
        case VK_DOWN:
            SetSelected(it == shown.end() ? shown.front() : it + 1 != shown.end() ? *(it + 1) : *it);
            break;
        case VK_UP:
            SetSelected(it == shown.end() ? shown.front() : it != shown.begin() ? *(it - 1) : *it);
            break;
        case VK_RIGHT:
            // The first press opens the node and the next one moves to its first child. Left
            // mirrors this by closing an expanded node before moving to the parent.
            if (selected_ && selected_->HasChildren()) {
                if (!selected_->Expanded())
                    selected_->Expand(false);
                else
                    SetSelected(selected_->GetFirstChild());
            }
            break;
        case VK_LEFT:
            if (selected_ && selected_->Expanded())
                selected_->Collapse(false);
            else if (selected_ && selected_->Parent())
                SetSelected(selected_->Parent());
            break;
        default: return;
    }
    // Marks the key as handled even when the selection could not move. Other keys return earlier
    // and keep their value.
    key = 0;
}

}  // namespace platform
