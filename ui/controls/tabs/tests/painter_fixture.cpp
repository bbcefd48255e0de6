// The tab painter test fixture.
#include "ui/controls/tabs/tests/painter_fixture.h"

#include "platform/forms/canvas.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "platform/user/messages.h"
#include "platform/user/paint.h"
#include "platform/user/input.h"
#include "ui/foundation/graphics/bitmap32.h"

namespace controls::testing {

// Sets up a form with the tab painters running, builds controls on it and reads their pixels back
// from the window. A test makes a control with MakeTabs, changes it, calls Paint and only then
// uses Pixel or Sheet::Capture, as both copy what the window shows at that moment. Sheet gathers
// such copies in one bitmap, a cell for each control.
void PainterTest::SetUp() {
    ControlsTest::SetUp();
    StartTabPainters();
    form = MakeForm();
    form->SetClientSize(400, 300);
    // Pixels a painter leaves unpainted show in this colour.
    form->SetColor(kUnpainted);
}

void PainterTest::TearDown() {
    // The form goes first and takes its controls with it, while the painters they use are still
    // running; the rest is undone in the reverse order of SetUp.
    delete form;
    StopTabPainters();
    ControlsTest::TearDown();
}

TcxTabControl* PainterTest::MakeTabs(int style, int width, int height, int count) {
    auto* c = new TcxTabControl(form);
    c->SetParent(form);
    c->SetStyle(style);
    c->SetBounds(0, 0, width, height);
    // The tabs are added as one batch; EndUpdate has to follow, or the collection stays in its
    // updating state.
    c->Tabs()->BeginUpdate();
    for (int i = 0; i < count; ++i) c->Tabs()->Add("Tab " + std::to_string(i));
    c->Tabs()->EndUpdate();
    return c;
}

platform::TCustomImageList* PainterTest::Images() {
    // The list is built on the first call and shared afterwards. The form owns it, so nobody else
    // deletes it.
    if (images != nullptr) return images;
    images = new platform::TCustomImageList(form, 16, 16);
    for (platform::TColor color : {platform::RGB(40, 80, 220), platform::RGB(30, 160, 60)}) {
        platform::TBitmap square;
        square.SetPixelFormat(platform::pf24bit);
        square.SetSize(16, 16);
        square.Canvas()->Brush()->SetColor(color);
        square.Canvas()->FillRect(platform::Rect(0, 0, 16, 16));
        square.Canvas()->Brush()->SetColor(platform::RGB(255, 255, 255));
        // Right and bottom are exclusive, so the white centre covers pixels 5 to 10 each way.
        square.Canvas()->FillRect(platform::Rect(5, 5, 11, 11));
        images->Add(&square, nullptr);
    }
    return images;
}

void PainterTest::Paint() {
    form->Repaint();
    Pump();
}

platform::COLORREF PainterTest::Pixel(TcxCustomTabControl* c, int x, int y) {
    platform::HDC dc = platform::GetDC(c->Handle());
    const platform::COLORREF color = platform::GetPixel(dc, x, y);
    platform::ReleaseDC(c->Handle(), dc);
    return color;
}

// GetPixel returns plain RGB values, so a system colour constant has to be resolved before the two
// can be compared.
platform::COLORREF PainterTest::Rgb(std::uint32_t color) { return platform::ColorToRGB(color); }

void PainterTest::Hover(TcxCustomTabControl* c, int x, int y) {
    const platform::TPoint p = c->ClientToScreen({x, y});
    platform::SetCursorPos(p.X, p.Y);
    // The packing needs an x that is not negative: a negative one would set every bit of the high
    // word and spoil y.
    c->Perform(platform::WM_MOUSEMOVE, 0, x | (y << 16));
}

Sheet::Sheet(int columns, int rows, int cellWidth, int cellHeight)
    : bitmap_(std::make_unique<platform::TBitmap>()), cellWidth_(cellWidth), cellHeight_(cellHeight) {
    bitmap_->SetPixelFormat(platform::pf32bit);
    bitmap_->SetSize(columns * cellWidth, rows * cellHeight);
    // Painted white first, so the margins and any unused cells have a defined colour.
    bitmap_->Canvas()->Brush()->SetColor(platform::RGB(255, 255, 255));
    bitmap_->Canvas()->FillRect(platform::Rect(0, 0, columns * cellWidth, rows * cellHeight));
}

Sheet::~Sheet() = default;

void Sheet::Capture(TcxCustomTabControl* c, int column, int row) {
    platform::HDC dc = platform::GetDC(c->Handle());
    // The offset of 4 leaves a margin at the left and top of the cell. The copy is not clipped to
    // the cell: in one 100 pixels wide, a control wider than 96 runs into the next.
    platform::BitBlt(bitmap_->Canvas()->Handle(), column * cellWidth_ + 4, row * cellHeight_ + 4, c->Width(),
                     c->Height(), dc, 0, 0, platform::SRCCOPY);
    platform::ReleaseDC(c->Handle(), dc);
}

bool Sheet::Save(const std::string& path) { return platform::SaveBitmapPNG(bitmap_->Handle(), path); }

}  // namespace controls::testing
