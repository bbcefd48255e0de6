// The program's icon from its embedded PNG picture.
#include "app/program_icon.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/forms/form.h"
#include "platform/forms/icon.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/user/cursor.h"
#include "platform/user/window_icon.h"

// Generated from the picture files by the build.
void RegisterProgramIconResources();

namespace app {

namespace {

platform::HICON MakeIcon() {
    RegisterProgramIconResources();
    platform::ResourceData resource;
    if (!platform::FindResourceData("TREVANTO", "PNG", resource)) return nullptr;
    std::string error;
    platform::HBITMAP bitmap =
        platform::DecodePNG(static_cast<const std::uint8_t*>(resource.data), resource.size, &error);
    if (!bitmap) return nullptr;
    platform::DIBSECTION dib{};
    platform::HICON icon = nullptr;
    if (platform::GetObject(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBits) {
        const int width = dib.dsBm.bmWidth, height = std::abs(dib.dsBm.bmHeight);
        const auto* bits = static_cast<const std::uint32_t*>(dib.dsBm.bmBits);
        const std::vector<std::uint32_t> pixels(bits, bits + static_cast<std::size_t>(width) * height);
        icon = platform::CreateCursorFromPixels(width / 2, height / 2, width, height, pixels.data());
    }
    platform::DeleteObject(bitmap);
    return icon;
}

}  // namespace

platform::HICON ProgramIcon() {
    static const platform::HICON icon = MakeIcon();
    return icon;
}

void SetProgramIcon(platform::TCustomForm& form) {
    // The form owns its icon's handle: it gets a copy of the shared one.
    if (platform::HICON copy = platform::CopyIconImage(ProgramIcon(), 0, 0)) form.Icon()->SetHandle(copy);
}

}  // namespace app
