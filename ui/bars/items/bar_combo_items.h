// Combo items: an edit with a drop-down window (the keys that reach the
// open window, where it is placed on the screen), and the combos whose
// window is a list of entries (its size, the entry a typed prefix finds,
// the current index that follows the text).
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/user/types.h"
#include "ui/bars/items/bar_edit_items.h"

namespace platform {
class TBitmap;
class TCanvas;
class TFont;
class TStringList;
class TStrings;
}  // namespace platform

namespace bars {

class TdxBarDropDownListBox;

class TCustomdxBarCombo : public platform::Derive<TCustomdxBarCombo, TdxBarEdit> {
public:
    using TCheckKeyEvent = platform::TEvent<void(platform::TObject* sender, std::uint16_t key,
                                                 platform::TShiftState shift, bool& acceptKey)>;
    using TGetDropDownWindowEvent = platform::TEvent<void(platform::TObject* sender, platform::HWND& window)>;

    explicit TCustomdxBarCombo(platform::TComponent* owner) : Derive(owner) {}

    bool ShowEditor() const { return showEditor_; }
    void SetShowEditor(bool value) { showEditor_ = value; }

    TCheckKeyEvent OnCheckKeyForDropDownWindow;
    platform::TNotifyEvent OnCloseUp;
    platform::TNotifyEvent OnDropDown;
    TGetDropDownWindowEvent OnGetDropDownWindow;

    // Whether the key goes to the open drop-down window.
    virtual bool CheckKeyForDropDown(std::uint16_t key, platform::TShiftState shift);
    virtual platform::HWND GetDropDownWindow();
    virtual void PrepareDropDown() {}
    virtual void DroppedDown() {}
    virtual void CloseUp();
    // Shows the drop-down window at the point, kept on the screen.
    virtual void DropDown(int x, int y);
    // Moves the point where a window of `windowSize` opens for the active
    // link's control so that it stays inside the work area.
    void PlaceDropDown(platform::POINT& point);
    // The list takes the active link's edit font and the edit colours its
    // painter gives.
    void StyleListBox(TdxBarDropDownListBox* list);
    // The rule itself: `beside` for a control in a submenu or a vertical
    // bar (the window opens beside it), otherwise below or above it.
    static platform::POINT PlaceDropDownIn(platform::POINT point, platform::SIZE controlSize,
                                           platform::SIZE windowSize, const platform::RECT& workArea, bool beside);

private:
    bool showEditor_ = true;
};

class TdxBarCustomCombo : public platform::Derive<TdxBarCustomCombo, TCustomdxBarCombo> {
public:
    using TMeasureItemEvent = platform::TEvent<void(platform::TObject* sender, int index, int& height)>;
    using TDrawItemEvent = platform::TEvent<void(platform::TObject* sender, int index, const platform::TRect& rect,
                                                 platform::TOwnerDrawState state)>;

    explicit TdxBarCustomCombo(platform::TComponent* owner);
    ~TdxBarCustomCombo() override;

    int DropDownCount() const { return dropDownCount_; }
    void SetDropDownCount(int value) { dropDownCount_ = value; }
    int DropDownWidth() const { return dropDownWidth_; }
    void SetDropDownWidth(int value) { dropDownWidth_ = value; }
    platform::TStrings* Items() const;
    void SetItems(platform::TStrings* value);
    int ItemIndex() const { return itemIndex_; }
    virtual void SetItemIndex(int value);
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { itemHeight_ = value; }
    bool Sorted() const { return sorted_; }
    // Sorted entries follow a locale-aware comparison without regard to
    // case; the current index then follows the text.
    void SetSorted(bool value);

    TMeasureItemEvent OnMeasureItem;
    // Draws an entry of the list on the list's canvas in place of the
    // painter.
    TDrawItemEvent OnDrawItem;

    // The first entry reaching the longest prefix of the text (ignoring
    // case, by whole characters); -1 for none.
    int FindPrefix(const std::string& text) const;
    // The entries changed: an index past the last entry becomes -1.
    void ItemsChanged();
    // The size the list window takes for the entries.
    platform::SIZE DropDownSize();

    bool CheckKeyForDropDown(std::uint16_t key, platform::TShiftState shift) override;
    // The event's window, else the list of entries.
    platform::HWND GetDropDownWindow() override;
    // The list takes the edit's font and colours, the entries and its size.
    void PrepareDropDown() override;
    // The list opens from the active link's bar window and follows the text.
    void DropDown(int x, int y) override;
    void CloseUp() override;
    // A list opened while the button is held takes the press over.
    void DroppedDown() override;
    void CurChange() override;
    // The active link's combo control takes the index the edited text
    // reaches; an open list selects that entry, or scrolls it to the top.
    void SyncListWithText();
    // The active link's control shows its list.
    bool IsDroppedDown();
    TdxBarDropDownListBox* ListBox();
    // A text equal to an entry (ignoring case) makes it current.
    void SetTextValue(const std::string& value) override;
    // The closed box shows the entry being typed over in the editing link,
    // else the current one, drawn as the list draws its entries.
    void DrawInterior(TdxBarItemControl* control, platform::TCanvas* canvas, const platform::TRect& rect,
                      TdxBarItemLink* link) override;
    // An entry of the list: the event, else the painter; then the focus
    // rectangle of the focused entry.
    virtual void DrawItem(TdxBarPainter* painter, int index, const platform::TRect& rect,
                          platform::TOwnerDrawState state);
    virtual int CalcDropDownWidth();
    virtual int MeasureItem(int index);
    virtual int MeasureItemWidth(int index);
    virtual platform::TCanvas* GetItemCanvas();

protected:
    void SetItemIndexQuietly(int value) { itemIndex_ = value; }

private:
    int dropDownCount_ = 8;
    int dropDownWidth_ = 0;
    std::unique_ptr<platform::TStringList> items_;
    int itemIndex_ = -1;
    int itemHeight_ = 0;
    bool sorted_ = false;
    // The list's drawing surface while no list window exists.
    std::unique_ptr<platform::TBitmap> measure_;
    std::unique_ptr<TdxBarDropDownListBox> listBox_;
    // The canvas of the box being drawn, null while the list draws.
    platform::TCanvas* interiorCanvas_ = nullptr;
};

class TdxBarCombo : public platform::Derive<TdxBarCombo, TdxBarCustomCombo> {
public:
    explicit TdxBarCombo(platform::TComponent* owner) : Derive(owner) {}
    // An index outside the entries becomes -1; the text follows the entry.
    void SetItemIndex(int value) override;
};

}  // namespace bars
