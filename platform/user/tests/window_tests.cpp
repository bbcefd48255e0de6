// Window tree tests: the message order of creation, showing, activation and
// destruction, relations, positions and window data.
#include "platform/gdi/gdi.h"
#include "platform/user/clipboard.h"
#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// The window tree tests build a small tree through Make and compare the fixture's log, one
// "NAME:MESSAGE" string per message, with an exact list. ClearLog divides setting up from the step
// under test, so what creation sends is not counted twice. Log given a list of messages narrows
// the comparison to those but keeps their order, so a list can prove that one message comes before
// another.
class WindowTreeTest : public WindowTest {};

TEST_F(WindowTreeTest, CreatingAVisibleFrameSendsCreationThenShowAndActivation) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  ASSERT_TRUE(frame);
  // The whole log is compared, so one extra or missing message fails the test. Size and move come
  // while the frame is still hidden, and the activation messages fall between POSCHANGING and
  // POSCHANGED: showing is carried out as a position change that activates on its way.
  EXPECT_EQ(Log(), (Strings{"F:GETMINMAXINFO", "F:NCCREATE", "F:NCCALCSIZE", "F:CREATE", "F:SIZE",
                            "F:MOVE", "F:SHOWWINDOW", "F:POSCHANGING", "F:ACTIVATEAPP",
                            "F:NCACTIVATE", "F:ACTIVATE", "F:SETFOCUS", "F:POSCHANGED"}));
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame);
  EXPECT_TRUE(IsApplicationActive());
}

TEST_F(WindowTreeTest, ChildCreationNotifiesTheParentAndDoesNotActivate) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  ClearLog();
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 5, 5, 50, 20, frame);
  ASSERT_TRUE(child);
  // Unlike the frame, the child gets no GETMINMAXINFO and none of the activation messages. The
  // parent hears of the child once it has its size and place but before it shows.
  EXPECT_EQ(Log(), (Strings{"C:NCCREATE", "C:NCCALCSIZE", "C:CREATE", "C:SIZE", "C:MOVE",
                            "F:PARENTNOTIFY", "C:SHOWWINDOW", "C:POSCHANGING", "C:POSCHANGED"}));
  EXPECT_EQ(GetParent(child), frame);
  EXPECT_TRUE(IsChild(frame, child));
  EXPECT_EQ(GetActiveWindow(), frame);
}

TEST_F(WindowTreeTest, DestructionSendsDestroyTopDownAndNcDestroyBottomUp) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND a = Make("A", WS_CHILD | WS_VISIBLE, 0, 0, 50, 20, frame);
  // B's handle is not kept, since its end is read from the log alone. It makes the tree three
  // levels deep, which is what lets the log tell top-down from bottom-up.
  Make("B", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
  ClearLog();
  ASSERT_TRUE(DestroyWindow(frame));
  // Going down, F hears of its end while A and B still exist; coming back up, each window gets its
  // last message after its children have had theirs.
  EXPECT_EQ(Log({WM_DESTROY, WM_NCDESTROY}),
            (Strings{"F:DESTROY", "A:DESTROY", "B:DESTROY", "B:NCDESTROY", "A:NCDESTROY", "F:NCDESTROY"}));
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(a));
  // No other window is left to take over, so activation and focus both end at null rather than at
  // a dead handle.
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowTreeTest, DestroyingTheActiveWindowActivatesTheOwner) {
  HWND owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND dialog = Make("D", WS_POPUP | WS_CAPTION | WS_VISIBLE, 50, 50, 100, 100, owner);
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  ClearLog();
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), owner);
  // The first ACTIVATE is the dialog losing activation and the second is the owner gaining it.
  // Both come before D:DESTROY, so the dialog is still a whole window when it hands over.
  EXPECT_EQ(Log({WM_ACTIVATE, WM_DESTROY}), (Strings{"D:ACTIVATE", "O:ACTIVATE", "D:DESTROY"}));
}

