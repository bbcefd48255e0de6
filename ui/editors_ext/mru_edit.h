// The recent-items edit: a combo box whose list holds the most recently
// used texts, the newest first, cut to MaxItemCount, with an ellipsis
// button of its own; posted, confirmed and picked texts go to the top.
#pragma once

#include <string>

#include "platform/rtl/event.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/combo_box_properties.h"

namespace editors {

class TcxCustomMRUEditProperties;

using TcxMRUEditDeleteLookupItemEvent = platform::TEvent<void(TcxCustomMRUEditProperties* properties, int itemIndex)>;

class TcxCustomMRUEditProperties : public platform::Derive<TcxCustomMRUEditProperties, TcxCustomComboBoxProperties> {
public:
    explicit TcxCustomMRUEditProperties(platform::TPersistent* owner);

    int MaxItemCount() const { return maxItemCount_; }
    // A negative count is stored as 0 (no limit); the list is cut at once.
    void SetMaxItemCount(int value);
    bool ShowEllipsis() const { return showEllipsis_; }
    void SetShowEllipsis(bool value);

    void Assign(platform::TPersistent* source) override;
    void CopyStateTo(TcxCustomEditProperties* properties) override;
    const platform::TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(platform::TComponent* owner, bool isInplace) override;

    virtual void FireNewLookupDisplayText(const std::string& text);
    // Moves a listed text to the top, or inserts a new one there and cuts
    // the list.
    virtual void AddItem(const std::string& text, bool fireNewText);
    // Deletes from the end while the list is longer than MaxItemCount.
    void TrimItems();

    platform::TNotifyEvent OnButtonClick;
    TcxMRUEditDeleteLookupItemEvent OnDeleteLookupItem;

private:
    int maxItemCount_ = 0;
    bool showEllipsis_ = true;
};

class TcxMRUEditProperties : public platform::Derive<TcxMRUEditProperties, TcxCustomMRUEditProperties> {
public:
    using Derive::Derive;
};

class TcxCustomMRUEdit : public platform::Derive<TcxCustomMRUEdit, TcxCustomComboBox> {
public:
    explicit TcxCustomMRUEdit(platform::TComponent* owner, bool isInplace = false);

    TcxCustomMRUEditProperties* Properties() const;
    TcxCustomMRUEditProperties* ActiveProperties() const override;
    // Nothing for an empty text; a text not yet listed fires
    // OnNewLookupDisplayText first; then it goes to the top of the list.
    virtual void AddItem(const std::string& text);

protected:
    // The ellipsis (button 1) fires OnButtonClick; other buttons nothing.
    void DoButtonClick(int buttonIndex) override;
    // Enter adds the text, unless the open list highlights an item.
    void HandleKeyDown(std::uint16_t& key, platform::TShiftState shift) override;
    void LookupItemSelected(platform::TObject* sender) override;
    void PostValidatedValue(const platform::Variant& value) override;
    // The glyph button shows ButtonGlyph when one is set, else the ellipsis
    // or, without it, the drop-down arrow.
    void PropertiesChanged(platform::TObject* sender) override;
};

class TcxMRUEdit : public platform::Derive<TcxMRUEdit, TcxCustomMRUEdit> {
public:
    explicit TcxMRUEdit(platform::TComponent* owner, bool isInplace = false);
    TcxMRUEditProperties* Properties() const;
};

// Registers the kind ("MRUEdit|...") with its filter helper, the text
// editor's.
void RegisterMRUEditor();
void UnregisterMRUEditor();
// Adds the kind's start-up and shut-down to the program's units ("cxMRUEdit").
void AddMRUEditUnit();

}  // namespace editors
