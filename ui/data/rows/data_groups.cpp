// The group tree and its row numbering.
#include "ui/data/rows/data_groups.h"

#include <algorithm>

namespace data {

// Holds the group tree as one flat pre-order list and maps between rows, groups and record
// positions. A build adds the fields first, then opens and closes groups level by level;
// ReplaceGroups takes a finished list instead. Renumber gives each group its row, and the row
// lookups binary-search those rows, so a changed expansion flag has to be followed by Renumber.
// Lookups by record position search the deepest groups instead.
void TcxDataGroups::ClearGroups() {
    fields_.clear();
    groups_.clear();
    deepest_.clear();
    open_.clear();
    rowTotal_ = 0;
}

void TcxDataGroups::AddField(TcxCustomDataField* field) {
    fields_.push_back(field);
    // One slot per level, naming the group still being filled there or -1; adding a field resets
    // them all.
    open_.assign(fields_.size(), -1);
}

int TcxDataGroups::NewGroup(int level, int firstIndex) {
    TcxDataGroupInfo info;
    info.GroupLevel = level;
    info.FirstIndex = firstIndex;
    // The enclosing level has to be open already, so groups are opened from the outer level
    // inwards.
    info.Parent = level > 0 ? open_[static_cast<std::size_t>(level - 1)] : -1;
    // The top-level groups so far: the latest is the last group's top
    // ancestor (counting them all for every new group made grouping
    // quadratic in the number of groups).
    int topLevel = 0;
    if (!groups_.empty()) {
        int g = Count() - 1;
        while (groups_[static_cast<std::size_t>(g)].Parent >= 0) g = groups_[static_cast<std::size_t>(g)].Parent;
        topLevel = groups_[static_cast<std::size_t>(g)].GroupRow + 1;
    }
    // A provisional number: Renumber overwrites it for every group.
    info.GroupRow = topLevel;
    groups_.push_back(std::move(info));
    const int index = Count() - 1;
    open_[static_cast<std::size_t>(level)] = index;
    if (level == DeepestLevel()) deepest_.push_back(index);
    return index;
}

void TcxDataGroups::ReplaceGroups(std::vector<TcxDataGroupInfo> groups) {
    groups_ = std::move(groups);
    deepest_.clear();
    for (int g = 0; g < Count(); ++g)
        if (IsDeepest(g)) deepest_.push_back(g);
    Renumber();
}

void TcxDataGroups::OpenGroups(int level, int position) {
    // A group that is not deepest has the next list entry as its first child. With two levels and
    // an empty list, group 0 gets FirstIndex 1 and group 1 gets the record position.
    for (int l = level; l <= DeepestLevel(); ++l) NewGroup(l, l == DeepestLevel() ? position : Count() + 1);
}

void TcxDataGroups::CloseGroups(int level, int lastPosition) {
    // A deepest group ends at a record position, an outer one at the last group in the list, its
    // last descendant. Closing therefore has to come before the next groups are opened.
    for (int l = DeepestLevel(); l >= level; --l) {
        const int group = open_[static_cast<std::size_t>(l)];
        if (group < 0) continue;
        groups_[static_cast<std::size_t>(group)].LastIndex = l == DeepestLevel() ? lastPosition : Count() - 1;
        open_[static_cast<std::size_t>(l)] = -1;
    }
}

int TcxDataGroups::RecordCountOf(int group) const {
    const auto& info = Group(group);
    return info.GroupLevel == DeepestLevel() ? info.LastIndex - info.FirstIndex + 1 : 0;
}

void TcxDataGroups::Renumber() {
    const int levels = FieldCount();
    std::vector<int> rowAt(static_cast<std::size_t>(levels), 0);
    std::vector<char> openAt(static_cast<std::size_t>(levels), 0);
    int row = 0;
    // One pass is enough because parents precede their children. With A expanded and its only
    // child expanded over 3 records, A gets row 0, the child row 1, the records rows 2 to 4 and
    // the next top group row 5. With A collapsed, the child shares row 0 and the next top group
    // gets row 1.
    for (auto& group : groups_) {
        const auto level = static_cast<std::size_t>(group.GroupLevel);
        const bool visible = level == 0 || openAt[level - 1];
        if (visible) {
            group.GroupRow = row++;
            if (group.IsExpanded && group.GroupLevel == levels - 1) row += group.LastIndex - group.FirstIndex + 1;
        } else {
            group.GroupRow = rowAt[level - 1];
        }
        rowAt[level] = group.GroupRow;
        // A group under a collapsed ancestor counts as closed whatever its own flag says, which
        // hides its descendants too and leaves the flag intact for a later expansion.
        openAt[level] = visible && group.IsExpanded;
    }
    rowTotal_ = row;
}

bool TcxDataGroups::IsGroupVisible(int group) const {
    if (group < 0 || group >= Count()) return false;
    // Rows never decrease along the list and a hidden group repeats the row of the one before it,
    // so only a visible group has a higher row than its predecessor.
    return group == 0 || Group(group - 1).GroupRow < Group(group).GroupRow;
}

int TcxDataGroups::GroupIndexOfRow(int row, int* dataGroup) const {
    if (dataGroup) *dataGroup = -1;
    // The last group whose row is at or before `row`.
    auto after = std::upper_bound(groups_.begin(), groups_.end(), row,
                                  [](int r, const TcxDataGroupInfo& g) { return r < g.GroupRow; });
    if (after == groups_.begin()) return -1;
    int found = static_cast<int>(after - groups_.begin()) - 1;
    // Groups hidden under a collapsed one share its row and the search lands on the last of them;
    // stepping back reaches the visible one.
    if (Group(found).GroupRow == row) {
        while (found > 0 && Group(found - 1).GroupRow == row) --found;
        return found;
    }
    // Past the group's own row, so a data row of it. The row has to be below TotalRows, which is
    // not checked here.
    if (dataGroup) *dataGroup = found;
    return -1;
}

int TcxDataGroups::FirstRecordPosition(int group) const {
    while (group >= 0 && !IsDeepest(group)) group = Group(group).FirstIndex;
    return group < 0 ? -1 : Group(group).FirstIndex;
}

int TcxDataGroups::LastRecordPosition(int group) const {
    while (group >= 0 && !IsDeepest(group)) group = Group(group).LastIndex;
    return group < 0 ? -1 : Group(group).LastIndex;
}

TcxGroupRowDescription TcxDataGroups::DescribeRow(int row) const {
    TcxGroupRowDescription result;
    int dataGroup = -1;
    const int group = GroupIndexOfRow(row, &dataGroup);
    if (group >= 0) {
        result.Level = Group(group).GroupLevel;
        result.Expanded = Group(group).IsExpanded;
        result.RecordPosition = FirstRecordPosition(group);
    } else if (dataGroup >= 0) {
        const auto& info = Group(dataGroup);
        result.Level = FieldCount();
        // The first data row sits right below the group row: with GroupRow 4 and FirstIndex 10,
        // row 5 shows position 10 and row 7 position 12.
        result.RecordPosition = row + info.FirstIndex - info.GroupRow - 1;
    }
    return result;
}

void TcxDataGroups::SetExpanded(int row, bool expanded, bool recursive) {
    const int group = GroupIndexOfRow(row);
    if (group < 0) return;
    const int level = Group(group).GroupLevel;
    Group(group).IsExpanded = expanded;
    // In pre-order the descendants follow directly, up to the next group of the same or an outer
    // level.
    if (recursive)
        for (int g = group + 1; g < Count() && Group(g).GroupLevel > level; ++g) Group(g).IsExpanded = expanded;
    Renumber();
}

void TcxDataGroups::SetAllExpanded(bool expanded) {
    for (auto& group : groups_) group.IsExpanded = expanded;
    Renumber();
}

bool TcxDataGroups::ExpandPath(int group, bool includeSelf) {
    bool changed = false;
    // Without includeSelf an index outside the list yields -1 and changes nothing; with it, the
    // index has to be below Count().
    int g = includeSelf ? group : (group >= 0 && group < Count() ? Group(group).Parent : -1);
    for (; g >= 0; g = Group(g).Parent) {
        if (!Group(g).IsExpanded) {
            Group(g).IsExpanded = true;
            changed = true;
        }
    }
    if (changed) Renumber();
    return changed;
}

int TcxDataGroups::ChildCount(int group) const {
    if (group >= Count()) return 0;
    if (group >= 0 && IsDeepest(group)) return RecordCountOf(group);
    int first = 0, last = Count() - 1, level = 0;
    if (group >= 0) {
        first = Group(group).FirstIndex;
        last = Group(group).LastIndex;
        level = Group(group).GroupLevel + 1;
    }
    int count = 0;
    // The range covers descendants of every depth, so the level test picks out the direct
    // children.
    for (int g = first; g <= last && g < Count(); ++g)
        if (Group(g).GroupLevel == level) ++count;
    return count;
}

int TcxDataGroups::ChildGroup(int group, int n) const {
    if (n < 0 || groups_.empty()) return -1;
    int first = 0, last = Count() - 1, level = 0;
    if (group >= 0) {
        if (group >= Count() || IsDeepest(group)) return -1;
        first = Group(group).FirstIndex;
        last = Group(group).LastIndex;
        level = Group(group).GroupLevel + 1;
    }
    for (int g = first; g <= last && g < Count(); ++g)
        if (Group(g).GroupLevel == level && n-- == 0) return g;
    return -1;
}

int TcxDataGroups::RecordPosition(int group, int n) const {
    if (group < 0 || group >= Count() || !IsDeepest(group) || n < 0 || n >= RecordCountOf(group)) return -1;
    return Group(group).FirstIndex + n;
}

int TcxDataGroups::DeepestGroupOf(int position) const {
    auto after = std::upper_bound(deepest_.begin(), deepest_.end(), position,
                                  [this](int p, int g) { return p < Group(g).FirstIndex; });
    if (after == deepest_.begin()) return -1;
    const int group = *(after - 1);
    // The group found is the last one starting at or before the position, which may still lie
    // beyond its end.
    return position <= Group(group).LastIndex ? group : -1;
}

int TcxDataGroups::GroupAtLevel(int position, int level) const {
    int group = DeepestGroupOf(position);
    while (group >= 0 && Group(group).GroupLevel > level) group = Group(group).Parent;
    return group >= 0 && Group(group).GroupLevel == level ? group : -1;
}

int TcxDataGroups::GroupOfRowAtLevel(int row, int level) const {
    int dataGroup = -1;
    int group = GroupIndexOfRow(row, &dataGroup);
    if (group < 0) group = dataGroup;
    if (group < 0) return -1;
    // A deeper level gives the first descendant there, found by scanning forward. For an outer
    // level the walk goes backward, where the nearest group of that level is the ancestor.
    if (Group(group).GroupLevel < level) {
        for (int g = group + 1; g < Count(); ++g)
            if (Group(g).GroupLevel == level) return g;
        return -1;
    }
    while (group >= 0 && Group(group).GroupLevel != level) --group;
    return group;
}

}  // namespace data