TEST_F(WindowTreeTest, ClosingTheLastWindowDeactivatesTheApplicationAndTheNextWindowActivatesIt) {
  // H is made without WS_VISIBLE, so it cannot become active when F goes. It is still a top-level
  // window, and so it is told when the application is activated or deactivated.
  HWND hidden = Make("H", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
  HWND first = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  ASSERT_TRUE(IsApplicationActive());
  ClearLog();
  DestroyWindow(first);
  // F loses its own activation first, and then both top-level windows learn that the application
  // is no longer active.
  EXPECT_EQ(Log({WM_ACTIVATE, WM_ACTIVATEAPP}), (Strings{"F:ACTIVATE", "F:ACTIVATEAPP", "H:ACTIVATEAPP"}));
  EXPECT_FALSE(IsApplicationActive());
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_EQ(GetForegroundWindow(), nullptr);
  ClearLog();
  HWND second = Make("S", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  // On the way back the order turns round: the application becomes active first, for S and then
  // for H, and only then is S itself activated.
  EXPECT_EQ(Log({WM_ACTIVATEAPP, WM_ACTIVATE}), (Strings{"S:ACTIVATEAPP", "H:ACTIVATEAPP", "S:ACTIVATE"}));
  EXPECT_TRUE(IsApplicationActive());
  EXPECT_EQ(GetActiveWindow(), second);
  DestroyWindow(hidden);
}

TEST_F(WindowTreeTest, HidingTheActiveWindowReportsTheNewPlaceBeforeDeactivating) {
  HWND other = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 100, 100);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, frame);
  ASSERT_EQ(GetActiveWindow(), frame);
  // The focus goes into the child so that hiding the child has to move it.
  SetFocus(child);
  ClearLog();
  ShowWindow(child, SW_HIDE);
  // The focus leaves only after POSCHANGED, so handlers of the focus messages already find the
  // child hidden. It goes to the parent, as a hidden window cannot keep it.
  EXPECT_EQ(Log({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_KILLFOCUS, WM_SETFOCUS}),
            (Strings{"C:SHOWWINDOW", "C:POSCHANGING", "C:POSCHANGED", "C:KILLFOCUS", "F:SETFOCUS"}));
  ClearLog();
  ShowWindow(frame, SW_HIDE);
  // Here activation changes after POSCHANGED, while showing a new frame activates it before
  // POSCHANGED. Code that joins the two paths must keep this difference.
  EXPECT_EQ(Log({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCACTIVATE, WM_ACTIVATE}),
            (Strings{"F:SHOWWINDOW", "F:POSCHANGING", "F:POSCHANGED", "F:NCACTIVATE", "F:ACTIVATE",
                     "O:NCACTIVATE", "O:ACTIVATE"}));
  EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(WindowTreeTest, DestroyingAnOwnerDestroysItsOwnedWindowsFirst) {
  HWND owner = Make("O", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  // The popup is never shown and is no child of O. Ownership alone has to bring it down with its
  // owner.
  HWND popup = Make("P", WS_POPUP, 50, 50, 100, 100, owner);
  ClearLog();
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(Log({WM_DESTROY}), (Strings{"P:DESTROY", "O:DESTROY"}));
}

TEST_F(WindowTreeTest, FailingCreationReturnsNoWindow) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200);
  HWND child = CreateWindowEx(0, "Recorder", "", WS_CHILD, 0, 0, 1, 1, nullptr);
  EXPECT_EQ(child, nullptr) << "a child window needs a parent";
  EXPECT_EQ(CreateWindowEx(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr), nullptr);
  HWND refused = nullptr;
  {
    WNDCLASS wc;
    // A result of -1 from WM_CREATE refuses the window, so CreateWindowEx has to undo what it has
    // built and return null. Other messages go to DefWindowProc, which lets creation get as far as
    // WM_CREATE.
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
      return m == WM_CREATE ? -1 : DefWindowProc(h, m, w, l);
    };
    wc.lpszClassName = "Refusing";
    RegisterClass(wc);
    refused = CreateWindowEx(0, "Refusing", "", WS_CHILD, 0, 0, 1, 1, frame);
  }
  EXPECT_EQ(refused, nullptr);
  // The refused window had a valid parent, so a null handle is not enough: it must also be gone
  // from the parent's list of children.
  EXPECT_EQ(GetWindow(frame, GW_CHILD), nullptr);
}

