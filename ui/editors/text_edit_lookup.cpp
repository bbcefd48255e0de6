// The text editor's lookup data: prefix search, stepping, the current key
// and the list highlight.
#include "ui/editors/text_edit_lookup.h"

#include <algorithm>

#include "platform/base/codepage.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/textcase.h"
#include "ui/editors/edit_list_box.h"
#include "ui/editors/text_edit.h"
#include "ui/editors/text_edit_properties.h"

namespace editors {

using namespace platform;

namespace {

// The lower case of the letters whose case the search meets most (Latin
// and Cyrillic); 0 for a character the simple table does not cover.
char16_t SimpleFold(char16_t c) {
    if (c < 0x80) return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    if (c >= 0x410 && c <= 0x42F) return static_cast<char16_t>(c + 0x20);
    // These capitals lie 0x50 below their small letters, unlike the main Cyrillic block with its
    // 0x20: 0x401 folds to 0x451.
    if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 0x50);
    if (c >= 0x430 && c <= 0x45F) return c;
    return 0;
}

// Whether the item starts with the text (as many characters), ignoring case.
bool StartsWithIgnoringCase(const std::u16string& item, const std::u16string& text) {
    if (item.size() < text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t a = SimpleFold(item[i]), b = SimpleFold(text[i]);
        if (a && b) {
            if (a != b) return false;
            continue;
        }
        // One character outside the table is enough to hand the whole prefix to the full
        // comparison, whose answer is final. The length check above keeps the substr in range.
        return AnsiSameText(Utf16ToUtf8(std::u16string_view(item).substr(0, text.size())), Utf16ToUtf8(text));
    }
    return true;
}

}  // namespace

TcxCustomTextEditLookupData::TcxCustomTextEditLookupData(TcxCustomTextEdit* owner) : owner_(owner) {}

// The list box belongs to this object once Initialize has created it, whatever its parent window
// is.
TcxCustomTextEditLookupData::~TcxCustomTextEditLookupData() { delete list_; }

TcxCustomTextEditProperties* TcxCustomTextEditLookupData::ActiveProperties() const {
    return owner_->ActiveProperties();
}

// The stored key can outlive its item when the list shrinks, so it is checked on each read and
// reported as -1 when past the end. The field itself is not changed.
int TcxCustomTextEditLookupData::CurrentKey() { return currentKey_ < GetItemCount() ? currentKey_ : -1; }

int TcxCustomTextEditLookupData::ItemIndex() { return itemIndex_ < GetItemCount() ? itemIndex_ : -1; }

std::string TcxCustomTextEditLookupData::GetItemText(int index) { return ActiveProperties()->LookupItems()->Get(index); }

int TcxCustomTextEditLookupData::GetItemCount() { return ActiveProperties()->LookupItems()->Count(); }

int TcxCustomTextEditLookupData::IndexOf(const std::string& text) {
    const std::u16string wide = Utf8ToUtf16(text);
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        const std::u16string item = Utf8ToUtf16(GetItemText(i));
        // Equal length plus a matching start means the whole text matches. Of duplicate items the
        // first is returned.
        if (item.size() == wide.size() && StartsWithIgnoringCase(item, wide)) return i;
    }
    return -1;
}

std::string TcxCustomTextEditLookupData::GetDisplayText(const Variant& key) {
    if (key.IsNull() || key.IsEmpty() || !key.IsNumeric()) return {};
    const int index = key.ToInteger();
    return index >= 0 && index < GetItemCount() ? GetItemText(index) : std::string();
}

TWinControl* TcxCustomTextEditLookupData::GetActiveControl() { return list_; }

void TcxCustomTextEditLookupData::ListSelectionChanged(TObject*) {
    // Moving in the list changes only the highlighted index; the current key waits for SelectItem
    // or SetCurrentKey.
    if (list_) itemIndex_ = list_->ItemIndex();
}

