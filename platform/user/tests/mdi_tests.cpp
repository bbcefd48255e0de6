// MDI client tests: activation order, the shared maximised state and the
// frame caption, cascade, tile and icon geometry, keyboard commands, scroll
// bars, bad handles, a restored child's caption, the frame caption drawn
// once for a child shown maximised and retitled, and pictures of the
// arrangements.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/keys.h"
#include "platform/user/mdi_arrange.h"
#include "platform/user/mdi_client.h"
#include "platform/user/static_control.h"
#include "platform/user/system.h"
#include "platform/user/menu.h"
#include "platform/user/paint.h"
#include "platform/user/scrollbar.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using user_internal::TileRects;

HWND theClient = nullptr;
std::vector<std::string> activity;

std::string NameOf(HWND h) {
  if (!h) return "-";
  if (h == theClient) return "client";
  return GetWindowText(h);
}

int frameCaptionPaints = 0;

LRESULT FrameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCPAINT) ++frameCaptionPaints;
  return DefFrameProc(hwnd, theClient, msg, wParam, lParam);
}

// Records the activation messages of every child, then does the defaults.
LRESULT DocProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CHILDACTIVATE:
    case WM_NCACTIVATE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_MDIACTIVATE: break;
    default: return DefMDIChildProc(hwnd, msg, wParam, lParam);
  }
  std::string me = NameOf(hwnd);
  switch (msg) {
    case WM_CHILDACTIVATE: activity.push_back(me + ":CHILDACTIVATE"); break;
    case WM_NCACTIVATE: activity.push_back(me + ":NCACTIVATE " + (wParam ? "on" : "off")); break;
    case WM_SETFOCUS: activity.push_back(me + ":SETFOCUS"); break;
    case WM_KILLFOCUS: activity.push_back(me + ":KILLFOCUS"); break;
    case WM_MDIACTIVATE:
      activity.push_back(me + ":MDIACTIVATE " + NameOf(reinterpret_cast<HWND>(wParam)) + ">" +
                         NameOf(reinterpret_cast<HWND>(lParam)));
      break;
    default: break;
  }
  return DefMDIChildProc(hwnd, msg, wParam, lParam);
}

RECT Rect(int l, int t, int r, int b) { return RECT{l, t, r, b}; }

std::string Text(const RECT& r) {
  return std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
         std::to_string(r.Bottom);
}

class MdiTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = "MdiFrame";
    RegisterClass(wc);
    wc.lpfnWndProc = &DocProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1));
    wc.lpszClassName = "MdiDoc";
    RegisterClass(wc);
    frame = CreateWindowEx(0, "MdiFrame", "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 640, 480,
                           nullptr);
    CLIENTCREATESTRUCT ccs;
    ccs.idFirstChild = 100;
    RECT fc;
    GetClientRect(frame, &fc);
    client = CreateWindowEx(WS_EX_CLIENTEDGE, "MDICLIENT", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE |
                                                                   WS_HSCROLL | WS_VSCROLL,
                            0, 0, fc.Right, fc.Bottom, frame, 1, nullptr, &ccs);
    theClient = client;
    ShowWindow(frame, SW_SHOW);
    activity.clear();
  }

  void TearDown() override {
    WindowTest::TearDown();
    UnregisterClass("MdiDoc");
    UnregisterClass("MdiFrame");
    theClient = nullptr;
    activity.clear();
  }

  HWND Doc(const std::string& name, DWORD style = WS_VISIBLE) {
    return CreateMDIWindow("MdiDoc", name, style, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, client, nullptr, 0);
  }

  HWND Active(bool* maximized = nullptr) {
    BOOL flag = 0;
    HWND h = reinterpret_cast<HWND>(SendMessage(client, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&flag)));
    if (maximized) *maximized = flag != 0;
    return h;
  }

  // The child's window rectangle in the client's coordinates.
  RECT Placed(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }

  // Delivers queued input with the MDI keys first, as a frame's loop does.
  void PumpWithAccelerators() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (TranslateMDISysAccel(client, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  void Chord(std::vector<UINT> held, UINT key) {
    for (UINT k : held) screen->KeyDown(k);
    screen->PressKey(key);
    for (auto it = held.rbegin(); it != held.rend(); ++it) screen->KeyUp(*it);
    PumpWithAccelerators();
  }

  HWND frame = nullptr;
  HWND client = nullptr;
};

// The client area of the fixture's client window: 640 × 480 frame, less its
// frame and caption, less the client edge.
constexpr int kWidth = 628, kHeight = 449;

TEST_F(MdiTest, ClientAreaOfTheFixture) {
  RECT r;
  GetClientRect(client, &r);
  EXPECT_EQ(Text(r), Text(Rect(0, 0, kWidth, kHeight)));
}

TEST_F(MdiTest, CreatingActivatingAndDestroyingFollowThePlatformOrder) {
  HWND a = Doc("A");
  EXPECT_EQ(activity, (std::vector<std::string>{"A:CHILDACTIVATE", "A:NCACTIVATE on", "A:SETFOCUS",
                                                "A:MDIACTIVATE ->A"}));
  activity.clear();
  HWND b = Doc("B");
  EXPECT_EQ(activity, (std::vector<std::string>{"B:CHILDACTIVATE", "A:NCACTIVATE off", "A:MDIACTIVATE A>B",
                                                "B:NCACTIVATE on", "A:KILLFOCUS", "B:SETFOCUS",
                                                "B:MDIACTIVATE A>B"}));
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(GetFocus(), b);

  activity.clear();
  SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_EQ(activity, (std::vector<std::string>{"A:CHILDACTIVATE", "B:NCACTIVATE off", "B:MDIACTIVATE B>A",
                                                "A:NCACTIVATE on", "B:KILLFOCUS", "A:SETFOCUS",
                                                "A:MDIACTIVATE B>A"}));
  EXPECT_EQ(GetWindow(client, GW_CHILD), a);

  // Destroying the active child activates the next one.
  activity.clear();
  SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(GetFocus(), b);
  EXPECT_EQ(activity, (std::vector<std::string>{"B:CHILDACTIVATE", "A:NCACTIVATE off", "A:MDIACTIVATE A>B",
                                                "B:NCACTIVATE on", "A:KILLFOCUS", "B:SETFOCUS",
                                                "B:MDIACTIVATE A>B"}));

  // The last child leaves no active child behind.
  activity.clear();
  SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
  EXPECT_EQ(Active(), nullptr);
  EXPECT_EQ(GetFocus(), client);
}

TEST_F(MdiTest, AChildDestroyedDirectlyLeavesNoActiveHandle) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  DestroyWindow(b);
  EXPECT_EQ(Active(), a);
  DestroyWindow(a);
  EXPECT_EQ(Active(), nullptr);
}

TEST_F(MdiTest, HandlesThatAreNotChildrenOfTheClientFail) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  HWND stranger = Make("stranger", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
  HWND nested = Make("nested", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
  HWND stale = reinterpret_cast<HWND>(std::uintptr_t{0xDEAD0});
  SetActiveWindow(frame);
  for (HWND bad : {stranger, nested, frame, client, stale, static_cast<HWND>(nullptr)}) {
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(bad), 0);
    EXPECT_EQ(Active(), b);
    SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(bad), 0);
    SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(bad), 0);
  }
  EXPECT_TRUE(IsWindow(stranger));
  EXPECT_TRUE(IsWindow(nested));
  EXPECT_FALSE(IsZoomed(stranger));
  EXPECT_FALSE(IsZoomed(nested));
  EXPECT_EQ(SendMessage(client, WM_MDINEXT, reinterpret_cast<WPARAM>(stranger), 0), 0);
  EXPECT_EQ(Active(), b);
  EXPECT_EQ(CreateMDIWindow("MdiDoc", "X", WS_VISIBLE, 0, 0, 50, 50, frame, nullptr, 0), nullptr);
  EXPECT_EQ(CreateMDIWindow("NoSuchClass", "X", WS_VISIBLE, 0, 0, 50, 50, client, nullptr, 0), nullptr);
  EXPECT_EQ(Active(), b);
}

