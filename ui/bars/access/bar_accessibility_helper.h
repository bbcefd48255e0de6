// The accessibility base of every bar element: the answers the keyboard
// navigation and the key tips ask of an element, on top of the library's
// accessibility helper. The navigation controller's own bookkeeping behind
// selecting an element is not here.
#pragma once

#include <string>

#include "ui/bars/access/key_tip_data.h"
#include "ui/bars/core/bar_types.h"
#include "ui/foundation/accessibility/accessibility_helper.h"

namespace bars {

// Directions of the navigation: 0 left, 1 up, 2 right, 3 down.
enum TdxBarNavigationDirection { dirLeft = 0, dirUp = 1, dirRight = 2, dirDown = 3 };

inline constexpr std::uint32_t StateNormal = 0;
inline constexpr std::uint32_t StateInvisible = 0x8000;

class TdxBarAccessibilityHelper
    : public platform::Derive<TdxBarAccessibilityHelper, foundation::TcxAccessibilityHelper> {
public:
    using Derive::Derive;

    virtual bool CanEnterChildren(unsigned key);
    // The manager of the element; the base has none to give.
    virtual TdxBarManager* BarManager();
    virtual TdxBarAccessibilityHelper* FindInDirection(int direction);
    virtual bool HandleNavigationKey(unsigned& key);
    virtual bool IsNavigationKey(unsigned key);
    virtual void Select(bool setFocus);
    virtual void Unselect(TdxBarAccessibilityHelper* next);
    virtual std::string ExplicitKeyTip();
    virtual std::string DefaultKeyTip();
    // The explicit key tip when there is one, else the default one; at most
    // three characters.
    std::string KeyTipText();
    virtual void GetKeyTipInfo(TdxBarKeyTipInfo& info);
    virtual TdxBarAccessibilityHelper* KeyTipParent();
    virtual bool IsKeyTipContainer();
    virtual void KeyTipExecuted(TdxBarAccessibilityHelper* sender);
    virtual void KeyTipsEscape();
    // The element the keyboard navigation of this one's window starts from.
    virtual TdxBarAccessibilityHelper* NavigationRoot();
    // The next child from `index`; flags: bit 0 backward, 4 the first or
    // last child.
    virtual TdxBarAccessibilityHelper* NextChildForNavigation(int index, unsigned flags);

    // The child at the index as a bar helper; none out of range.
    TdxBarAccessibilityHelper* BarChild(int index);
    TdxBarAccessibilityHelper* BarParent();
    int Children() { return ChildCount(); }
    int IndexOf(TdxBarAccessibilityHelper* child) { return IndexOfChild(child); }
    std::uint32_t State() { return StateOf(0); }
    platform::TRect Bounds();
    bool Selectable() { return CanSelect() != 0; }
    platform::HWND Window() { return OwnerWindow(); }

protected:
    ~TdxBarAccessibilityHelper() override = default;
};

}  // namespace bars
