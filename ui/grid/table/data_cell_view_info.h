// The cells of a laid-out record: any cell of a record, and the cell that
// shows one item's value through the item's editor view info (styles,
// incremental-search highlight, custom drawing, height, hints, and the
// clicks that focus the item and open its editor), with its painter.
#pragma once

#include <memory>
#include <string>

#include "platform/rtl/variant.h"
#include "ui/data/values/value_defs.h"
#include "ui/grid/view/cell_view_info.h"
#include "ui/grid/view/view_painter.h"

namespace editors {
class TcxCustomEditProperties;
class TcxCustomEditStyle;
class TcxCustomEditViewData;
class TcxCustomTextEditViewData;
class TcxCustomEditViewInfo;
}  // namespace editors

namespace grid {

class TcxCustomGridRecord;
class TcxCustomGridRecordViewInfo;
class TcxCustomGridRecordsViewInfo;
class TcxCustomGridTableItem;
class TcxCustomGridTableView;
class TcxCustomGridTableViewInfo;

// What a moved data cell reads of its column, apart from its handlers and
// properties: rows that lay out many cells of each column find it once per
// column. Every change of these tells the view, which renews its stamp; so
// facts read at the stamp a cell was laid out at still hold for it.
struct TcxGridColumnFacts {
    const TcxCustomGridTableItem* item = nullptr;
    // The defaults provider of the column's data binding, when it has one.
    const void* defaults = nullptr;
    int index = -1;
    // The column's own edit buttons option.
    unsigned char editButtons = 0;
    bool bound = false;
    static TcxGridColumnFacts Of(const TcxCustomGridTableItem* item);
    bool operator==(const TcxGridColumnFacts&) const = default;
};

// What a moved data cell reads of its record and row: a row that moves many
// cells reads it once for them. A handler may change any of it, so it holds
// only until a cell asks anything that may run one (a cell laid out, a style
// or a text asked again); then the next cell reads it anew.
struct TcxGridRowFacts {
    // The record read for; none while nothing is read.
    const TcxCustomGridRecord* record = nullptr;
    // The view's edit buttons option.
    unsigned char editButtons = 0;
    bool focused = false;
    bool autoHeight = false;
    // The record is a data row, which shows its stored text where its
    // column has no text handlers.
    bool dataRow = false;
    // Asked of the row by the first cell that needs them, -1 until then: the
    // borders of a cell not ending the row and of one ending it, and whether
    // the rows vary in height.
    signed char borders[2] = {-1, -1};
    signed char variableHeights = -1;
};

class TcxGridTableCellViewInfo : public platform::Derive<TcxGridTableCellViewInfo, TcxCustomGridViewCellViewInfo> {
public:
    explicit TcxGridTableCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo);
    // Leaves the list of cells under processing.
    ~TcxGridTableCellViewInfo() override;
    TcxCustomGridRecordViewInfo* RecordViewInfo() const { return recordViewInfo_; }
    TcxCustomGridRecord* CellRecord() const;
    TcxCustomGridTableView* TableView() const;
    TcxCustomGridTableViewInfo* TableViewInfo() const;
    // Computed once per calculation.
    bool IsCellSelected();

    virtual bool IsSelectedNow();
    // Selected exactly when the record is, whatever the cell rules say.
    virtual bool IsSelectedWithRecord() { return false; }
    virtual bool CanBeDrawnSelected() { return false; }
    // Its record's cells stay where they show from now on.
    void KeptByOthers() override;
    void BeforeRecalculation() override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    // The record's hit test with the cell's item.
    TcxCustomGridHitTestClass GetHitTestClass() override;

protected:
    // The selection is asked again at its next use.
    void ForgetSelection() { selectedComputed_ = false; }

private:
    TcxCustomGridRecordViewInfo* recordViewInfo_;
    bool selected_ = false;
    bool selectedComputed_ = false;
};