TEST_F(MdiTest, CascadePutsTheActiveChildInFront) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  HWND c = Doc("C");
  for (HWND h : {a, b, c}) MoveWindow(h, 300, 5, 100, 80, true);
  EXPECT_NE(SendMessage(client, WM_MDICASCADE, 0, 0), 0);
  // Step: caption 19 + frame 4; six steps fit 449 / 69, leaving 628 - 138 by 449 - 138.
  EXPECT_EQ(Text(Placed(a)), Text(Rect(0, 0, 490, 311)));
  EXPECT_EQ(Text(Placed(b)), Text(Rect(23, 23, 513, 334)));
  EXPECT_EQ(Text(Placed(c)), Text(Rect(46, 46, 536, 357)));
  EXPECT_EQ(GetWindow(client, GW_CHILD), c);
  EXPECT_EQ(Active(), c);
}

// A child follows the mouse by its caption and is sized by its frame, within
// its least tracking size; Escape puts it back; a maximised child stays.
TEST_F(MdiTest, ChildrenMoveByTheCaptionAndSizeByTheFrame) {
  // The whole gesture is queued first: the hold runs its own loop.
  auto drag = [&](POINT from, POINT to) {
    screen->MouseDown(from.X, from.Y);
    screen->MoveMouse((from.X + to.X) / 2, (from.Y + to.Y) / 2);
    screen->MouseUp(to.X, to.Y);
    Pump();
    // The next press is no double click.
    screen->Advance(1000);
  };
  HWND a = Doc("A");
  HWND b = Doc("B");
  MoveWindow(a, 10, 10, 200, 150, true);
  MoveWindow(b, 300, 100, 200, 150, true);
  // The press on the inactive child's caption activates it and drags it.
  RECT wr;
  GetWindowRect(a, &wr);
  drag(POINT{wr.Left + 60, wr.Top + 10}, POINT{wr.Left + 100, wr.Top + 35});
  EXPECT_EQ(Active(), a);
  EXPECT_EQ(Text(Placed(a)), Text(Rect(50, 35, 250, 185)));

  struct Case {
    int dx, dy;  // from the bottom right corner
    RECT want;
  } cases[] = {
      {30, 20, Rect(50, 35, 280, 205)},
      {-500, -500, Rect(50, 35, 50 + GetSystemMetrics(SM_CXMINTRACK), 35 + GetSystemMetrics(SM_CYMINTRACK))},
  };
  for (const Case& k : cases) {
    MoveWindow(a, 50, 35, 200, 150, true);
    GetWindowRect(a, &wr);
    drag(POINT{wr.Right - 2, wr.Bottom - 2}, POINT{wr.Right - 2 + k.dx, wr.Bottom - 2 + k.dy});
    EXPECT_EQ(Text(Placed(a)), Text(k.want)) << k.dx;
  }

  // Escape in the middle of a move puts the child back.
  GetWindowRect(b, &wr);
  screen->MouseDown(wr.Left + 60, wr.Top + 10);
  screen->MoveMouse(wr.Left + 10, wr.Top + 60);
  screen->PressKey(VK_ESCAPE);
  screen->MouseUp(wr.Left + 10, wr.Top + 60);
  EXPECT_EQ(Text(Placed(b)), Text(Rect(300, 100, 500, 250)));
  EXPECT_EQ(GetCapture(), nullptr);

  SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  RECT before = Placed(b);
  GetWindowRect(b, &wr);
  drag(POINT{wr.Left + 60, wr.Top + 10}, POINT{wr.Left + 100, wr.Top + 50});
  EXPECT_EQ(Text(Placed(b)), Text(before));
}

// A press on a control inside an inactive child activates the child: the
// client hears of the press from the control's parents, unless the control
// asks them not to be told.
TEST_F(MdiTest, APressOnAControlInsideAnInactiveChildActivatesIt) {
  for (DWORD exStyle : {DWORD{0}, DWORD{WS_EX_NOPARENTNOTIFY}}) {
    HWND a = Doc("A");
    HWND b = Doc("B");
    MoveWindow(a, 10, 10, 200, 150, true);
    MoveWindow(b, 300, 100, 200, 150, true);
    HWND inner = CreateWindowEx(exStyle, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 10, 10, 60, 30, a, 5);
    ASSERT_EQ(Active(), b);
    POINT p{20, 20};
    ClientToScreen(inner, &p);
    screen->Click(p.X, p.Y);
    Pump();
    EXPECT_EQ(Active(), exStyle ? b : a) << exStyle;
    screen->Advance(1000);
    DestroyWindow(a);
    DestroyWindow(b);
  }
}

