// The data layer's collection.
#include "ui/data/values/data_collection.h"

#include "platform/rtl/updatebracket.h"

namespace data {

// Matches this collection to another item by item, so the items both sides have room for keep
// their identity while the count is adjusted.
void TcxCollection::Assign(platform::TPersistent* source) {
    auto* other = dynamic_cast<platform::TCollection*>(source);
    if (!other) {
        TCollection::Assign(source);
        return;
    }
    // Assigning to itself or empty to empty opens no update bracket.
    if (other == this || (Count() == 0 && other->Count() == 0)) return;
    platform::WithinUpdate(*this, [&] {
        for (int i = 0; i < other->Count(); ++i) {
            platform::TCollectionItem* item = i < Count() ? Items(i) : Add();
            item->Assign(other->Items(i));
        }
        while (Count() > other->Count()) Delete(Count() - 1);
    });
}

}  // namespace data
