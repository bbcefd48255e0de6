// Caption items: a collection item with a caption and a tag, the base of
// the check list and radio group items, and their collection, which sorts
// by caption.
#pragma once

#include <cstdint>
#include <string>

#include "ui/foundation/core/sorted_collection.h"

namespace editors {

class TcxCaptionItem : public platform::Derive<TcxCaptionItem, platform::TCollectionItem> {
public:
    explicit TcxCaptionItem(platform::TCollection* collection) : Derive(collection) {}

    const std::string& Caption() const { return caption_; }
    // A new caption re-sorts a sorted collection, else reports a change.
    void SetCaption(const std::string& value);
    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t value) { tag_ = value; }
    bool IsTagStored() const { return tag_ != 0; }
    void Assign(platform::TPersistent* source) override;

private:
    std::string caption_;
    std::int32_t tag_ = 0;
};

class TcxCaptionItems : public platform::Derive<TcxCaptionItems, foundation::TcxOwnedInterfacedCollection> {
public:
    TcxCaptionItems(platform::TPersistent* owner, platform::ClassRef<platform::TCollectionItem> itemClass)
        : Derive(owner, itemClass) {}

    TcxCaptionItem* CaptionItemAt(int index) const { return static_cast<TcxCaptionItem*>(Items(index)); }
    const std::string& Caption(int index) const { return CaptionItemAt(index)->Caption(); }

protected:
    // By caption, ignoring case by the locale's rules.
    int CompareItems(platform::TCollectionItem* item1, platform::TCollectionItem* item2) override;
};

}  // namespace editors