TEST_F(MdiTest, TileThreeChildren) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  HWND c = Doc("C");
  struct Case {
    UINT flags;
    RECT c, b, a;  // front-most first
  } cases[] = {
      {MDITILE_HORIZONTAL, Rect(0, 0, 628, 149), Rect(0, 149, 628, 299), Rect(0, 299, 628, 449)},
      {MDITILE_VERTICAL, Rect(0, 0, 209, 449), Rect(209, 0, 418, 449), Rect(418, 0, 628, 449)},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.flags);
    EXPECT_NE(SendMessage(client, WM_MDITILE, t.flags, 0), 0);
    EXPECT_EQ(Text(Placed(c)), Text(t.c));
    EXPECT_EQ(Text(Placed(b)), Text(t.b));
    EXPECT_EQ(Text(Placed(a)), Text(t.a));
  }
  // A disabled child keeps its place when asked to be skipped.
  EnableWindow(b, false);
  RECT before = Placed(b);
  SendMessage(client, WM_MDITILE, MDITILE_VERTICAL | MDITILE_SKIPDISABLED, 0);
  EXPECT_EQ(Text(Placed(b)), Text(before));
  EXPECT_EQ(Text(Placed(c)), Text(Rect(0, 0, 314, 449)));
  EXPECT_EQ(Text(Placed(a)), Text(Rect(314, 0, 628, 449)));
}

TEST(MdiArrangeTest, TileGroupsTakeTheRemainderLast) {
  RECT area = Rect(0, 0, 600, 300);
  struct Case {
    int count;
    bool horizontal;
    std::vector<std::string> rects;
  } cases[] = {
      {1, true, {"0,0,600,300"}},
      {2, false, {"0,0,300,300", "300,0,600,300"}},
      {4, true, {"0,0,300,150", "0,150,300,300", "300,0,600,150", "300,150,600,300"}},
      {5, true, {"0,0,300,150", "0,150,300,300", "300,0,600,100", "300,100,600,200", "300,200,600,300"}},
      {5, false, {"0,0,300,150", "300,0,600,150", "0,150,200,300", "200,150,400,300", "400,150,600,300"}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.count);
    std::vector<std::string> got;
    for (const RECT& r : TileRects(area, t.count, t.horizontal)) got.push_back(Text(r));
    EXPECT_EQ(got, t.rects);
  }
}

TEST_F(MdiTest, OneMaximisedStateForAllChildrenAndTheFrameCaption) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  bool maximized = false;
  EXPECT_EQ(Active(&maximized), b);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(GetWindowText(frame), "Frame - [B]");
  // The child's frame lies outside: its client area is the client's.
  RECT cr;
  GetClientRect(b, &cr);
  EXPECT_EQ(Text(cr), Text(Rect(0, 0, kWidth, kHeight)));
  EXPECT_LT(Placed(b).Top, 0);

  // Activating another child keeps the state: it is maximised instead.
  SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetWindowText(frame), "Frame - [A]");

  // Maximising the other while one is maximised leaves the new one maximised.
  SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));

  // A new child joins the state.
  HWND c = Doc("C");
  EXPECT_TRUE(IsZoomed(c));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(GetWindowText(frame), "Frame - [C]");

  // Titles of either window show at once.
  SetWindowText(c, "Route 7");
  EXPECT_EQ(GetWindowText(frame), "Frame - [Route 7]");
  SetWindowText(frame, "Trevanto");
  EXPECT_EQ(GetWindowText(frame), "Trevanto - [Route 7]");

  // Closing the maximised child passes the state on.
  SendMessage(c, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(c));
  HWND now = Active(&maximized);
  EXPECT_TRUE(now == a || now == b);
  EXPECT_TRUE(maximized);
  EXPECT_EQ(GetWindowText(frame), "Trevanto - [" + GetWindowText(now) + "]");

  SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(now), 0);
  EXPECT_FALSE(IsZoomed(now));
  EXPECT_EQ(Active(&maximized), now);
  EXPECT_FALSE(maximized);
  EXPECT_EQ(GetWindowText(frame), "Trevanto");
}

