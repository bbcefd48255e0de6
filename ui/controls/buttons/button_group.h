// The button group: a group box whose client area holds one child button
// per item of its properties, laid out in balanced columns, with the
// items collection that reports single adds and deletes, the layout and
// best size of the buttons, and arrow-key moves between them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/collection.h"
#include "ui/controls/buttons/group_box.h"

namespace controls {

class TcxCustomButtonGroupProperties;

// The recorded operation of a single-item change.
enum : std::uint8_t { bgcAdd = 0, bgcDelete = 1, bgcChanged = 2 };

class TcxButtonGroupItem : public platform::Derive<TcxButtonGroupItem, platform::TCollectionItem> {
public:
    explicit TcxButtonGroupItem(platform::TCollection* collection);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, then caption and tag.
    void Assign(platform::TPersistent* source) override;

protected:
    void ItemChanged() { Changed(false); }

private:
    std::string caption_;
    int tag_ = 0;
    bool enabled_ = true;
};

class TcxButtonGroupItems : public platform::Derive<TcxButtonGroupItems, platform::TOwnedCollection> {
public:
    TcxButtonGroupItems(TcxCustomButtonGroupProperties* owner, platform::ClassRef<platform::TCollectionItem> itemClass);

    TcxButtonGroupItem* Items(int index) const { return static_cast<TcxButtonGroupItem*>(TCollection::Items(index)); }
    TcxButtonGroupItem* Add() { return static_cast<TcxButtonGroupItem*>(TCollection::Add()); }
    // One recorded add at `index`.
    TcxButtonGroupItem* Insert(int index);

    // The single change being reported: its item index and operation.
    int ChangedItemIndex() const { return changedIndex_; }
    std::uint8_t ChangedItemOperation() const { return changeOperation_; }
    bool SingleChangePending() const { return singleChange_; }

protected:
    void Update(platform::TCollectionItem* item) override;
    void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) override;

private:
    bool Quiet() const;
    void Report(bool single);

    TcxCustomButtonGroupProperties* properties_;
    int changedIndex_ = -1;
    std::uint8_t changeOperation_ = bgcChanged;
    bool singleChange_ = false;
    // Operations recorded since the last report.
    int recorded_ = 0;
    int insertAt_ = -1;
};

// Sizes the layout and best size use, as a radio group fills them.
struct TcxButtonGroupMetrics {
    int captionGapBeforeGlyph = 0;
    int topCorrection = 0;
    int gapAfterGlyph = 0;
    int rightPadding = 0;
    int leftPadding = 0;
    int widthCorrection = 0;
    int columnSpacing = 0;
    int glyphWidth = 0;
    int glyphHeight = 0;
};

class TcxCustomButtonGroupProperties
    : public platform::Derive<TcxCustomButtonGroupProperties, TcxCustomGroupBoxProperties> {
public:
    explicit TcxCustomButtonGroupProperties(platform::TPersistent* owner);
    ~TcxCustomButtonGroupProperties() override;

    int Columns() const { return columns_; }
    // At least 1.
    void SetColumns(int value);
    TcxButtonGroupItems* Items() const { return items_.get(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool Loading() const { return loading_; }
    void SetLoading(bool value) { loading_ = value; }

    // min(Columns, count), balanced: 4 items in 3 columns give 2 columns.
    virtual int EffectiveColumnCount();
    // ceil(count / columns); only asked with at least one item.
    int RowCount();
    std::uint8_t GetEditModeFlags() override { return 2; }
    std::uint16_t GetFeatureFlags() override;
    // A sample: three items "A", "B", "C" in three columns.
    virtual std::unique_ptr<TcxCustomButtonGroupProperties> CreateBlankCopy();
    void Assign(platform::TPersistent* source) override;
    const platform::TClassInfo& GetContainerClass() override;

protected:
    // Empty properties of the same kind.
    virtual std::unique_ptr<TcxCustomButtonGroupProperties> NewOfSameKind();
    // A kind's constructor puts its own items collection in place.
    void ReplaceItems(std::unique_ptr<TcxButtonGroupItems> items) { items_ = std::move(items); }

private:
    int columns_ = 1;
    std::unique_ptr<TcxButtonGroupItems> items_;
    bool wordWrap_ = false;
    bool loading_ = false;
};

// Where each of `count` buttons goes (items fill a column top to bottom,
// then the next) inside `bounds` less `extents`.
std::vector<platform::TRect> CalculateButtonBounds(const platform::TRect& bounds, const platform::TRect& extents,
                                                   int columns, int rows, int count,
                                                   const TcxButtonGroupMetrics& metrics);

class TcxCustomButtonGroup : public platform::Derive<TcxCustomButtonGroup, TcxCustomGroupBox> {
public:
    explicit TcxCustomButtonGroup(platform::TComponent* owner, bool isInplace = false);
    ~TcxCustomButtonGroup() override;

    TcxCustomButtonGroupProperties* GroupProperties() const;
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    platform::TWinControl* Button(int index) const { return buttons_[static_cast<std::size_t>(index)]; }
    int IndexOfButton(platform::TWinControl* button) const;
    // The button that has the focus, -1 when none.
    int FocusedButtonIndex() const;
    bool NonClientCaptionAllowed() override { return false; }

    // The group's best size; a width of -1 asks for none.
    platform::TSize CalculateContentSize(int width);
    // The buttons' rectangles as the layout places them now.
    std::vector<platform::TRect> ButtonBounds();

    virtual TcxButtonGroupMetrics GetButtonMetrics() = 0;
    // Moves the focus by an arrow key; true when the key was used.
    bool HandleArrowKey(std::uint16_t key);

protected:
    virtual void SetButtonBounds();
    virtual platform::TWinControl* CreateButton() = 0;
    virtual void InitializeButton(platform::TWinControl* button);
    virtual void SetButtonCount(int count);
    virtual void UpdateButtonColors();
    virtual void SynchronizeButtons();
    // The button's caption text size measure for a given column width.
    virtual int MeasureCaptionHeight(const std::string& caption, int width);

    void PropertiesChanged(platform::TObject* sender) override;
    void EnabledChanged() override;
    void Resize() override;
    void Loaded() override;
    void KeyDown(std::uint16_t& key, platform::TShiftState shift) override;

    // Buttons register and leave the list themselves.
    friend class TcxCustomRadioGroupButton;
    std::vector<platform::TWinControl*> buttons_;
    // Set while the group frees or adds buttons.
    bool adjusting_ = false;
};

}  // namespace controls
