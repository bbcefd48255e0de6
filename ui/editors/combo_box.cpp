// The combo box editor: its list's size within the monitor, selection by
// the mouse, owner drawing, and double-click cycling.
#include "ui/editors/combo_box.h"

#include <algorithm>

#include "platform/forms/control_types.h"
#include "platform/rtl/textcase.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/editors/combo_box_list.h"
#include "ui/editors/drop_down_edit_inner.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/foundation/graphics/canvas.h"

namespace editors {

using namespace platform;

namespace {
// Added to the room above or to the left of the editor in AvailableListSpace when the editor has a
// shadow.
constexpr int kShadowSize = 3;
}

TcxCustomComboBox::TcxCustomComboBox(TComponent* owner, bool isInplace)
    : Derive(owner, isInplace, [](TcxCustomTextEdit* editor) -> TcxCustomInnerTextEdit* {
          return new TcxCustomComboBoxInnerEdit(editor);
      }) {
    // Properties, ActiveProperties and ComboLookupData cast without a check, so the objects
    // installed here, and those of a derived class, must be of the combo box's types or derived
    // from them.
    UseDropDownProperties(std::make_unique<TcxCustomComboBoxProperties>(this));
    UseLookupData(std::make_unique<TcxComboBoxLookupData>(this));
}

void TcxCustomComboBox::DeclareMessages(TMessageMap<TcxCustomComboBox>& map) {
    map.On<&TcxCustomComboBox::WMLButtonUp>(WM_LBUTTONUP);
}

// A press opens or closes the list; releasing it is no click.
void TcxCustomComboBox::WMLButtonUp(TMessage& m) {
    // Cleared before the inherited handler runs, so that it no longer finds the flag set.
    SetControlState(ControlState() & ~csClicked);
    InheritedMessage(m);
}

TcxCustomComboBoxProperties* TcxCustomComboBox::Properties() const {
    return static_cast<TcxCustomComboBoxProperties*>(TcxCustomDropDownEdit::Properties());
}

TcxCustomComboBoxProperties* TcxCustomComboBox::ActiveProperties() const {
    return static_cast<TcxCustomComboBoxProperties*>(TcxCustomDropDownEdit::ActiveProperties());
}

TcxComboBoxLookupData* TcxCustomComboBox::ComboLookupData() const {
    return static_cast<TcxComboBoxLookupData*>(LookupData());
}

// The active properties can be a different object from the editor's own, so a handler on either
// one counts; DrawItem likewise calls both.
bool TcxCustomComboBox::IsOwnerDrawn() {
    return static_cast<bool>(Properties()->OnDrawItem) || static_cast<bool>(ActiveProperties()->OnDrawItem);
}

bool TcxCustomComboBox::HasVariableItemHeight() {
    return static_cast<bool>(Properties()->OnMeasureItem) || static_cast<bool>(ActiveProperties()->OnMeasureItem);
}

// The editor's own handler runs first and the active one after it, over what the first drew.
// Comparing the two objects keeps a shared handler from running twice for one item.
void TcxCustomComboBox::DrawItem(foundation::TcxCanvas* canvas, int index, const TRect& rect, TOwnerDrawState state) {
    if (Properties()->OnDrawItem) Properties()->OnDrawItem(this, canvas, index, rect, state);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnDrawItem)
        ActiveProperties()->OnDrawItem(this, canvas, index, rect, state);
}

// `height` comes in holding the default and passes through both handlers in turn, so the second
// sees what the first set. Without a handler it stays unchanged.
void TcxCustomComboBox::MeasureItem(int index, foundation::TcxCanvas* canvas, int& height) {
    if (Properties()->OnMeasureItem) Properties()->OnMeasureItem(this, index, canvas, height);
    if (ActiveProperties() != Properties() && ActiveProperties()->OnMeasureItem)
        ActiveProperties()->OnMeasureItem(this, index, canvas, height);
}

// The list box calls this on mouse release, after it has set the item index.
void TcxCustomComboBox::ListItemClicked() { CloseUp(CanPostValue() ? crAccepted : crCancelled); }

bool TcxCustomComboBox::CanDropDown() { return !LookupData()->IsEmpty(); }

