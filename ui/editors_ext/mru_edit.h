// The recent-items edit's settings: a combo box whose list holds the most
// recently used texts, the newest first, cut to MaxItemCount, with an
// ellipsis button of its own.
#pragma once

#include <string>

#include "platform/rtl/event.h"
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

}  // namespace editors