TEST_F(WindowTreeTest, ClientAreaFollowsBordersEdgesAndScrollBars) {
  struct Case {
    DWORD style, exStyle;
    RECT client;  // in window coordinates, within a 100 x 80 window
  };
  // The caption row takes 3 pixels of border on each side and 19 of caption: the top is 3 + 19 =
  // 22 and the bottom 80 - 3 = 77. Scroll bars take 16 each, giving 84 and 64. The last row adds a
  // client edge of 2 to a frame of 4, so it starts at 6 and ends at 94 and 74.
  const Case cases[] = {
      {WS_CHILD, 0, {0, 0, 100, 80}},
      {WS_CHILD | WS_BORDER, 0, {1, 1, 99, 79}},
      {WS_CHILD, WS_EX_CLIENTEDGE, {2, 2, 98, 78}},
      {WS_CHILD | WS_VSCROLL | WS_HSCROLL, 0, {0, 0, 84, 64}},
      {WS_CHILD | WS_CAPTION, 0, {3, 22, 97, 77}},
      {WS_CHILD | WS_THICKFRAME | WS_BORDER, WS_EX_CLIENTEDGE, {6, 6, 94, 74}},
  };
  HWND frame = Make("F", WS_POPUP, 0, 0, 400, 400);
  for (const Case& c : cases) {
    HWND w = Make("W", c.style, 10, 10, 100, 80, frame, c.exStyle);
    RECT wr, cr;
    GetWindowRect(w, &wr);
    GetClientRect(w, &cr);
    // GetClientRect starts at 0,0 and cannot tell where the client area lies. Mapping its origin
    // to the screen and taking off the window's corner gives that offset.
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    EXPECT_EQ(origin.X - wr.Left, c.client.Left) << std::hex << c.style;
    EXPECT_EQ(origin.Y - wr.Top, c.client.Top) << std::hex << c.style;
    // The right and bottom of a client rectangle are its width and height. For the caption row
    // they are 97 - 3 = 94 and 77 - 22 = 55.
    EXPECT_EQ(cr.Right, c.client.Right - c.client.Left) << std::hex << c.style;
    EXPECT_EQ(cr.Bottom, c.client.Bottom - c.client.Top) << std::hex << c.style;
    // The same figures are checked backwards: growing the client rectangle by the styles must give
    // the full 100 x 80 window. AdjustWindowRectEx makes no room for scroll bars, so the scroll
    // bar row is left out of the comparison.
    RECT adjusted = c.client;
    AdjustWindowRectEx(&adjusted, c.style & ~static_cast<DWORD>(WS_VSCROLL | WS_HSCROLL), false, c.exStyle);
    if (!(c.style & (WS_VSCROLL | WS_HSCROLL))) {
      EXPECT_TRUE(adjusted == (RECT{0, 0, 100, 80})) << std::hex << c.style;
    }
    DestroyWindow(w);
  }
}

