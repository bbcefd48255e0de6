// The image combo box's list (row heights, widths and drawing) and its
// lookup data.
#include "ui/editors_ext/image_combo_box_list.h"

#include <algorithm>

#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/user/listbox.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/foundation/graphics/text_flags.h"

namespace ui {

using namespace platform;

namespace {

// Gives the drop-down list its rows and measures and paints them. The lookup data read the items
// from the editor's active properties at each call, so no copy can go stale, and the list box asks
// for text by index and adds pictures and sizes from the same properties. Row heights depend on
// the measuring width, so MeasureRows sets that width first, sums the heights and then hands them
// to the list window. The current row is chosen by the edit value.
constexpr unsigned kWrappedText = foundation::cxAlignLeft | foundation::cxAlignTop | foundation::cxWordBreak |
                                  foundation::cxExpandTabs;
constexpr unsigned kOneLine = foundation::cxAlignLeft | foundation::cxAlignVCenter | foundation::cxSingleLine;

}  // namespace

// --- list box ------------------------------------------------------------------------------

TcxImageComboBoxListBox::TcxImageComboBoxListBox(TComponent* owner, TcxCustomImageComboBox* edit)
    : Derive(owner, edit), imageEdit_(edit) {}

// A list box with variable row heights keeps the height it was given for each row, so after a
// change of width the heights have to be sent again. Before the window exists there is nothing to
// send to.
void TcxImageComboBoxListBox::UpdateItemHeights() {
    if (!HandleAllocated()) return;
    for (int i = 0; i < Count(); ++i)
        SendMessage(Handle(), LB_SETITEMHEIGHT, static_cast<WPARAM>(i), static_cast<LPARAM>(GetItemHeight(i)));
}

// Measured on the screen canvas: the list's own canvas keeps a device
// context only while it paints.
int TcxImageComboBoxListBox::GetItemHeight(int index) {
    TcxCustomImageComboBoxProperties* props = imageEdit_->ActiveProperties();
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(Font());
    TCustomImageList* images = props->ListImages();
    // The 2 pixels are the text's left margin in IsCustomDrawItem. With a measuring width of 200
    // and 16 by 16 pictures the text wraps in 200 - 2 - 20 = 178 pixels, and no row is lower than
    // 18.
    int width = measuringClientWidth_ - 2;
    int minimum = 0;
    if (images) {
        width -= images->Width() + 4;
        minimum = images->Height() + 2;
    }
    int height;
    // A width of 0 has become negative here and so falls to the single-line height, as does an
    // index below 0, which has no text to wrap.
    if (props->MultiLineText() && width > 0 && index >= 0) {
        TRect r{0, 0, width, 0};
        canvas->MeasureTextRect(GetItemText(index), r, kWrappedText);
        height = std::max(minimum, r.Bottom - r.Top + 2);
    } else {
        height = std::max(canvas->Canvas()->TextHeight("Wg") + 2, minimum);
    }
    // The editor's own measuring comes last: it starts from the finished height, and the picture's
    // minimum is not applied again after it.
    if (index >= 0 && imageEdit_->HasVariableItemHeight()) imageEdit_->MeasureItem(index, canvas, height);
    return height;
}

int TcxImageComboBoxListBox::GetItemWidth(int index) {
    TcxCustomImageComboBoxProperties* props = imageEdit_->ActiveProperties();
    TCustomImageList* images = props->ListImages();
    const int image = images ? images->Width() + 4 : 0;
    // Wrapped text fits itself to the width it is given, so only the picture column asks for room.
    if (props->MultiLineText()) return image;
    foundation::TcxCanvas* canvas = foundation::SharedScreenCanvas();
    canvas->AssignFont(Font());
    return image + canvas->Canvas()->TextWidth(GetItemText(index));
}

bool TcxImageComboBoxListBox::IsCustomDrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    if (imageEdit_->IsOwnerDrawn()) return Derive::IsCustomDrawItem(index, rect, state);
    TcxCustomImageComboBoxProperties* props = imageEdit_->ActiveProperties();
    foundation::TcxCanvas canvas(Canvas());
    // The background is filled before the index is checked, so a row without an item is left
    // blank.
    Canvas()->FillRect(rect);
    if (index < 0 || index >= props->Items()->Count()) return true;
    TRect text = rect;
    if (TCustomImageList* images = props->ListImages()) {
        // The same picture width plus 4 is used in GetItemHeight and GetItemWidth; if one changes
        // alone, text wraps at another width than it was measured for.
        const int column = images->Width() + 4;
        const bool right = props->ImageAlign() == iaRight;
        const TRect place = right ? TRect{rect.Right - column, rect.Top, rect.Right, rect.Bottom}
                                  : TRect{rect.Left, rect.Top, rect.Left + column, rect.Bottom};
        const int imageIndex = props->Items()->Items(index)->ImageIndex();
        // An item without a valid picture still keeps the empty column, so that all descriptions
        // line up.
        if (imageIndex >= 0 && imageIndex < images->Count())
            images->Draw(Canvas(), place.Left + 1, place.Top + (place.Bottom - place.Top - images->Height()) / 2,
                         imageIndex, Enabled());
        if (right)
            text.Right = place.Left;
        else
            text.Left = place.Right;
    }
    text.Left += 2;
    SetBkMode(Canvas()->Handle(), TRANSPARENT);
    canvas.DrawTextInRect(GetItemText(index), text, props->MultiLineText() ? kWrappedText : kOneLine);
    return true;
}