void TcxCustomTextEditLookupData::SyncListItemCount() {
    if (list_) list_->SetItemCount(GetItemCount());
}

void TcxCustomTextEditLookupData::SetItemIndexAndList(int value) {
    if (list_ && (value != itemIndex_ || value == -1)) {
        if (value == -1) list_->SetItemIndex(0);
        list_->SetItemIndex(value);
    }
    // Written last, so a selection event raised by the list during the calls above cannot leave
    // its intermediate index here.
    itemIndex_ = value;
}

void TcxCustomTextEditLookupData::InternalSetCurrentKey(int value) {
    // A key outside -1 to count - 1 is ignored and the old key stays; -1 means no item.
    if (value < -1 || value >= GetItemCount()) return;
    currentKey_ = value;
    SetItemIndexAndList(value);
}

void TcxCustomTextEditLookupData::SetCurrentKey(const Variant& key) {
    const int old = CurrentKey();
    const int value = key.IsNull() || key.IsEmpty() ? -1 : key.ToInteger();
    // The earlier value is restored rather than false, so a call nested in another that set the
    // flag does not clear it too soon.
    const bool saved = owner_->textSetByLookup_;
    owner_->textSetByLookup_ = true;
    try {
        InternalSetCurrentKey(value);
    } catch (...) {
        owner_->textSetByLookup_ = saved;
        throw;
    }
    owner_->textSetByLookup_ = saved;
    const int current = CurrentKey();
    // The handler is also called when the key is unchanged but the editor shows something else,
    // for instance "Ber" while the key still points to "Berlin". It runs after the flag has been
    // restored.
    if (current != old || (current >= 0 && owner_->DisplayText() != GetItemText(current))) {
        if (onSelectItem_) onSelectItem_(this);
    }
}

bool TcxCustomTextEditLookupData::Locate(std::string& text, std::string& tail, bool fromCurrent,
                                         bool exactForRecentItems) {
    TcxCustomTextEditProperties* props = ActiveProperties();
    const TcxEditingStyle style = props->GetEditingStyle();
    const int count = GetItemCount();
    // Decides whether a miss drops the current key. The list-only style drops it only for an exact
    // search and the list-text style also for an empty text, so a mistyped character keeps the
    // chosen item; the other styles always drop it.
    auto notFound = [&] {
        const bool clear = style == edsListText   ? exactForRecentItems || text.empty()
                           : style == edsListOnly ? exactForRecentItems
                                                  : true;
        if (clear) InternalSetCurrentKey(-1);
        return false;
    };
    if (count == 0) return notFound();
    // With recent items a mere prefix is not enough: only a whole match counts, and the key
    // becomes -1 without one.
    if (exactForRecentItems && props->RecentItemsMode()) {
        const int index = IndexOf(text);
        InternalSetCurrentKey(index);
        if (index == -1) return false;
        tail.clear();
        return true;
    }
    if (text.empty()) return notFound();
    const std::u16string wide = Utf8ToUtf16(text);
    // A search from the current item starts just after the highlighted one and does not wrap round
    // to the top. With no highlight it starts at 0.
    for (int i = fromCurrent ? ItemIndex() + 1 : 0; i < count; ++i) {
        const std::u16string item = Utf8ToUtf16(GetItemText(i));
        if (!StartsWithIgnoringCase(item, wide)) continue;
        if (style != edsFreeText) text = Utf16ToUtf8(std::u16string_view(item).substr(0, wide.size()));
        tail = Utf16ToUtf8(std::u16string_view(item).substr(wide.size()));
        InternalSetCurrentKey(i);
        return true;
    }
    return notFound();
}