// A child that cannot be maximised, for want of a maximise box or of a
// sizing border, keeps its size when it becomes active over a maximised one:
// the maximised child is restored and the frame caption loses its title;
// once a child that can be maximised is active again, it is maximised.
TEST_F(MdiTest, AFixedSizeChildRestoresTheMaximisedStateWhileItIsActive) {
  SetWindowLongPtr(client, GWL_STYLE, GetWindowLongPtr(client, GWL_STYLE) | MDIS_ALLCHILDSTYLES);
  const DWORD sizeable = WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
  struct Case {
    const char* name;
    DWORD style;
  };
  for (const Case& c : {Case{"no maximise box", WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME},
                        Case{"no sizing border", WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX}}) {
    SCOPED_TRACE(c.name);
    HWND a = Doc("A", sizeable);
    HWND b = Doc("B", sizeable);
    SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    ASSERT_TRUE(IsZoomed(b));

    HWND fixed = Doc("Fixed", c.style);
    bool maximized = true;
    EXPECT_EQ(Active(&maximized), fixed);
    EXPECT_FALSE(maximized);
    EXPECT_FALSE(IsZoomed(fixed));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(GetWindowText(frame), "Frame");

    // Another child made active takes the maximised state back.
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_EQ(GetWindowText(frame), "Frame - [A]");
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(fixed), 0);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(fixed));

    // Closing the fixed child gives it back to the next one.
    SendMessage(fixed, WM_SYSCOMMAND, SC_CLOSE, 0);
    HWND now = Active(&maximized);
    EXPECT_TRUE(now == a || now == b);
    EXPECT_TRUE(maximized);
    EXPECT_EQ(GetWindowText(frame), "Frame - [" + GetWindowText(now) + "]");

    // An arrangement ends the maximised state for good.
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Doc("Fixed", c.style)), 0);
    SendMessage(client, WM_MDICASCADE, 0, 0);
    SendMessage(client, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsZoomed(a));
    for (HWND h = GetWindow(client, GW_CHILD); h; h = GetWindow(client, GW_CHILD)) DestroyWindow(h);
  }
}