TEST_F(WindowTreeTest, MovingSendsPositionMessagesAndTheHandlerMayChangeThePosition) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  // The handler changes the WINDOWPOS it is given in place. It returns false so that normal
  // handling goes on, with the new width instead of the 60 asked for.
  SetHandler(child, [](HWND, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 77;
    return false;
  });
  ClearLog();
  MoveWindow(child, 20, 30, 60, 60, true);
  EXPECT_EQ(Log({WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
            (Strings{"C:POSCHANGING", "C:NCCALCSIZE", "C:POSCHANGED", "C:MOVE", "C:SIZE"}));
  RECT r;
  GetWindowRect(child, &r);
  // The frame is a popup without borders at 0,0, so the child's place in its parent is also its
  // place on the screen.
  EXPECT_EQ(r.Left, 20);
  EXPECT_EQ(r.Top, 30);
  EXPECT_EQ(r.Right - r.Left, 77);
}

TEST_F(WindowTreeTest, ZOrderOfSiblingsAndTopMostBand) {
  HWND a = Make("A", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HWND b = Make("B", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  HWND t = Make("T", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, WS_EX_TOPMOST);
  EXPECT_EQ(GetTopWindow(nullptr), t);
  // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing, so only the stacking changes.
  // The order from the top is now T, A, B.
  SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetTopWindow(nullptr), t) << "a normal window stays below the top-most band";
  EXPECT_EQ(GetWindow(t, GW_HWNDNEXT), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // B joins the top-most band above T, which was there already, so the order is B, T, A. The style
  // bit has to follow, because the band is entered here by a call and not by a creation style.
  EXPECT_EQ(GetTopWindow(nullptr), b);
  EXPECT_TRUE(GetWindowLongPtr(b, GWL_EXSTYLE) & WS_EX_TOPMOST);

  HWND c1 = Make("C1", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
  HWND c2 = Make("C2", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
  EXPECT_EQ(GetWindow(a, GW_CHILD), c1) << "children are stacked in creation order";
  EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
  SetWindowPos(c2, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_CHILD), c2);
  // A, B and T all cover this point, so the answer depends on stacking alone. B has been on top
  // since it became top-most.
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), b);
  ShowWindow(c2, SW_HIDE);
  EXPECT_EQ(ChildWindowFromPoint(a, POINT{5, 5}), c2) << "hidden children count by default";
  EXPECT_EQ(ChildWindowFromPointEx(a, POINT{5, 5}, CWP_SKIPINVISIBLE), c1);
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(a, &pid), 0u);
  EXPECT_NE(pid, 0u);
  EXPECT_EQ(GetWindowThreadProcessId(nullptr, &pid), 0u);
}

TEST_F(WindowTreeTest, SubclassingReplacesTheProcedureAndCanChainToTheOldOne) {
  HWND w = Make("W", WS_POPUP, 0, 0, 10, 10);
  // The new procedure must be a plain function pointer, so its lambda cannot capture anything. The
  // old procedure and the counter are static for that reason, and the counter is set to zero in
  // case the test runs more than once in a process.
  static WNDPROC old = nullptr;
  static int seen = 0;
  seen = 0;
  // The plus sign turns the lambda into a function pointer, which reinterpret_cast needs. The call
  // returns the procedure it replaces, and the lambda passes on to it every message but WM_USER +
  // 1.
  old = reinterpret_cast<WNDPROC>(SetWindowLongPtr(
      w, GWLP_WNDPROC, reinterpret_cast<LPARAM>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_USER + 1) {
          ++seen;
          return 42;
        }
        return CallWindowProc(old, h, m, wp, lp);
      })));
  EXPECT_EQ(old, &WindowTest::CALLBACK_Proc);
  EXPECT_EQ(SendMessage(w, WM_USER + 1), 42);
  EXPECT_EQ(seen, 1);
  // The new procedure is still in place here, so the text has to be set and read back with the
  // window subclassed.
  SetWindowText(w, "Привет");
  EXPECT_EQ(GetWindowText(w), "Привет");
  SetWindowLongPtr(w, GWLP_USERDATA, 1234);
  EXPECT_EQ(GetWindowLongPtr(w, GWLP_USERDATA), 1234);
  int marker = 0;
  SetProp(w, "Owner", &marker);
  EXPECT_EQ(GetProp(w, "Owner"), &marker);
  EXPECT_EQ(RemoveProp(w, "Owner"), &marker);
  EXPECT_EQ(GetProp(w, "Owner"), nullptr);
}

