// Times the skin engine and prints each figure as a ratio to a plain
// reference doing the same work in the same run.
#include "bench/common/bench_timing.h"

#include <png.h>
#include <pixman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/user_skin.h"

using namespace platform;
using namespace skins;

namespace {

// Every picture of the skin as PNG bytes.
std::vector<std::vector<std::uint8_t>> Pictures(TdxSkin& skin) {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int g = 0; g < skin.GroupCount(); ++g)
        for (int e = 0; e < skin.Groups(g)->Count(); ++e)
            for (TdxSkinImage* image : {&skin.Groups(g)->Items(e)->Image(), &skin.Groups(g)->Items(e)->Glyph()}) {
                // An element without a picture or glyph adds no entry, so the number printed in
                // main counts just the pictures that exist.
                if (image->IsEmpty()) continue;
                TMemoryStream stream;
                image->Texture().SaveToStream(stream);
                const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
                // The bytes are copied out because the stream, which holds them, is destroyed at
                // the end of this turn.
                pictures.emplace_back(bytes, bytes + stream.Size());
            }
    return pictures;
}

// Reference for the load: each picture is unpacked to 32-bit BGRA by libpng's simplified API. One
// buffer serves all pictures, so it allocates again only when a larger one comes along. A picture
// that cannot be read aborts the run, as skipping it would make the reference too short.
void DecodeWithLibpng(const std::vector<std::vector<std::uint8_t>>& pictures) {
    std::vector<std::uint8_t> pixels;
    for (const auto& bytes : pictures) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) std::abort();
        // The format has to be set between the two read calls: the first fills in the width and
        // height, and PNG_IMAGE_SIZE works out the buffer from those and the format.
        image.format = PNG_FORMAT_BGRA;
        pixels.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) std::abort();
    }
}

// One timed round of the load. It builds a new skin each time instead of reusing the one in main,
// so that reading the resource and building the lookup info are both paid for in every round.
void LoadAndLookUp() {
    auto* skin = new TdxSkin();
    skin->SetName("DefaultUserSkinData");
    skin->ReadSkinResource();
    TdxSkinUserLookAndFeelPainterInfo info(skin);
}

struct Surface {
    TBitmap bitmap;
    Surface(int w, int h) {
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(w, h);
    }
    HDC dc() { return bitmap.Canvas()->Handle(); }
};

// Paints the hot button into a 120 x 30 target 10 pixels inside the surface, and has pixman blend
// a 34 x 21 picture into a rectangle of the same size and place.
void NinePartAgainstPixman(TdxSkinInfo& info) {
    TdxSkinElement* button = info.Common.Button;
    const TRect target{10, 10, 130, 40};
    Surface surface(160, 60);
    constexpr int Count = 10000;
    auto paint = [&] {
        for (int i = 0; i < Count; ++i) button->PaintElement(surface.dc(), target, 0, esHot);
    };
    // The same frame (34 x 21) scaled into the same target by pixman.
    foundation::TRGBColors frame;
    button->Image().Texture().Image()->GetBits(frame);
    // Takes the first 34 * 21 = 714 pixels as rows of 34. This needs a picture 34 pixels wide with
    // at least 21 rows; a skin with another button picture needs other numbers here and in the
    // transform.
    std::vector<std::uint32_t> source(frame.begin(), frame.begin() + 34 * 21);
    std::vector<std::uint32_t> destination(160 * 60, 0xFFFFFFFFu);
    // Strides are in bytes, 34 * 4 = 136 here. Pixman works on the vectors' memory without copying
    // it, so both vectors must outlive the images.
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, 34, 21, source.data(), 34 * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8r8g8b8, 160, 60, destination.data(), 160 * 4);
    pixman_transform_t transform;
    // Pixman's transform leads from destination to source, so enlarging takes factors below 1: 34
    // / 120 is about 0.283 and 21 / 30 is 0.7, which brings column 120 back to column 34.
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(34.0 / 120), pixman_double_to_fixed(21.0 / 30));
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    auto composite = [&] {
        for (int i = 0; i < Count; ++i)
            pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 10, 10, 120, 30);
    };
    // Rounds of the two taken in turn, so that a busy spell of the machine
    // falls on both.
    double ours = 1e9, reference = 1e9;
    // The smallest time of seven rounds is kept for each side; 1e9 is just a start value that the
    // first round replaces.
    for (int round = 0; round < 7; ++round) {
        ours = std::min(ours, bench::BestMilliseconds(1, paint, round == 0));
        reference = std::min(reference, bench::BestMilliseconds(1, composite, round == 0));
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    bench::ReportRatio("stretched nine-part element x10000", ours, "pixman scaled composite", reference, 1.5);
}

