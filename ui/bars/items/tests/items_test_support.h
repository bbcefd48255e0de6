// The fixture of the item tests: a form with a bar manager, an item control
// class that records what it is told, and bar windows that are plain
// handles recording what the links ask of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/controls/item_control.h"

namespace platform {
class TForm;
}

namespace bars::testing {

// What the recording controls were told, as "caption-of-item: Change".
std::vector<std::string>& ControlLog();

// The links as their items' names, each followed by "|" for a group start,
// "~" when hidden and "=caption" for a caption of its own.
std::string LinksText(TdxBarItemLinks* links);

class RecordingItemControl : public platform::Derive<RecordingItemControl, TdxBarItemControl> {
public:
    explicit RecordingItemControl(TdxBarItemLink* link) : Derive(link) {}
    void BeginGroupChanged() override { Log("BeginGroupChanged"); }
    void CaptionChanged() override { Log("CaptionChanged"); }
    void EnabledChanged() override { Log("EnabledChanged"); }
    void GlyphChanged() override { Log("GlyphChanged"); }
    void PaintStyleChanged() override { Log("PaintStyleChanged"); }
    void ItemLayoutChanged() override { Log("ItemLayoutChanged"); }
    void WidthChanged() override { Log("WidthChanged"); }
    void Repaint() override { Log("Repaint"); }

private:
    void Log(const std::string& change);
};

class RecordingWindowSeams : public RecordingServices {
public:
    struct Window {
        TdxBarItemLinks* links = nullptr;
        TCustomdxBarControl* parent = nullptr;
        int kind = 0;
        bool visible = true;
        bool active = false;
        platform::RECT client{0, 0, 1000, 100};
    };
    // A window showing `links` (bound to them).
    TCustomdxBarControl* MakeWindow(TdxBarItemLinks* links, int kind = 2, TCustomdxBarControl* parent = nullptr);
    Window& WindowOf(TCustomdxBarControl* control);
    int Count(const std::string& call) const;

    std::vector<std::string> calls;
    // What the form designer answers when a component is to be deleted.
    bool designerAllowsDelete = true;

    // What the form designer was asked to select, with the operation.
    std::vector<std::pair<platform::TPersistent*, int>> designerSelections;

    bool DesignerAllowsDelete(TdxBarManager*, platform::TComponent*) override { return designerAllowsDelete; }
    void DesignerSelect(TdxBarManager*, platform::TPersistent* object, int operation) override {
        designerSelections.emplace_back(object, operation);
    }
    int ControlWindowKind(TCustomdxBarControl* control) override { return WindowOf(control).kind; }
    TCustomdxBarControl* ParentBarControl(TCustomdxBarControl* control) override { return WindowOf(control).parent; }
    TdxBarItemLinks* ControlItemLinks(TCustomdxBarControl* control) override { return WindowOf(control).links; }
    bool IsControlVisible(TCustomdxBarControl* control) override { return WindowOf(control).visible; }
    bool IsControlActive(TCustomdxBarControl* control) override { return WindowOf(control).active; }
    platform::RECT ControlClientRect(TCustomdxBarControl* control) override { return WindowOf(control).client; }
    void RebuildControl(TCustomdxBarControl*) override { calls.push_back("Rebuild"); }
    void DeferRebuild(TCustomdxBarControl*) override { calls.push_back("DeferRebuild"); }
    void FreeLinksControl(TCustomdxBarControl* control) override;

private:
    std::map<TCustomdxBarControl*, std::unique_ptr<Window>> windows_;
};

class ItemsTest : public BarsTest {
protected:
    void SetUp() override;
    void TearDown() override;

    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    RecordingWindowSeams seams;
};

}  // namespace bars::testing
