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

    // The key-tip windows of the window this element lies on; none where no
    // key tips are shown.
    virtual IdxBarKeyTipWindowsManager* KeyTipsSupport();
    virtual bool CanEnterChildren(unsigned key);
    // The manager of the element; the base has none to give.
    virtual TdxBarManager* BarManager();
    // The element the keyboard selects first; the base has none to give.
    virtual TdxBarAccessibilityHelper* DefaultObject();
    // The nearest selectable element of the whole tree in the direction,
    // seen from the selected element.
    virtual TdxBarAccessibilityHelper* FindInDirection(int direction);
    virtual bool HandleNavigationKey(unsigned& key);
    virtual bool IsNavigationKey(unsigned key);
    // The parent's next element in logical order after this one.
    virtual TdxBarAccessibilityHelper* NextSibling(bool forward);
    virtual void Select(bool setFocus);
    virtual void Unselect(TdxBarAccessibilityHelper* next);
    virtual std::string ExplicitKeyTip();
    virtual std::string DefaultKeyTip();
    // The explicit key tip when there is one, else the default one; at most
    // three characters.
    std::string KeyTipText();
    virtual TdxBarKeyTipData* CreateKeyTipData();
    virtual void GetKeyTipInfo(TdxBarKeyTipInfo& info);
    virtual void AddKeyTip(TdxBarKeyTipDataList& list);
    // The tips of the children: a key-tip container's own, else those of
    // its children.
    virtual void CollectKeyTips(TdxBarKeyTipDataList& list);
    virtual TdxBarAccessibilityHelper* KeyTipParent();
    virtual bool IsKeyTipContainer();
    virtual void KeyTipExecuted(TdxBarAccessibilityHelper* sender);
    // Escape while the tips of this container show: up to the tips of the
    // container above, else the keyboard handling ends.
    virtual void KeyTipsEscape();
    virtual TdxBarAccessibilityHelper* LogicalChild(int index);
    virtual int LogicalChildCount();
    virtual int LogicalIndexOf(TdxBarAccessibilityHelper* child);
    virtual TdxBarAccessibilityHelper* NextInLogicalOrder(bool backward);
    // The element the keyboard navigation of this one's window starts from.
    virtual TdxBarAccessibilityHelper* NavigationRoot();
    // The next child from `index`; flags: bit 0 backward, 4 the first or
    // last child.
    virtual TdxBarAccessibilityHelper* NextChildForNavigation(int index, unsigned flags);

    // None when invisible; itself when selectable; else the first of its
    // children's answers.
    TdxBarAccessibilityHelper* FirstSelectable();
    bool IsSelected();
    // The next selectable element after child `index` (depth first, in the
    // direction), going on in the parent; a helper without a parent searches
    // itself once from its start, so a tree with nothing selectable answers
    // none.
    TdxBarAccessibilityHelper* NextSelectable(int index, bool forward);
    // The children's tips made unique.
    void BuildKeyTips(TdxBarKeyTipDataList& list);

    // The child at the index as a bar helper; none out of range.
    TdxBarAccessibilityHelper* BarChild(int index);
    TdxBarAccessibilityHelper* BarParent();
    int Children() { return ChildCount(); }
    int IndexOf(TdxBarAccessibilityHelper* child) { return IndexOfChild(child); }
    std::uint32_t State() { return StateOf(0); }
    platform::TRect Bounds();
    bool Selectable() { return CanSelect() != 0; }
    platform::HWND Window() { return OwnerWindow(); }

    // The navigation forgets the element with its owner.
    void OwnerObjectDestroyed() override;

protected:
    ~TdxBarAccessibilityHelper() override;
};

}  // namespace bars
