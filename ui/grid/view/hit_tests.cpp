// Hit-test bases, the shared cache and the grid's cursors.
#include "ui/grid/view/hit_tests.h"

#include <cstdint>
#include <memory>

#include "platform/forms/screen.h"
#include "platform/user/cursor.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/grid/view/cell_view_info.h"

namespace grid {

// Cursor numbers to look up in the screen's table, not handles. The last one, 4007, has a shape of
// its own only after StartGridViewUnit has installed it.
platform::TCursor GridRemoveCursor = foundation::crcxRemove;
platform::TCursor GridVertSizeCursor = foundation::crcxVertSize;
platform::TCursor GridHorzSizeCursor = foundation::crcxHorzSize;
platform::TCursor GridMultiDragCursor = foundation::crcxMultiDrag;
platform::TCursor GridNoDropCursor = foundation::crcxNoDrop;
platform::TCursor GridDragCursor = foundation::crcxDrag;
platform::TCursor GridSelectRowCursor = crcxGridSelectRow;

namespace {

// Being a function-local static, the slot is built on the first call, so code running during
// start-up can already use it.
std::unique_ptr<TGridHitTests>& CacheSlot() {
    static std::unique_ptr<TGridHitTests> cache;
    return cache;
}

constexpr const char* kSelectRowCursorName = "CX_GRIDSELECTROWCURSOR";

// A black arrow pointing right with a white rim, its tip the hot spot: the
// cursor over a row indicator that selects the row.
platform::HCURSOR MakeSelectRowCursor() {
    constexpr int size = 32;
    // '#' black, 'o' white, '.' clear.
    static const char* const shape[] = {
        "........o.......",
        "........oo......",
        "........o#o.....",
        "........o##o....",
        "oooooooooo##o...",
        "o##########o#o..",
        "o############o..",
        "o##########o#o..",
        "oooooooooo##o...",
        "........o##o....",
        "........o#o.....",
        "........oo......",
        "........o.......",
    };
    // Starts fully clear, and the 16 by 13 shape fills only the top left corner. The '#' at x 1, y
    // 5 lands at index 5 * 32 + 1 = 161.
    std::vector<std::uint32_t> pixels(size * size, 0);
    for (int y = 0; y < static_cast<int>(std::size(shape)); ++y)
        for (int x = 0; shape[y][x]; ++x) {
            const char c = shape[y][x];
            if (c == '#') pixels[static_cast<std::size_t>(y * size + x)] = 0xFF000000u;
            if (c == 'o') pixels[static_cast<std::size_t>(y * size + x)] = 0xFFFFFFFFu;
        }
    return platform::CreateCursorFromPixels(14, 6, size, size, pixels.data());
}

}  // namespace

// --- Hit tests ---------------------------------------------------------------------------

TcxCustomGridHitTest::~TcxCustomGridHitTest() { SetHitCell(nullptr); }

// A null source changes nothing. A cell points back to one hit test at a time, so taking over the
// source's cell also leaves the source without it.
void TcxCustomGridHitTest::Assign(TcxCustomGridHitTest* source) {
    if (!source) return;
    HitPoint = source->HitPoint;
    SetHitCell(source->hitCell_);
}

// Keeps the link two-way and one to one: the old cell is released before the field is overwritten,
// and a hit test that held the new cell loses it.
void TcxCustomGridHitTest::SetHitCell(TcxCustomGridCellViewInfo* cell) {
    if (cell == hitCell_) return;
    if (hitCell_ && hitCell_->hitTest_ == this) hitCell_->hitTest_ = nullptr;
    hitCell_ = cell;
    if (hitCell_) {
        if (hitCell_->hitTest_ && hitCell_->hitTest_ != this) hitCell_->hitTest_->hitCell_ = nullptr;
        hitCell_->hitTest_ = this;
        hitCell_->KeptByOthers();
    }
}

// A source that is not a view hit test has no view to give, so the view held here stays as it was.
void TcxCustomGridViewHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridHitTest::Assign(source);
    if (auto* viewHitTest = dynamic_cast<TcxCustomGridViewHitTest*>(source)) hitView_ = viewHitTest->hitView_;
}

platform::TCursor TcxGridDesignSelectorHitTest::Cursor() { return foundation::crdxHandPoint; }

void TcxGridDetailsSiteTabHitTest::Assign(TcxCustomGridHitTest* source) {
    TcxCustomGridHitTest::Assign(source);
    if (auto* tab = dynamic_cast<TcxGridDetailsSiteTabHitTest*>(source)) Level = tab->Level;
}

// --- The cache ---------------------------------------------------------------------------

TGridHitTests::~TGridHitTests() {
    // The cache owns its items through raw pointers. Deleting one also unlinks its cell, which
    // would otherwise point to a dead hit test.
    for (TcxCustomGridHitTest* item : items_) delete item;
}

// Compares class identity, so a cached descendant does not answer a request for its base class.
// The cache keeps ownership of the result.
TcxCustomGridHitTest* TGridHitTests::Get(TcxCustomGridHitTestClass cls) {
    for (TcxCustomGridHitTest* item : items_)
        if (&item->ClassType() == cls) return item;
    auto* item = static_cast<TcxCustomGridHitTest*>(platform::CreateObject(cls, nullptr));
    items_.push_back(item);
    return item;
}

TGridHitTests* GridHitTests() {
    if (!CacheSlot()) CacheSlot() = std::make_unique<TGridHitTests>();
    return CacheSlot().get();
}

TcxCustomGridHitTest* GetHitTest(TcxCustomGridHitTestClass cls, const platform::TPoint& p) {
    TcxCustomGridHitTest* hitTest = GridHitTests()->Get(cls);
    hitTest->HitPoint = p;
    return hitTest;
}

void StartGridViewUnit() {
    // A cache made earlier is destroyed here, along with the hit tests handed out from it.
    CacheSlot() = std::make_unique<TGridHitTests>();
    // The shape is drawn only if no cursor loads under this name, so one already there is kept.
    if (!platform::LoadCursor(nullptr, kSelectRowCursorName))
        platform::RegisterCursorResource(kSelectRowCursorName, MakeSelectRowCursor());
    if (platform::Screen)
        platform::Screen->SetCursors(GridSelectRowCursor, platform::LoadCursor(nullptr, kSelectRowCursorName));
}

// Frees the hit tests. A later GridHitTests call would make a new, empty cache.
void StopGridViewUnit() { CacheSlot().reset(); }

}  // namespace grid