class TcxGridTableDataCellViewInfo
    : public platform::Derive<TcxGridTableDataCellViewInfo, TcxGridTableCellViewInfo> {
public:
    TcxGridTableDataCellViewInfo(TcxCustomGridRecordViewInfo* recordViewInfo, TcxCustomGridTableItem* item);
    ~TcxGridTableDataCellViewInfo() override;

    TcxCustomGridTableItem* Item() const { return item_; }
    editors::TcxCustomEditProperties* Properties() const { return properties_; }
    // The editor's layout where the cell stands now.
    editors::TcxCustomEditViewInfo* EditViewInfo() const;
    editors::TcxCustomEditStyle* Style() const { return style_; }
    bool IsEditing();
    bool WasFocusedBeforeClick() const { return wasFocusedBeforeClick_; }

    virtual void CalculateEditViewInfo(editors::TcxCustomEditViewInfo* editViewInfo, const platform::TPoint& mousePos,
                                       const platform::Variant& displayValue);
    virtual bool ShowsEditorOnMouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button,
                                        platform::TShiftState shift);
    virtual bool HitsActiveEditorPart(TcxCustomGridHitTest* hitTest);
    virtual bool CanShowEditorByMouse() { return true; }
    virtual bool IsAutoHeightRecord();
    platform::Variant GetDisplayValue();
    virtual void GetEditBounds(platform::TRect& r) { GetContentBounds(r); }
    // How far in from the bounds an editor opens in (the cell less a pixel
    // all round) the cell draws its value: the editor shows it there too.
    virtual void GetEditContentOffsets(platform::TRect& r);
    virtual bool IsFocusedCell();
    virtual int GetCellTextMaxLineCount();
    virtual platform::Variant GetValue();
    virtual bool DrawsCellFocusRect();
    virtual void UpdateIncSearchInfo(editors::TcxCustomEditViewData* viewData);
    virtual bool IsIncSearchingCell();
    virtual bool AllowsZeroHeight() { return false; }
    virtual bool GetShowCellHints();
    virtual bool HasCellHintEvent();
    virtual bool UsesTextClippedHint() { return false; }
    virtual void ApplyStyleParams();
    // Makes the cell as a new one of its record and item would be for the
    // next layout; false when it cannot (something holds it, or the record
    // takes other properties now).
    virtual bool PrepareToBeLaidOutAgain();
    // Places a cell made ready to be laid out again at the size it had, when
    // nothing its layout takes has changed since (only its place has, and,
    // in a row taken up for another record, the stored text it shows), by
    // moving it there; false when it must be laid out. The column's facts,
    // when given for its item, are not read from the column again; the row's,
    // when given, are read only when they hold none for the cell's record,
    // and are left holding none when the cell asked what may run a handler.
    bool MovedInsteadOfLaidOut(int left, int top, int width, int height, const TcxGridColumnFacts* facts = nullptr,
                               TcxGridRowFacts* rowFacts = nullptr);
    // The focus left the record and nothing else the cell's layout takes
    // changed: the cell takes its parameters again and its editor the
    // colours, without being laid out. False, with the cell unchanged, when
    // its layout takes more than colours from the focus or the style (an
    // incremental search, an open editor, edit buttons, the mouse, a text
    // handler, another font or bitmap): the cell must be laid out.
    bool TakeFocusColors();
    // Repaints the cell, laying its value out again first when asked.
    void InvalidateCell(bool recalculate);
    // Whether the cell takes part in mouse moves: shown edit buttons, or an
    // editor kind that reacts to the mouse where it may open at once.
    bool ReactsToMouse();
    // The same without edit buttons: an editor kind that reacts to the
    // mouse, where it may open at once.
    bool EditorReactsToMouse();
    // Edit buttons show for the record.
    bool ShowsEditButtons();
    // GetBorders and GetMultiLine, with what they ask of the row taken from
    // (or kept in) the row's facts.
    virtual foundation::TcxBorders BordersInRow(TcxGridRowFacts& row) {
        (void)row;
        return GetBorders();
    }
    virtual bool MultiLineInRow(TcxGridRowFacts& row) {
        (void)row;
        return GetMultiLine();
    }

    bool IsSelectedNow() override;
    bool CanBeDrawnSelected() override { return true; }
    void InitHitTest(TcxCustomGridHitTest* hitTest) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    void CalculateParams() override;
    bool GetShowEndEllipsis() override;
    std::string GetText() override;
    bool GetMultiLine() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    int CalculateHeight() override;
    void Offset(int dx, int dy) override;
    bool HasCustomDraw() override;
    bool DoCustomDraw(foundation::TcxCanvas* canvas) override;
    void GetParamsFromCanvas(foundation::TcxCanvas* canvas) override;
    void ApplyParamsToCanvas(foundation::TcxCanvas* canvas) override;
    TcxGridCellPainterClass GetPainterClass() override;
    void StateChanged(int prevState) override;
    // A cell that reacts to the mouse draws its hot parts (an editor's
    // buttons) while the mouse is over it: it is hot then, so that leaving
    // it, or a new layout without the mouse over it, draws it plain again.
    bool IsHotTrack() override { return ReactsToMouse(); }
    bool HasHint() override;
    void GetHintAreaBounds(platform::TRect& r) override;
    void GetHintTextBounds(platform::TRect& r) override { GetContentBounds(r); }
    bool HintOnlyWhenTextCut() override { return !UsesTextClippedHint(); }
    bool NeedsHint(const platform::TPoint& mousePos, std::string& text, platform::TRect& textRect,
                   bool& isMultiLine) override;
    void GetVisibleAreaBounds(platform::TRect& r) override;
    bool MouseDown(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    bool MouseMove(TcxCustomGridHitTest* hitTest, platform::TShiftState shift) override;
    bool MouseUp(TcxCustomGridHitTest* hitTest, platform::TMouseButton button, platform::TShiftState shift) override;
    // The cell and the editor part under the hit point are hot, as a move
    // there makes them; also for a cell a scroll brought under the mouse.
    void HotTrack(TcxCustomGridHitTest* hitTest);

private:
    // What the editor's layout is made of besides its place and value: while
    // it stays the same, the cell laid out again elsewhere moves that layout.
    struct EditorLayoutInputs {
        const void* provider = nullptr;
        unsigned long long stylesStamp = 0;
        const void* font = nullptr;
        const void* bitmap = nullptr;
        unsigned propertiesChanges = 0;
        int width = 0, height = 0;
        platform::TColor color = 0, textColor = 0;
        platform::TPoint mouse;
        bool focusedRecord = false, editButtons = false, multiLine = false, autoHeight = false;
        // The value is the record's stored text, read in place.
        bool storedText = false;
        // Where that text was read from, while the storage holds it the same.
        data::TcxStoredTextMark textMark;
    };
    struct EditorInputs : EditorLayoutInputs {
        platform::Variant value;
    };
    // A laid-out value as far as it is compared with the next one: its kind,
    // and its text or its number's bits. Half the size of the value itself,
    // which every kept cell of a page holds.
    struct KeptValue {
        std::string text;
        long long bits = 0;
        platform::TVarType type = platform::varEmpty;
    };
    struct KeptEditorInputs : EditorLayoutInputs {
        KeptValue value;
    };

    void KeepEditorInputs(EditorInputs&& inputs);
    // A stored text read gives where it was read from into `mark`, if any.
    platform::Variant ReadDisplayValue(bool& stored, data::TcxStoredTextMark* mark = nullptr);
    // cxGridShowsValueAsOwnText of the cell's properties.
    bool ShowsValueAsOwnText() const;
    // A data row without text or properties handlers shows its stored text.
    bool ShowsStoredText(TcxCustomGridRecord* record) const;
    static bool IsDataRow(const TcxCustomGridRecord* record);
    // A data text or properties handler of the column.
    bool HasTextHandlers() const;
    // Both leave `quiet` false when they looked up what a handler may
    // answer.
    bool ShowsLaidOutValue(TcxCustomGridRecord* record, int index, bool& quiet);
    // A moved cell taken up for another record shows its stored text; false
    // when the editor could not take it and must be laid out.
    bool ShowsStoredTextOf(TcxCustomGridRecord* record, int index);
    // The parameters a moved cell keeps equal what a lookup gives now.
    bool KeepsViewParams(TcxCustomGridRecord* record, bool& quiet);

    void TakeOwnDefaults();
    // The defaults provider of the cell's column.
    const void* OwnDefaults() const;
    const void* OwnDefaults(const TcxGridColumnFacts& facts) const;
    platform::TPoint EditorMousePos(const platform::TPoint& mousePos);
    void RecalculateEditViewInfo(const platform::TPoint& mousePos);
    bool LayOutEditor(const platform::TPoint& mousePos);
    // The editor takes the colours of the cell's style.
    void TakeStyleColors() const;
    void FillEditViewInfo(editors::TcxCustomEditViewInfo* editViewInfo, const platform::TPoint* mousePos,
                          const platform::Variant& displayValue);
    // The row's and the view's settings into the view data; its text kind,
    // if it is one.
    editors::TcxCustomTextEditViewData* PrepareViewData(editors::TcxCustomEditViewData* viewData,
                                                         const platform::Variant& displayValue);
    void TakeValueInLayout(const platform::Variant& value);
    // Right-aligned text stays a pixel further from the cell's right line:
    // glyphs keep their spacing at their left, so the editor's inset alone
    // leaves such text touching the line, unlike text at the left.
    static void KeepRightAlignedTextOffTheLine(editors::TcxCustomEditViewInfo* editViewInfo);
    void MoveEditorBy(int dx, int dy) const;
    // The cell moved: its editor's layout follows when next asked for.
    void ShiftEditor(int dx, int dy);
    void RelayOutEditor(const platform::TPoint& mousePos, const platform::TRect& bounds, EditorInputs inputs);
    EditorInputs ReadEditorInputs(const platform::TRect& bounds, const platform::TPoint& mousePos);
    int HotPart() const;
    bool ShowsEditButtonsNow();
    bool ShowsEditButtonsNow(unsigned char itemOption);
    bool ShowsEditButtonsNow(unsigned char itemOption, const TcxGridRowFacts& row);
    void ReadRowFacts(TcxCustomGridRecord* record, TcxGridRowFacts& row);

    // The flags first, where they fill the record cell's last word; then what
    // a scroll moves, what a kept cell's layout reads, and the style its paint
    // takes last.
    bool editorInputsKnown_ = false;
    bool boundsKept_ = false;
    // Whether edit buttons show, while the cell is laid out; -1 otherwise.
    signed char editButtonsDuringLayout_ = -1;
    // Whether the properties show a value as its own text, while the
    // editor is laid out and no handler ran since it was asked; -1
    // otherwise.
    signed char ownTextDuringLayout_ = -1;
    bool wasFocusedBeforeClick_ = false;
    // The editor's present layout takes nothing from the value it shows.
    bool valueFreeLayout_ = false;
    // The record's content slot (none, even, odd) of the last lookup and of
    // the parameters the cell holds; see paramsStamp_.
    signed char lookupSlot_ = 0, paramsSlot_ = 0;
    // How far the cell moved since its editor's layout was last placed: a
    // scrolled row moves its cells without anyone asking for their editors
    // until they are painted, hit or laid out again.
    mutable platform::TPoint editorShift_{0, 0};
    // The bounds of the editor's present layout, while known: a scroll
    // offsets them with the cell's.
    platform::TRect editorBounds_;
    TcxCustomGridTableItem* item_;
    editors::TcxCustomEditProperties* properties_ = nullptr;
    std::unique_ptr<editors::TcxCustomEditViewInfo> editViewInfo_;
    // The view data the values shown in the editor's present layout are
    // taken through; made at the first of them, dropped with the layout.
    editors::TcxCustomEditViewData* valueViewData_ = nullptr;
    // The bounds of the layout the cell was made ready to repeat, while no
    // layout has followed, and the record it was laid out for: a row taken
    // up again for another record lays its cells out.
    const TcxCustomGridRecord* laidOutRecord_ = nullptr;
    platform::TRect keptBounds_{};
    // The inputs of the editor's present layout, while known.
    KeptEditorInputs editorInputs_;
    // The styles stamp under which the last lookup, and the one the cell's
    // parameters came from, gave an unselected cell the item's kept content
    // (handler-free, resolved once per stamp and record parity); 0 when it
    // did not. While the stamp, the slot and the unselected state hold, a
    // lookup gives the same parameters again.
    unsigned long long lookupStamp_ = 0, paramsStamp_ = 0;
    editors::TcxCustomEditStyle* style_ = nullptr;
};

class TcxGridTableDataCellPainter : public platform::Derive<TcxGridTableDataCellPainter, TcxCustomGridCellPainter> {
public:
    using Derive::Derive;
    TcxGridTableDataCellViewInfo* DataCell() const;
    virtual void DrawCellFocusRect();
    void DoPaint() override;
    void DrawContent() override;
    void DrawFocusRect() override;
};

}  // namespace grid
