// Icons taken from handles: the system icons in image controls look as the
// message box shows them, a shared icon outlives every TIcon that showed it,
// and a made icon belongs to the TIcon that took it.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/forms/icon.h"
#include "platform/forms/image_control.h"
#include "platform/forms/tests/drawn_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/message_loop.h"
#include "platform/user/message_box.h"
#include "platform/user/system.h"

namespace platform::testing {
namespace {

// One composition of the screen.
struct Shot {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    COLORREF At(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y * width + x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The pixels of a rectangle, row by row.
    std::vector<COLORREF> Cut(const TRect& r) const {
        std::vector<COLORREF> out;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x) out.push_back(At(x, y));
        return out;
    }
    // The smallest rectangle inside `area` holding every pixel that differs
    // from `background`; empty when there is none.
    TRect Ink(const TRect& area, COLORREF background) const {
        TRect box(area.Right, area.Bottom, area.Left, area.Top);
        for (int y = area.Top; y < area.Bottom; ++y)
            for (int x = area.Left; x < area.Right; ++x)
                if (At(x, y) != background)
                    box = Rect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                               std::max(box.Bottom, y + 1));
        return box.Left < box.Right ? box : TRect();
    }
};

class IconHandleTest : public DrawnControlTest {
protected:
    Shot Compose() { return Shot{screen->ComposeScreen(), screen->width()}; }
    // The pixels of the icon the message box of `style` shows, cut to their
    // ink; the box sits on the button face as the images do.
    std::vector<COLORREF> MessageBoxIcon(HWND owner, UINT style) {
        std::vector<COLORREF> icon;
        screen->SetIdleHandler([&] {
            if (HWND box = GetActiveWindow(); box && box != owner && icon.empty()) {
                TRect text, button;
                GetWindowRect(GetDlgItem(box, 0xFFFF), &text);
                GetWindowRect(GetDlgItem(box, IDOK), &button);
                POINT origin{0, 0};
                ClientToScreen(box, &origin);
                const Shot shot = Compose();
                icon = shot.Cut(shot.Ink(Rect(origin.X, origin.Y, text.Left, button.Top), Sys(clBtnFace)));
            }
            PostQuitMessage(0);
            return true;
        });
        MessageBox(owner, "Текст", "Заголовок", style | MB_OK);
        screen->SetIdleHandler(nullptr);
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        return icon;
    }
};

TEST_F(IconHandleTest, SystemIconsInImagesLookAsTheMessageBoxShowsThem) {
    struct Kind {
        int id;
        UINT style;
    };
    const Kind kinds[] = {{IDI_EXCLAMATION, MB_ICONEXCLAMATION},
                          {IDI_HAND, MB_ICONHAND},
                          {IDI_ASTERISK, MB_ICONASTERISK},
                          {IDI_QUESTION, MB_ICONQUESTION}};
    // The application's icon goes last, for the picture only.
    TForm* form = MakeForm(5 * 48 + 8, 48);
    std::vector<TImage*> images;
    for (int i = 0; i < 5; ++i) {
        const int id = i < 4 ? kinds[i].id : IDI_APPLICATION;
        auto* image = new TImage(form);
        image->SetBounds(8 + i * 48, 8, 32, 32);
        // A message form sets its picture's icon the way the platform's does.
        TIcon* icon = image->Picture()->Icon();
        icon->SetHandle(LoadIcon(nullptr, id));
        EXPECT_EQ(icon->Width(), GetSystemMetrics(SM_CXICON));
        EXPECT_EQ(icon->Height(), GetSystemMetrics(SM_CYICON));
        EXPECT_EQ(icon->Handle(), LoadIcon(nullptr, id));
        image->SetParent(form);
        images.push_back(image);
    }
    form->Show();
    Pump();
    Shoot(form, "system_icons.png");
    const Shot shot = Compose();
    for (int i = 0; i < 4; ++i) {
        const TPoint o = images[i]->ClientOrigin();
        const TRect ink = shot.Ink(Rect(o.X, o.Y, o.X + 32, o.Y + 32), Sys(clBtnFace));
        ASSERT_GT(ink.Width(), 20) << kinds[i].id;
        ASSERT_GT(ink.Height(), 20) << kinds[i].id;
        EXPECT_EQ(shot.Cut(ink), MessageBoxIcon(form->Handle(), kinds[i].style)) << kinds[i].id;
    }
}

TEST_F(IconHandleTest, ASharedIconOutlivesTheIconsThatShowedItAndAMadeOneDiesWithItsIcon) {
    HICON hand = LoadIcon(nullptr, IDI_HAND);
    {
        TIcon first;
        first.SetHandle(hand);
        TIcon second;
        second.SetHandle(hand);
        second.SetHandle(nullptr);
        EXPECT_TRUE(second.Empty());
    }
    {
        TIcon released;
        released.SetHandle(hand);
        EXPECT_EQ(released.ReleaseHandle(), hand);
        EXPECT_FALSE(released.Empty());
    }
    TIcon again;
    again.SetHandle(hand);
    EXPECT_EQ(again.Width(), 32);
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(hand, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    const std::vector<std::uint32_t> red(16, 0xFFFF0000u);
    HICON made = CreateCursorFromPixels(2, 2, 4, 4, red.data());
    std::optional<TIcon> owner(std::in_place);
    owner->SetHandle(made);
    EXPECT_EQ(owner->Width(), 4);
    // Taking the shared icon instead destroys the made one.
    owner->SetHandle(hand);
    EXPECT_FALSE(GetIconInfo(made, &info));
    owner.reset();
    EXPECT_TRUE(GetIconInfo(hand, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST_F(IconHandleTest, AHandleWithoutAPictureIsRefusedAndTheIconKeepsItsOwn) {
    TIcon icon;
    icon.SetHandle(LoadIcon(nullptr, IDI_ASTERISK));
    const std::vector<std::uint32_t> red(16, 0xFFFF0000u);
    HICON destroyed = CreateCursorFromPixels(2, 2, 4, 4, red.data());
    DestroyIcon(destroyed);
    for (HICON bad : {LoadCursor(nullptr, IDC_ARROW), destroyed}) {
        EXPECT_THROW(icon.SetHandle(bad), EInvalidGraphic);
        EXPECT_EQ(icon.Handle(), LoadIcon(nullptr, IDI_ASTERISK));
        EXPECT_EQ(icon.Width(), 32);
    }
}

}  // namespace
}  // namespace platform::testing
