// The object selected after a deletion: along a chain that wraps, from a
// link whose chain never comes back to it, from a group with no chain, and
// back to the parent when nothing else may be selected.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/rtl/persistent.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/design/selection_after_deletion.h"

namespace bars::testing {
namespace {

// A selectable object that knows its next one and its parent, and counts
// how often it was asked for the next one.
class Selectable : public platform::TPersistent, public IdxBarSelectableItem {
public:
    // The name doubles as the key the test refers to the object by and as the text compared with
    // the expected result.
    explicit Selectable(std::string name) : name(std::move(name)) {}
    bool CanDeleteSelection(bool) override { return true; }
    void FreeAsSelection(IdxBarSelectableItem*&, bool) override {}
    void ExecuteCustomizationAction(int) override {}
    TdxBarManager* GetBarManager() override { return nullptr; }
    platform::TPersistent* GetSelectableInstance() override { return this; }
    void AddMasterObjects(TdxObjectList&) override {}
    // Counting here is what lets the test prove that the walk ends: asking an object twice means
    // going round a cycle again.
    IdxBarSelectableItem* GetNextSelectableItem() override {
        ++asked;
        return next;
    }
    platform::TPersistent* GetSelectableParent() override { return parent; }
    int GetSelectionState() override { return 0; }
    unsigned GetSupportedOperations() override { return 0; }
    void SelectionChanged() override {}
    bool IsComplexSelectable() override { return false; }
    bool IsSelectedInDesigner() override { return false; }
    void ApplySelectionOperation(int) override {}
    bool HandleEscape() override { return false; }
    void SelectionLockChanged() override {}

    std::string name;
    Selectable* next = nullptr;
    Selectable* parent = nullptr;
    int asked = 0;
};

// Each case builds a small graph, deletes some of its objects and checks which object is chosen
// and that no object was asked for its next one more than once.
TEST(SelectionAfterDeletionTest, TheWalkFindsTheNextObjectOrTheParentAndAlwaysEnds) {
    struct Case {
        const char* what;
        // "a>b" a's next is b; "a^p" a's parent is p.
        std::vector<std::string> links;
        std::string start;
        // Both kinds are skipped, but they reach the function differently: deleted objects as a
        // list, refused ones through the callback.
        std::vector<std::string> deleted, refused;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the next one", {"a>b", "b>c", "c>a"}, "a", {"a"}, {}, "b"},
        {"past the deleted ones", {"a>b", "b>c", "c>a"}, "a", {"a", "b"}, {}, "c"},
        {"wrapping round", {"a>b", "b>c", "c>a"}, "c", {"c"}, {}, "a"},
        {"past a refused one", {"a>b", "b>c", "c>a"}, "a", {"a"}, {"b"}, "c"},
        {"everything deleted: the parent", {"a>b", "b>a", "a^p"}, "a", {"a", "b"}, {}, "p"},
        {"a hidden link whose chain cycles elsewhere", {"h>a", "a>b", "b>a", "h^p"}, "h", {"h", "a", "b"}, {}, "p"},
        {"a group with no chain", {"g^p"}, "g", {"g"}, {}, "p"},
        {"a lone link", {"a>a"}, "a", {"a"}, {}, ""},
        {"a refused parent", {"g^p"}, "g", {"g"}, {"p"}, ""},
    };
    for (const Case& c : cases) {
        std::map<std::string, std::unique_ptr<Selectable>> objects;
        // Creates an object when its name is first mentioned, so "a>b" and "b>c" share one b and
        // links may point forward or back to the start.
        const auto object = [&objects](const std::string& name) {
            auto& slot = objects[name];
            if (!slot) slot = std::make_unique<Selectable>(name);
            return slot.get();
        };
        // Names are one letter long, so the character at index 1 tells the kind of link: "a>b"
        // sets the next of a to b, and "a^p" sets the parent of a to p.
        for (const std::string& link : c.links) {
            Selectable* from = object(link.substr(0, 1));
            if (link[1] == '>') from->next = object(link.substr(2));
            else from->parent = object(link.substr(2));
        }
        std::vector<IdxBarSelectableItem*> deleted;
        for (const std::string& name : c.deleted) deleted.push_back(object(name));
        const auto allowed = [&c](IdxBarSelectableItem* candidate) {
            const std::string& name = dynamic_cast<Selectable*>(candidate)->name;
            return std::find(c.refused.begin(), c.refused.end(), name) == c.refused.end();
        };
        IdxBarSelectableItem* found = NextSelectionAfterDeletion(object(c.start), deleted, allowed);
        // A null result is turned into an empty string, which is how the cases write that nothing
        // is left to select.
        EXPECT_EQ(found ? dynamic_cast<Selectable*>(found)->name : std::string(), c.expected) << c.what;
        // In the hidden link case the walk goes h, a, b and then meets a again. It never returns
        // to h, so comparing with the start alone would loop forever; stopping at the repeated a
        // leaves every count at 1.
        for (const auto& [name, each] : objects) EXPECT_LE(each->asked, 1) << c.what << ": " << name;
    }
}

}  // namespace
}  // namespace bars::testing
