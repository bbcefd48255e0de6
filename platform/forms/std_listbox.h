// The list box over the window system's LISTBOX class: items bound to the
// window (kept across its re-creation), single and multiple selection,
// sorting, and owner drawing on a canvas with fixed or measured rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/control_canvas.h"
#include "platform/forms/form.h"
#include "platform/rtl/stringlist.h"

namespace platform {

class TListWindowStrings;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

using TDrawItemEvent =
    TEvent<void(TWinControl* control, int index, TRect rect, TOwnerDrawState state)>;
using TMeasureItemEvent = TEvent<void(TWinControl* control, int index, int& height)>;

class TCustomListBox : public Derive<TCustomListBox, TWinControl> {
public:
    explicit TCustomListBox(TComponent* owner);
    ~TCustomListBox() override;
    static void DeclareMessages(TMessageMap<TCustomListBox>& map);

    TStrings* Items() const;
    void SetItems(TStrings* items);
    int Count() const;
    // The selected row; in a multiple-selection list the focused row. -1 for none.
    int ItemIndex();
    void SetItemIndex(int index);
    bool MultiSelect() const { return multiSelect_; }
    void SetMultiSelect(bool value);
    // With MultiSelect: Shift and Ctrl extend the selection (otherwise each
    // click toggles a row).
    bool ExtendedSelect() const { return extendedSelect_; }
    void SetExtendedSelect(bool value);
    bool Selected(int index);
    void SetSelected(int index, bool value);
    int SelCount();
    void SelectAll();
    void ClearSelection();
    void DeleteSelected();
    void Clear();
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle value);
    // The row height of a fixed list (measured rows answer OnMeasureItem).
    int ItemHeight();
    void SetItemHeight(int value);
    int TopIndex();
    void SetTopIndex(int index);
    // The row at `p` (client coordinates): with `existing` -1 when no row is
    // there, otherwise the row count below the last row.
    int ItemAtPos(TPoint p, bool existing);
    TRect ItemRect(int index);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool value);
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle value);
    // The canvas OnDrawItem draws on.
    TCanvas* Canvas() const { return canvas_.get(); }

    TDrawItemEvent OnDrawItem;
    TMeasureItemEvent OnMeasureItem;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWnd() override;
    void DestroyWnd() override;
    virtual void DrawItem(int index, TRect rect, TOwnerDrawState state);
    virtual void MeasureItem(int index, int& height);
    // Whether the focused line of an owner-drawn list gets the focus
    // rectangle after its drawing; a descendant that draws its own says no.
    virtual bool DrawsFocusRect() { return true; }

private:
    void CNCommand(TMessage& m);
    void CNDrawItem(TMessage& m);
    void CNMeasureItem(TMessage& m);

    std::unique_ptr<TListWindowStrings> items_;
    std::unique_ptr<TControlCanvas> canvas_;
    TListBoxStyle style_ = lbStandard;
    bool multiSelect_ = false;
    bool extendedSelect_ = true;
    bool sorted_ = false;
    bool integralHeight_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    int itemHeight_ = 16;
    // Kept while there is no window.
    int savedItemIndex_ = -1;
    int savedTopIndex_ = 0;
    std::vector<int> savedSelection_;
};

class TListBox : public Derive<TListBox, TCustomListBox> {
public:
    using Derive::Derive;
};

}  // namespace platform
