// Shared set-up and builders of the skin tests.
#include "skin_test_support.h"

#include <cstring>

#include "platform/rtl/object.h"
#include "platform/user/system.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_stream.h"

namespace skins::testing {

using namespace platform;

// Prepares the image library and skin classes for each skin test, and makes the data the tests
// feed to a skin. One pixel pattern serves both as a texture set directly and as PNG bytes.
// BuildStream writes a small skin stream field by field, with the layout following the requested
// version, and LoadBytes hands such bytes to a skin, while SkinBytes goes the other way.
void SkinTest::SetUp() {
    SetOptionalFunctionPresent("gdiplus", true);
    foundation::RegisterPNGGraphic();
    RegisterSkinClasses();
}

// The last call switches GDI+ back on, so a test that turned it off does not affect the next one.
void SkinTest::TearDown() {
    UnregisterSkinClasses();
    foundation::UnregisterPNGGraphic();
    foundation::UnloadGdiPlus();
    SetOptionalFunctionPresent("gdiplus", true);
}

namespace {

// Packs alpha, red, green and blue from the high byte down, with red from x and green from y.
// Opaque pixel (2, 3) is 0xFF201840: 2 * 16 = 0x20 and 3 * 8 = 0x18. The masks make colours repeat
// from x = 16 and y = 32 on.
foundation::TRGBColors Pattern(int w, int h, std::uint8_t alpha) {
    foundation::TRGBColors pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] =
                static_cast<std::uint32_t>(alpha) << 24 | static_cast<std::uint32_t>(x * 16 & 0xFF) << 16 |
                static_cast<std::uint32_t>(y * 8 & 0xFF) << 8 | 0x40u;
    return pixels;
}

}  // namespace

void FillTexture(TdxSkinImage& image, int w, int h, std::uint8_t alpha) {
    image.Texture().SetImage(foundation::TdxGPImage::CreateFromBits(w, h, Pattern(w, h, alpha), true));
}

std::vector<std::uint8_t> TexturePNG(int w, int h) {
    auto image = foundation::TdxGPImage::CreateFromBits(w, h, Pattern(w, h, 255), true);
    TMemoryStream stream;
    image->SaveToStreamAsPNG(stream);
    const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
    // The bytes are copied out here because the stream's memory goes with the stream on return.
    return {bytes, bytes + stream.Size()};
}

// Fields must be written in exactly this order, since nothing in the stream marks where one
// begins. Spoiling a count or length changes only that number, not the data after it.
std::vector<std::uint8_t> BuildStream(const StreamSpec& spec) {
    TMemoryStream out;
    const double v = spec.version;
    WriteInt32(out, spec.lengthWord);
    // The signature goes out raw; its length is the separate word before it, 6 for "dxSkin", so a
    // test can make the two disagree.
    out.WriteBuffer(spec.signature.data(), static_cast<std::int64_t>(spec.signature.size()));
    out.WriteBuffer(&v, 8);
    WriteString(out, spec.name);
    // Actual is INT32_MIN rather than 0 or -1, so those remain usable as spoilt counts.
    WriteInt32(out, spec.colorCount != StreamSpec::Actual ? spec.colorCount : 1);
    if (v >= 0.92) WriteString(out, "TdxSkinColor");
    WriteString(out, "ContentColor");
    WriteInt32(out, 0x00F2F1F0);
    WriteInt32(out, 1);
    WriteString(out, "TdxSkinWideStringProperty");
    WriteString(out, "DisplayName");
    WriteWideString(out, u"Скин");
    WriteInt32(out, 1);
    WriteString(out, "Common");
    WriteInt32(out, spec.elementCount != StreamSpec::Actual ? spec.elementCount : 1);
    const std::string name = "Button";
    // Length and characters are written separately, so that the length can be wrong while the name
    // stays intact.
    WriteInt32(out, spec.nameLength != StreamSpec::Actual ? spec.nameLength : static_cast<std::int32_t>(name.size()));
    out.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
    WriteInt32(out, 0x00FF8000);
    WriteByte(out, 200);
    WriteInt32(out, spec.imageCount);
    WriteRect(out, {2, 3, 4, 5});
    const std::vector<std::uint8_t> png = TexturePNG(4, 12);
    // The first block carries mostly neutral values and no image, the second distinct values and a
    // PNG, so both the empty and the filled form are covered.
    for (int block = 0; block < 2; ++block) {
        WriteRect(out, block ? TRect{1, 1, 1, 1} : TRect{});
        WriteByte(out, block ? ilVertical : ilHorizontal);
        WriteWord(out, block ? 0x7 : 0);
        WriteByte(out, block ? smTile : smNoResize);
        if (v >= 1.02) {
            WriteInt32(out, block ? 0x00EAEAEA : clNone);
            WriteInt32(out, clNone);
            WriteByte(out, gmVertical);
        }
        if (block == 0) {
            WriteInt32(out, 0);
        } else {
            // A delta of 1 announces one byte more than the PNG has, so a reader trusting it would
            // run into the border data.
            WriteInt32(out, static_cast<std::int32_t>(png.size()) + spec.pngLengthDelta);
            out.WriteBuffer(png.data(), static_cast<std::int64_t>(png.size()));
        }
    }
    static const char* const sides[4] = {"Left", "Top", "Right", "Bottom"};
    for (const char* side : sides) {
        if (v >= 0.92) WriteString(out, spec.borderClass);
        WriteString(out, side);
        WriteInt32(out, 0x00868686);
        WriteInt32(out, 1);
    }
    if (v >= 0.93) WriteInt32(out, 0x00464646);
    if (v >= 0.94) WriteSize(out, {16, 20});
    if (v >= 0.95) {
        WriteInt32(out, 1);
        WriteString(out, spec.propertyClass);
        WriteString(out, "Indent");
        WriteInt32(out, 3);
    }
    // This block dates from an earlier version than the three above but comes after them: a 0.92
    // stream has it and lacks those.
    if (v >= 0.91) {
        WriteInt32(out, 1);
        WriteString(out, "TdxSkinBooleanProperty");
        WriteString(out, "Flag");
        WriteByte(out, 1);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(out.Memory());
    return {bytes, bytes + out.Size()};
}

std::vector<std::uint8_t> SkinBytes(TdxSkin& skin) {
    TMemoryStream stream;
    skin.WriteSkinData(stream);
    const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
    return {bytes, bytes + stream.Size()};
}

void LoadBytes(TdxSkin& skin, const std::vector<std::uint8_t>& bytes) {
    TMemoryStream stream;
    // An empty vector may have a null data pointer, so nothing is written and the skin reads from
    // an empty stream.
    if (!bytes.empty()) stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end, so it is moved back for the skin to read from the
    // start.
    stream.SetPosition(0);
    skin.ReadSkinData(stream);
}

}  // namespace skins::testing
