// The stored form of a bar layout as plain records: one per item link and
// one per bar, read and checked whole before anything is applied, and the
// order in which links read from a layout and kept links of new items
// stand afterwards.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/bars/core/bar_types.h"

namespace bars {

// TdxBarUserDefine: what the user changed on a link, one bit each.
enum : std::uint8_t { udCaption = 1u << 0, udGlyph = 1u << 1, udPaintStyle = 1u << 2, udWidth = 1u << 3 };
using TdxBarUserDefine = std::uint8_t;

struct TdxBarLayoutLink {
    std::string ItemName;
    bool BeginGroup = false;
    TdxBarUserDefine UserDefine = 0;
    std::string UserCaption;
    int UserPaintStyle = 0;
    int UserWidth = 100;
    // The user glyph in the bitmap's stream form (registry only).
    std::optional<std::vector<std::uint8_t>> UserGlyph;
    // Kept by links on bars only.
    int ButtonGroup = 0;
    int Position = 0;
    std::optional<std::uint8_t> ViewLevels;
    bool Visible = true;
    // Kept when the manager shows recent items and the links use them.
    bool HasUsage = false;
    int UseCount = 0;
    int RecentIndex = -1;
    // Written only into the saved initial layout.
    bool MostRecentlyUsed = true;
};

struct TdxBarLayoutBar {
    std::string Caption;
    std::string DockControl;
    std::string DockedDockControl;
    TdxBarDockingStyle DockedDockingStyle = dsTop;
    int DockedLeft = 0;
    int DockedTop = 0;
    TdxBarDockingStyle DockingStyle = dsNone;
    int FloatClientHeight = 0;
    int FloatClientWidth = 0;
    int FloatLeft = 0;
    int FloatTop = 0;
    bool OneOnRow = false;
    int Row = 0;
    bool Visible = false;
    std::vector<TdxBarLayoutLink> Links;
};

// Where each link stands after a read: a read record, or a kept link of a
// new item (by its index before the read).
struct TdxBarLinkOrigin {
    bool Read = true;
    int Index = 0;
    friend bool operator==(const TdxBarLinkOrigin&, const TdxBarLinkOrigin&) = default;
};

// A link as it was before the read: its item's name and whether the item
// is one the layout did not know.
struct TdxBarExistingLink {
    std::string ItemName;
    bool NewItem = false;
};

// The read links come first, in stored order. With a list of new items
// (`haveNewItems`), the links of new items are kept: one that was first
// goes first, one that followed the link of item X goes just after the
// first link of X, and one whose X is gone stays at the end; every other
// link goes. Without such a list only the read links stay.
std::vector<TdxBarLinkOrigin> MergeReadLinks(const std::vector<TdxBarExistingLink>& existing,
                                             const std::vector<std::string>& readNames, bool haveNewItems);

// "UserDefine" as a text store holds it: one decimal digit (the older
// form) or the hexadecimal digits of a byte. Null when it is neither.
std::optional<TdxBarUserDefine> ParseUserDefine(const std::string& text, bool registry);

}  // namespace bars
