// Caption items and their collection.
#include "ui/editors/caption_items.h"

#include "platform/rtl/textcase.h"

namespace editors {

using namespace platform;

// Keeps a sorted collection in caption order as captions change. SetCaption re-sorts the owning
// collection, Assign copies the caption through SetCaption and so re-sorts too, and CompareItems
// supplies the order.
void TcxCaptionItem::SetCaption(const std::string& value) {
    if (value == caption_) return;
    caption_ = value;
    if (auto* items = dynamic_cast<foundation::TcxOwnedInterfacedCollection*>(Collection()); items && items->Sorted())
        items->SortItems();
    else
        Changed(false);
}

void TcxCaptionItem::Assign(TPersistent* source) {
    if (auto* other = dynamic_cast<TcxCaptionItem*>(source)) {
        SetCaption(other->caption_);
        tag_ = other->tag_;
        return;
    }
    TCollectionItem::Assign(source);
}

// The casts are unchecked, so the items must be TcxCaptionItem objects.
int TcxCaptionItems::CompareItems(TCollectionItem* item1, TCollectionItem* item2) {
    return AnsiCompareText(static_cast<TcxCaptionItem*>(item1)->Caption(),
                           static_cast<TcxCaptionItem*>(item2)->Caption());
}

}  // namespace editors
