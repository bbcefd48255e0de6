// The library-wide cache of solid brushes keyed by colour, which editor
// painting uses instead of creating brushes, and the start-up table of the
// system-colour brushes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/colors.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/object.h"

namespace foundation {
class TcxCanvas;
class TcxSystemPaletteChangedNotifier;
}  // namespace foundation

namespace platform {
class TCanvas;
}

namespace editors {

class TcxSolidBrushCache : public platform::Derive<TcxSolidBrushCache, platform::TObject> {
public:
    explicit TcxSolidBrushCache(int capacity = 128);
    ~TcxSolidBrushCache() override;

    // The brush of a colour; the caller never deletes it. A brush handed out
    // stays valid until the message loop next runs, even when later misses
    // evict its entry meanwhile (cells of one paint may hold it).
    platform::HBRUSH BrushOf(platform::TColor color);
    // Empties the cache (the system palette changed).
    virtual void DeleteAll();

    int Count() const { return static_cast<int>(colors_.size()); }
    int Capacity() const { return capacity_; }
    platform::TColor ColorAt(int index) const { return colors_.at(index); }
    std::uint32_t UseCountAt(int index) const { return useCounts_.at(index); }
    // Brushes taken out of the cache and not yet deleted.
    int RetiredCount() const { return static_cast<int>(retired_.size()); }
    // Deletes the retired brushes; run from a posted message, so after the
    // paint that may still use them has ended.
    void ReleaseRetired();

private:
    class Releaser;
    void Retire(platform::HBRUSH brush);
    int SearchPosition(platform::TColor color) const;

    std::vector<platform::TColor> colors_;
    std::vector<platform::HBRUSH> brushes_;
    std::vector<std::uint32_t> useCounts_;
    int capacity_;
    std::unique_ptr<foundation::TcxSystemPaletteChangedNotifier> paletteNotifier_;
    std::vector<platform::HBRUSH> retired_;
    std::unique_ptr<Releaser> releaser_;
};

// The library's cache (made with the editors' start-up, or on first use).
TcxSolidBrushCache* SolidBrushCache();
platform::HBRUSH cxCachedBrush(platform::TColor color);
// The same brush; the canvas is not used.
platform::HBRUSH cxCanvasCachedBrush(foundation::TcxCanvas* canvas, platform::TColor color);
platform::HBRUSH cxTCanvasCachedBrush(platform::TCanvas* canvas, platform::TColor color);

// The system-colour brushes 0 to 30, fetched at start-up and never deleted.
void LoadSystemBrushes();
void ClearSystemBrushes();
bool SystemBrushesLoaded();

// Start-up and shut-down of the cache and the system brush table.
void InitializeBrushCache();
void FinalizeBrushCache();

}  // namespace editors
