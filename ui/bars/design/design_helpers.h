// What a kind of bar window offers in the customizing popup of its links:
// the commands it leaves out, by window class.
#pragma once

#include <vector>

#include "platform/rtl/object.h"

namespace bars {

class TCustomdxBarControl;
class TdxBarControlEditor;

// The customizing popup's commands; a set of them is a mask of 1 << command.
enum TdxBarCustomizingCommand : int {
    ccReset,
    ccDelete,
    ccDeleteItem,
    ccDeleteLink,
    ccName,
    ccPaintStyle,
    ccPosition,
    ccViewLevels,
    ccButtonGroup,
    ccDistributed,
    ccBeginGroup,
    ccVisible,
    ccMostRecentlyUsed,
    ccCount
};
constexpr unsigned CommandBit(int command) { return 1u << command; }
constexpr unsigned AllCustomizingCommands = (1u << ccCount) - 1;

class TCustomdxBarControlDesignHelper {
public:
    virtual ~TCustomdxBarControlDesignHelper() = default;
    // Ribbon-like windows get the full set of view-level commands.
    virtual bool IsRibbonLike() { return false; }
    // Paint styles, position, view levels, button groups, distribution and
    // most recently used.
    virtual unsigned ExcludedOperations() { return 0x13E0; }
    unsigned FilterOperations(unsigned operations) { return operations & ~ExcludedOperations(); }
    // The "add item" editors offered: every registered one.
    virtual void GetEditors(std::vector<TdxBarControlEditor*>& editors);
};

// Toolbars offer the paint styles.
class TdxBarControlDesignHelper : public TCustomdxBarControlDesignHelper {
public:
    unsigned ExcludedOperations() override { return 0x13C0; }
};

// Menus offer "most recently used".
class TdxBarSubMenuControlDesignHelper : public TCustomdxBarControlDesignHelper {
public:
    unsigned ExcludedOperations() override { return 0x03E0; }
    // Menus also add separators.
    void GetEditors(std::vector<TdxBarControlEditor*>& editors) override;
};

// Registers the helper for windows of the class and its descendants (the
// registry keeps it); a second helper for a class replaces the first.
void RegisterDesignHelper(const platform::TClassInfo& windowClass, TCustomdxBarControlDesignHelper* helper);
void UnregisterDesignHelpers();
// The helper registered for the nearest class of the window; the base
// helper for windows of no registered class.
TCustomdxBarControlDesignHelper* DesignHelperOf(TCustomdxBarControl* window);
// Registers the helpers of toolbars and menus.
void RegisterBarDesignHelpers();
// The bars' start-up and shut-down: the helpers and the "add item" editors.
void RegisterBarDesign();
void UnregisterBarDesign();

}  // namespace bars