void CachedAgainstBitBlt(TdxSkinInfo& info) {
    // An opaque element: a colour in a frame.
    TdxSkinElement* pane = info.Bars.PopupMenu;
    pane->EnableCache(true);
    const TRect target{0, 0, 300, 200};
    Surface surface(300, 200), source(300, 200);
    constexpr int Count = 2000;
    // One paint before the clock starts, so that the timed paints repeat an element already drawn
    // at this size.
    pane->PaintElement(surface.dc(), target);
    const double ours = bench::BestMilliseconds(3, [&] {
        for (int i = 0; i < Count; ++i) pane->PaintElement(surface.dc(), target);
    });
    const double reference = bench::BestMilliseconds(3, [&] {
        for (int i = 0; i < Count; ++i) BitBlt(surface.dc(), 0, 0, 300, 200, source.dc(), 0, 0, SRCCOPY);
    });
    // The element belongs to the info shared with the caller, so the cache is not left on for
    // later users.
    pane->EnableCache(false);
    bench::ReportRatio("cached opaque repaint 300x200 x2000", ours, "BitBlt", reference, 1.1);
}

// Times 20 000 lookups whatever n is: with 25 elements each name is sought 800 times, with 250
// elements 80 times. The fixed seed gives the same names in each run, and the trailing index keeps
// them distinct. n must be above 0, since the names are picked modulo their number.
double FindTime(int n) {
    TdxSkin skin;
    TdxSkinControlGroup* group = skin.AddGroup("Group");
    std::vector<std::string> names;
    std::mt19937 rng(7);
    for (int i = 0; i < n; ++i) {
        names.push_back("Element" + std::to_string(rng() % 100000) + "Кнопка" + std::to_string(i));
        group->AddElement(names.back());
    }
    // A lookup outside the timing, so that work done only on the first search after adding
    // elements stays out of the figure.
    group->FindElement(names[0]);
    constexpr int Count = 20000;
    return bench::BestMilliseconds(3, [&] {
        for (int i = 0; i < Count; ++i)
            if (!group->FindElement(names[static_cast<std::size_t>(i) % names.size()])) std::abort();
    });
}

}  // namespace

int main() {
    SetOptionalFunctionPresent("gdiplus", true);
    foundation::RegisterPNGGraphic();
    RegisterSkinClasses();
    RegisterUserSkinResource();

    auto* skin = new TdxSkin();
    skin->SetName("DefaultUserSkinData");
    skin->ReadSkinResource();
    TdxSkinUserLookAndFeelPainterInfo info(skin);
    // Saving the pictures as PNG happens here, before the timing, so the libpng figure holds
    // decoding alone.
    const auto pictures = Pictures(*skin);

    const double load = bench::BestMilliseconds(5, LoadAndLookUp);
    const double decode = bench::BestMilliseconds(5, [&] { DecodeWithLibpng(pictures); });
    std::printf("built-in skin: %zu pictures\n", pictures.size());
    bench::ReportRatio("load built-in skin + lookup table", load, "libpng decoding its pictures", decode, 2.0);

    NinePartAgainstPixman(info);
    CachedAgainstBitBlt(info);
    // Ten times the elements may at most double the time; a search through the list one by one
    // would take about ten times as long.
    bench::ReportRatio("FindByName in 250 elements x20000", FindTime(250), "in 25 elements", FindTime(25), 2.0);
    return 0;
}
