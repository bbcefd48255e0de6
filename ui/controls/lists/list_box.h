// The framed list box: the library's container around an inner platform
// list box, with the list box's properties and messages passed through,
// owner drawing on the library canvas, integral height, and a data binding
// with a read-only mode.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/std_listbox.h"
#include "platform/rtl/event.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/inner_list_box.h"

namespace data {
class TcxCustomDataBinding;
}

namespace platform {
class TStrings;
}

namespace controls {

class TcxListBox;

// The inner list box of the list-box containers: multiple columns, tab
// stops and a horizontal extent besides the platform list box's settings,
// and its items drawn by the container first.
class TcxInnerListBox : public platform::Derive<TcxInnerListBox, foundation::TcxCustomInnerListBox> {
public:
    explicit TcxInnerListBox(platform::TComponent* owner);
    ~TcxInnerListBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxInnerListBox>& map);

    int Columns() const { return columns_; }
    void SetColumns(int value);
    int TabWidth() const { return tabWidth_; }
    void SetTabWidth(int value);
    int ScrollWidth() const { return scrollWidth_; }
    void SetScrollWidth(int value);
    // The library canvas over the list's canvas (items draw on it).
    foundation::TcxCanvas* cxCanvas() const { return cxCanvas_.get(); }
    void UpdateContainerScrollBars() { UpdateScrollBars(); }
    // The selected line; -1 for none or a line past the end.
    int CurrentLine();
    // In the container's coordinates: the line at a point (-1 where there
    // is none, always in an empty list) and a line's rectangle (empty for
    // an index that is not a line).
    int LineAtContainerPoint(const platform::TPoint& p, bool existingOnly);
    platform::TRect ContainerLineRect(int index);

    // The binding of the container, which takes the actions the list does
    // not; null without one.
    virtual data::TcxCustomDataBinding* ContainerBinding();
    bool ExecuteAction(platform::TBasicAction* action) override;
    bool UpdateAction(platform::TBasicAction* action) override;

protected:
    // A press only focuses the list and reports no click.
    virtual bool ReadOnlyClicks();
    void CreateParams(platform::TCreateParams& params) override;
    void CreateWnd() override;
    void DrawItem(int index, platform::TRect rect, platform::TOwnerDrawState state) override;
    void Click() override;
    void WndProc(platform::TMessage& message) override;

private:
    void CNCommand(platform::TMessage& m);
    TcxListBox* ListBox() const;

    int columns_ = 0;
    int tabWidth_ = 0;
    int scrollWidth_ = 0;
    std::unique_ptr<foundation::TcxCanvas> cxCanvas_;
};

// The height of whole lines for a requested one: from the vertical borders
// lines are added until the total meets the request (the total before the
// line that passes it, but at least one line), with a horizontal scroll
// bar's height when the lines need more than the width. A line counts at
// least one pixel, so the fit always ends.
int FitWholeLines(int requested, const platform::TRect& borders, int width, int count, int scrollWidth,
                  const std::function<int(int)>& lineHeight);

// The keys of a list container: Escape resets the binding; a read-only
// list takes no navigation keys.
void FilterListKeys(data::TcxCustomDataBinding* binding, bool readOnly, std::uint16_t& key);
// Leaving a list container writes the binding's data; when that fails the
// focus comes back and the error goes on.
void WriteDataOnExit(foundation::TcxContainer* container, data::TcxCustomDataBinding* binding, bool& exiting);

using TcxListBoxDrawItemEvent = platform::TEvent<void(TcxListBox* control, foundation::TcxCanvas* canvas, int index,
                                                      platform::TRect rect, platform::TOwnerDrawState state)>;
using TcxListBoxMeasureItemEvent = platform::TEvent<void(TcxListBox* control, int index, int& height)>;

class TcxListBox : public platform::Derive<TcxListBox, foundation::TcxContainer> {
public:
    explicit TcxListBox(platform::TComponent* owner);
    ~TcxListBox() override;
    static void DeclareMessages(platform::TMessageMap<TcxListBox>& map);

