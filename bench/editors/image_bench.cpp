// Image cells painted without a control: 1,000 cells over 50 distinct
// 640 x 480 JPEG values against stretching the 50 decoded bitmaps into the
// same cells (each distinct value is decoded once).
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_formats.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/variant.h"
#include "ui/editors/edit_style.h"
#include "ui/editors_ext/image_edit_properties.h"
#include "ui/editors_ext/image_edit_view.h"
#include "ui/foundation/graphics/canvas.h"

using namespace platform;

namespace {

// With 1000 cells over 50 values, each value is shown by 20 cells, so work repeated per cell
// instead of per value would show in the ratio.
constexpr int kCells = 1000, kValues = 50;
// 25 columns by 40 rows give exactly the 1000 cells, on a surface of 1600 x 1920 pixels.
constexpr int kCellW = 64, kCellH = 48, kColumns = 25, kRows = 40;

TRect CellRect(int i) { return bench::GridCell(i, kCellW, kCellH, kColumns, kRows); }

// Draws a picture that depends on the seed, passes it through the JPEG encoder and returns the
// encoded bytes in a string. They are binary data, so the length counts and not a terminating
// zero.
std::string JpegOf(int seed) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(640, 480);
    // Bands of 4 pixels give the encoder varied content. The blue part stays in range, falling
    // from 255 to 255 - 476 / 2 = 17, and the green part, seed * 91 % 256, differs for all 50
    // seeds.
    for (int y = 0; y < 480; y += 4) {
        bitmap.Canvas()->Brush()->SetColor(RGB((y + seed * 37) % 256, (seed * 91) % 256, 255 - y / 2));
        bitmap.Canvas()->FillRect({0, y, 640, y + 4});
    }
    bitmap.Canvas()->Brush()->SetColor(RGB(250, 200, seed * 5 % 256));
    // The ellipse narrows as the seed grows; at seed 49 it still runs from 149 to 491, so its
    // sides do not cross.
    bitmap.Canvas()->Ellipse(100 + seed, 80, 540 - seed, 400);
    TJPEGImage jpeg;
    jpeg.Assign(&bitmap);
    TStringStream stream;
    jpeg.SaveToStream(stream);
    return stream.DataString();
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1800, 2000);
    {
        bench::CellSurface surface(kCellW * kColumns, kCellH * kRows);
        foundation::TcxCanvas& canvas = *surface.Canvas();
        editors::TcxEditStyle* style = surface.Style();
        editors::TcxImageProperties props(nullptr);
        // Names the class that matches what "JpegOf" writes, since the values are plain strings of
        // bytes.
        props.SetGraphicClassName("TJPEGImage");
        // Stretching without keeping proportions fills the cell's area as the reference's
        // "StretchBlt" does, which keeps no aspect ratio either.
        props.SetStretch(true);
        props.SetProportional(false);

        std::vector<Variant> values;
        std::vector<std::unique_ptr<TBitmap>> decoded;
        // Fills both lists in step, so index v means the same picture in each.
        for (int v = 0; v < kValues; ++v) {
            values.emplace_back(JpegOf(v));
            TJPEGImage jpeg;
            // Reads the bytes back from the stored value, so the reference bitmap comes from the
            // very data the cells receive.
            TStringStream stream(*values.back().StringData());
            jpeg.LoadFromStream(stream);
            decoded.push_back(std::make_unique<TBitmap>());
            // The bitmap has to live on its own, as the JPEG object goes away at the end of this
            // turn of the loop.
            decoded.back()->Assign(jpeg.Bitmap());
        }

        editors::TcxImageViewInfo info;
        const double ours = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < kCells; ++i) {
                editors::TcxImageViewData data(&props, style, true);
                data.CalculateLayout(&canvas, CellRect(i), {-1, -1}, false, &info, false);
                // The cells get the encoded strings, so any decoding they need falls inside the
                // timed call, whereas the reference's bitmaps were decoded beforehand.
                data.EditValueToDrawValue(values[i % kValues], &info);
                info.Paint(&canvas);
            }
        });
        const double reference = bench::BestMilliseconds(5, [&] {
            HDC dst = canvas.Canvas()->Handle();
            for (int i = 0; i < kCells; ++i) {
                TBitmap* bitmap = decoded[i % kValues].get();
                const TRect r = CellRect(i);
                // Leaves a frame of one pixel on each side, so a 64 x 48 cell gets a picture of 62
                // x 46.
                const TRect client{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
                StretchBlt(dst, client.Left, client.Top, client.Width(), client.Height(), bitmap->Canvas()->Handle(),
                           0, 0, bitmap->Width(), bitmap->Height(), SRCCOPY);
            }
        });
        bench::ReportRatio("1000 image cells over 50 JPEG values", ours, "StretchBlt of the decoded bitmaps",
                           reference, 2.0);
        // Read after all passes; with 50 distinct values, a higher figure would mean that equal
        // values are kept more than once.
        std::printf("decoded pictures kept: %d\n", editors::cxCellPictureCount());
    }
    return 0;
}
