// Dock sites: the child window along an edge of a form into which toolbars
// and menu bars dock. A site keeps its bar windows in rows, lays them out,
// sizes itself to its rows and paints the dock background. Every bar
// manager owns four automatic sites; TdxBarDockControl is the site a
// designer places on a form or panel.
#pragma once

#include <memory>
#include <vector>

#include "platform/forms/custom_control.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/core/bar_types.h"
#include "ui/bars/docking/dock_geometry.h"

namespace platform {
class TBitmap;
class TCustomForm;
}

namespace bars {

class TdxBarControl;
class TdxDockCol;
class TdxDockRow;

class TdxDockControl : public platform::Derive<TdxDockControl, platform::TCustomControl> {
public:
    explicit TdxDockControl(platform::TComponent* owner);
    // An automatic site of the manager's owner form.
    static TdxDockControl* CreateForStyle(TdxBarDockingStyle style, TdxBarManager* manager);
    ~TdxDockControl() override;
    static void DeclareMessages(platform::TMessageMap<TdxDockControl>& map);

    TdxBarManager* BarManager() const { return manager_; }
    void SetBarManager(TdxBarManager* value);
    bool AllowDocking() const { return allowDocking_; }
    void SetAllowDocking(bool value) { allowDocking_ = value; }
    platform::TBitmap* BackgroundBitmap() const { return background_.get(); }
    platform::TBitmap* BackgroundCache() const { return backgroundCache_.get(); }
    bool IsAutomatic() const { return ownDockingStyle_ != dsNone; }

    // The working style follows the alignment: left, right, bottom, else top.
    TdxBarDockingStyle DockingStyle() const;
    bool IsHorizontal() const { return DockingStyle() == dsTop || DockingStyle() == dsBottom; }
    bool IsVertical() const { return !IsHorizontal(); }
    bool IsNearSide() const { return DockingStyle() == dsLeft || DockingStyle() == dsTop; }

    // ---- Virtual operations, in slot order ---------------------------------
    virtual void BarManagerChanged();
    virtual void ArrangeRows();
    virtual void ArrangeRow(int row, int length);
    virtual bool CanDockBar(TdxBar* bar);
    virtual void UpdateColor();
    virtual int RowsExtent();
    virtual bool GetSunkenBorder();
    virtual bool KeepsBarRows() { return true; }
    virtual void FitSize();
    virtual void ShowToolbarsPopup();
    virtual platform::ClassRef<TdxBarControl> BarControlClass();
    // The helper of this kind of site.
    virtual TdxBarAccessibilityHelper* CreateAccessibilityHelper();
    virtual TdxBarPainter* Painter();
    virtual void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::TColor color,
                                platform::HBRUSH brush, const platform::TRect& origin);
    virtual bool HasBackgroundBitmap();
    virtual bool IsDesigning();
    virtual bool HasCustomBackground();
    virtual void RepaintBarFrames();
    virtual void ClearBackgroundCache();
    virtual void UpdateDoubleBuffered();

    // ---- Rows ---------------------------------------------------------------
    int RowCount() const { return static_cast<int>(rows_.size()); }
    TdxDockRow* Rows(int index) const;
    int IndexOfRow(const TdxDockRow* row) const;
    TdxDockRow* AppendRow();
    // The row leaves the list (it frees itself).
    void RemoveRow(TdxDockRow* row);
    // Frees the rows no bar is assigned to.
    void RemoveEmptyRows();
    // Places a bar window into a row for a screen point; re-docked by
    // program (not by the mouse) it takes its bar's Row and OneOnRow.
    void DockBar(TdxBarControl* window, platform::TPoint screenPoint, bool apply, bool byProgram = false);
    void UndockBar(TdxBarControl* window, bool apply);
    void UndockColumn(TdxDockCol* column, bool apply);
    void MoveBar(TdxBarControl* window, platform::TPoint screenPoint);
    void StoreColumnPositions();
    virtual int RowThickness(int row);
    platform::TRect RowRect(int row);
    TdxDockRowHit RowAtPoint(platform::TPoint screenPoint);
    int ColumnAtPoint(int row, platform::TPoint screenPoint);
    platform::TPoint RowAnchorPoint(int row, bool alone, platform::TPoint screenPoint);
    // The site in its parent, widened by the docking zone, on the screen.
    platform::TRect DockingZone();
    // The rows across the client area, as the geometry sees them.
    TdxDockRowZones RowZones();
    // The helper that answers for the site: made on first use, held while
    // the site lives.
    TdxBarAccessibilityHelper* AccessibilityHelper();
    // Bar windows moved or sized by the layouts so far.
    int WindowMoves() const { return windowMoves_; }

