// The customization dialog's list helpers and its checkable button.
#include "ui/bars/customize/list_helpers.h"

#include <cstdlib>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/actions.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_categories.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/customize/customization_form_base.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/menus/popup_menu.h"

namespace bars {

using platform::TCustomListBox;
using platform::TMessage;
using platform::TObject;
using platform::TPoint;
using platform::TRect;

namespace {

// Puts a helper in front of the window procedure of the toolbar, category and command lists, and
// supplies a flat button that drops down a menu. A message reaches the helper's WndProc first,
// which refills rows, copies the designer's selection or refreshes actions on the registered list
// messages, and then passes it on to the procedure saved at construction. User input flows the
// other way: clicks, keys and drags are turned into calls on the owning form, the manager or this
// hook. The lists depend on each other in one direction, as the command list is filled from the
// row selected in the category list. While the hook is null, dragging a command does nothing.
TdxStartItemDragProc startItemDrag = nullptr;

bool NoShiftKeys(platform::TShiftState shift) {
    return (shift & (platform::ssShift | platform::ssAlt | platform::ssCtrl)) == 0;
}

int RowAt(TCustomListBox* list, int x, int y) { return list->ItemAtPos({x, y}, true); }

}  // namespace

void SetStartItemDragProc(TdxStartItemDragProc proc) { startItemDrag = proc; }

int TextHeightOf(TCustomListBox* list, const std::string& text) {
    platform::TBitmap measure;
    // One pixel is enough: the bitmap is there to supply a canvas that can carry the list's font,
    // and nothing is drawn on it.
    measure.SetSize(1, 1);
    measure.Canvas()->SetFont(list->Font());
    return measure.Canvas()->TextHeight(text);
}

// ---- Base --------------------------------------------------------------------------

TdxBarCustomizationFormListBoxHelper::TdxBarCustomizationFormListBoxHelper(TdxBarCustomCustomizationForm* owner,
                                                                           TCustomListBox* listBox)
    : owner_(owner), listBox_(listBox), previous_(listBox->WindowProc) {
    // The initializer list has already saved the old procedure in previous_, so the order matters:
    // saving after this assignment would make DefaultWndProc call itself without end. The lambda
    // holds a bare this, which stays valid because the class cannot be copied.
    listBox_->WindowProc = [this](TMessage& message) { WndProc(message); };
}

// The list box must still exist here. Whatever procedure is installed at this moment is
// overwritten, so helpers stacked on one list have to be destroyed in reverse order of creation.
TdxBarCustomizationFormListBoxHelper::~TdxBarCustomizationFormListBoxHelper() { listBox_->WindowProc = previous_; }

TdxBarManager* TdxBarCustomizationFormListBoxHelper::BarManager() const { return owner_->Manager(); }

bool TdxBarCustomizationFormListBoxHelper::IsDesigning() const { return owner_->IsDesigning(); }

void TdxBarCustomizationFormListBoxHelper::WndProc(TMessage& message) { DefaultWndProc(message); }

void TdxBarCustomizationFormListBoxHelper::DefaultWndProc(TMessage& message) {
    if (previous_) previous_(message);
}

// ---- Toolbars ------------------------------------------------------------------------

TdxBarCustomizationFormBarListHelper::TdxBarCustomizationFormBarListHelper(TdxBarCustomCustomizationForm* owner,
                                                                           TCustomListBox* listBox)
    : TdxBarCustomizationFormListBoxHelper(owner, listBox) {
    listBox->OnClick = [this](TObject* sender) { Click(sender); };
    listBox->OnDrawItem = platform::TDrawItemEvent(this, &TdxBarCustomizationFormBarListHelper::DrawItem);
    listBox->OnMouseDown = platform::TMouseEvent(this, &TdxBarCustomizationFormBarListHelper::MouseDown);
    listBox->OnKeyDown = platform::TKeyEvent(this, &TdxBarCustomizationFormBarListHelper::KeyDown);
    // "Zg" has both a tall letter and a descender, so it stands for the full height of a line. A
    // text height of 13 gives rows of 15, and the same number becomes the width of the check
    // square.
    listBox->SetItemHeight(TextHeightOf(listBox, "Zg") + 2);
    listBox->SetMultiSelect(IsDesigning());
}

void TdxBarCustomizationFormBarListHelper::Click(TObject*) { Owner()->ApplyListSelectionToDesigner(ListBox()); }

bool TdxBarCustomizationFormBarListHelper::InCheckArea(TPoint point) {
    const int row = RowAt(ListBox(), point.X, point.Y);
    if (row < 0) return false;
    // The square is as wide as the row is high, matching what DrawItem paints. With a row starting
    // at 0 and 15 high, x = 14 hits the square and x = 15 is already text.
    return point.X - ListBox()->ItemRect(row).Left < ListBox()->ItemHeight();
}

void TdxBarCustomizationFormBarListHelper::DrawItem(platform::TWinControl*, int index, TRect rect,
                                                    platform::TOwnerDrawState) {
    platform::TCanvas* canvas = ListBox()->Canvas();
    canvas->FillRect(rect);
    TdxBar* bar = Owner()->BarAtIndex(index);
    // A square at the left end of the row, its side being the row height; InCheckArea relies on
    // the same measure, so change both together. For a row 15 high starting at 0, the square
    // covers 0 to 15 and the text starts at 17.
    const TRect check{rect.Left, rect.Top, rect.Left + rect.Height(), rect.Bottom};
    if (bar) Owner()->PainterClass()->DrawBarCheckBox(canvas, check, bar->Visible(), bar->CanClose());
    TRect text = rect;
    text.Left = check.Right + 2;
    // The caption is drawn straight on the device context, not through the canvas, so background
    // mode, colour and font have to be set on the handle first.
    platform::SetBkMode(canvas->Handle(), platform::TRANSPARENT);
    platform::SetTextColor(canvas->Handle(), platform::ColorToRGB(canvas->Font()->Color()));
    platform::SelectObject(canvas->Handle(), canvas->Font()->Handle());
    std::string caption = ListBox()->Items()->Get(index);
    // DT_NOPREFIX shows an ampersand in a caption as it is instead of underlining the next letter.
    platform::DrawText(canvas->Handle(), caption, &text,
                       platform::DT_SINGLELINE | platform::DT_VCENTER | platform::DT_NOPREFIX);
}

void TdxBarCustomizationFormBarListHelper::MouseDown(TObject*, platform::TMouseButton, platform::TShiftState shift,
                                                     int x, int y) {
    const int row = RowAt(ListBox(), x, y);
    if (row < 0) return;
    const bool inCheck = InCheckArea({x, y});
    const bool doubleClick = (shift & platform::ssDouble) != 0;
    // A simple press toggles in the square, a double click toggles on the text. The second press
    // of a double click in the square is ignored, so two quick clicks there toggle once.
    if ((inCheck && !doubleClick) || (!inCheck && doubleClick)) Owner()->ToggleBarVisible(row);
}

void TdxBarCustomizationFormBarListHelper::KeyDown(TObject*, std::uint16_t& key, platform::TShiftState) {
    if (key == platform::VK_SPACE)
        Owner()->ToggleBarVisible(ListBox()->ItemIndex());
    else if (key == platform::VK_INSERT)
        Owner()->aNewToolBar->Execute();
    else if (key == platform::VK_DELETE)
        Owner()->aDeleteToolBar->Execute();
}

void TdxBarCustomizationFormBarListHelper::WndProc(TMessage& message) {
    if (message.Msg == dxWM_LB_SYNCHRONIZE()) {
        // A non-zero WParam is a pointer to one bar whose caption changed, with its row in LParam;
        // the other rows stay untouched. Zero asks for a full refill.
        if (message.WParam != 0) {
            auto* bar = reinterpret_cast<TdxBar*>(message.WParam);
            ListBox()->Items()->Put(static_cast<int>(message.LParam), bar->Caption());
        } else {
            ListBox()->Items()->Clear();
            for (int i = 0; i < BarManager()->Bars()->Count(); ++i) {
                TdxBar* bar = BarManager()->Bars()->Items(i);
                // Hidden bars get a row just while designing, so a row number need not equal the
                // index in Bars(): with A, hidden B and C, the user sees C in row 1. The bar
                // stored beside the caption keeps the link.
                if (!bar->Hidden() || IsDesigning()) ListBox()->Items()->AddObject(bar->Caption(), bar);
            }
        }
    } else if (message.Msg == dxWM_LB_SYNCHRONIZESELECTION()) {
        Owner()->SelectListObjectsFromDesigner(ListBox());
    } else if (message.Msg == dxWM_LB_UPDATEEVENTS()) {
        Owner()->UpdateToolbarActions();
    }
    // The list messages handled above also go on to the previous procedure.
    DefaultWndProc(message);
}

// ---- Categories -------------------------------------------------------------------

TdxBarCustomizationFormCategoryListHelper::TdxBarCustomizationFormCategoryListHelper(
    TdxBarCustomCustomizationForm* owner, TCustomListBox* listBox)
    : TdxBarCustomizationFormListBoxHelper(owner, listBox) {
    listBox->OnClick = [this](TObject* sender) { Click(sender); };
    listBox->OnDragOver = platform::TDragOverEvent(this, &TdxBarCustomizationFormCategoryListHelper::DragOver);
    listBox->OnEndDrag = platform::TEndDragEvent(this, &TdxBarCustomizationFormCategoryListHelper::EndDrag);
    listBox->OnKeyDown = platform::TKeyEvent(this, &TdxBarCustomizationFormCategoryListHelper::KeyDown);
    listBox->OnMouseDown = platform::TMouseEvent(this, &TdxBarCustomizationFormCategoryListHelper::MouseDown);
}

void TdxBarCustomizationFormCategoryListHelper::Click(TObject*) {
    // The command list shows the items of the selected category, so it has to be refilled when the
    // selection moves.
    Owner()->SynchronizeList(Owner()->ItemListBox(), nullptr, TdxListChange::Modified);
}

void TdxBarCustomizationFormCategoryListHelper::MouseDown(TObject*, platform::TMouseButton button,
                                                          platform::TShiftState, int x, int y) {
    const int row = RowAt(ListBox(), x, y);
    if (button == platform::mbRight) {
        if (ListBox()->CanFocus()) ListBox()->SetFocus();
        // Selecting a row by a right press bypasses the left-click path, so the command list is
        // refilled here by hand. A press on the selected row or below the last one skips this and
        // just opens the menu.
        if (row >= 0 && row != ListBox()->ItemIndex()) {
            ListBox()->SetItemIndex(row);
            Owner()->SynchronizeList(Owner()->ItemListBox(), nullptr, TdxListChange::Modified);
        }
        Owner()->PopupCategoriesMenu(ListBox()->ClientToScreen({x, y}));
    } else if (button == platform::mbLeft && IsDesigning() && row >= 0) {
        // DragOver needs the starting row, and keeps this field up to date while the row travels.
        draggedIndex_ = ListBox()->ItemIndex();
        ListBox()->SetDragMode(platform::dmAutomatic);
        // This press already went by the automatic start: the drag begins
        // once the mouse passes the threshold.
        ListBox()->BeginDrag(false);
    }
}

// Reorders while the mouse is still moving, so no drop handler is needed. Dragging row 1 of A, B,
// C, D onto row 3 gives A, C, D, B, and draggedIndex_ becomes 3 for the next step. Drags from
// other controls are refused.
void TdxBarCustomizationFormCategoryListHelper::DragOver(TObject*, TObject* source, int x, int y,
                                                         platform::TDragState, bool& accept) {
    accept = source == ListBox();
    if (!accept || draggedIndex_ < 0) return;
    const int row = RowAt(ListBox(), x, y);
    // This event repeats while the pointer rests, so staying over the dragged row must not move
    // anything.
    if (row < 0 || row == draggedIndex_) return;
    // Rows serve directly as category indexes. That holds because MouseDown starts a drag in
    // design mode alone, where no category is left out of the list. The categories and the rows
    // must be moved alike, or they drift apart.
    BarManager()->Categories()->Move(draggedIndex_, row);
    ListBox()->Items()->Move(draggedIndex_, row);
    ListBox()->SetItemIndex(row);
    draggedIndex_ = row;
}

void TdxBarCustomizationFormCategoryListHelper::EndDrag(TObject*, TObject*, int, int) {
    // Undoes the automatic mode that MouseDown switches on for a left press on a row in design
    // mode.
    ListBox()->SetDragMode(platform::dmManual);
}

void TdxBarCustomizationFormCategoryListHelper::KeyDown(TObject*, std::uint16_t& key, platform::TShiftState shift) {
    if (!IsDesigning() || !NoShiftKeys(shift)) return;
    if (key == platform::VK_INSERT)
        Owner()->CategoriesInsertClick(nullptr);
    else if (key == platform::VK_DELETE)
        Owner()->CategoriesDeleteClick(nullptr);
}

void TdxBarCustomizationFormCategoryListHelper::WndProc(TMessage& message) {
    if (message.Msg == dxWM_LB_SYNCHRONIZE()) {
        TdxBarManagerCategories* categories = BarManager()->CategoryList();
        ListBox()->Items()->Clear();
        // Outside design mode invisible categories are skipped, so rows and category indexes can
        // differ: if category 1 of 0, 1, 2 is invisible, row 1 is category 2. The command list
        // therefore translates the row with CategoryIndexOfRow.
        for (int i = 0; i < categories->Count(); ++i)
            if (IsDesigning() || BarManager()->CategoryVisible(i)) ListBox()->Items()->Add(categories->Get(i));
        // Clearing dropped the selection, and without a selected row the command list would be
        // filled with nothing.
        if (ListBox()->Count() > 0) ListBox()->SetItemIndex(0);
    }
    DefaultWndProc(message);
}

// ---- Commands --------------------------------------------------------------------------

namespace {

// Drag state shared by every command list helper, which works because there is one mouse.
// MouseDown sets it, WndProc uses it up once the pointer has moved far enough, and MouseUp clears
// it. The point is read just while pressed is true, so its initial value never counts.
TPoint pressPoint{-1, -1};
bool pressed = false;

}  // namespace

TdxBarCustomizationFormItemsListHelper::TdxBarCustomizationFormItemsListHelper(TdxBarCustomCustomizationForm* owner,
                                                                               TCustomListBox* listBox)
    : TdxBarCustomizationFormListBoxHelper(owner, listBox) {
    listBox->SetItemHeight(22);
    listBox->SetMultiSelect(IsDesigning());
    listBox->SetItemHeight(22);
    // csOpaque declares that the control paints its whole area itself; the WM_ERASEBKGND branch of
    // WndProc does this for the part below the rows.
    listBox->SetControlStyle((listBox->ControlStyle() & ~platform::csCaptureMouse) | platform::csOpaque);
    listBox->OnClick = [this](TObject* sender) { Click(sender); };
    listBox->OnDblClick = [this](TObject* sender) { DblClick(sender); };
    listBox->OnKeyDown = platform::TKeyEvent(this, &TdxBarCustomizationFormItemsListHelper::KeyDown);
    listBox->OnMouseDown = platform::TMouseEvent(this, &TdxBarCustomizationFormItemsListHelper::MouseDown);
    listBox->OnMouseUp = platform::TMouseEvent(this, &TdxBarCustomizationFormItemsListHelper::MouseUp);
}

void TdxBarCustomizationFormItemsListHelper::Click(TObject*) { Owner()->ApplyListSelectionToDesigner(ListBox()); }

// Needs both a designer and a selected item; otherwise a double click has no effect.
void TdxBarCustomizationFormItemsListHelper::DblClick(TObject*) {
    if (IdxBarDesigner* designer = Owner()->Designer())
        if (TdxBarItem* item = Owner()->SelectedItem()) designer->DesignerRequest(item);
}

void TdxBarCustomizationFormItemsListHelper::KeyDown(TObject*, std::uint16_t& key, platform::TShiftState shift) {
    if (!IsDesigning()) return;
    // The modifiers are compared exactly: Insert and Delete need none of them, and moving an item
    // needs Ctrl alone, so Ctrl+Shift+Up does nothing.
    if (NoShiftKeys(shift)) {
        if (key == platform::VK_INSERT) Owner()->aAddItem->Execute();
        if (key == platform::VK_DELETE) Owner()->aDeleteItem->Execute();
    } else if (shift == platform::ssCtrl && (key == platform::VK_UP || key == platform::VK_DOWN)) {
        (key == platform::VK_UP ? Owner()->aMoveUpItem : Owner()->aMoveDownItem)->Execute();
        // Zero marks the key as used, so the list does not also move its own selection.
        key = 0;
    }
}

void TdxBarCustomizationFormItemsListHelper::MouseDown(TObject*, platform::TMouseButton button, platform::TShiftState,
                                                       int x, int y) {
    if (button == platform::mbLeft) {
        // A left press just records where it happened; whether it becomes a drag is decided in
        // WndProc on WM_MOUSEMOVE.
        pressPoint = {x, y};
        pressed = true;
    } else if (button == platform::mbRight) {
        if (ListBox()->CanFocus()) ListBox()->SetFocus();
        const int row = RowAt(ListBox(), x, y);
        if (ListBox()->MultiSelect()) {
            // Leaves the row under the pointer as the single selected one. Below the last row, row
            // is -1, no index matches and the selection is emptied.
            for (int i = 0; i < ListBox()->Count(); ++i) ListBox()->SetSelected(i, i == row);
        }
        if (row >= 0) ListBox()->SetItemIndex(row);
    }
    Owner()->ApplyListSelectionToDesigner(ListBox());
}

void TdxBarCustomizationFormItemsListHelper::MouseUp(TObject*, platform::TMouseButton button, platform::TShiftState,
                                                     int x, int y) {
    // Without this, moving the mouse after a plain click would still start a drag.
    pressed = false;
    if (button == platform::mbRight && IsDesigning() && Owner()->CommandsPopupMenu) {
        const TPoint screen = ListBox()->ClientToScreen({x, y});
        BarSeams().PopupMenuAt(Owner()->CommandsPopupMenu, screen.X, screen.Y);
    }
}

void TdxBarCustomizationFormItemsListHelper::WndProc(TMessage& message) {
    if (message.Msg == platform::WM_ERASEBKGND) {
        TRect client = ListBox()->ClientRect();
        const int count = ListBox()->Count();
        // The rows paint their own background, so just the strip below the last one is filled,
        // which avoids flicker. Three rows of 22 with the first at the top leave the strip from y
        // = 66 down. An empty list is filled whole, and rows reaching the bottom edge leave
        // nothing to fill.
        if (count > 0) client.Top = ListBox()->ItemRect(count - 1).Bottom;
        if (client.Top < client.Bottom) {
            platform::TCanvas* canvas = ListBox()->Canvas();
            canvas->Brush()->SetColor(ListBox()->Color());
            canvas->FillRect(client);
        }
        // Reports the background as erased, and the return keeps the previous procedure from
        // painting over the rows.
        message.Result = 1;
        return;
    }
    if (message.Msg == platform::WM_MOUSEMOVE && pressed) {
        const int dx = std::abs(message.LParamLo() - pressPoint.X);
        const int dy = std::abs(static_cast<std::int16_t>(message.LParamHi()) - pressPoint.Y);
        // The distance must exceed the system's drag threshold in one direction: with a threshold
        // of 4, a move of 4 is still a click and 5 is a drag.
        if (dx > platform::GetSystemMetrics(platform::SM_CXDRAG) ||
            dy > platform::GetSystemMetrics(platform::SM_CYDRAG)) {
            // Cleared before the hook is called, so further mouse moves cannot start a second drag
            // from the same press.
            pressed = false;
            TdxComponentVector selected;
            Owner()->CollectSelectedObjects(ListBox(), selected);
            // One command can be dragged at a time. With several or none selected the press is
            // used up and nothing starts.
            if (selected.size() == 1 && startItemDrag) startItemDrag(BarManager(), selected.front());
        }
    }
    if (message.Msg == dxWM_LB_SYNCHRONIZE()) {
        // Same convention as in the toolbar list: a pointer renames one row, zero refills the
        // list.
        if (message.WParam != 0) {
            auto* item = reinterpret_cast<TdxBarItem*>(message.WParam);
            ListBox()->Items()->Put(static_cast<int>(message.LParam), item->Caption());
        } else {
            ListBox()->Items()->Clear();
            TCustomListBox* categories = Owner()->CategoryListBox();
            // The selected category decides the content, so the category list must be up to date
            // before this message arrives. With no category selected the list stays empty.
            const int row = categories->ItemIndex();
            if (row >= 0) {
                const int index = Owner()->CategoryIndexOfRow(row);
                std::vector<TdxBarItem*> items;
                if (IsDesigning())
                    BarManager()->ItemsOfCategory(index, items);
                else
                    BarManager()->VisibleItemsOfCategory(index, items);
                for (TdxBarItem* item : items) ListBox()->Items()->AddObject(item->Caption(), item);
            }
        }
    } else if (message.Msg == dxWM_LB_SYNCHRONIZESELECTION()) {
        Owner()->SelectListObjectsFromDesigner(ListBox());
    } else if (message.Msg == dxWM_LB_UPDATEEVENTS()) {
        Owner()->UpdateItemActions();
    }
    DefaultWndProc(message);
    // DrawFocusRect inverts pixels, so drawing the same rectangle a second time removes it. This
    // has to come after DefaultWndProc, which draws it the first time.
    if (message.Msg == platform::CN_DRAWITEM && ListBox()->Count() > 0) {
        // The painter draws its own focus: the list's dotted one goes again.
        auto* item = reinterpret_cast<platform::DRAWITEMSTRUCT*>(message.LParam);
        if (item && (item->itemState & platform::ODS_FOCUS)) platform::DrawFocusRect(item->hDC, &item->rcItem);
    }
    if (message.Msg == platform::WM_MOUSEACTIVATE) {
        // WM_MOUSEACTIVATE carries no pointer position, so it is asked from the system and
        // converted to the list's coordinates.
        TPoint cursor;
        platform::GetCursorPos(&cursor);
        const TPoint client = ListBox()->ScreenToClient(cursor);
        const int row = RowAt(ListBox(), client.X, client.Y);
        if (row >= 0) ListBox()->SetItemIndex(row);
    }
}

// ---- Checkable button -------------------------------------------------------------

TCheckableButton::TCheckableButton(platform::TComponent* owner) : Derive(owner) {
    SetControlStyle(ControlStyle() & ~platform::csCaptureMouse);
}

// Pressing the button in and opening its menu are one step. The early return keeps a repeated call
// from opening the menu twice, and isDown_ is set before the menu opens because MenuCloseUp
// ignores a button that is not down.
void TCheckableButton::SetIsDown(bool value) {
    if (isDown_ == value) return;
    isDown_ = value;
    Invalidate();
    if (isDown_ && attachedMenu_) {
        // The lower left corner of the button, in screen coordinates, so the menu drops down right
        // below it.
        const TPoint corner = ClientToScreen({0, Height()});
        if (auto* menu = dynamic_cast<TdxBarCustomPopupMenu*>(attachedMenu_))
            menu->PopupAt(corner.X, corner.Y);
        else
            BarSeams().PopupMenuAt(attachedMenu_, corner.X, corner.Y);
    }
}

// The menu is referenced, not owned. A TdxBarCustomPopupMenu also gets its close event routed to
// MenuCloseUp, which releases the button; null simply detaches the button from its menu.
void TCheckableButton::SetAttachedMenu(platform::TComponent* menu) {
    attachedMenu_ = menu;
    if (auto* popup = dynamic_cast<TdxBarCustomPopupMenu*>(menu))
        popup->OnCloseUp = platform::TNotifyEvent(this, &TCheckableButton::MenuCloseUp);
}

void TCheckableButton::MenuCloseUp(TObject*) {
    if (!isDown_) return;
    TPoint cursor;
    platform::GetCursorPos(&cursor);
    const TPoint client = ScreenToClient(cursor);
    const bool inside = client.X >= 0 && client.Y >= 0 && client.X < Width() && client.Y < Height();
    // The menu may be closing because the user pressed the button itself. That press still reaches
    // MouseDown, which would open the menu again at once, so it is marked here to be swallowed.
    // The high bit of GetKeyState tells that the mouse button is down.
    if ((platform::GetKeyState(platform::VK_LBUTTON) & 0x8000) && inside) closeUpClick_ = true;
    SetIsDown(false);
}

void TCheckableButton::PlaceRightOf(platform::TControl* control) {
    // Taken before the bounds change. A button at 100 with width 80 ends at 180; beside a control
    // at 10 with width 120 it moves to 135 and becomes 45 wide. The control must end more than 5
    // pixels before that right edge, or no width remains.
    const int right = Left() + Width();
    const int left = control->Left() + control->Width() + 5;
    SetBounds(left, Top(), right - left, Height());
}

void TCheckableButton::MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    // Swallows the one press that closed the menu; the next one opens it again.
    if (closeUpClick_) {
        closeUpClick_ = false;
        return;
    }
    if (button == platform::mbLeft) SetIsDown(true);
}

