// The table customization form, its items lists and the columns list.
#include "ui/grid/table/table_customization.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/stringlist.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/foundation/painters/painter_types.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/custom_table_styles.h"
#include "ui/grid/table/custom_table_view.h"
#include "ui/grid/table/grid_column.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_item.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_view.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/grid_controller.h"

namespace grid {

using platform::TRect;

// --- The form ----------------------------------------------------------------------------

TcxCustomGridTableView* TcxCustomGridTableCustomizationForm::TableView() const {
    // The cast is unchecked, so the form must belong to a table-like view. A null GridView() stays
    // null through it, which is why IsItemsPageVisible tests the result.
    return static_cast<TcxCustomGridTableView*>(GridView());
}

void TcxCustomGridTableCustomizationForm::AfterConstruction() {
    // CreateItemsPage calls the pure virtual ItemsPageCaption and the virtual ItemsListBoxClass,
    // which reach the derived form's versions only once its constructor has run. The null test
    // keeps the page from being built twice.
    if (!itemsPage_) CreateItemsPage();
    TcxCustomGridCustomizationForm::AfterConstruction();
}

void TcxCustomGridTableCustomizationForm::CreateItemsPage() {
    // The page and its list are built whatever IsItemsPageVisible answers; the answer is only
    // handed to CreatePage.
    itemsPage_ = CreatePage(ItemsPageCaption(), IsItemsPageVisible());
    itemsListBox_ = ItemsListBoxClass()(this);
    PlaceOnPage(itemsPage_, itemsListBox_);
    itemsListBox_->RefreshItems();
}

void TcxCustomGridTableCustomizationForm::RefreshData() {
    TcxCustomGridCustomizationForm::RefreshData();
    // The list is null until CreateItemsPage has run, so an earlier refresh does just the base
    // part.
    if (itemsListBox_) itemsListBox_->RefreshItems();
}

TcxCustomGridTableItemsListBoxClass TcxCustomGridTableCustomizationForm::ItemsListBoxClass() {
    // A lambda without captures converts to the plain function pointer the alias asks for. A
    // derived form swaps the list by returning another such factory, and the form passed in
    // becomes the list's owner.
    return [](TcxCustomGridTableCustomizationForm* form) -> TcxCustomGridTableItemsListBox* {
        return new TcxGridTableItemsListBox(form, form->GridView());
    };
}

bool TcxCustomGridTableCustomizationForm::IsItemsPageVisible() {
    TcxCustomGridTableView* view = TableView();
    return view && view->TableOptionsCustomize()->ItemMoving();
}

// --- The items list ----------------------------------------------------------------------

TcxCustomGridTableItemsListBox::TcxCustomGridTableItemsListBox(platform::TComponent* owner, TcxCustomGridView* view)
    : Derive(owner, view) {}

TcxCustomGridTableView* TcxCustomGridTableItemsListBox::TableView() const {
    return static_cast<TcxCustomGridTableView*>(GridView());
}

TcxCustomGridTableItem* TcxCustomGridTableItemsListBox::Item(int index) const {
    // The cast relies on FillItems having stored a table item as the object of each entry. The
    // index must be that of an existing entry.
    return static_cast<TcxCustomGridTableItem*>(Items()->GetObject(index));
}

int TcxCustomGridTableItemsListBox::IndexOfItem(TcxCustomGridTableItem* item) const {
    // Searches by object and not by caption, so two items with the same caption stay distinct.
    return Items()->IndexOfObject(item);
}

bool TcxCustomGridTableItemsListBox::IsListed(TcxCustomGridTableItem* item) {
    return item->IsMovable() && item->VisibleForCustomization() && !item->Visible();
}

void TcxCustomGridTableItemsListBox::FillItems() {
    platform::TStrings* items = Items();
    // Holds back the list's updates until the matching EndUpdate, so a refill counts as one
    // change.
    items->BeginUpdate();
    try {
        // Entries hold bare item pointers, so the list is rebuilt from the view each time and not
        // patched. Items shown since the last fill drop out here, and the rest follow the view's
        // item order.
        items->Clear();
        TcxCustomGridTableView* view = TableView();
        for (int i = 0; i < view->ItemCount(); ++i)
            if (TcxCustomGridTableItem* item = view->Items(i); IsListed(item))
                items->AddObject(item->AlternateCaptionOrCaption(), item);
    } catch (...) {
        // A throw from the loop must still close the update, or the list would stay locked in it.
        items->EndUpdate();
        throw;
    }
    items->EndUpdate();
}

// --- Entries drawn as headers ------------------------------------------------------------

TcxGridTableItemsListBox::TcxGridTableItemsListBox(platform::TComponent* owner, TcxCustomGridView* view)
    : Derive(owner, view) {
    TakeListColor();
}

// The looks give the list no colour of their own.
void TcxGridTableItemsListBox::TakeListColor() {
    GetStyle()->SetColor(GridPartDefaultColor(TcxGridPartColor::CustomizationList));
}

void TcxGridTableItemsListBox::LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) {
    TcxCustomGridTableItemsListBox::LookAndFeelChangedHook(sender, changed);
    // The colour is copied into the style, so it has to be fetched again after each change of
    // look.
    TakeListColor();
}

int TcxGridTableItemsListBox::CalculateItemHeight() {
    foundation::TcxCanvas* canvas = InnerBox()->cxCanvas();
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    // Without a canvas or a painter there is no font or frame to measure, so the base height
    // serves.
    if (!canvas || !painter) return TcxCustomGridTableItemsListBox::CalculateItemHeight();
    // Frame above and below, one line of text and 4 spare pixels: a frame of 2 and a font height
    // of 13 give 2 * 2 + 13 + 4 = 21.
    return 2 * painter->HeaderFrameWidth() + canvas->FontHeight(Font()) + 4;
}