TEST_F(MdiTest, MinimisedChildrenBecomeIconsAlongTheBottom) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  HWND c = Doc("C");
  RECT before = Placed(c);
  SendMessage(c, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(IsIconic(c));
  EXPECT_EQ(Text(Placed(c)), Text(Rect(0, kHeight - 24, 160, kHeight)));
  RECT cr;
  GetClientRect(c, &cr);
  EXPECT_TRUE(IsRectEmpty(&cr));
  // The next child that is not an icon becomes active.
  EXPECT_EQ(Active(), b);

  ShowWindow(a, SW_MINIMIZE);
  EXPECT_EQ(Text(Placed(a)), Text(Rect(160, kHeight - 24, 320, kHeight)));
  EXPECT_EQ(Active(), b);

  // Restoring brings the old place back and activates; minimising again
  // takes the free slot.
  SendMessage(c, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_EQ(Text(Placed(c)), Text(before));
  EXPECT_EQ(Active(), c);
  ShowWindow(c, SW_MINIMIZE);
  EXPECT_EQ(Text(Placed(c)), Text(Rect(0, kHeight - 24, 160, kHeight)));

  // Arranging closes the gaps, keeping the order.
  MoveWindow(c, 400, 100, 160, 24, true);
  SendMessage(client, WM_MDIICONARRANGE, 0, 0);
  EXPECT_EQ(Text(Placed(a)), Text(Rect(0, kHeight - 24, 160, kHeight)));
  EXPECT_EQ(Text(Placed(c)), Text(Rect(160, kHeight - 24, 320, kHeight)));

  // Tiling leaves the icon row free.
  SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  EXPECT_EQ(Text(Placed(b)), Text(Rect(0, 0, kWidth, kHeight - 24)));
}

// A double click on a child's caption maximises it; on a minimised
// child's caption it restores it.
TEST_F(MdiTest, ADoubleClickOnTheCaptionMaximisesOrRestores) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  MoveWindow(a, 10, 10, 200, 150, true);
  MoveWindow(b, 300, 100, 200, 150, true);
  auto doubleClickCaption = [&](HWND child) {
    RECT wr;
    GetWindowRect(child, &wr);
    screen->DoubleClick(wr.Left + 40, wr.Top + 8);
    Pump();
    screen->Advance(1000);
  };
  doubleClickCaption(a);
  bool maximized = false;
  EXPECT_EQ(Active(&maximized), a);
  EXPECT_TRUE(maximized);
  SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
  ASSERT_FALSE(IsZoomed(a));

  SendMessage(b, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(IsIconic(b));
  doubleClickCaption(b);
  EXPECT_FALSE(IsIconic(b));
  EXPECT_FALSE(IsZoomed(b));
  EXPECT_EQ(Text(Placed(b)), Text(Rect(300, 100, 500, 250)));
}

TEST_F(MdiTest, ControlF4ClosesAndControlF6OrControlTabCyclesTheChildren) {
  for (UINT next : {VK_F6, VK_TAB}) {
    SCOPED_TRACE(next);
    HWND a = Doc("A");
    HWND b = Doc("B");
    HWND c = Doc("C");
    std::vector<HWND> visited;
    for (int i = 0; i < 3; ++i) {
      Chord({VK_CONTROL}, next);
      visited.push_back(Active());
    }
    EXPECT_EQ(visited, (std::vector<HWND>{b, a, c}));
    Chord({VK_CONTROL, VK_SHIFT}, next);
    EXPECT_EQ(Active(), a);
    Chord({VK_CONTROL, VK_SHIFT}, next);
    EXPECT_EQ(Active(), b);

    // The key alone is not the children's.
    screen->PressKey(next);
    PumpWithAccelerators();
    EXPECT_EQ(Active(), b);

    Chord({VK_CONTROL}, VK_F4);
    EXPECT_FALSE(IsWindow(b));
    EXPECT_TRUE(IsWindow(a));
    EXPECT_TRUE(IsWindow(c));
    EXPECT_NE(Active(), nullptr);
    for (HWND child : {a, c}) SendMessage(client, WM_MDIDESTROY, reinterpret_cast<WPARAM>(child), 0);
  }
}

TEST_F(MdiTest, ScrollBarsReachChildrenOutsideTheClient) {
  HWND a = Doc("A");
  SCROLLINFO si;
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  EXPECT_FALSE(GetWindowLongPtr(client, GWL_STYLE) & WS_HSCROLL);
  MoveWindow(a, 500, 10, 300, 100, true);
  EXPECT_TRUE(GetWindowLongPtr(client, GWL_STYLE) & WS_HSCROLL);
  EXPECT_FALSE(GetWindowLongPtr(client, GWL_STYLE) & WS_VSCROLL);
  ASSERT_TRUE(GetScrollInfo(client, SB_HORZ, &si));
  EXPECT_EQ(si.nMin, 0);
  EXPECT_EQ(si.nMax, 799);
  EXPECT_EQ(si.nPos, 0);
  // Scrolling to the end moves the children into view.
  SendMessage(client, WM_HSCROLL, SB_BOTTOM, 0);
  RECT r = Placed(a);
  RECT area;
  GetClientRect(client, &area);
  EXPECT_EQ(r.Right, area.Right);
  // Back in the area, the bar goes away.
  MoveWindow(a, 10, 10, 300, 100, true);
  EXPECT_FALSE(GetWindowLongPtr(client, GWL_STYLE) & WS_HSCROLL);
}

// A child dragged past the right and bottom edges brings both bars, and
// the bars are drawn whole over it: the child shows only inside the client
// area, so each bar keeps its far arrow.
TEST_F(MdiTest, BarsBroughtByADragAreDrawnOverTheChild) {
  HWND a = Doc("A");
  MoveWindow(a, 300, 200, 200, 150, true);
  Pump();
  RECT wr;
  GetWindowRect(a, &wr);
  screen->MouseDown(wr.Left + 60, wr.Top + 10);
  screen->MoveMouse(wr.Left + 200, wr.Top + 120);
  screen->MouseUp(wr.Left + 300, wr.Top + 200);
  Pump();
  const DWORD style = static_cast<DWORD>(GetWindowLongPtr(client, GWL_STYLE));
  ASSERT_TRUE((style & WS_HSCROLL) && (style & WS_VSCROLL));
  RECT area;
  GetClientRect(client, &area);
  POINT o{0, 0};
  ClientToScreen(client, &o);
  const int bar = GetSystemMetrics(SM_CXVSCROLL), height = GetSystemMetrics(SM_CYHSCROLL);
  const std::vector<std::uint32_t> pixels = screen->ComposeScreen();
  // The far arrows: black glyph pixels in the last square of each bar.
  auto blackIn = [&](const RECT& r) {
    int black = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x)
        black += (pixels[static_cast<std::size_t>((o.Y + y) * screen->width() + o.X + x)] & 0xFFFFFF) == 0;
    return black;
  };
  EXPECT_GT(blackIn(RECT{area.Right, area.Bottom - bar, area.Right + bar, area.Bottom}), 0) << "down arrow";
  EXPECT_GT(blackIn(RECT{area.Right - height, area.Bottom, area.Right, area.Bottom + height}), 0) << "right arrow";
  EXPECT_TRUE(screen->SaveWindowScreenshot(frame, std::string(MDI_PNG_DIR) + "/mdi_dragged_past_the_edges.png"));
}

