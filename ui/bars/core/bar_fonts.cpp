// The bars' fonts from the system metrics.
#include "ui/bars/core/bar_fonts.h"

#include <algorithm>
#include <cstring>

#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/system.h"

namespace bars {

namespace {

// Builds fonts from system metrics and existing fonts, with a lower limit on the size. Heights are
// negative, which in GDI means character height in pixels, so std::min picks the larger font: of
// -11 and -13 it keeps -13.
constexpr int MinFontHeight = -11;

int IconTitleFontHeight() {
    if (platform::Screen && platform::Screen->IconFont()) return platform::Screen->IconFont()->Height();
    return MinFontHeight;
}

}  // namespace

std::string CutFaceName(const std::string& name, std::size_t maxBytes) {
    if (name.size() <= maxBytes) return name;
    // The byte at end is the first one dropped. If a two-byte character fills bytes 30 and 31 and
    // the limit is 31, end steps back to 30 and the whole character goes.
    std::size_t end = maxBytes;
    // Step back over continuation bytes so a character is never split.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

platform::HFONT BarCaptionFont(platform::TFont* font, bool useSystemFont) {
    platform::NONCLIENTMETRICS metrics;
    platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    platform::LOGFONT lf = metrics.lfSmCaptionFont;
    if (!useSystemFont && font) {
        const std::string face = CutFaceName(font->Name());
        // Clearing the array first keeps the name zero-terminated, as at most 31 bytes are copied.
        std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
        std::memcpy(lf.lfFaceName, face.data(), face.size());
        lf.lfHeight = std::min<platform::LONG>(MinFontHeight, lf.lfHeight);
    }
    return platform::CreateFontIndirect(&lf);
}

void BarEditFont(platform::TFont* font, platform::TFont* target, bool scaled) {
    if (!font || !target) return;
    target->Assign(font);
    if (scaled) target->SetHeight(std::min(MinFontHeight, IconTitleFontHeight()));
}

platform::HFONT CopyFont(platform::HFONT font) {
    platform::LOGFONT lf{};
    // A null or unreadable font gives null.
    if (!font || platform::GetObject(font, sizeof lf, &lf) == 0) return nullptr;
    return platform::CreateFontIndirect(&lf);
}

}  // namespace bars