void TCheckableButton::WndProc(TMessage& message) {
    TGraphicControl::WndProc(message);
    // The raised frame depends on the pointer being over the button, so entering and leaving both
    // need a repaint.
    if (message.Msg == platform::CM_MOUSEENTER || message.Msg == platform::CM_MOUSELEAVE) Invalidate();
}

void TCheckableButton::Paint() {
    platform::TCanvas* canvas = Canvas();
    TRect rect = ClientRect();
    platform::TCustomForm* form = platform::GetParentForm(this);
    // A pressed button keeps its sunken frame wherever the pointer is. The raised one appears
    // under the pointer, and just while the form is active.
    if ((MouseInClient() && form && form->Active()) || isDown_) {
        platform::DrawEdge(canvas->Handle(), &rect, isDown_ ? platform::BDR_SUNKENOUTER : platform::BDR_RAISEDINNER,
                           platform::BF_RECT);
    }
    platform::InflateRect(&rect, -1, -1);
    // Moves the caption one pixel right and down, so that it seems to sink with the button.
    if (isDown_) platform::OffsetRect(&rect, 1, 1);
    canvas->SetFont(Font());
    canvas->Font()->SetColor(platform::clBtnText);
    platform::SetBkMode(canvas->Handle(), platform::TRANSPARENT);
    std::string caption = Caption();
    platform::DrawText(canvas->Handle(), caption, &rect,
                       platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE | platform::DT_NOCLIP);
    canvas->Brush()->SetStyle(platform::bsSolid);
}

}  // namespace bars
