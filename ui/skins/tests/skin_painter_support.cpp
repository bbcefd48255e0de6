// Shared set-up of the skinned painter tests.
#include "skin_painter_support.h"

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/user_skin.h"

namespace skins::testing {

using namespace platform;

// Supplies the set-up the skinned painter tests run on: a filter over the recorded paints, a white
// 32-bit picture that can be read and compared pixel by pixel, and a fixture. The fixture puts a
// headless screen under the platform first, then creates the painter registry, then registers the
// skin and its painter there. Tear-down removes the painter and the registry while the screen is
// still installed.
std::vector<PaintRecord> PaintRecorder::Of(const std::string& element) const {
    std::vector<PaintRecord> found;
    for (const PaintRecord& r : records)
        if (r.element == element) found.push_back(r);
    return found;
}

Picture::Picture(int width, int height) : canvas_(nullptr) {
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(width, height);
    // The canvas starts out empty and is attached only now, when the bitmap has its format and
    // size.
    canvas_.SetCanvas(bitmap.Canvas());
    Fill(RGB(255, 255, 255));
}

COLORREF Picture::At(int x, int y) { return GetPixel(bitmap.Canvas()->Handle(), x, y) & 0x00FFFFFF; }

void Picture::Fill(COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    TRect all{0, 0, bitmap.Width(), bitmap.Height()};
    FillRect(bitmap.Canvas()->Handle(), &all, brush);
    DeleteObject(brush);
}

bool Picture::SameAs(Picture& other) {
    // Unequal sizes end the comparison here, so the loop below never reads outside the other
    // picture.
    if (bitmap.Width() != other.bitmap.Width() || bitmap.Height() != other.bitmap.Height()) return false;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            if (At(x, y) != other.At(x, y)) return false;
    return true;
}

void SkinPainterTest::SetUp() {
    SkinTest::SetUp();
    screen = std::make_unique<HeadlessBackend>(640, 480);
    SetBackend(screen.get());
    foundation::CreateSkinPainterRegistry();
    RegisterUserSkinResource();
    RegisterUserSkinPainter();
    // Without this table Table() would dereference null, so set-up fails here instead.
    ASSERT_NE(UserSkinInfo(), nullptr);
}

void SkinPainterTest::TearDown() {
    UnregisterUserSkinPainter();
    foundation::FreeSkinPainterRegistry();
    SetBackend(nullptr);
    SkinTest::TearDown();
}

const TdxSkinLookAndFeelPainter& SkinPainterTest::Skinned() const {
    return *static_cast<const TdxSkinLookAndFeelPainter*>(TdxSkinsUserSkinPainter::Class());
}

TdxSkinInfo& SkinPainterTest::Table() const { return *UserSkinInfo(); }

std::string SkinPainterTest::OutputPath(const std::string& name) const {
    return std::string(SKINS_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace skins::testing