TEST_F(WindowTreeTest, SetParentToNoneMakesAFloatingChildThatNeverActivates) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND popup = Make("P", WS_CHILD, 0, 0, 80, 60, frame, WS_EX_TOOLWINDOW);
  // The window loses its parent but keeps WS_CHILD, so it sits among the top-level windows with
  // the desktop as its parent.
  SetParent(popup, nullptr);
  EXPECT_EQ(GetAncestor(popup, GA_PARENT), GetDesktopWindow());
  ClearLog();
  // SWP_NOACTIVATE is left out on purpose of the test: the call would allow activation, and yet
  // the frame must keep both activation and focus.
  SetWindowPos(popup, HWND_TOPMOST, 100, 100, 80, 60, SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(popup));
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(GetFocus(), frame);
  EXPECT_EQ(GetTopWindow(nullptr), popup);
  EXPECT_EQ(Log({WM_ACTIVATE, WM_NCACTIVATE, WM_SETFOCUS, WM_KILLFOCUS}), Strings{});
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.Left, 100);
}

TEST_F(WindowTreeTest, MovingAContainerToAnotherParentOfTheSameFrameKeepsTheFocusInside) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200);
  HWND dockA = Make("A", WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, frame);
  HWND dockB = Make("B", WS_CHILD | WS_VISIBLE, 0, 100, 300, 40, frame);
  HWND bar = Make("T", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30, dockA);
  HWND edit = Make("E", WS_CHILD | WS_VISIBLE, 5, 5, 80, 20, bar);
  SetFocus(edit);
  ClearLog();
  // The focused edit moves along inside the bar and stays within the same frame. The empty log
  // shows that the focus did not leave even for a moment, which comparing GetFocus before and
  // after could not show.
  SetParent(bar, dockB);
  EXPECT_EQ(GetParent(bar), dockB);
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Log({WM_SETFOCUS, WM_KILLFOCUS}), Strings{});
}

TEST_F(WindowTreeTest, RegisteredMessagesAreSharedByName) {
  UINT a = RegisterWindowMessage("{B2CE3777-44D8-4998-9701-47BBBC10B656}");
  UINT b = RegisterWindowMessage("{B2CE3777-44D8-1321-4656-12C54AA613BB}");
  // Registered messages start at 0xC000, clear of the WM_USER range. The two names begin alike, so
  // they get different numbers only if the whole name is compared.
  EXPECT_GE(a, 0xC000u);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessage("{B2CE3777-44D8-4998-9701-47BBBC10B656}"), a);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// These tests use the window fixture for state that belongs to the whole program, such as the
// clipboard and the system colours. It is not tied to a window, so a test that changes a colour or
// an optional function sets it back at its end.
class SystemTest : public WindowTest {};

