// The group tree of a grouped record list: the groups in tree pre-order
// (each followed by its descendants), their expansion, and the row model
// built from them (group rows, data rows of expanded deepest groups, groups
// hidden under collapsed ones).
#pragma once

#include <vector>

#include "platform/rtl/variant.h"

namespace data {

class TcxCustomDataField;

struct TcxDataGroupInfo {
    // For a hidden group, the row of its visible ancestor.
    int GroupRow = 0;
    bool IsExpanded = false;
    int GroupLevel = 0;
    // Deepest level: first and last record position in the record list;
    // other levels: first child group and last descendant group.
    int FirstIndex = 0;
    int LastIndex = -1;
    // The enclosing group, -1 at the top level.
    int Parent = -1;
};

// What a row is, as the group tree sees it.
struct TcxGroupRowDescription {
    int Level = 0;
    bool Expanded = false;
    // The record position shown (a group row: its first record's).
    int RecordPosition = -1;
};

class TcxDataGroups {
public:
    void ClearGroups();
    void AddField(TcxCustomDataField* field);
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TcxCustomDataField* FieldAt(int level) const { return fields_.at(static_cast<std::size_t>(level)); }
    const std::vector<TcxCustomDataField*>& Fields() const { return fields_; }
    int DeepestLevel() const { return FieldCount() - 1; }

    // Building: opens one group per level from `level` to the deepest at
    // record position `position`; closes the open groups of `level` and
    // deeper at `lastPosition`.
    void OpenGroups(int level, int position);
    void CloseGroups(int level, int lastPosition);
    // One new group; the building steps use it.
    int NewGroup(int level, int firstIndex);
    // Takes a rewritten list (tree pre-order, indexes and parents set) and
    // rebuilds the lookups and rows from it.
    void ReplaceGroups(std::vector<TcxDataGroupInfo> groups);

    int Count() const { return static_cast<int>(groups_.size()); }
    TcxDataGroupInfo& Group(int index) { return groups_.at(static_cast<std::size_t>(index)); }
    const TcxDataGroupInfo& Group(int index) const { return groups_.at(static_cast<std::size_t>(index)); }
    int LevelOf(int group) const { return group >= 0 && group < Count() ? Group(group).GroupLevel : -1; }
    bool IsDeepest(int group) const { return Group(group).GroupLevel == DeepestLevel(); }
    int RecordCountOf(int group) const;

    // A group row: its group (the visible one among those sharing the
    // row); a data row: -1, with the group whose data row it is in
    // `dataGroup`.
    int GroupIndexOfRow(int row, int* dataGroup = nullptr) const;
    TcxGroupRowDescription DescribeRow(int row) const;
    int FirstRecordPosition(int group) const;
    int LastRecordPosition(int group) const;
    int TotalRows() const { return groups_.empty() ? 0 : rowTotal_; }
    void Renumber();
    bool IsGroupVisible(int group) const;

    void SetExpanded(int row, bool expanded, bool recursive);
    void SetAllExpanded(bool expanded);
    // Expands the ancestors (and the group itself on request); true, after
    // renumbering, when a flag changed.
    bool ExpandPath(int group, bool includeSelf);

    // group -1: the top level.
    int ChildCount(int group) const;
    int ChildGroup(int group, int n) const;
    int RecordPosition(int group, int n) const;
    int TopLevelCount() const { return ChildCount(-1); }
    int TopLevelGroup(int n) const { return ChildGroup(-1, n); }
    // The deepest group holding a record position; -1 when none.
    int DeepestGroupOf(int position) const;
    int GroupAtLevel(int position, int level) const;
    int GroupOfRowAtLevel(int row, int level) const;

private:
    std::vector<TcxCustomDataField*> fields_;
    std::vector<TcxDataGroupInfo> groups_;
    // The deepest groups in order, for binary searches by record position.
    std::vector<int> deepest_;
    std::vector<int> open_;
    int rowTotal_ = 0;
};

}  // namespace data
