// The fixture of the tab painter tests: the headless screen with the
// built-in painters registered, tab controls of a style on a form, an image
// list, pixels read back from the control's window, and sheets of controls
// written as PNG files.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace controls::testing {

class PainterTest : public foundation::testing::ControlsTest {
protected:
    static constexpr platform::TColor kUnpainted = platform::RGB(255, 0, 255);
    void SetUp() override;
    void TearDown() override;

    // A control of the style with count tabs "Tab 0"… at (0, 0) on the form.
    TcxTabControl* MakeTabs(int style, int width, int height, int count);
    // Two 16 x 16 images: a blue and a green square.
    platform::TCustomImageList* Images();
    // Repaints the form and reads a pixel of the control as RGB.
    void Paint();
    platform::COLORREF Pixel(TcxCustomTabControl* c, int x, int y);
    static platform::COLORREF Rgb(std::uint32_t color);
    // Moves the pointer over a point of the control.
    void Hover(TcxCustomTabControl* c, int x, int y);

    platform::TForm* form = nullptr;
    platform::TCustomImageList* images = nullptr;
};

// A sheet of control pictures, cell by cell.
class Sheet {
public:
    Sheet(int columns, int rows, int cellWidth, int cellHeight);
    ~Sheet();
    // Copies the control's window into a cell.
    void Capture(TcxCustomTabControl* c, int column, int row);
    bool Save(const std::string& path);

private:
    std::unique_ptr<platform::TBitmap> bitmap_;
    int cellWidth_, cellHeight_;
};

}  // namespace controls::testing
