// The fixture of the grid core tests: a grid on a form and a stub view made
// of the base parts (a background painter, a data controller of plain rows)
// whose controller logs focus and may hold an open popup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "ui/data/controller/data_controller.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/grid/core/grid_control.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/core/grid_view.h"

namespace grid::testing {

class TStubView;

// The rows of a stub view: a count of plain records.
class TStubDataController : public platform::Derive<TStubDataController, data::TcxDataController> {
public:
    explicit TStubDataController(TcxCustomGridView* view) : view_(view) {}
    TcxCustomGridView* View() const { return view_; }

private:
    TcxCustomGridView* view_;
};

// An open popup bound to a view: closing it reads the view's data
// controller, as a filter popup does when it stores its value.
struct TStubPopup {
    TcxCustomGridView* view;
    int* rowsSeenOnClose;
    void Close() { *rowsSeenOnClose = view->DataController()->RecordCount(); }
};

class TStubController : public platform::Derive<TStubController, TcxCustomGridController> {
public:
    using Derive::Derive;
    void FocusChanged(bool focused) override;
    void FocusLost() override;
    void ControlFocusChanged() override { ++controlFocusChanges; }
    void StopInteractions() override;

    std::vector<std::string>* log = nullptr;
    std::function<void()> onFocusLost;
    std::unique_ptr<TStubPopup> popup;
    int controlFocusChanges = 0;
};

class TStubPainter : public platform::Derive<TStubPainter, TcxCustomGridPainter> {
public:
    using Derive::Derive;
    void Invalidate() override {
        ++invalidations;
        TcxCustomGridPainter::Invalidate();
    }
    void InvalidateRect(const platform::TRect& rect) override {
        rects.push_back(rect);
        TcxCustomGridPainter::InvalidateRect(rect);
    }
    void PaintContent() override { ++paints; }
    int invalidations = 0;
    int paints = 0;
    std::vector<platform::TRect> rects;
};

class TStubViewInfo : public platform::Derive<TStubViewInfo, TcxCustomGridViewInfo> {
public:
    using Derive::Derive;
    int calculations = 0;

protected:
    void DoCalculate() override { ++calculations; }
};

class TStubView : public platform::Derive<TStubView, TcxCustomGridView> {
public:
    using Derive::Derive;
    TStubController* StubController() { return static_cast<TStubController*>(Controller()); }
    TStubPainter* StubPainter() { return static_cast<TStubPainter*>(Painter()); }
    TStubViewInfo* StubViewInfo() { return static_cast<TStubViewInfo*>(ViewInfo()); }
    data::TcxDataController* Rows() { return static_cast<data::TcxDataController*>(DataController()); }
    bool IsDetailVisible(TcxCustomGridView* detail) override {
        (void)detail;
        return detailsVisible;
    }
    void DetailDataChanged(TcxCustomGridView* detail) override { detailDataChanges.push_back(detail); }

    // A setting of its own that clones share.
    int Setting() const { return setting_; }
    void SetSetting(int value) {
        if (setting_ == value) return;
        setting_ = value;
        Changed(vcLayout);
    }

    bool detailsVisible = false;
    std::vector<TcxCustomGridView*> detailDataChanges;

protected:
    void AssignSettings(TcxCustomGridView* source) override;
    TcxGridControllerClass GetControllerClass() override {
        return &CreateViewHandler<TcxCustomGridController, TStubController>;
    }
    TcxGridDataControllerClass GetDataControllerClass() override {
        return [](TcxCustomGridView* view) -> data::TcxCustomDataController* { return new TStubDataController(view); };
    }
    TcxGridPainterClass GetPainterClass() override { return &CreateViewHandler<TcxCustomGridPainter, TStubPainter>; }
    TcxGridViewDataClass GetViewDataClass() override { return &CreateViewHandler<TcxCustomGridViewData>; }
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, TStubViewInfo>;
    }

private:
    int setting_ = 0;
};

class GridTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A stub view owned by the form, on the grid.
    TStubView* NewView();
    // A top level of the grid showing a new stub view.
    TStubView* NewTopView(TcxGridLevel** level = nullptr);

    platform::TForm* form = nullptr;
    TcxGrid* grid = nullptr;
    std::vector<std::string> log;
};

}  // namespace grid::testing
