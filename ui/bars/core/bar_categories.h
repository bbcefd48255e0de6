// The category names of a bar manager: every item sits in one category by
// index, and the items follow their category when categories are inserted,
// deleted, exchanged, moved or sorted. Each name may carry the category's
// visibility data.
#pragma once

#include <string>

#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TFiler;
}

namespace bars {

class TdxBarManagerCategories : public platform::Derive<TdxBarManagerCategories, platform::TStringList> {
public:
    // Starts with "Default" unless the manager is loading.
    explicit TdxBarManagerCategories(TdxBarManager* manager);
    ~TdxBarManagerCategories() override;

    TdxBarManager* BarManager() const { return manager_; }
    bool IndexInRange(int index) const { return index >= 0 && index < Count(); }
    // The category's data, made when asked; null for a bad index.
    TdxBarCategoryData* Data(int index, bool create);

    void Clear() override;
    // Items of the categories from `index` on move one place up.
    void Insert(int index, const std::string& name) override;
    void InsertObject(int index, const std::string& name, platform::TObject* object) override;
    // Frees the category's items; the later categories' items move one place
    // down; the last category gone, "Default" comes back.
    void Delete(int index) override;
    void Exchange(int index1, int index2) override;
    void Move(int currentIndex, int newIndex) override;
    // The quicksort whose swaps are Exchange, so items follow.
    void CustomSort(const platform::TStringListSortCompare& compare) override;
    void DefineProperties(platform::TFiler* filer) override;

private:
    // Writes a new category index into every item, in one pass: `map` gives
    // the new index of each old one (-1 keeps it).
    void Renumber(const std::vector<int>& map);
    void FreeData(int index);

    TdxBarManager* manager_;
    bool moving_ = false;
};

}  // namespace bars
