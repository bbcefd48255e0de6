// The column of a banded view: it lives in one row of one leaf band and
// spans one or more lines of the band's height; its position moves it
// between bands, rows and places in a row.
#pragma once

#include <memory>

#include "ui/grid/table/grid_column.h"

namespace grid {

class TcxGridBand;
class TcxGridBandedColumn;
class TcxGridBandedTableView;
class TcxGridBandRow;

class TcxGridBandedColumnPosition : public platform::Derive<TcxGridBandedColumnPosition, platform::TPersistent> {
public:
    explicit TcxGridBandedColumnPosition(TcxGridBandedColumn* column) : column_(column) {}
    TcxGridBandedColumn* Column() const { return column_; }
    TcxGridBand* Band() const { return band_; }
    TcxGridBandRow* Row() const { return row_; }

    int BandIndex() const;
    void SetBandIndex(int value);
    int RowIndex() const;
    void SetRowIndex(int value);
    int ColIndex() const;
    void SetColIndex(int value);
    int LineCount() const { return lineCount_; }
    void SetLineCount(int value);
    int VisibleBandIndex() const;
    int VisibleRowIndex() const;
    int VisibleColIndex() const { return visibleColIndex_; }

    int PendingBandIndex() const { return pendingBandIndex_; }
    int PendingRowIndex() const { return pendingRowIndex_; }
    int PendingColIndex() const { return pendingColIndex_; }
    void SetPendingRowIndex(int value) { pendingRowIndex_ = value; }
    void SetPendingColIndex(int value) { pendingColIndex_ = value; }
    void SavePending(bool bandIndexOnly);
    void Assign(platform::TPersistent* source) override;

    // What bands and rows keep up to date.
    void SetBandLink(TcxGridBand* band) { band_ = band; }
    void SetRowLink(TcxGridBandRow* row) { row_ = row; }
    void SetVisibleColIndex(int value) { visibleColIndex_ = value; }

private:
    // Loading, updating its component state or the view assigning items.
    bool KeepsPending() const;

    TcxGridBandedColumn* column_;
    TcxGridBand* band_ = nullptr;
    TcxGridBandRow* row_ = nullptr;
    int pendingBandIndex_ = -1;
    int pendingColIndex_ = -1;
    int pendingRowIndex_ = -1;
    int lineCount_ = 1;
    int visibleColIndex_ = -1;
};

class TcxGridBandedColumnOptions : public platform::Derive<TcxGridBandedColumnOptions, TcxGridColumnOptions> {
public:
    using Derive::Derive;
    bool VertSizing() const { return vertSizing_; }
    void SetVertSizing(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool vertSizing_ = true;
};

// Content defaults to the band's Content style.
class TcxGridBandedColumnStyles : public platform::Derive<TcxGridBandedColumnStyles, TcxGridColumnStyles> {
public:
    using Derive::Derive;
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
};

class TcxGridBandedColumn : public platform::Derive<TcxGridBandedColumn, TcxGridColumn> {
public:
    explicit TcxGridBandedColumn(platform::TComponent* owner);
    ~TcxGridBandedColumn() override;

    TcxGridBandedTableView* BandedView() const;
    TcxGridBandedColumnPosition* Position() const { return position_.get(); }
    void SetPosition(TcxGridBandedColumnPosition* value) { position_->Assign(value); }
    TcxGridBandedColumnOptions* Options() const;
    TcxGridBandedColumnStyles* Styles() const;
    void Assign(platform::TPersistent* source) override;

    // Effective visibility needs an actually visible band.
    bool IsVisibleNow() const override;
    bool IsVisibleForCustomizationNow() const;
    void VisibilityChanged() override;
    std::string DefaultAlternateCaption() const override;
    bool CanMergeCells() override;
    // A band that sets its width (itself or through an outer band) keeps
    // it: the columns of the row, or those under the owner band, take the
    // widths they show; elsewhere as in the table.
    void FreezeAutoWidths() override;
    // Columns of fixed bands never scroll.
    bool CanScroll() const;
    bool IsBottomInRecord() const;
    bool IsLeftInRecord() const;
    bool IsMostBottom() const;
    bool IsMostLeft() const;
    bool IsMostRight() const;
    bool IsRightInRecord() const;
    bool IsTopInRecord() const;
    virtual bool CanVertSize() const;

private:
    std::unique_ptr<TcxGridBandedColumnPosition> position_;
};

}  // namespace grid