TEST_F(MdiTest, TheChildsSystemMenuHasCloseAsDefaultAndTheNextWindowCommand) {
  HWND a = Doc("A");
  HWND b = Doc("B");
  SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  HMENU menu = GetSystemMenu(b, false);
  ASSERT_NE(menu, nullptr);
  struct Item {
    UINT id;
    std::string text;
    HBITMAP bitmap;
    bool grayed;
  } expected[] = {
      {SC_RESTORE, "&Restore", HBMMENU_POPUP_RESTORE, false},
      {SC_MOVE, "&Move", nullptr, true},
      {SC_SIZE, "&Size", nullptr, true},
      {SC_MINIMIZE, "Mi&nimize", HBMMENU_POPUP_MINIMIZE, false},
      {SC_MAXIMIZE, "Ma&ximize", HBMMENU_POPUP_MAXIMIZE, true},
      {0, "", nullptr, false},
      {SC_CLOSE, "&Close\tCtrl+F4", HBMMENU_POPUP_CLOSE, false},
      {0, "", nullptr, false},
      {SC_NEXTWINDOW, "Nex&t\tCtrl+F6", nullptr, false},
  };
  ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    SCOPED_TRACE(i);
    char text[64] = {};
    MENUITEMINFO info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_BITMAP | MIIM_STATE | MIIM_FTYPE;
    info.dwTypeData = text;
    info.cch = sizeof text - 1;
    ASSERT_TRUE(GetMenuItemInfo(menu, static_cast<UINT>(i), true, &info));
    EXPECT_EQ(info.wID, expected[i].id);
    EXPECT_EQ(std::string(text), expected[i].text);
    EXPECT_EQ(info.hbmpItem, expected[i].bitmap);
    EXPECT_EQ((info.fState & MFS_GRAYED) != 0, expected[i].grayed);
  }
  EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), static_cast<UINT>(SC_CLOSE));

  // Its commands act on the child: the next window keeps the maximised state.
  SendMessage(b, WM_SYSCOMMAND, SC_NEXTWINDOW, 0);
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(IsZoomed(a));
  SendMessage(a, WM_SYSCOMMAND, GetMenuDefaultItem(GetSystemMenu(a, false), false, 0), 0);
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(Active(), b);
}

TEST_F(MdiTest, AChildCreatedMaximisedOrHiddenAndShownLater) {
  HWND a = Doc("A", WS_VISIBLE | WS_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(a));
  EXPECT_EQ(GetWindowText(frame), "Frame - [A]");
  // A hidden child is not activated until it is shown; then it joins the
  // maximised state.
  HWND b = Doc("B", 0);
  EXPECT_EQ(Active(), a);
  EXPECT_TRUE(GetWindowLongPtr(b, GWL_EXSTYLE) & WS_EX_MDICHILD);
  ShowWindow(b, SW_SHOW);
  EXPECT_EQ(Active(), b);
  EXPECT_TRUE(IsZoomed(b));
  EXPECT_FALSE(IsZoomed(a));
  // The frame's size reaches the client and the maximised child.
  SetWindowPos(frame, nullptr, 0, 0, 500, 400, SWP_NOMOVE | SWP_NOZORDER);
  RECT fc, cc, bc;
  GetClientRect(frame, &fc);
  GetClientRect(client, &cc);
  GetClientRect(b, &bc);
  EXPECT_EQ(Text(cc), Text(Rect(0, 0, fc.Right - 4, fc.Bottom - 4)));
  EXPECT_EQ(Text(bc), Text(cc));
}