    // ---- Layout and size ----------------------------------------------------
    void UpdateLayout();
    void ArrangeAll();
    int FittedSize();
    void FrameChanged();
    void BackgroundChanged(platform::TObject* sender = nullptr);
    TdxBars* BarsOfManager() const;
    platform::TCustomForm* MainForm() const;
    platform::TCustomForm* MainOrMDIChildForm() const;
    platform::TCustomForm* AnyForm() const;

    // The idle update (the top site alone takes it): the actions of the
    // links of every shown bar of the manager.
    void InitiateAction() override;

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void AlignControls(platform::TControl* control, platform::TRect& rect) override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    // The client extent across the rows and along them.
    int ClientAcross();
    int ClientAlong();
    // Sets the size across the rows, keeping a far site's far edge.
    void SetAcrossSize(int value);

    TdxBarDockingStyle ownDockingStyle_ = dsNone;

private:
    void WMCreate(platform::TMessage& m);
    void WMDestroy(platform::TMessage& m);
    void WMSize(platform::TMessage& m);
    void WMWindowPosChanged(platform::TMessage& m);
    void WMEraseBkgnd(platform::TMessage& m);
    void WMNCCalcSize(platform::TMessage& m);
    void WMNCPaint(platform::TMessage& m);
    void WMMouseActivate(platform::TMessage& m);
    void WMLButtonDblClk(platform::TMessage& m);
    void WMRButtonDown(platform::TMessage& m);
    platform::TCustomForm* FormOfKind(TdxBarFormSearchKind kind) const;
    // A bottom site's full-row bars redo their frames when it moves.
    void BottomRowsChanged();
    void CloseActiveBarWindow();
    // Takes the manager without a word to the old one, which may be going.
    void ChangeBarManager(TdxBarManager* value);

    TdxBarManager* manager_ = nullptr;
    std::vector<TdxDockRow*> rows_;
    bool allowDocking_ = true;
    std::unique_ptr<platform::TBitmap> background_;
    std::unique_ptr<platform::TBitmap> backgroundCache_;
    int windowMoves_ = 0;
    // Where the row being laid out starts across, while ArrangeRows runs.
    int arrangingAcross_ = -1;
    TdxBarHeldHelper accessibilityHelper_;

protected:
    virtual void WindowCreated() {}
    virtual void SizeChanged() {}
};

// The alignment of a placed site.
enum TdxBarDockAlign { dalNone, dalTop, dalBottom, dalLeft, dalRight };

class TdxBarDockControl : public platform::Derive<TdxBarDockControl, TdxDockControl> {
public:
    explicit TdxBarDockControl(platform::TComponent* owner);

    TdxBarDockAlign DockAlign() const { return dockAlign_; }
    // Every bar window in the site takes the style of the new alignment.
    void SetDockAlign(TdxBarDockAlign value);
    bool AllowZeroSizeInDesignTime() const { return allowZeroSizeInDesignTime_; }
    void SetAllowZeroSizeInDesignTime(bool value);
    bool SunkenBorder() { return GetSunkenBorder(); }
    void SetSunkenBorder(bool value);
    bool UseOwnSunkenBorder() const { return useOwnSunkenBorder_; }
    void SetUseOwnSunkenBorder(bool value);
    bool UseOwnColor() const { return useOwnColor_; }
    void SetUseOwnColor(bool value);
    void SetDockColor(platform::TColor value);
    void SetDockParentColor(bool value);
    void SetBackgroundBitmap(platform::TBitmap* value);

    bool IsLoadingLayout();
    // 3 in design mode unless zero sizes are allowed, else 0.
    int MinimumSize();
    virtual bool AllowsDetachOnRestore() { return true; }

    void BarManagerChanged() override;
    bool CanDockBar(TdxBar* bar) override;
    void UpdateColor() override;
    int RowsExtent() override;
    bool GetSunkenBorder() override;

protected:
    void CreateParams(platform::TCreateParams& params) override;
    void Paint() override;
    void WindowCreated() override;
    void SizeChanged() override;

private:
    TdxBarDockAlign dockAlign_ = dalTop;
    bool allowZeroSizeInDesignTime_ = false;
    bool sunkenBorder_ = false;
    bool useOwnSunkenBorder_ = false;
    bool useOwnColor_ = false;
};

// Whether the pointer is a dock site that lives now.
bool IsLiveDockControl(const TdxDockControl* site);

}  // namespace bars