TEST_F(SystemTest, ClipboardTextNeedsAnOpenClipboardAndSurvivesClosing) {
  EXPECT_FALSE(SetClipboardText("x")) << "not open";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_FALSE(OpenClipboard(nullptr)) << "already open";
  EmptyClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  ASSERT_TRUE(SetClipboardText("Маршрут 7"));
  CloseClipboard();
  std::string text;
  // Reading works with the clipboard closed, while setting and a second opening depend on whether
  // it is open.
  ASSERT_TRUE(GetClipboardText(&text));
  EXPECT_EQ(text, "Маршрут 7");
  // The text was set once, yet it is offered as CF_TEXT as well as CF_UNICODETEXT.
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(SystemTest, ClipboardTextCrossesToOtherProgramsWithTheirLineBreaks) {
  // Another program offers bare line feeds; the controls get CR LF.
  screen->SetClipboardText("Остановка 1\nОстановка 2\r\n\n");
  std::string text;
  ASSERT_TRUE(GetClipboardText(&text));
  // Only bare line feeds gain a CR: the \r\n after the second line is kept as it is, and the \n
  // that follows it becomes \r\n. Adding a CR to every line feed would give \r\r\n.
  EXPECT_EQ(text, "Остановка 1\r\nОстановка 2\r\n\r\n");
  // The program's CR LF goes out as a line feed; a lone CR stays.
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(SetClipboardText("a\r\nb\rc"));
  CloseClipboard();
  std::string shared;
  ASSERT_TRUE(screen->GetClipboardText(shared));
  EXPECT_EQ(shared, "a\nb\rc");
  ASSERT_TRUE(GetClipboardText(&text));
  EXPECT_EQ(text, "a\r\nb\rc");
}

TEST_F(SystemTest, RegisteredFormatsKeepTheirNumberWhateverTheCase) {
  UINT picture = RegisterClipboardFormat("Route Picture");
  EXPECT_GE(picture, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormat("ROUTE picture"), picture);
  EXPECT_NE(RegisterClipboardFormat("Route Grid"), picture);
  EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST_F(SystemTest, ClipboardOwnsItsPicturesUntilEmptied) {
  UINT format = RegisterClipboardFormat("Route Picture");
  const std::uint32_t pixel = 0x00123456;
  HBITMAP bitmap = CreateBitmap(1, 1, 1, 32, &pixel);
  EXPECT_FALSE(SetClipboardBitmap(bitmap)) << "not open";
  EXPECT_FALSE(SetClipboardBytes(format, "x")) << "not open";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // 0xBFFF is one below 0xC000, where registered formats begin, so it tests the edge of the range.
  EXPECT_FALSE(SetClipboardBytes(0xBFFF, "x")) << "not a registered format";
  ASSERT_TRUE(SetClipboardBitmap(bitmap));
  // The length is given because the data begins with a zero byte. Built from the literal alone,
  // the string would end there and be empty.
  ASSERT_TRUE(SetClipboardBytes(format, std::string("\0\1\2", 3)));
  CloseClipboard();

  EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_TRUE(IsClipboardFormatAvailable(format));
  // The clipboard hands back the very handle it was given, not a copy. Since the setting succeeded
  // the clipboard owns the bitmap, and the test must not delete it. The refused attempt earlier
  // left it with the test, which is why it could be offered again.
  EXPECT_EQ(GetClipboardBitmap(), bitmap);
  std::string bytes;
  ASSERT_TRUE(GetClipboardBytes(format, &bytes));
  EXPECT_EQ(bytes, std::string("\0\1\2", 3));

  // A new picture replaces and frees the old one; emptying frees the rest.
  HBITMAP second = CreateBitmap(1, 1, 1, 32, &pixel);
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(SetClipboardBitmap(second));
  // A type of 0 means the handle no longer names an object, so this shows that the first bitmap
  // was freed as soon as the second took its place.
  EXPECT_EQ(GetObjectType(bitmap), 0u);
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(GetObjectType(second), 0u);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  EXPECT_FALSE(IsClipboardFormatAvailable(format));
  EXPECT_EQ(GetClipboardBitmap(), nullptr);
}

TEST_F(SystemTest, SysColorChangesReachEveryTopLevelWindow) {
  Make("A", WS_POPUP, 0, 0, 10, 10);
  Make("B", WS_POPUP, 0, 0, 10, 10);
  COLORREF old = GetSysColor(COLOR_BTNFACE);
  int index = COLOR_BTNFACE;
  COLORREF value = RGB(1, 2, 3);
  ClearLog();
  ASSERT_TRUE(ChangeSysColors(1, &index, &value));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), value);
  // A and B are the only windows made, so one message for each top-level window gives two.
  EXPECT_EQ(Log({WM_SYSCOLORCHANGE}).size(), 2u);
  ChangeSysColors(1, &index, &old);
}

