// The item-kind registry and the bars' start-up.
#include "ui/bars/core/bar_item_registry.h"

#include <array>
#include <memory>

#include "platform/forms/cursors.h"
#include "platform/forms/screen.h"
#include "platform/rtl/object.h"
#include "platform/user/cursor.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/design_controller.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/menus/application_menu.h"
#include "ui/bars/menus/menu_item_kinds.h"

namespace bars {

namespace {

// Keeps the table of item kinds and runs the counted start-up and shut-down around it. The first
// start-up registers the streamed classes, fills the table through the chosen registration
// function and installs the cursors. The last shut-down empties the table, frees the design
// controller and unregisters the streamed classes. The shutting-down flag decides whether the
// table may be created on demand.
std::unique_ptr<TdxBarItemList> registry;
TdxBarItemKindsRegistration kindsRegistration = nullptr;
int startCount = 0;
bool shuttingDown = false;

// The classes forms stream besides the item kinds.
std::array<const platform::TClassInfo*, 7> StreamedClasses() {
    return {&TdxBar::StaticClass(),
            &TdxBarGroup::StaticClass(),
            &TdxBarScreenTip::StaticClass(),
            &TdxBarScreenTipBand::StaticClass(),
            &TdxBarScreenTipCollection::StaticClass(),
            &TdxBarApplicationMenuButtons::StaticClass(),
            &TdxBarApplicationMenuButton::StaticClass()};
}

// The bars' drag cursors are the library's own drawings.
void InstallCursors() {
    platform::RegisterLibraryCursors();
    const struct {
        int id;
        platform::HCURSOR cursor;
    } cursors[] = {
        {crdxBarDrag, platform::LibraryCursor(platform::crDrag)},
        {crdxBarDragCopy, platform::LoadCursor(nullptr, "CX_DRAGCOPYCURSOR")},
        {crdxBarDragNoDrop, platform::LibraryCursor(platform::crNoDrop)},
        {crdxBarEditSizing, platform::LibraryCursor(platform::crHSplit)},
    };
    // Without a screen object there is no cursor table to fill.
    if (!platform::Screen) return;
    for (const auto& entry : cursors) platform::Screen->SetCursors(entry.id, entry.cursor);
}

}  // namespace

TdxBarItemList::~TdxBarItemList() {
    while (!records_.empty()) Unregister(Count() - 1);
}

void TdxBarItemList::Register(const platform::TClassInfo& itemClass, const platform::TClassInfo& controlClass,
                              bool visible) {
    // The record keeps pointers, so both class infos must outlive it. Adding a record can move the
    // others, which invalidates pointers obtained from Records or RecordOfClass.
    records_.push_back({&itemClass, &controlClass, visible});
    platform::RegisterClass(itemClass);
}

void TdxBarItemList::Unregister(int index) {
    if (index < 0 || index >= Count()) return;
    // Taken before the erase, which destroys the record.
    const platform::TClassInfo* itemClass = records_[static_cast<std::size_t>(index)].ItemClass;
    records_.erase(records_.begin() + index);
    // Another record may still stand for the class.
    if (!RecordOfClass(*itemClass)) platform::UnRegisterClass(*itemClass);
}

const platform::TClassInfo* TdxBarItemList::ItemClass(int index) const {
    const TRegItemRecord* record = Records(index);
    return record ? record->ItemClass : nullptr;
}

const TRegItemRecord* TdxBarItemList::Records(int index) const {
    return index >= 0 && index < Count() ? &records_[static_cast<std::size_t>(index)] : nullptr;
}

const TRegItemRecord* TdxBarItemList::RecordOfClass(const platform::TClassInfo& itemClass) const {
    // With several records for one class, the earliest wins.
    for (const TRegItemRecord& record : records_)
        if (record.ItemClass == &itemClass) return &record;
    return nullptr;
}

int TdxBarItemList::VisibleCount() const {
    int count = 0;
    for (const TRegItemRecord& record : records_) count += record.Visible ? 1 : 0;
    return count;
}

const platform::TClassInfo* TdxBarItemList::VisibleItemClass(int index) const {
    if (index < 0) return nullptr;
    for (const TRegItemRecord& record : records_)
        if (record.Visible && index-- == 0) return record.ItemClass;
    return nullptr;
}

TdxBarItemList* BarItemList() {
    // During shut-down an existing table is still returned, but a missing one is not created
    // again.
    if (!registry && !shuttingDown) registry = std::make_unique<TdxBarItemList>();
    return registry.get();
}

// Read only by the first InitBarsUnit, so set it before that call.
void SetBarItemKindsRegistration(TdxBarItemKindsRegistration registration) { kindsRegistration = registration; }

bool IsBarsUnitShuttingDown() { return shuttingDown; }

void InitBarsUnit() {
    if (startCount++ > 0) return;
    // Must be cleared before BarItemList is dereferenced below, because after an earlier shut-down
    // it would return null.
    shuttingDown = false;
    AllowBarDesignController();
    for (const platform::TClassInfo* info : StreamedClasses()) platform::RegisterClass(*info);
    (kindsRegistration ? kindsRegistration : &RegisterMenuItemKinds)(*BarItemList());
    InstallCursors();
}

void DoneBarsUnit() {
    // An unmatched call does nothing, and nested ones only lower the count.
    if (startCount == 0 || --startCount > 0) return;
    // Set before the reset, so that code running during the teardown cannot bring the table back.
    // It stays set until the next start-up.
    shuttingDown = true;
    registry.reset();
    FreeBarDesignController();
    const auto classes = StreamedClasses();
    // Unregisters in the reverse of the start-up order.
    for (auto info = classes.rbegin(); info != classes.rend(); ++info) platform::UnRegisterClass(**info);
}

}  // namespace bars