void TcxCustomTextEditLookupData::Go(TcxEditLookupDataGoDirection direction, bool cyclic) {
    const int count = GetItemCount();
    if (count == 0) return;
    // Steps count from the highlight, which may be ahead of the current key while the list is
    // open; the key serves only when nothing is highlighted.
    int start = ItemIndex();
    if (start == -1) start = CurrentKey();
    const int page = ActiveProperties()->GetLookupPageSize();
    int target = start;
    switch (direction) {
        case egdFirst: target = 0; break;
        case egdLast: target = count - 1; break;
        case egdNext:
            target = start + 1;
            if (target >= count) target = cyclic ? 0 : start;
            break;
        case egdPrev:
            if (start == -1)
                target = cyclic ? count - 1 : -1;
            else if (start == 0)
                target = cyclic ? count - 1 : 0;
            else
                target = start - 1;
            break;
        case egdPageUp:
            if (start == -1)
                target = cyclic ? count - 1 : -1;
            else if (start == 0 && cyclic)
                target = count - 1;
            else
                target = std::max(0, start - page + 1);
            break;
        case egdPageDown:
            if (start == count - 1 && cyclic)
                target = 0;
            else
                target = std::min(count - 1, start == -1 ? page - 1 : start + page - 1);
            break;
    }
    // While the list is visible, stepping moves only its highlight, unless the text is to follow
    // at once and the value may be posted. With no visible list the current key moves directly.
    const bool listShown = list_ && list_->IsVisible();
    if (!listShown || (ActiveProperties()->ImmediateUpdateText() && owner_->CanPostValue()))
        SetCurrentKey(Variant(target));
    else
        SetItemIndexAndList(target);
}

void TcxCustomTextEditLookupData::SelectItem() {
    const int index = ItemIndex();
    if (index == -1 || (index == CurrentKey() && !owner_->CanPostValue())) return;
    const int old = CurrentKey();
    SetCurrentKey(Variant(index));
    // SetCurrentKey can stay silent when the key does not change, so choosing the current item
    // again is reported here.
    if (CurrentKey() == old && onSelectItem_) onSelectItem_(this);
}

void TcxCustomTextEditLookupData::CloseUp() {
    // Puts the highlight back on the current key, dropping any browsing in the list that did not
    // end in a selection.
    if (!owner_->EditingEventRunning()) SetItemIndexAndList(CurrentKey());
}

void TcxCustomTextEditLookupData::Initialize(TWinControl* parent) {
    // The list box is created once and reused by later calls. It gets its item count before its
    // index, so that the index refers to an existing item, and TextChanged comes last to match the
    // highlight to the editor's text.
    if (!list_) list_ = CreateListBox();
    if (list_) {
        list_->SetParent(parent);
        list_->OnSelectionChanged = TNotifyEvent(this, &TcxCustomTextEditLookupData::ListSelectionChanged);
        SyncListItemCount();
        list_->SetItemIndex(ItemIndex());
    }
    TextChanged();
}

bool TcxCustomTextEditLookupData::IsMouseOverList(TPoint screenPoint) {
    if (!list_) return false;
    const TPoint p = list_->ScreenToClient(screenPoint);
    return p.X >= 0 && p.Y >= 0 && p.X < list_->Width() && p.Y < list_->Height();
}

void TcxCustomTextEditLookupData::PositionVisualArea(const TRect& rect) {
    if (!list_) return;
    list_->SetBoundsRect(rect);
    if (list_->HandleAllocated()) list_->SetScrollWidth(list_->ScrollWidth());
}

void TcxCustomTextEditLookupData::TextChanged() {
    if (owner_->EditingEventRunning()) return;
    const int index = ItemIndex();
    // Keeps the highlight if its item already matches the text. Without this, equal items at 2 and
    // 5 would send a highlight on 5 back to 2, as the search takes the first match.
    if (index >= 0 && AnsiSameText(GetItemText(index), owner_->DisplayText())) return;
    std::string text = owner_->DisplayText(), tail;
    // Text and tail are local copies, so this search moves only the key and the highlight and
    // writes nothing into the editor itself. The exact flag makes a miss clear the key in the list
    // styles too.
    Locate(text, tail, false, true);
}

}  // namespace editors