TEST_F(SystemTest, OneMonitorWithItsWorkArea) {
  MONITORINFO info;
  Make("A", WS_POPUP, 0, 0, 10, 10);
  ClearLog();
  SetWorkArea(RECT{0, 0, 800, 570});
  // The log has no name for this message and writes its number instead: WM_SETTINGCHANGE is
  // 0x001A.
  EXPECT_EQ(Log({WM_SETTINGCHANGE}), (Strings{"A:0x001A"}));
  // The point lies far outside the screen. Asked for the nearest monitor, the call still finds the
  // single one; asked for null, it finds none.
  ASSERT_TRUE(GetMonitorInfo(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST), &info));
  EXPECT_EQ(info.rcMonitor.Right, 800);
  EXPECT_EQ(info.rcWork.Bottom, 570);
  EXPECT_EQ(MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONULL), nullptr);
  RECT work;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.Bottom, 570);
  // The work area would stay at 570 for later tests, so it is set to a height of 600 again.
  SetWorkArea(RECT{0, 0, 800, 600});
  UINT lines = 0;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
  EXPECT_EQ(lines, 3u);
}

TEST_F(SystemTest, OptionalFunctionsCanBeSwitchedForTests) {
  EXPECT_FALSE(IsOptionalFunctionPresent("uxtheme"));
  EXPECT_FALSE(IsOptionalFunctionPresent("AnimateWindow"));
  EXPECT_TRUE(IsOptionalFunctionPresent("UpdateLayeredWindow"));
  SetOptionalFunctionPresent("UpdateLayeredWindow", false);
  EXPECT_FALSE(IsOptionalFunctionPresent("UpdateLayeredWindow"));
  SetOptionalFunctionPresent("UpdateLayeredWindow", true);
  EXPECT_FALSE(IsOptionalFunctionPresent("no such function"));
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

// These tests cover the frame around the client area and what mouse input does to windows. Clicks
// are given to the screen in screen coordinates, and Pump then lets the windows handle them before
// anything is checked.
class NonClientTest : public WindowTest {};

TEST_F(NonClientTest, DefaultHitTestingFindsFramePartsCaptionAndScrollBars) {
  HWND w = Make("W", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VSCROLL, 100, 100, 200,
                150);
  struct Case {
    int x, y;  // window coordinates
    int hit;
  };
  // Frame 4, caption 19, vertical scroll bar 16 at the right of the client.
  const Case cases[] = {
      {0, 0, HTTOPLEFT},      {199, 149, HTBOTTOMRIGHT}, {100, 1, HTTOP},  {1, 70, HTLEFT},
      {100, 148, HTBOTTOM},   {198, 70, HTRIGHT},        {50, 10, HTCAPTION}, {188, 10, HTCLOSE},
      {100, 70, HTCLIENT},    {185, 70, HTVSCROLL},      {250, 70, HTNOWHERE},
  };
  for (const Case& c : cases) {
    // The window stands at 100,100, which is added to turn window into screen coordinates. Inside,
    // the right frame starts at 200 - 4 = 196 and the scroll bar at 196 - 16 = 180, so x = 185
    // hits the bar and 198 the frame. The caption runs from y = 4 to 22, and x = 250 is past the
    // window altogether.
    LRESULT hit = SendMessage(w, WM_NCHITTEST, 0, MAKELPARAM(100 + c.x, 100 + c.y));
    EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
  }
}

TEST_F(NonClientTest, TheCaptionMovesTheWindowAndTheCloseBoxClosesIt) {
  HWND w = Make("W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 150);
  // This is 50,10 within the window, on the caption and well left of its buttons.
  screen->Click(150, 110);
  Pump();
  EXPECT_EQ(screen->moveResizes(), 1) << "a press on the caption starts moving";
  screen->Advance(1000);
  // Counted from the window's last column, 199, the 4 pixels of frame and 8 more lead into the
  // close box. Going down, 4 of frame and 9 more reach the middle of the caption: 287,113 on the
  // screen.
  screen->Click(100 + 199 - 4 - 8, 100 + 4 + 9);
  Pump();
  EXPECT_FALSE(IsWindow(w)) << "the close box closes the window";
}

TEST_F(NonClientTest, AWindowDestroyedInsideItsOwnHandlerEndsCleanly) {
  HWND frame = Make("F", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, frame);
  // The child destroys its parent, and so itself, while its own message is still being handled. It
  // takes the capture first, so that destruction has a capture to give up. Code that runs after a
  // handler must not count on the window still being there.
  SetHandler(child, [](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    if (m == WM_LBUTTONDOWN) {
      SetCapture(h);
      DestroyWindow(GetParent(h));
      return true;
    }
    return false;
  });
  screen->Click(20, 20);
  Pump();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetFocus(), nullptr);
  // Input for the vanished windows goes nowhere.
  screen->Click(20, 20);
  Pump();
}

TEST_F(NonClientTest, EnablingAndDisablingTakesFocusAndKeepsInputFromDisabledWindows) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  HWND child = Make("C", WS_CHILD | WS_VISIBLE, 10, 40, 50, 50, frame);
  SetFocus(child);
  ClearLog();
  EnableWindow(frame, false);
  EXPECT_FALSE(IsWindowEnabled(frame));
  // The focus was in the child, which was not disabled itself. Disabling its parent is enough to
  // take the focus away.
  EXPECT_EQ(GetFocus(), nullptr);
  // The frame's border and caption put the child's corner at 4 + 10, 23 + 40, which is 14,63. The
  // click at 30,70 is therefore on the enabled child of a disabled frame, and neither window may
  // get the button message.
  screen->Click(30, 70);
  Pump();
  EXPECT_EQ(Log({WM_LBUTTONDOWN, WM_ENABLE}), (Strings{"F:ENABLE"}));
  EXPECT_EQ(screen->beeps(), 1) << "a click on a disabled window beeps";
  EnableWindow(frame, true);
  EXPECT_TRUE(IsWindowEnabled(frame));
}

