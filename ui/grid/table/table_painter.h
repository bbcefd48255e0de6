// Painting a table-like view: the navigator strip first, then the records,
// the background left over and the text shown without data; and scrolling
// what is painted by moving pixels where nothing forbids it.
#pragma once

#include "ui/grid/view/view_painter.h"

namespace grid {

class TcxCustomGridTableViewInfo;

class TcxCustomGridTablePainter : public platform::Derive<TcxCustomGridTablePainter, TcxCustomGridPainter> {
public:
    using Derive::Derive;
    TcxCustomGridTableViewInfo* TableViewInfo() const;

    // Design time, a background bitmap of the view or of its content, and
    // the no-data text all need a full repaint.
    virtual bool CanScrollByBlit(int recordOffset, int dx, int dy);
    virtual void DrawFilterBar() {}
    virtual void DrawNoDataText();
    virtual void DrawNavigator() {}
    virtual void DrawRecords();
    // Here both repaint the view; the table view's painter moves pixels.
    virtual void ScrollRecordsByBlit(int pixels);
    virtual void ScrollByBlit(int dx, int dy);
    // After the layout was offset: by blit when it can, else a repaint.
    void ScrollContent(int recordsPixelOffset, int dx, int dy);
    void DrawFocusRect(const platform::TRect& r, bool hideFocusRect) override;

protected:
    void BeforePaint() override;
    void PaintContent() override;
    void AfterPaint() override;
};

}  // namespace grid
