// Shared by the skinned painter tests: the built-in skin registered on a
// headless screen, a recorder of element paints, a white 32-bit picture with
// the library's canvas over it, and a painter class whose table has no skin.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_rendering.h"
#include "skin_test_support.h"

namespace skins::testing {

struct PaintRecord {
    std::string element;
    platform::TRect rect;
    TdxSkinElementState state;
    int imageIndex;
    bool glyph;
};

class PaintRecorder : public IdxSkinPaintObserver {
public:
    PaintRecorder() { SetSkinPaintObserver(this); }
    ~PaintRecorder() { SetSkinPaintObserver(nullptr); }
    void ElementPainted(TdxSkinElement* element, const platform::TRect& rect, TdxSkinElementState state,
                        int imageIndex, bool glyph) override {
        records.push_back({element->Name(), rect, state, imageIndex, glyph});
    }
    // The records of one element, in order.
    std::vector<PaintRecord> Of(const std::string& element) const;
    std::vector<PaintRecord> records;
};

// A white picture to draw on.
class Picture {
public:
    Picture(int width, int height);
    foundation::TcxCanvas* canvas() { return &canvas_; }
    platform::COLORREF At(int x, int y);
    void Fill(platform::COLORREF color);
    // Every pixel equals the other picture's.
    bool SameAs(Picture& other);
    platform::TBitmap bitmap;

private:
    foundation::TcxCanvas canvas_;
};

// A skin painter class with its own table (which may have no skin).
class TablePainter : public TdxSkinLookAndFeelPainter {
public:
    explicit TablePainter(TdxSkinLookAndFeelPainterInfo* info) : info_(info) {}
    TdxSkinLookAndFeelPainterInfo* SkinInfo() const override { return info_; }

private:
    TdxSkinLookAndFeelPainterInfo* info_;
};

// The built-in skin registered as "UserSkin" on a headless screen.
class SkinPainterTest : public SkinTest {
protected:
    void SetUp() override;
    void TearDown() override;
    const TdxSkinLookAndFeelPainter& Skinned() const;
    TdxSkinInfo& Table() const;
    std::string OutputPath(const std::string& name) const;

    std::unique_ptr<platform::HeadlessBackend> screen;
};

}  // namespace skins::testing
