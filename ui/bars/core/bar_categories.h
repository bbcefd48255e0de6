// The category names of a bar manager: every item sits in one category by
// index, and the items follow their category when categories are inserted,
// deleted, exchanged, moved or sorted. Each name may carry the category's
// visibility data and the record its items read their index from.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/stringlist.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TFiler;
}

namespace bars {

class TdxBarCategoryReference;

class TdxBarManagerCategories : public platform::Derive<TdxBarManagerCategories, platform::TStringList> {
public:
    // Starts with "Default" unless the manager is loading.
    explicit TdxBarManagerCategories(TdxBarManager* manager);
    ~TdxBarManagerCategories() override;

    TdxBarManager* BarManager() const { return manager_; }
    bool IndexInRange(int index) const { return index >= 0 && index < Count(); }
    // The category's data, made when asked; null for a bad index.
    TdxBarCategoryData* Data(int index, bool create);

    // Gives the reference the record of the category at its index; an
    // index without one (out of range, or before the categories are read)
    // stays a plain number, which the next change renumbers by a walk.
    void Share(TdxBarCategoryReference& reference);

    void Clear() override;
    // Another list's visibility data is copied, not shared.
    int AddObject(const std::string& name, platform::TObject* object) override;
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

protected:
    void Changing() override;
    void Changed() override;

private:
    // Gives each category's record its new index: `map` gives the new index
    // of each old one (-1 keeps it). Items holding a plain number are
    // renumbered one by one.
    void Renumber(const std::vector<int>& map);
    // After a change: the items holding a plain number take their
    // category's record where there is one now.
    void ShareWithPlainItems();
    platform::TObject* OwnCopy(platform::TObject* object) const;
    void FreeData(int index);

    TdxBarManager* manager_;
    bool moving_ = false;
    // Some item of the manager may hold a plain index that is, or may come,
    // in range.
    bool plainItems_ = false;
    bool quiet_ = false;
};

}  // namespace bars
