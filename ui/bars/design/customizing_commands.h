// The commands of a link's customizing popup: reset, delete, the name edit,
// paint styles, position, view levels, button groups and the check-style
// switches of the link. Each entry's Tag carries its command in the high
// word and a sub-value in the low word.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/bars/design/design_helpers.h"

namespace bars {

class TdxBarItemLink;
class TdxBarItemLinks;
class TdxBarManager;

struct TdxBarCustomizingContext {
    TdxBarManager* Manager = nullptr;
    // The right-clicked link and the helper of the window that shows it.
    TdxBarItemLink* Link = nullptr;
    TCustomdxBarControlDesignHelper* Helper = nullptr;
    // The commands the selected objects support.
    unsigned Operations = AllCustomizingCommands;
    bool Designing = false;
    // One object is selected in the designer: the "add item" editors come
    // first.
    bool SingleSelection = false;
    // Some selected object may be deleted; the link's item may go with its
    // links.
    bool SelectionDeletable = true;
    bool ItemDeletable = true;
    // Deletes the selection (links, or items with their links).
    std::function<void(bool deleteItems)> DeleteSelection;
    // Closes the popup (a refused name).
    std::function<void()> ClosePopup;
};

constexpr std::intptr_t CommandTag(int command, int subValue) {
    return (static_cast<std::intptr_t>(command) << 16) | subValue;
}
constexpr int CommandOfTag(std::intptr_t tag) { return static_cast<int>(tag >> 16); }
constexpr int SubValueOfTag(std::intptr_t tag) { return static_cast<int>(tag & 0xFFFF); }

// The commands present in the filtered set, from 0 to 12, appended to
// `target` as items the design controller keeps.
void AddCustomizingCommands(TdxBarItemLinks* target, const TdxBarCustomizingContext& context);
// The name edit's text accepted: a blank one is refused with a message and
// closes the popup; at run time the text becomes the link's user caption,
// in design mode the item's caption.
bool AcceptCommandName(const TdxBarCustomizingContext& context, const std::string& text);

}  // namespace bars