// --- lookup data ---------------------------------------------------------------------------

TcxImageComboBoxLookupData::TcxImageComboBoxLookupData(TcxCustomImageComboBox* owner)
    : Derive(owner), imageCombo_(owner) {}

// The cast holds because CreateListBox builds this type; callers check for null, as there may be
// no list yet.
TcxImageComboBoxListBox* TcxImageComboBoxLookupData::ImageList() const {
    return static_cast<TcxImageComboBoxListBox*>(List());
}

int TcxImageComboBoxLookupData::MeasureRows(int rows, int width, int heightLimit) {
    TcxImageComboBoxListBox* list = ImageList();
    if (!list) return 0;
    // Asking for 8 rows of a list of 3 measures 3.
    rows = std::min(rows, GetItemCount());
    auto sum = [&] {
        int total = 0;
        for (int i = 0; i < rows; ++i) total += list->GetItemHeight(i);
        return total;
    };
    list->SetMeasuringClientWidth(width);
    list->SetHasScrollBar(false);
    int total = sum();
    // The bar is needed even when the measured rows fit, if more items follow: 8 rows out of 20,
    // for example. With a width of 200 and a bar of 17 the rows are measured again at 183, where
    // text may wrap into more lines. The new total is returned as it is, even above heightLimit.
    if (width > 0 && (total > heightLimit || GetItemCount() > rows)) {
        list->SetHasScrollBar(true);
        list->SetMeasuringClientWidth(width - GetSystemMetrics(SM_CXVSCROLL));
        total = sum();
    }
    // Sent only now, when the measuring width is final, and for all rows, including those beyond
    // the measured ones.
    list->UpdateItemHeights();
    return total;
}

// Through the text editor: a popup still open when the editor goes is
// closed by a base destructor, which asks for the items.
TcxImageComboBoxItems* TcxImageComboBoxLookupData::Items() const {
    // Properties of another kind give null, which GetItemText and GetItemCount turn into an empty
    // list.
    auto* props = dynamic_cast<TcxCustomImageComboBoxProperties*>(OwnerEdit()->ActiveProperties());
    return props ? props->Items() : nullptr;
}

std::string TcxImageComboBoxLookupData::GetItemText(int index) {
    TcxImageComboBoxItems* items = Items();
    return items && index >= 0 && index < items->Count() ? items->Items(index)->Description() : std::string();
}

int TcxImageComboBoxLookupData::GetItemCount() {
    TcxImageComboBoxItems* items = Items();
    return items ? items->Count() : 0;
}

editors::TcxCustomEditListBox* TcxImageComboBoxLookupData::CreateListBox() {
    return new TcxImageComboBoxListBox(nullptr, imageCombo_);
}

void TcxImageComboBoxLookupData::Initialize(TWinControl* parent) {
    Derive::Initialize(parent);
    // Rows can have heights of their own only in this style; UpdateItemHeights depends on it.
    if (TcxImageComboBoxListBox* list = ImageList()) list->SetStyle(lbOwnerDrawVariable);
}

// The current item follows the editor's value: a description that is not
// unique, or the default description, must not pick an item by its text.
void TcxImageComboBoxLookupData::TextChanged() {
    if (imageCombo_->EditingEventRunning()) return;
    // If items 0 and 1 are both described as "Open" and have the values 1 and 2, the value 2
    // selects item 1, where a search by text would stop at item 0. A value without an item clears
    // the selection with -1.
    const TcxImageComboBoxItem* item = imageCombo_->ActiveProperties()->FindItemByValue(imageCombo_->EditValue());
    InternalSetCurrentKey(item ? item->Index() : -1);
}

}  // namespace ui
