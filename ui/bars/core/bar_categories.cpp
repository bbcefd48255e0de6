// Category names and the renumbering of their items.
#include "ui/bars/core/bar_categories.h"

#include <functional>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/rtl/filer.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/flag_scope.h"

namespace bars {

namespace {

// The data and the items' record travel with the name as its object.
class TCategoryDataObject : public platform::Derive<TCategoryDataObject, platform::TObject> {
public:
    ~TCategoryDataObject() override {
        // References can hold the slot longer than the record lives; a null list marks the number
        // in it as no longer kept by these categories.
        if (slot) slot->categories = nullptr;
    }

    TdxBarCategoryData data;
    std::shared_ptr<TdxBarCategorySlot> slot;
};

// An entry of the manager's item list, which holds objects.
TdxBarComponent* ComponentAt(void* pointer) {
    // The pointer was stored as a TObject, so it goes back through that type before the downcast.
    return static_cast<TdxBarComponent*>(static_cast<platform::TObject*>(pointer));
}

}  // namespace

TdxBarManagerCategories::TdxBarManagerCategories(TdxBarManager* manager) : manager_(manager) {
    // While the manager loads, the list starts empty instead of with the default category.
    if (!manager_ || !manager_->IsLoading()) Add(foundation::ResolveResString(dxSBAR_DEFAULTCATEGORYNAME));
    // Set after the default name is added, so that building the list does not mark the design as
    // modified.
    OnChange = [this](platform::TObject*) {
        if (manager_) manager_->DesignerModified();
    };
}

TdxBarManagerCategories::~TdxBarManagerCategories() {
    // Freeing the records changes the list, which must not reach the manager any more.
    OnChange = nullptr;
    for (int i = 0; i < Count(); ++i) FreeData(i);
}

// A record made here is announced as a change, unlike one made by Share. The pointer is good only
// until the record is freed.
TdxBarCategoryData* TdxBarManagerCategories::Data(int index, bool create) {
    if (!IndexInRange(index)) return nullptr;
    auto* object = dynamic_cast<TCategoryDataObject*>(GetObject(index));
    if (!object && create) {
        object = new TCategoryDataObject;
        PutObject(index, object);
    }
    return object ? &object->data : nullptr;
}

// Ties an item's category number to the slot of its category, so that Renumber moves all sharing
// items by writing one index. A negative number means no category and is left alone. An object of
// another kind at the index is not replaced, and the item then keeps a plain number.
void TdxBarManagerCategories::Share(TdxBarCategoryReference& reference) {
    const int index = reference;
    if (index < 0) return;
    auto* object = IndexInRange(index) && !moving_ ? dynamic_cast<TCategoryDataObject*>(GetObject(index)) : nullptr;
    if (!object && IndexInRange(index) && !moving_ && !GetObject(index)) {
        // A record made for an item changes no name: nobody is told.
        FlagScope quiet(quiet_);
        object = new TCategoryDataObject;
        PutObject(index, object);
    }
    if (object && !object->slot) object->slot = std::make_shared<TdxBarCategorySlot>(TdxBarCategorySlot{index, this});
    // Between Renumber and the change of the list itself, a slot already holds its new number
    // while its record stands at the old index. A reference taken then stays plain until
    // ShareWithPlainItems.
    if (object && object->slot->index == index) {
        reference.Share(object->slot);
        return;
    }
    // Makes Renumber and ShareWithPlainItems walk the item list, which they otherwise skip.
    plainItems_ = true;
}

// A record coming in with a name may belong to another list, so this one takes a copy of its data.
// The slot is left out, since it ties the record to the items of its own list. During Move the
// same record passes through and keeps its slot.
platform::TObject* TdxBarManagerCategories::OwnCopy(platform::TObject* object) const {
    auto* data = moving_ ? nullptr : dynamic_cast<TCategoryDataObject*>(object);
    if (!data) return object;
    auto* copy = new TCategoryDataObject;
    copy->data = data->data;
    return copy;
}

void TdxBarManagerCategories::Changing() {
    if (!quiet_) Derive::Changing();
}

void TdxBarManagerCategories::Changed() {
    if (!quiet_) Derive::Changed();
}

void TdxBarManagerCategories::FreeData(int index) {
    platform::TObject* object = GetObject(index);
    if (!object) return;
    // The entry is emptied first, so the list never points at a freed object.
    PutObject(index, nullptr);
    platform::TObject::Free(object);
}

void TdxBarManagerCategories::Clear() {
    // The items of the dropped records keep their numbers, which the next
    // change renumbers as plain ones.
    for (int i = 0; i < Count(); ++i) {
        if (GetObject(i)) plainItems_ = true;
        FreeData(i);
    }
    Derive::Clear();
}

// The map gives the new number for each old one, and -1 leaves a number as it is. Records are
// matched by the number in their slot, not by their position, so this works before the names move,
// as in InsertObject, and after, as in CustomSort.
void TdxBarManagerCategories::Renumber(const std::vector<int>& map) {
    const int size = static_cast<int>(map.size());
    const auto target = [&](int category) {
        return category >= 0 && category < size ? map[static_cast<std::size_t>(category)] : -1;
    };
    std::vector<std::pair<TdxBarCategorySlot*, int>> moves;
    for (int i = 0; i < Count(); ++i)
        if (auto* object = dynamic_cast<TCategoryDataObject*>(GetObject(i)); object && object->slot)
            if (const int to = target(object->slot->index); to >= 0) moves.emplace_back(object->slot.get(), to);
    for (const auto& [slot, to] : moves) slot->index = to;
    TdxBarComponentList* items = manager_ ? manager_->ItemList() : nullptr;
    if (!plainItems_ || !items) return;
    for (void* pointer : items->platform::TList::Items()) {
        TdxBarCategoryReference& reference = ComponentAt(pointer)->CategoryReference();
        // A shared reference already reads its new number. With the map {-1, 2, 3}, an item moved
        // from 1 to 2 through its slot would otherwise be moved again to 3.
        if (reference.SharedWith(this)) continue;
        if (const int to = target(reference); to >= 0) reference.KeepPlain(to);
    }
}

void TdxBarManagerCategories::ShareWithPlainItems() {
    TdxBarComponentList* items = manager_ ? manager_->ItemList() : nullptr;
    if (!plainItems_ || !items) return;
    // Cleared before the walk, because Share sets it again for a reference that has to stay plain.
    plainItems_ = false;
    for (void* pointer : items->platform::TList::Items()) {
        TdxBarCategoryReference& reference = ComponentAt(pointer)->CategoryReference();
        if (!reference.SharedWith(this)) Share(reference);
    }
}

int TdxBarManagerCategories::AddObject(const std::string& name, platform::TObject* object) {
    return Derive::AddObject(name, OwnCopy(object));
}

void TdxBarManagerCategories::Insert(int index, const std::string& name) { InsertObject(index, name, nullptr); }

void TdxBarManagerCategories::InsertObject(int index, const std::string& name, platform::TObject* object) {
    // The base Move takes the name out and inserts it again through these overrides; Move has
    // already renumbered the items.
    if (moving_) return Derive::InsertObject(index, name, object);
    // An insertion at the end shifts no category. Inserting at 1 among three gives the map {-1, 2,
    // 3}.
    if (IndexInRange(index)) {
        std::vector<int> map(static_cast<std::size_t>(Count()), -1);
        for (int c = index; c < Count(); ++c) map[static_cast<std::size_t>(c)] = c + 1;
        Renumber(map);
    }
    Derive::InsertObject(index, name, OwnCopy(object));
    // Follows the insertion, when slots and positions agree again.
    ShareWithPlainItems();
}

void TdxBarManagerCategories::Delete(int index) {
    // Within Move the name comes straight back, so its items and record must survive.
    if (moving_) return Derive::Delete(index);
    if (!IndexInRange(index)) return;
    if (TdxBarComponentList* items = manager_ ? manager_->ItemList() : nullptr) {
        // The items are collected first, since freeing them while walking could change the list
        // under the loop.
        std::vector<TdxBarComponent*> going;
        for (int i = 0; i < items->Count(); ++i)
            if (items->Component(i)->Category() == index) going.push_back(items->Component(i));
        for (TdxBarComponent* item : going) platform::TObject::Free(item);
    }
    // Deleting 1 of four categories gives the map {-1, -1, 1, 2}.
    std::vector<int> map(static_cast<std::size_t>(Count()), -1);
    for (int c = index + 1; c < Count(); ++c) map[static_cast<std::size_t>(c)] = c - 1;
    Renumber(map);
    // Must precede the base Delete, after which this index belongs to the next category.
    FreeData(index);
    Derive::Delete(index);
    // Deleting the last category brings the default one back.
    if (Count() == 0) Add(foundation::ResolveResString(dxSBAR_DEFAULTCATEGORYNAME));
    ShareWithPlainItems();
}

void TdxBarManagerCategories::Exchange(int index1, int index2) {
    if (!IndexInRange(index1) || !IndexInRange(index2)) return;
    std::vector<int> map(static_cast<std::size_t>(Count()), -1);
    map[static_cast<std::size_t>(index1)] = index2;
    map[static_cast<std::size_t>(index2)] = index1;
    Renumber(map);
    Derive::Exchange(index1, index2);
    ShareWithPlainItems();
}

void TdxBarManagerCategories::Move(int currentIndex, int newIndex) {
    if (!IndexInRange(currentIndex) || !IndexInRange(newIndex) || currentIndex == newIndex) return;
    std::vector<int> map(static_cast<std::size_t>(Count()), -1);
    // The categories between the two places shift by one towards the gap: moving 0 to 2 among four
    // gives {2, 0, 1, -1}, and moving 3 to 1 gives {-1, 2, 3, 1}.
    map[static_cast<std::size_t>(currentIndex)] = newIndex;
    const int step = currentIndex < newIndex ? -1 : 1;
    for (int c = std::min(currentIndex, newIndex); c <= std::max(currentIndex, newIndex); ++c)
        if (c != currentIndex) map[static_cast<std::size_t>(c)] = c + step;
    Renumber(map);
    moving_ = true;
    try {
        Derive::Move(currentIndex, newIndex);
    } catch (...) {
        // Left set, it would make later insertions and deletions skip the renumbering.
        moving_ = false;
        throw;
    }
    moving_ = false;
    ShareWithPlainItems();
}

void TdxBarManagerCategories::CustomSort(const platform::TStringListSortCompare& compare) {
    if (Sorted() || Count() < 2) return;
    // The names are exchanged as the sort goes (the comparison reads them);
    // the records learn their new indexes once, at the end.
    std::vector<int> origin(static_cast<std::size_t>(Count()));
    std::iota(origin.begin(), origin.end(), 0);
    const auto exchange = [&](int a, int b) {
        // The base Exchange is called because the override would renumber the items at each swap.
        // The origin entries follow the names, so origin[position] is the index a name had before
        // the sort.
        Derive::Exchange(a, b);
        std::swap(origin[static_cast<std::size_t>(a)], origin[static_cast<std::size_t>(b)]);
    };
    std::function<void(int, int)> quickSort = [&](int left, int right) {
        int i = 0;
        do {
            i = left;
            // The pivot is an index, as the comparison takes indexes, so it has to follow its name
            // whenever an exchange moves it.
            int j = right, pivot = (left + right) / 2;
            do {
                while (compare(*this, i, pivot) < 0) ++i;
                while (compare(*this, j, pivot) > 0) --j;
                if (i <= j) {
                    if (i != j) exchange(i, j);
                    if (pivot == i)
                        pivot = j;
                    else if (pivot == j)
                        pivot = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (left < j) quickSort(left, j);
            // Only the left part recurses; the right part is handled by the next pass of the loop.
            left = i;
        } while (i < right);
    };
    BeginUpdate();
    try {
        quickSort(0, Count() - 1);
        // The map is the inverse of origin: sorting C, A, B leaves origin {1, 2, 0}, which gives
        // the map {2, 0, 1}.
        std::vector<int> map(origin.size(), -1);
        for (std::size_t position = 0; position < origin.size(); ++position)
            map[static_cast<std::size_t>(origin[position])] = static_cast<int>(position);
        // Done before EndUpdate, so the items have their new numbers when the change is announced.
        Renumber(map);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    ShareWithPlainItems();
}

void TdxBarManagerCategories::DefineProperties(platform::TFiler* filer) {
    // The names go first, since the two lists below apply only to categories that already exist.
    Derive::DefineProperties(filer);
    filer->DefineProperty(
        "ItemsVisibles",
        [this](platform::TReader& reader) {
            reader.ReadListBegin();
            for (int index = 0; !reader.EndOfList(); ++index) {
                // Each value is read before it is judged, and the index advances past a skipped
                // one, so later values still meet their own category.
                const std::int64_t value = reader.ReadInteger();
                // A stored value that names no visibility is skipped.
                if (value < ivNever || value > ivAlways || !IndexInRange(index) || !manager_) continue;
                manager_->SetCategoryItemsVisible(index, static_cast<TdxBarItemVisible>(value));
            }
            reader.ReadListEnd();
        },
        [this](platform::TWriter& writer) {
            writer.WriteListBegin();
            // Written in category order without names; the position in the list is what links a
            // value to its category.
            for (int i = 0; i < Count(); ++i) writer.WriteInteger(manager_ ? manager_->CategoryItemsVisible(i) : ivAlways);
            writer.WriteListEnd();
        },
        true);
    filer->DefineProperty(
        "Visibles",
        [this](platform::TReader& reader) {
            reader.ReadListBegin();
            for (int index = 0; !reader.EndOfList(); ++index) {
                const bool value = reader.ReadBoolean();
                if (IndexInRange(index) && manager_) manager_->SetCategoryVisible(index, value);
            }
            reader.ReadListEnd();
        },
        [this](platform::TWriter& writer) {
            writer.WriteListBegin();
            for (int i = 0; i < Count(); ++i) writer.WriteBoolean(manager_ ? manager_->CategoryVisible(i) : true);
            writer.WriteListEnd();
        },
        true);
}

}  // namespace bars