TEST_F(NonClientTest, DisablingAWindowCancelsItsModesFirst) {
  HWND frame = Make("F", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200);
  bool enabledDuringCancel = false;
  SetHandler(frame, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT&) {
    // The state is read inside the message, since by the time EnableWindow returns the frame is
    // disabled either way. It must still be enabled here, so that it can end a mode such as a
    // capture as a working window.
    if (m == WM_CANCELMODE) enabledDuringCancel = IsWindowEnabled(h);
    return false;
  });
  ClearLog();
  EnableWindow(frame, false);
  EXPECT_EQ(Log({WM_CANCELMODE, WM_ENABLE}), (Strings{"F:CANCELMODE", "F:ENABLE"}));
  EXPECT_TRUE(enabledDuringCancel);
  ClearLog();
  EnableWindow(frame, true);
  // Enabling has no modes to end, so only the change itself is reported.
  EXPECT_EQ(Log({WM_CANCELMODE, WM_ENABLE}), (Strings{"F:ENABLE"}));
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST_F(WindowTreeTest, MessageOnlyWindowsTakeMessagesButNeverShow) {
  HWND hidden = CreateWindowEx(0, "Recorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(SendMessage(hidden, WM_GETTEXTLENGTH), 0);
  // Both ways of showing a window are tried, ShowWindow and SWP_SHOWWINDOW, and neither may make a
  // message-only window visible.
  ShowWindow(hidden, SW_SHOW);
  SetWindowPos(hidden, HWND_TOP, 0, 0, 10, 10, SWP_SHOWWINDOW);
  EXPECT_FALSE(IsWindowVisible(hidden));
  HWND tops[16];
  // Nothing else was made in this test, so a count of zero shows that the window is also kept out
  // of the top-level list and of whatever walks it.
  EXPECT_EQ(GetTopLevelWindows(tops, 16), 0);
  DestroyWindow(hidden);
}

}  // namespace
}  // namespace platform::testing
