// The solid brush cache and the system brush table.
#include "ui/editors/brush_cache.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/rtl/message.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/painters/palette_notifier.h"

namespace editors {

using namespace platform;

namespace {

// Hands out solid brushes by colour, so that painting code need not create or delete them. BrushOf
// answers a system colour from a table once that is loaded, and other colours from three parallel
// vectors sorted by colour, evicting a least used entry when they are full. Evicted brushes are
// not deleted at once: Retire queues them and posts a message to a hidden window, whose handler
// deletes them after the paint that may hold them. A change of the system colours retires the
// cached entries the same way.
constexpr int kSystemBrushCount = 31;
constexpr UINT kReleaseRetiredMessage = WM_APP + 0x1B0;

std::array<HBRUSH, kSystemBrushCount> systemBrushes{};
bool systemBrushesLoaded = false;
TcxSolidBrushCache* brushCache = nullptr;

}  // namespace

// The hidden window that deletes the retired brushes once the message loop
// comes back to it.
class TcxSolidBrushCache::Releaser : public foundation::TcxMessageWindow {
public:
    explicit Releaser(TcxSolidBrushCache* cache) : cache_(cache) {}

    void Schedule() {
        // One message serves the brushes retired before it is handled. pending_ takes the result
        // of the post, so after a failed post the next Retire tries again.
        if (pending_) return;
        pending_ = PostMessage(Handle(), kReleaseRetiredMessage);
    }

protected:
    void MessageHandler(TMessage& message) override {
        if (message.Msg == kReleaseRetiredMessage) {
            pending_ = false;
            cache_->ReleaseRetired();
            return;
        }
        TcxMessageWindow::MessageHandler(message);
    }

private:
    TcxSolidBrushCache* cache_;
    bool pending_ = false;
};

// The capacity is at least 1 because BrushOf, finding the cache full, reads and erases an existing
// entry.
TcxSolidBrushCache::TcxSolidBrushCache(int capacity)
    : capacity_(std::max(capacity, 1)),
      paletteNotifier_(std::make_unique<foundation::TcxSystemPaletteChangedNotifier>()),
      releaser_(std::make_unique<Releaser>(this)) {
    colors_.reserve(capacity_);
    brushes_.reserve(capacity_);
    useCounts_.reserve(capacity_);
    paletteNotifier_->OnSystemColorsChanged = [this] { DeleteAll(); };
}

TcxSolidBrushCache::~TcxSolidBrushCache() {
    // The notifier goes first so that its callback cannot reach a half-destroyed cache. With the
    // releaser gone no message will come, so the brushes still cached and those already retired
    // are deleted here.
    paletteNotifier_.reset();
    releaser_.reset();
    for (HBRUSH brush : brushes_) DeleteObject(brush);
    ReleaseRetired();
}

int TcxSolidBrushCache::SearchPosition(TColor color) const {
    return static_cast<int>(std::lower_bound(colors_.begin(), colors_.end(), color) - colors_.begin());
}

HBRUSH TcxSolidBrushCache::BrushOf(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    // The low byte is the index into the table: 0xFF00000F gives brush 15. Without the table a
    // system colour is cached like any other.
    if (bits >= 0xFF000000u && bits <= 0xFF00001Eu && systemBrushesLoaded) return systemBrushes[bits & 0xFF];

    int position = SearchPosition(color);
    if (position < Count() && colors_[position] == color) {
        ++useCounts_[position];
        return brushes_[position];
    }
    if (Count() >= capacity_) {
        // The search stops at the first unused entry, as no count is lower: with counts 3, 0, 5 it
        // picks index 1 and never looks at the 5.
        int rarest = 0;
        for (int i = 0; i < Count() && useCounts_[rarest] != 0; ++i)
            if (useCounts_[i] < useCounts_[rarest]) rarest = i;
        Retire(brushes_[rarest]);
        colors_.erase(colors_.begin() + rarest);
        brushes_.erase(brushes_.begin() + rarest);
        useCounts_.erase(useCounts_.begin() + rarest);
        // Erasing an entry before the insertion point moves that point down by one. With 10, 20,
        // 30 cached, 25 belongs at 2; once 10 is evicted it belongs at 1.
        if (position > rarest) --position;
    }
    HBRUSH brush = CreateSolidBrush(ColorToRGB(color));
    colors_.insert(colors_.begin() + position, color);
    brushes_.insert(brushes_.begin() + position, brush);
    useCounts_.insert(useCounts_.begin() + position, 0);
    return brush;
}

void TcxSolidBrushCache::DeleteAll() {
    for (HBRUSH brush : brushes_) Retire(brush);
    colors_.clear();
    brushes_.clear();
    useCounts_.clear();
}

void TcxSolidBrushCache::Retire(HBRUSH brush) {
    retired_.push_back(brush);
    if (releaser_) releaser_->Schedule();
}

void TcxSolidBrushCache::ReleaseRetired() {
    for (HBRUSH brush : retired_) DeleteObject(brush);
    retired_.clear();
}

TcxSolidBrushCache* SolidBrushCache() {
    if (!brushCache) {
        brushCache = new TcxSolidBrushCache();
        // A program may paint with the cache without starting the editors'
        // units, so their shut-down is not the only one that frees it. Set
        // after the cache made its windows, this runs before the window
        // system's own state goes at exit.
        [[maybe_unused]] static const int releasedAtExit = std::atexit([] { FinalizeBrushCache(); });
    }
    return brushCache;
}

HBRUSH cxCachedBrush(TColor color) { return SolidBrushCache()->BrushOf(color); }

HBRUSH cxCanvasCachedBrush(foundation::TcxCanvas*, TColor color) { return cxCachedBrush(color); }

HBRUSH cxTCanvasCachedBrush(TCanvas*, TColor color) { return cxCachedBrush(color); }

void LoadSystemBrushes() {
    for (int i = 0; i < kSystemBrushCount; ++i) systemBrushes[i] = GetSysColorBrush(i);
    systemBrushesLoaded = true;
}

void ClearSystemBrushes() {
    systemBrushes.fill(nullptr);
    systemBrushesLoaded = false;
}

bool SystemBrushesLoaded() { return systemBrushesLoaded; }

void InitializeBrushCache() {
    LoadSystemBrushes();
    SolidBrushCache();
}

void FinalizeBrushCache() {
    delete brushCache;
    brushCache = nullptr;
    ClearSystemBrushes();
}

}  // namespace editors