// Finds the monitor by the editor's top left corner. With a vertical popup the full width is open
// and the height is the larger of the room below and above: on an area from 0 to 1080, an editor
// from 500 to 520 has 560 below and 500 above, so 560. Frame insets of 1 on each side leave 558
// for the list.
TSize TcxCustomComboBox::AvailableListSpace() {
    const TRect insets = PopupWindow()->FrameInsets();
    const TPoint topLeft = ClientToScreen({0, 0});
    const TRect editor{topLeft.X, topLeft.Y, topLeft.X + Width(), topLeft.Y + Height()};
    const TRect area = foundation::MonitorAreaAtPoint(topLeft);
    const int shadow = ViewInfo()->Shadow ? kShadowSize : 0;
    TSize space;
    if (ActiveProperties()->PopupDirection() == foundation::pdVertical) {
        space.cx = area.Right - area.Left;
        space.cy = std::max(area.Bottom - editor.Bottom, editor.Top - area.Top + shadow);
    } else {
        space.cx = std::max(area.Right - editor.Right, editor.Left - area.Left + shadow) + 1;
        space.cy = area.Bottom - area.Top;
    }
    return {space.cx - insets.Left - insets.Right, space.cy - insets.Top - insets.Bottom};
}

void TcxCustomComboBox::GetPopupContentSize(TSize& size) {
    TcxCustomComboBoxProperties* props = ActiveProperties();
    const TSize space = AvailableListSpace();
    int widthLimit = space.cx;
    // With a fixed width the list must know the real limit, or PreferredSize would leave out the
    // height of a horizontal scroll bar. A drop-down width below 1 means the editor's width: an
    // editor 120 wide with insets of 1 on each side gives 118.
    if (!props->DropDownSizeable() && !props->DropDownAutoWidth()) {
        const TRect insets = PopupWindow()->FrameInsets();
        const int width = props->DropDownWidth() < 1 ? Width() : props->DropDownWidth();
        widthLimit = std::min(width - insets.Left - insets.Right, space.cx);
    }
    size = ComboLookupData()->PreferredSize(space.cy, widthLimit);
}

bool TcxCustomComboBox::CanResizePopupContent(TSize& size) {
    const TSize space = AvailableListSpace();
    return ComboLookupData()->CanResizeList(size, space.cy, space.cx);
}

void TcxCustomComboBox::CopyPopupSettings() {
    Derive::CopyPopupSettings();
    // Set after the inherited copy, so that this value is the one that stands.
    PopupWindow()->SysPanelStyle = ActiveProperties()->DropDownSizeable();
}

void TcxCustomComboBox::SetupPopupWindow() {
    Derive::SetupPopupWindow();
    if (TcxCustomEditListBox* list = LookupData()->List()) list->Invalidate();
}

void TcxCustomComboBox::PopupWindowShown() {
    Derive::PopupWindowShown();
    TPoint cursor;
    GetCursorPos(&cursor);
    // When the list opens under the pointer, the next mouse move it receives is dropped.
    // TcxComboBoxListBox::MouseMove clears the flag, so only one move is lost.
    if (LookupDataIntf()->IsMouseOverList(cursor)) IgnoreNextMouseMove = true;
}

void TcxCustomComboBox::ActivateInPlace() {
    Derive::ActivateInPlace();
    LookupDataIntf()->TextChanged();
}

void TcxCustomComboBox::InnerChanged() {
    IcxTextEditLookupData* lookup = LookupDataIntf();
    if (!lookup) {
        Derive::InnerChanged();
        return;
    }
    // Remembered so that the end of the method can tell whether this change moved the lookup to
    // another item.
    const Variant key = lookup->GetCurrentKey();
    TcxCustomComboBoxProperties* props = ActiveProperties();
    try {
        // Locked only around the inherited handling. The lock must be released on an exception
        // too, hence the inner try.
        LockInnerChange(true);
        try {
            Derive::InnerChanged();
        } catch (...) {
            LockInnerChange(false);
            throw;
        }
        LockInnerChange(false);
        const TcxEditingStyle style = props->GetEditingStyle();
        const bool searches = (style == edsFreeText && props->IncrementalSearch()) || style == edsListText ||
                              style == edsListOnly;
        // Decides whether the list must catch up with the text. A popup still waiting to show
        // counts only if the style does not search by itself. Free text with the list closed
        // follows only while focused and when it differs from the current item's text, ignoring
        // case: "red" over the item "Red" changes nothing.
        const bool follow =
            DroppedDown() || (PopupWindow() && PopupWindow()->ShowPending() && !searches) || style == edsListText ||
            style == edsListOnly || style == edsNoEditing ||
            (style == edsFreeText && Focused() && !AnsiSameText(DisplayText(), lookup->GetDisplayText(key)));
        // A text that the lookup itself has set must not be fed back to it.
        if (!TextSetByLookup() && follow) lookup->TextChanged();
    } catch (...) {
        // Repeated from the normal path below, because the key may already have moved when the
        // exception came.
        if (lookup->GetCurrentKey() != key && props->IncrementalSearch()) SetModifiedFlag(true);
        throw;
    }
    if (lookup->GetCurrentKey() != key && props->IncrementalSearch()) SetModifiedFlag(true);
}