// A maximised child's frame lies outside the client, where nothing of it is
// drawn; restored, the child shows its caption again.
TEST_F(MdiTest, ARestoredChildDrawsTheCaptionItHadOutsideTheClient) {
  HWND a = Doc("A", WS_VISIBLE | WS_MAXIMIZE);
  Pump();
  SetWindowText(a, "Маршрут 7");
  Pump();
  SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
  Pump();
  ASSERT_FALSE(IsZoomed(a));
  HDC dc = GetWindowDC(a);
  const COLORREF corner = GetPixel(dc, 4, 4);
  ReleaseDC(a, dc);
  EXPECT_EQ(corner, GetSysColor(COLOR_ACTIVECAPTION));
}

// The frame's caption along its top edge, pixel by pixel.
std::vector<COLORREF> FrameCaptionPixels(HWND frame) {
  RECT r;
  GetWindowRect(frame, &r);
  const int height = GetSystemMetrics(SM_CYCAPTION) + 4;
  std::vector<COLORREF> pixels;
  HDC dc = GetWindowDC(frame);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < r.Right - r.Left; ++x) pixels.push_back(GetPixel(dc, x, y));
  ReleaseDC(frame, dc);
  return pixels;
}

// A document window opening a file shows maximised under its new-document
// title and takes the file's at once: the frame's title follows each step,
// its caption is drawn once, with the last.
TEST_F(MdiTest, AChildShownMaximisedAndRetitledDrawsTheFrameCaptionOnce) {
  Pump();
  frameCaptionPaints = 0;
  HWND a = Doc("Новый маршрут", WS_VISIBLE | WS_MAXIMIZE);
  EXPECT_EQ(GetWindowText(frame), "Frame - [Новый маршрут]");
  SetWindowText(a, "Маршрут 7");
  EXPECT_EQ(GetWindowText(frame), "Frame - [Маршрут 7]");
  EXPECT_EQ(frameCaptionPaints, 0);
  Pump();
  EXPECT_EQ(frameCaptionPaints, 1);
  const std::vector<COLORREF> drawn = FrameCaptionPixels(frame);
  RedrawWindow(frame, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(frameCaptionPaints, 2);
  EXPECT_TRUE(drawn == FrameCaptionPixels(frame));
  // A title that does not change draws nothing.
  SetWindowText(a, "Маршрут 7");
  Pump();
  EXPECT_EQ(frameCaptionPaints, 2);
}

TEST_F(MdiTest, PicturesOfTheArrangements) {
  HWND a = Doc("Маршрут 1");
  HWND b = Doc("Маршрут 2");
  Doc("Маршрут 3");
  (void)a;
  SendMessage(client, WM_MDICASCADE, 0, 0);
  Pump();
  EXPECT_TRUE(screen->SaveWindowScreenshot(frame, std::string(MDI_PNG_DIR) + "/mdi_cascade.png"));
  SendMessage(client, WM_MDITILE, MDITILE_VERTICAL, 0);
  Pump();
  EXPECT_TRUE(screen->SaveWindowScreenshot(frame, std::string(MDI_PNG_DIR) + "/mdi_tile.png"));
  ShowWindow(a, SW_MINIMIZE);
  SendMessage(client, WM_MDITILE, MDITILE_HORIZONTAL, 0);
  Pump();
  EXPECT_TRUE(screen->SaveWindowScreenshot(frame, std::string(MDI_PNG_DIR) + "/mdi_icons.png"));
  SendMessage(client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
  Pump();
  EXPECT_TRUE(screen->SaveWindowScreenshot(frame, std::string(MDI_PNG_DIR) + "/mdi_maximized.png"));
}

}  // namespace
}  // namespace platform::testing