void TcxGridTableItemsListBox::PaintHeaderItem(foundation::TcxCanvas* canvas, const TRect& r, const std::string& text,
                                               bool selected) {
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    if (!painter) return;
    const int border = painter->HeaderFrameWidth();
    // Negative amounts shrink the rectangle. With a border of 2, an entry of (0, 0, 100, 21) has
    // its content at (2, 2, 98, 19) and its text at (4, 2, 96, 19).
    const TRect content = foundation::InflateRectBy(r, -border, -border);
    const TRect textRect = foundation::InflateRectBy(content, -2, 0);
    // The list's own selection colours never show through.
    canvas->AssignFont(Font());
    // Must follow AssignFont, which brings the list font's own colour along.
    canvas->CurrentFont()->SetColor(painter->HeaderTextColor());
    const platform::TColor background = GetStyle()->GetColor();
    canvas->FillWithColor(r, background);
    // Stays empty unless there is a bitmap with content. The lambda keeps only the pointer, so the
    // bitmap has to outlive the PaintHeader call.
    foundation::TcxDrawBackgroundEvent drawBackground;
    if (platform::TBitmap* bitmap = ItemBackgroundBitmap(); bitmap && !bitmap->Empty())
        drawBackground = [bitmap](foundation::TcxCanvas* target, const TRect& bounds) {
            target->FillRectOrTile(bounds, bitmap);
            return true;
        };
    painter->PaintHeader(canvas, r, textRect, 0, foundation::cxBordersAll,
                         selected ? foundation::cxbsPressed : foundation::cxbsNormal, platform::taLeftJustify,
                         foundation::vaCenter, false, ItemEndEllipsis(), text, canvas->CurrentFont(),
                         painter->HeaderTextColor(), background, drawBackground);
    // Goes on after the header, which would otherwise cover it, and keeps inside the frame.
    if (selected) painter->PaintHeaderPressed(canvas, content);
}

void TcxGridTableItemsListBox::PaintItem(foundation::TcxCanvas* canvas, const TRect& r, int index, bool focused) {
    PaintHeaderItem(canvas, r, Items()->Get(index), focused);
}

bool TcxGridTableItemsListBox::DrawItem(foundation::TcxCanvas* canvas, int index, const TRect& r,
                                        platform::TOwnerDrawState state) {
    // Of the draw state only the selected bit matters; the others leave the entry's look
    // unchanged.
    PaintHeaderItem(canvas, r, Items()->Get(index), (state & platform::odSelected) != 0);
    return true;
}

// --- The columns list --------------------------------------------------------------------

namespace {

// What a drag out of the columns list hands the site: a header hit on the
// dragged column, placed on the customization form.
class TcxGridColumnsListBoxDragParams
    : public platform::Derive<TcxGridColumnsListBoxDragParams, TcxGridColumnHeaderHitTest>,
      public IcxGridDragSource {
public:
    // Forwards to the header's hit test, so a drag from the list starts the same moving object as
    // one from a header cell and is refused for the same columns.
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override {
        return TcxGridColumnHeaderHitTest::DragAndDropObjectClass();
    }
};

}  // namespace

TcxGridTableColumnsListBox::TcxGridTableColumnsListBox(platform::TComponent* owner, TcxCustomGridView* view)
    : Derive(owner, view), dragParams_(std::make_unique<TcxGridColumnsListBoxDragParams>()) {}

// Defined here because the header only forward declares the hit test, and unique_ptr needs the
// complete type to delete it.
TcxGridTableColumnsListBox::~TcxGridTableColumnsListBox() = default;

platform::TObject* TcxGridTableColumnsListBox::GetDragAndDropParams() {
    const int index = ItemIndex();
    // With no entry selected there is nothing to drag.
    if (index < 0) return nullptr;
    // The object is reused for each drag, so every field is set anew. The point is set to (-1, -1)
    // because no header cell was really hit.
    dragParams_->HitPoint = {-1, -1};
    dragParams_->SetHitView(GridView());
    dragParams_->Column = Item(index);
    // Names the customization form as the column's source, which tells this drag from one begun in
    // a header.
    dragParams_->ColumnContainerKind = ckCustomizationForm;
    // The list keeps ownership; the next call overwrites what this pointer shows.
    return dragParams_.get();
}

bool TcxGridTableColumnsListBox::ItemEndEllipsis() {
    // A checked cast, unlike TableView(): a view of another kind simply gets no ellipsis.
    auto* view = dynamic_cast<TcxGridTableView*>(GridView());
    return view && view->OptionsView()->HeaderEndEllipsis();
}

platform::TBitmap* TcxGridTableColumnsListBox::ItemBackgroundBitmap() {
    auto* view = dynamic_cast<TcxGridTableView*>(GridView());
    // Null for another kind of view, which PaintHeaderItem takes as no bitmap to tile.
    return view ? view->BackgroundBitmaps()->GetBitmap(TcxGridTableBackgroundBitmaps::bbHeader) : nullptr;
}

// --- The table view's form ---------------------------------------------------------------

TcxCustomGridTableItemsListBoxClass TcxGridTableCustomizationForm::ItemsListBoxClass() {
    return [](TcxCustomGridTableCustomizationForm* form) -> TcxCustomGridTableItemsListBox* {
        return new TcxGridTableColumnsListBox(form, form->GridView());
    };
}

std::string TcxGridTableCustomizationForm::ItemsPageCaption() {
    return cxGetGridString(scxGridCustomizationFormColumnsPageCaption);
}

}  // namespace grid