// Steps to the next item while the list is closed and the properties allow it. The change lock is
// held during the step and released on failure as well.
void TcxCustomComboBox::DblClick() {
    Derive::DblClick();
    if (DroppedDown() || !ActiveProperties()->Revertable()) return;
    const Variant key = LookupDataIntf()->GetCurrentKey();
    LockInnerChange(true);
    try {
        LookupDataIntf()->Go(egdNext, true);
    } catch (...) {
        LockInnerChange(false);
        throw;
    }
    LockInnerChange(false);
    // ValidateAndPost comes last because it acts as well as tests: it runs only for a changed key
    // in a data-bound editor that posts at once.
    if (LookupDataIntf()->GetCurrentKey() != key && IsDataBound() && ActiveProperties()->ImmediatePost() &&
        ValidateAndPost(true))
        PostEditValue(false);
}

// Pressing on the editor and dragging into the open list selects there.
void TcxCustomComboBox::MouseMove(TShiftState shift, int x, int y) {
    Derive::MouseMove(shift, x, y);
    TcxCustomEditListBox* list = LookupData()->List();
    // The editor holds the mouse capture only during a press that began on it, so plain movement
    // over the editor stops here.
    if (!DroppedDown() || !list || !list->HandleAllocated() || GetCapture() != Handle()) return;
    const TPoint p = list->ScreenToClient(ClientToScreen({x, y}));
    if (p.X < 0 || p.Y < 0 || p.X >= list->ClientWidth() || p.Y >= list->ClientHeight()) return;
    // The capture is given up before the list gets its button press, so that the list can take the
    // mouse over; its own MouseUp then makes the choice. The position is in the list's client
    // coordinates, as the message requires.
    ReleaseCapture();
    SendMessage(list->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.X, p.Y));
}

// A list-only combo box whose items are drawn by the owner draws its
// current item in the text area the same way.
void TcxCustomComboBox::Paint() {
    Derive::Paint();
    TcxCustomComboBoxProperties* props = ActiveProperties();
    const int index = ItemIndex();
    if (props->DropDownListStyle() != lsFixedList || !IsOwnerDrawn() || index == -1) return;
    TRect r = ViewInfo()->ClientRect;
    r = {r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    TOwnerDrawState state = odComboBoxEdit;
    // With the list open the highlight belongs there, so the text area is drawn as selected only
    // while the list is closed.
    const bool focused = Focused() && !DroppedDown();
    if (focused) state |= odSelected | odFocused;
    foundation::TcxCanvas* canvas = Canvas();
    // Font and colours are set before DrawItem, so a handler that sets none of its own starts from
    // the right ones.
    canvas->AssignFont(StateFont());
    canvas->SetBrushColor(focused ? clHighlight : ViewInfo()->BackgroundColor);
    canvas->SetFontColor(focused ? clHighlightText : StateFont()->Color());
    DrawItem(canvas, index, r, state);
}

TcxComboBox::TcxComboBox(TComponent* owner, bool isInplace) : Derive(owner, isInplace) {
    // Replaces the properties that the base constructor installed; the cast in Properties below
    // relies on it.
    UseDropDownProperties(std::make_unique<TcxComboBoxProperties>(this));
}

TcxComboBoxProperties* TcxComboBox::Properties() const {
    return static_cast<TcxComboBoxProperties*>(TcxCustomComboBox::Properties());
}

}  // namespace editors
