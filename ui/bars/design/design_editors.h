// The design-time "add item" commands of a link's customizing popup: each
// editor adds a new item of its class, with a link placed right after the
// right-clicked link.
#pragma once

#include <string>
#include <vector>

#include "platform/rtl/object.h"

namespace bars {

class TdxBarItemLink;
class TdxBarItemLinks;
class TdxBarManager;

class TdxBarControlEditor {
public:
    virtual ~TdxBarControlEditor() = default;
    // The class of item the entry with the caption creates; none in the base.
    virtual const platform::TClassInfo* ItemClassFor(const std::string& caption) {
        (void)caption;
        return nullptr;
    }
    virtual std::string GetCommandCaption() { return std::string(); }
    virtual void AfterItemCreated(TdxBarItemLink* link, const std::string& caption) {
        (void)link;
        (void)caption;
    }
    // Adds the editor's entry (or entries) to the popup's links; a click
    // adds an item to `target` after `after`.
    virtual void AddCommand(TdxBarItemLinks* popup, TdxBarManager* manager, TdxBarItemLinks* target,
                            TdxBarItemLink* after);
};

class TdxAddSubItemEditor : public TdxBarControlEditor {
public:
    const platform::TClassInfo* ItemClassFor(const std::string& caption) override;
    std::string GetCommandCaption() override;
};

class TdxAddButtonEditor : public TdxBarControlEditor {
public:
    const platform::TClassInfo* ItemClassFor(const std::string& caption) override;
    std::string GetCommandCaption() override;
};

class TdxAddLargeButtonEditor : public TdxBarControlEditor {
public:
    const platform::TClassInfo* ItemClassFor(const std::string& caption) override;
    std::string GetCommandCaption() override;
};

class TdxAddSeparatorEditor : public TdxBarControlEditor {
public:
    const platform::TClassInfo* ItemClassFor(const std::string& caption) override;
    std::string GetCommandCaption() override;
};

// A submenu with one entry per item class offered to the user, captioned
// with the class name.
class TdxItemsEditorEx : public TdxBarControlEditor {
public:
    const platform::TClassInfo* ItemClassFor(const std::string& caption) override;
    std::string GetCommandCaption() override;
    void AddCommand(TdxBarItemLinks* popup, TdxBarManager* manager, TdxBarItemLinks* target,
                    TdxBarItemLink* after) override;
};

// The editors every window offers, in registration order (the registry
// keeps them).
void RegisterEditor(TdxBarControlEditor* editor);
void UnregisterEditors();
const std::vector<TdxBarControlEditor*>& RegisteredEditors();
// Registers the four editors of the bars.
void RegisterBarEditors();
// The separator editor that menus offer besides the registered ones.
TdxBarControlEditor* SeparatorEditor();

// A link of a new item of the class owned by the manager's owner, in the
// "Default" category (else the first), named after its class without its
// first letter with the first number no item of the manager uses, with the
// class's caption for new items, placed right after `after` when that link
// belongs to `links`.
TdxBarItemLink* CreateItemLink(TdxBarManager* manager, TdxBarItemLinks* links, TdxBarItemLink* after,
                               const platform::TClassInfo& itemClass);

}  // namespace bars
