// The item test fixture.
#include "ui/bars/items/tests/items_test_support.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars::testing {

// The log is one static vector shared by the whole process, so entries outlive a test until SetUp
// clears them.
std::vector<std::string>& ControlLog() {
    static std::vector<std::string> log;
    return log;
}

// Marks follow the name in a fixed order: items A and B, with B hidden and starting a group, give
// "A B|~".
std::string LinksText(TdxBarItemLinks* links) {
    std::string text;
    for (int i = 0; i < links->Count(); ++i) {
        TdxBarItemLink* link = links->LinkAt(i);
        if (!text.empty()) text += " ";
        text += link->Item()->Name();
        if (link->StoredBeginGroup()) text += "|";
        if (!link->Visible()) text += "~";
        if (link->UserDefine() & udCaption) text += "=" + link->UserCaption();
    }
    return text;
}

void RecordingItemControl::Log(const std::string& change) {
    TdxBarItem* item = Item();
    // A control without an item logs under "?", as in "?: Repaint".
    ControlLog().push_back((item ? item->Caption() : std::string("?")) + ": " + change);
}

TCustomdxBarControl* RecordingWindowSeams::MakeWindow(TdxBarItemLinks* links, int kind, TCustomdxBarControl* parent) {
    auto window = std::make_unique<Window>();
    window->links = links;
    window->kind = kind;
    window->parent = parent;
    // The window is an opaque handle: the address of its record.
    auto* handle = reinterpret_cast<TCustomdxBarControl*>(window.get());
    // Moving the unique_ptr leaves the record where it is, so the handle stays a valid key until
    // FreeLinksControl erases it. It must never be dereferenced as a real control.
    windows_[handle] = std::move(window);
    if (links) links->SetBarControl(handle);
    return handle;
}

RecordingWindowSeams::Window& RecordingWindowSeams::WindowOf(TCustomdxBarControl* control) {
    // A null, unknown or already freed handle makes at() throw std::out_of_range.
    return *windows_.at(control);
}

int RecordingWindowSeams::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void RecordingWindowSeams::FreeLinksControl(TCustomdxBarControl* control) {
    calls.push_back("FreeWindow");
    windows_.erase(control);
}

void ItemsTest::SetUp() {
    BarsTest::SetUp();
    services = &seams;
    SetBarSeams(&seams);
    BarItemList()->Register(TdxBarItem::StaticClass(), RecordingItemControl::StaticClass(), true);
    ControlLog().clear();
    form = platform::Application->CreateForm<platform::TForm>();
    form->SetBounds(0, 0, 640, 480);
    manager = new TdxBarManager(form);
}

void ItemsTest::TearDown() {
    // The form goes while the seams are still installed, so calls made during destruction still
    // reach the recorder. The manager was created with the form as owner and is only cleared here.
    delete form;
    form = nullptr;
    manager = nullptr;
    // Walking backwards keeps the remaining indices valid as entries are unregistered.
    if (TdxBarItemList* list = BarItemList())
        for (int i = list->Count() - 1; i >= 0; --i)
            if (list->ItemClass(i) == &TdxBarItem::StaticClass()) list->Unregister(i);
    SetBarSeams(nullptr);
    BarsTest::TearDown();
}

}  // namespace bars::testing
