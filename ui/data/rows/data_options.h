// The options of a data controller that the row engine and the provider
// read, and the record index that stands for "no record being edited".
#pragma once

namespace data {

enum TcxDataControllerOption : unsigned {
    dcoAnsiSort = 1u << 0,
    dcoCaseInsensitive = 1u << 1,
    dcoAssignGroupingValues = 1u << 2,
    dcoAssignMasterDetailKeys = 1u << 3,
    dcoSaveExpanding = 1u << 4,
    dcoSortByDisplayText = 1u << 5,
    dcoFocusTopRowAfterSorting = 1u << 6,
    dcoGroupsAlwaysExpanded = 1u << 7,
    dcoImmediatePost = 1u << 8,
    dcoInsertOnNewItemRowFocusing = 1u << 9,
};
using TcxDataControllerOptions = unsigned;

inline constexpr TcxDataControllerOptions cxDefaultDataControllerOptions =
    dcoAssignGroupingValues | dcoAssignMasterDetailKeys | dcoSaveExpanding;

inline constexpr int NoEditingRecord = static_cast<int>(0x80000001u);

}  // namespace data
