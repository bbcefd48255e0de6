// The table-like view's customization form: its items page with the list
// of hidden items the user drags back onto the view; the table view's form,
// whose columns list draws its entries like column headers and hands a
// dragged entry to the column header's moving object.
#pragma once

#include <memory>

#include "ui/grid/view/customization_form.h"

namespace grid {

class TcxCustomGridTableCustomizationForm;
class TcxCustomGridTableItem;
class TcxCustomGridTableItemsListBox;
class TcxCustomGridTableView;
class TcxGridColumn;
class TcxGridColumnHeaderHitTest;

using TcxCustomGridTableItemsListBoxClass =
    TcxCustomGridTableItemsListBox* (*)(TcxCustomGridTableCustomizationForm* form);

class TcxCustomGridTableCustomizationForm
    : public platform::Derive<TcxCustomGridTableCustomizationForm, TcxCustomGridCustomizationForm> {
public:
    using Derive::Derive;
    TcxCustomGridTableView* TableView() const;
    TcxCustomGridTableItemsListBox* ItemsListBox() const { return itemsListBox_; }
    controls::TcxTabSheet* ItemsPage() const { return itemsPage_; }

    // Adds the items page once the most-derived form is built; forms with
    // more pages add theirs after it.
    void AfterConstruction() override;
    void RefreshData() override;
    virtual TcxCustomGridTableItemsListBoxClass ItemsListBoxClass();
    virtual std::string ItemsPageCaption() = 0;
    virtual bool IsItemsPageVisible();

protected:
    virtual void CreateItemsPage();

private:
    TcxCustomGridTableItemsListBox* itemsListBox_ = nullptr;
    controls::TcxTabSheet* itemsPage_ = nullptr;
};

// The items a table-like view offers for showing again: those that may be
// moved, are shown for customization and are hidden, with the item as
// each entry's object.
class TcxCustomGridTableItemsListBox
    : public platform::Derive<TcxCustomGridTableItemsListBox, TcxCustomGridItemsListBox> {
public:
    TcxCustomGridTableItemsListBox(platform::TComponent* owner, TcxCustomGridView* view);
    TcxCustomGridTableView* TableView() const;
    TcxCustomGridTableItem* Item(int index) const;
    int IndexOfItem(TcxCustomGridTableItem* item) const;

    void FillItems() override;
    virtual bool IsListed(TcxCustomGridTableItem* item);
};

// Entries drawn like header cells on the look's list background.
class TcxGridTableItemsListBox : public platform::Derive<TcxGridTableItemsListBox, TcxCustomGridTableItemsListBox> {
public:
    TcxGridTableItemsListBox(platform::TComponent* owner, TcxCustomGridView* view);
    int CalculateItemHeight() override;
    void PaintItem(foundation::TcxCanvas* canvas, const platform::TRect& r, int index, bool focused) override;
    bool DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& r,
                  platform::TOwnerDrawState state) override;
    // Draws an entry's text as a header cell; selected entries pressed.
    void PaintHeaderItem(foundation::TcxCanvas* canvas, const platform::TRect& r, const std::string& text,
                         bool selected);

protected:
    virtual bool ItemEndEllipsis() { return false; }
    // Tiled under each entry's text when set.
    virtual platform::TBitmap* ItemBackgroundBitmap() { return nullptr; }
    void LookAndFeelChangedHook(foundation::TcxLookAndFeel* sender, unsigned char changed) override;

private:
    void TakeListColor();
};

// The hidden columns of a table view; dragging one hands the drag to the
// column header's moving object as if it came out of a header cell.
class TcxGridTableColumnsListBox : public platform::Derive<TcxGridTableColumnsListBox, TcxGridTableItemsListBox> {
public:
    TcxGridTableColumnsListBox(platform::TComponent* owner, TcxCustomGridView* view);
    ~TcxGridTableColumnsListBox() override;
    platform::TObject* GetDragAndDropParams() override;

protected:
    bool ItemEndEllipsis() override;
    // The header's.
    platform::TBitmap* ItemBackgroundBitmap() override;

private:
    std::unique_ptr<TcxGridColumnHeaderHitTest> dragParams_;
};

class TcxGridTableCustomizationForm
    : public platform::Derive<TcxGridTableCustomizationForm, TcxCustomGridTableCustomizationForm> {
public:
    using Derive::Derive;
    TcxCustomGridTableItemsListBoxClass ItemsListBoxClass() override;
    std::string ItemsPageCaption() override;
};

}  // namespace grid