    TcxInnerListBox* InnerBox() const { return innerListBox_; }
    data::TcxCustomDataBinding* DataBinding() const { return dataBinding_.get(); }

    platform::TStrings* Items() const;
    // Assigns the strings, then selects the bound value again.
    void SetItems(platform::TStrings* value);
    int Count() const;
    // The inner list's selected line; -1 for none or a line past the end.
    int ItemIndex() const;
    void SetItemIndex(int value);
    int TopIndex() const;
    void SetTopIndex(int value);
    void Clear();
    // `p` in the control's coordinates; -1 when no line is there (always
    // in an empty list).
    int ItemAtPoint(const platform::TPoint& p, bool existingOnly) const;
    // In the control's coordinates; empty for an index that is not a line.
    platform::TRect ItemRect(int index) const;

    bool AutoComplete() const { return innerListBox_->AutoComplete(); }
    void SetAutoComplete(bool value) { innerListBox_->SetAutoComplete(value); }
    unsigned AutoCompleteDelay() const { return innerListBox_->AutoCompleteDelay(); }
    void SetAutoCompleteDelay(unsigned value) { innerListBox_->SetAutoCompleteDelay(value); }
    int Columns() const { return innerListBox_->Columns(); }
    void SetColumns(int value);
    bool ExtendedSelect() const { return innerListBox_->ExtendedSelect(); }
    void SetExtendedSelect(bool value) { innerListBox_->SetExtendedSelect(value); }
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool value);
    int ItemHeight() const { return innerListBox_->ItemHeight(); }
    void SetItemHeight(int value);
    platform::TListBoxStyle ListStyle() const { return innerListBox_->Style(); }
    void SetListStyle(platform::TListBoxStyle value);
    bool MultiSelect() const { return innerListBox_->MultiSelect(); }
    void SetMultiSelect(bool value) { innerListBox_->SetMultiSelect(value); }
    bool ReadOnly() const;
    void SetReadOnly(bool value);
    int ScrollWidth() const { return innerListBox_->ScrollWidth(); }
    void SetScrollWidth(int value);
    bool Sorted() const { return innerListBox_->Sorted(); }
    void SetSorted(bool value) { innerListBox_->SetSorted(value); }
    int TabWidth() const { return innerListBox_->TabWidth(); }
    void SetTabWidth(int value) { innerListBox_->SetTabWidth(value); }
    const TcxListBoxMeasureItemEvent& OnMeasureItem() const { return onMeasureItem_; }
    void SetOnMeasureItem(TcxListBoxMeasureItemEvent handler);

    // Fires OnDrawItem; handled when it is assigned.
    virtual bool DrawItem(foundation::TcxCanvas* canvas, int index, const platform::TRect& rect,
                          platform::TOwnerDrawState state);
    // The height that fits whole lines for a requested one.
    int FittedHeight(int requested);

    TcxListBoxDrawItemEvent OnDrawItem;

protected:
    // A descendant puts a binding of its own in place of the base one.
    void ReplaceDataBinding(std::unique_ptr<data::TcxCustomDataBinding> binding);
    virtual int LineHeight(int index);
    virtual void DataChange();
    virtual void UpdateData();
    bool CanModify() const;

    bool CanResize(int& newWidth, int& newHeight) override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void KeyPress(char16_t& key) override;
    void DoExit() override;
    void WndProc(platform::TMessage& message) override;

public:
    bool ExecuteAction(platform::TBasicAction* action) override;
    bool UpdateAction(platform::TBasicAction* action) override;

private:
    friend class TcxInnerListBox;
    void WireDataBinding();
    void CMFontChanged(platform::TMessage& m);
    void RefitHeight();

    TcxInnerListBox* innerListBox_;
    bool integralHeight_ = false;
    bool exiting_ = false;
    TcxListBoxMeasureItemEvent onMeasureItem_;
    std::unique_ptr<data::TcxCustomDataBinding> dataBinding_;
};

}  // namespace controls
