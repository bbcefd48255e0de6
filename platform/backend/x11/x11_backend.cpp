// The X11 backend: X windows for top-level windows, presentation of damaged
// areas, shapes, cursors, grabs and focus; the clipboard is X11Clipboard's.
#include "platform/backend/x11/x11_backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend/x11/x11_clipboard.h"
#include "platform/backend/x11/x11_segments.h"
#include "platform/base/codepage.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace platform {

namespace {

// Errors of requests the backend expects to fail sometimes (focus on a
// window not yet viewable, shared memory on a remote display) are noted
// here instead of ending the program.
int lastXError = 0;
int IgnoreXError(Display*, XErrorEvent* e) {
  lastXError = e->error_code;
  return 0;
}

// Xlib's own handler for a lost connection calls exit(), which runs the
// program's static destructors while the message loop still holds its
// windows and objects: they free what is still in use and the process
// aborts on a damaged heap. Say what happened and end at once instead.
int EndOnLostDisplay(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "%s: the connection to the X display \"%s\" was lost\n", program_invocation_short_name,
               name ? name : "");
  _exit(1);
}

// Xlib writes to its socket with plain writes: one to a server that has
// gone raises SIGPIPE, whose default action ends the program before the
// read that follows reaches EndOnLostDisplay. A handler that does nothing
// turns the signal into a failed write; unlike ignoring it, it does not
// pass to the programs this one starts, and a handler the program set
// itself stays.
void NothingOnBrokenPipe(int) {}

void KeepBrokenPipesFromEndingTheProgram() {
  struct sigaction current {};
  if (sigaction(SIGPIPE, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction quiet {};
  quiet.sa_handler = &NothingOnBrokenPipe;
  quiet.sa_flags = SA_RESTART;
  sigemptyset(&quiet.sa_mask);
  sigaction(SIGPIPE, &quiet, nullptr);
}

bool RectEmpty(const RECT& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Stores in segments shared with the server, by their pixels. The program
// may free a store after the backend is gone: the server then let go of the
// segment with the connection (display null), and only this process has it.
struct SharedStore {
  x11_segments::Segment segment;
  Display* display = nullptr;
};

std::map<void*, SharedStore>& SharedStores() {
  static auto* stores = new std::map<void*, SharedStore>;
  return *stores;
}

void ReleaseSharedStore(void* pixels) {
  auto& stores = SharedStores();
  auto it = stores.find(pixels);
  if (it == stores.end()) return;
  x11_segments::Detach(it->second.display, it->second.segment);
  stores.erase(it);
}

}  // namespace

// The state the backend keeps per top-level window and per pointer grab.
// Named, not file-local: the backend's own state holds them.
namespace x11_state {

struct TopWindow {
  HWND hwnd = nullptr;
  ::Window xid = 0;
  GC gc = nullptr;
  bool overrideRedirect = false;
  bool mapped = false;
  bool focusWhenMapped = false;
  bool keyed = false;  // the shape follows the pixels
  RECT bounds;
  // The request that last moved or sized the X window: notices the server
  // sent before handling it describe a place already left.
  unsigned long configureSerial = 0;
  // Likewise the request that last mapped, unmapped or iconified it.
  unsigned long mapSerial = 0;
  RECT damage;
  // A popup shown while the application was active: the pointer stays
  // grabbed for it until it hides or the application is left.
  bool grabsPointer = false;
  // Shared-memory image of the window's size.
  XImage* shmImage = nullptr;
  x11_segments::Segment segment;
  // An upload from the segment the server has not yet confirmed: until it
  // does, the segment is the server's to read and not ours to write.
  bool uploading = false;
  // A popup with per-pixel alpha on a screen without a compositor: the
  // screen beneath it as it opened, and its pixels blended over that.
  std::vector<std::uint32_t> backdrop;
  std::vector<std::uint32_t> blended;
};

// An active pointer grab: on the capture's top-level window with every
// event reported to it, or on the root window with our own windows getting
// their events as usual while popups are open. Window 0: no grab.
struct PointerGrab {
  ::Window window = 0;
  bool ownerEvents = false;
  bool operator==(const PointerGrab&) const = default;
};

}  // namespace x11_state

using x11_state::PointerGrab;
using x11_state::TopWindow;

struct X11Backend::Impl {
  Display* display = nullptr;
  int screen = 0;
  ::Window root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  bool shmAvailable = false;
  bool shmFiles = false;  // segments go to the server as files
  int shmCompletion = 0;  // the event type of an upload's completion
  bool shapeAvailable = false;
  ::Window helper = 0;  // owns the clipboard selection
  std::unique_ptr<X11Clipboard> clipboard;
  std::map<HWND, TopWindow> windows;
  std::map<::Window, HWND> byXid;
  std::map<HCURSOR, Cursor> cursors;
  Cursor currentCursor = 0;
  bool focusLost = false;
  HWND capture = nullptr;  // the window system's capture, when it holds one
  PointerGrab grab;        // the grab we hold
  PointerGrab refused;     // the grab last refused, not asked for again until another is wanted
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  bool firstPaintReported = false;
  bool sharedStores = true;
  bool sharedPut = false;  // a shared store went to the server in this flush
  Atom wmProtocols = 0, wmDelete = 0, netWmName = 0, utf8 = 0, windowType = 0, typeNormal = 0, typeDialog = 0,
       typePopup = 0, opacity = 0, motifHints = 0, moveResize = 0, workArea = 0, netWmPid = 0;

  // The work area the desktop leaves free, when it says; else the screen.
  void ReadWorkArea() {
    Atom type;
    int format;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    RECT area{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    if (XGetWindowProperty(display, root, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count >= 4 && format == 32) {
      auto* v = reinterpret_cast<long*>(data);
      area = RECT{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[0] + v[2]),
                  static_cast<int>(v[1] + v[3])};
    }
    if (data) XFree(data);
    SetWorkArea(area);
  }

  TopWindow* Find(HWND h) {
    auto it = windows.find(h);
    return it == windows.end() ? nullptr : &it->second;
  }
  HWND FromX(::Window x) {
    auto it = byXid.find(x);
    return it == byXid.end() ? nullptr : it->second;
  }

  bool ConfirmsUpload(const XEvent& e, const TopWindow& t) const {
    const auto& done = reinterpret_cast<const XShmCompletionEvent&>(e);
    return e.type == shmCompletion && done.drawable == t.xid && done.shmseg == t.segment.shm.shmseg;
  }

  // Waits until the server has read the window's segment. After a round
  // trip its completion is queued, unless the upload failed and none comes.
  void AwaitUpload(TopWindow& t) {
    if (!t.uploading) return;
    struct Wanted {
      Impl* x;
      TopWindow* t;
    } wanted{this, &t};
    auto match = [](Display*, XEvent* e, XPointer arg) -> Bool {
      auto* w = reinterpret_cast<Wanted*>(arg);
      return w->x->ConfirmsUpload(*e, *w->t);
    };
    XEvent e;
    if (!XCheckIfEvent(display, &e, match, reinterpret_cast<XPointer>(&wanted))) {
      XSync(display, False);
      XCheckIfEvent(display, &e, match, reinterpret_cast<XPointer>(&wanted));
    }
    t.uploading = false;
  }

  void FreeShm(TopWindow& t) {
    t.uploading = false;
    if (!t.shmImage) return;
    XDestroyImage(t.shmImage);
    x11_segments::Detach(display, t.segment);
    t.shmImage = nullptr;
  }

  // A new segment of `bytes` that this process and the server have both
  // attached; false, with nothing kept, when there is none to be had.
  bool AttachSegment(x11_segments::Segment& segment, std::size_t bytes, bool readOnly) {
    switch (x11_segments::Attach(display, shmFiles, bytes, readOnly, segment)) {
      case x11_segments::Attached::Yes: return true;
      case x11_segments::Attached::NoMemory: return false;
      case x11_segments::Attached::Refused:
        // A server that cannot share memory (a remote display) gets plain images.
        shmAvailable = false;
        return false;
    }
    return false;
  }

  void MakeShm(TopWindow& t, int width, int height) {
    FreeShm(t);
    if (!shmAvailable || width <= 0 || height <= 0) return;
    XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, nullptr, &t.segment.shm,
                                    static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image) return;
    if (!AttachSegment(t.segment, static_cast<std::size_t>(image->bytes_per_line) * height, false)) {
      XDestroyImage(image);
      return;
    }
    image->data = t.segment.shm.shmaddr;
    t.shmImage = image;
  }

  // The server shows no alpha without a compositor: a popup's translucent
  // pixels (its shadow) are blended over a copy of the screen taken as it
  // opens, as override-redirect shadows are commonly drawn.
  static bool BlendsOverScreen(const TopWindow& t) {
    if (!t.overrideRedirect) return false;
    const LayeredInfo info = GetLayeredInfo(t.hwnd);
    return info.layered && info.perPixelAlpha;
  }

  void TakeBackdrop(TopWindow& t) {
    t.backdrop.clear();
    if (!BlendsOverScreen(t)) return;
    const int w = t.bounds.Right - t.bounds.Left, h = t.bounds.Bottom - t.bounds.Top;
    if (w <= 0 || h <= 0) return;
    t.backdrop.assign(static_cast<std::size_t>(w) * h, 0xFF000000u);
    const int left = std::max(0, static_cast<int>(t.bounds.Left)), top = std::max(0, static_cast<int>(t.bounds.Top));
    const int right = std::min(static_cast<int>(t.bounds.Right), DisplayWidth(display, screen));
    const int bottom = std::min(static_cast<int>(t.bounds.Bottom), DisplayHeight(display, screen));
    if (right <= left || bottom <= top) return;
    // What our own windows have still to show is on the screen first.
    Flush();
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (!image) return;
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        t.backdrop[static_cast<std::size_t>(y - t.bounds.Top) * w + (x - t.bounds.Left)] =
            0xFF000000u | static_cast<std::uint32_t>(XGetPixel(image, x - left, y - top) & 0xFFFFFF);
      }
    }
    XDestroyImage(image);
  }

  void Put(TopWindow& t, RECT r) {
    Surface s;
    if (!GetTopLevelSurface(t.hwnd, s) || !s.pixels) return;
    RECT all{0, 0, s.width, s.height};
    r = RECT{std::max(r.Left, all.Left), std::max(r.Top, all.Top), std::min(r.Right, all.Right),
             std::min(r.Bottom, all.Bottom)};
    if (RectEmpty(r)) return;
    int w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (t.backdrop.size() == static_cast<std::size_t>(s.width) * s.height) {
      const unsigned alpha = GetLayeredInfo(t.hwnd).alpha;
      t.blended.resize(t.backdrop.size());
      for (int y = r.Top; y < r.Bottom; ++y) {
        const std::uint32_t* row = s.pixels + static_cast<std::ptrdiff_t>(y) * (s.stride / 4);
        for (int x = r.Left; x < r.Right; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * s.width + x;
          t.blended[i] = BlendLayeredPixel(row[x], t.backdrop[i], alpha);
        }
      }
      s.pixels = t.blended.data();
      s.stride = s.width * 4;
    }
    // A store shared with the server goes as it is; the server has read it
    // before the program draws again (Flush waits for it).
    auto shared = SharedStores().find(s.pixels);
    if (shared != SharedStores().end() && shared->second.display == display) {
      XImage* image = XShmCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap,
                                      reinterpret_cast<char*>(s.pixels), &shared->second.segment.shm,
                                      static_cast<unsigned>(s.width), static_cast<unsigned>(s.height));
      if (image && image->bytes_per_line == s.stride) {
        XShmPutImage(display, t.xid, t.gc, image, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(w),
                     static_cast<unsigned>(h), False);
        sharedPut = true;
        XDestroyImage(image);
        return;
      }
      if (image) XDestroyImage(image);
    }
    // Other pixels are copied into the window's own segment, made at the
    // first upload that needs it.
    if (shmAvailable && (!t.shmImage || t.shmImage->width != s.width || t.shmImage->height != s.height))
      MakeShm(t, s.width, s.height);
    if (t.shmImage && t.shmImage->width == s.width && t.shmImage->height == s.height) {
      AwaitUpload(t);
      for (int y = r.Top; y < r.Bottom; ++y) {
        std::memcpy(t.shmImage->data + static_cast<std::ptrdiff_t>(y) * t.shmImage->bytes_per_line + r.Left * 4,
                    reinterpret_cast<const char*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.stride + r.Left * 4,
                    static_cast<std::size_t>(w) * 4);
      }
      XShmPutImage(display, t.xid, t.gc, t.shmImage, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(w),
                   static_cast<unsigned>(h), True);
      t.uploading = true;
      return;
    }
    XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                 reinterpret_cast<char*>(s.pixels), static_cast<unsigned>(s.width),
                                 static_cast<unsigned>(s.height), 32, s.stride);
    if (!image) return;
    XPutImage(display, t.xid, t.gc, image, r.Left, r.Top, r.Left, r.Top, static_cast<unsigned>(w),
              static_cast<unsigned>(h));
    image->data = nullptr;
    XDestroyImage(image);
  }

  void Flush() {
    bool framePut = false;
    sharedPut = false;
    for (auto& [h, t] : windows) {
      if (t.mapped && !RectEmpty(t.damage)) {
        Put(t, t.damage);
        if (t.keyed) ApplyShape(t);
        framePut = framePut || !t.overrideRedirect;
      }
      t.damage = RECT{};
    }
    // A shared store is the server's to read until it has done so.
    if (sharedPut) XSync(display, False);
    else XFlush(display);
    if (framePut && !firstPaintReported) ReportFirstPaint();
  }

  // Start-up timing: with TREVANTO_FIRST_PAINT_FD naming an open descriptor,
  // one byte goes to it once the server has the first pixels of a framed
  // window. Off without the variable.
  void ReportFirstPaint() {
    firstPaintReported = true;
    const char* fdText = std::getenv("TREVANTO_FIRST_PAINT_FD");
    if (!fdText || !*fdText) return;
    char* end = nullptr;
    const long fd = std::strtol(fdText, &end, 10);
    if (*end || fd < 0 || fd > 0x7fffffff) return;
    XSync(display, False);
    const char byte = 1;
    while (write(static_cast<int>(fd), &byte, 1) < 0 && errno == EINTR) {
    }
  }

  // The window region, and for layered windows the pixels they show: the
  // server has no alpha channel for them, so a colour key cuts the pixel out
  // of the window's shape, and so does an alpha of none (of below one half
  // where nothing beneath is known to blend over).
  void ApplyShape(TopWindow& t) {
    if (!shapeAvailable) return;
    std::vector<RECT> region;
    bool hasRegion = GetWindowRegionRects(t.hwnd, region);
    LayeredInfo info = GetLayeredInfo(t.hwnd);
    t.keyed = info.layered && (info.useColorKey || info.perPixelAlpha);
    if (!hasRegion && !t.keyed) {
      XShapeCombineMask(display, t.xid, ShapeBounding, 0, 0, None, ShapeSet);
      return;
    }
    std::vector<XRectangle> xr;
    auto add = [&xr](int left, int top, int right, int bottom) {
      xr.push_back(XRectangle{static_cast<short>(left), static_cast<short>(top),
                              static_cast<unsigned short>(right - left), static_cast<unsigned short>(bottom - top)});
    };
    Surface s;
    if (t.keyed && GetTopLevelSurface(t.hwnd, s) && s.pixels) {
      std::uint32_t key = ((info.colorKey & 0xFF) << 16) | (info.colorKey & 0xFF00) | ((info.colorKey >> 16) & 0xFF);
      auto shown = [&](std::uint32_t px) {
        if (info.useColorKey && (px & 0xFFFFFF) == key) return false;
        return !info.perPixelAlpha || (px >> 24) >= (t.backdrop.empty() ? 128u : 1u);
      };
      for (int y = 0; y < s.height; ++y) {
        const std::uint32_t* row = s.pixels + static_cast<std::ptrdiff_t>(y) * s.width;
        for (int x = 0; x < s.width;) {
          if (!shown(row[x])) {
            ++x;
            continue;
          }
          int start = x;
          while (x < s.width && shown(row[x])) ++x;
          add(start, y, x, y + 1);
        }
      }
      XShapeCombineRectangles(display, t.xid, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), ShapeSet,
                              YXBanded);
      if (!hasRegion) return;
      xr.clear();
      for (const RECT& r : region) add(r.Left, r.Top, r.Right, r.Bottom);
      XShapeCombineRectangles(display, t.xid, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()),
                              ShapeIntersect, Unsorted);
      return;
    }
    for (const RECT& r : region) add(r.Left, r.Top, r.Right, r.Bottom);
    XShapeCombineRectangles(display, t.xid, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), ShapeSet,
                            Unsorted);
  }

  void ApplyOpacity(TopWindow& t) {
    LayeredInfo info = GetLayeredInfo(t.hwnd);
    if (info.layered && info.alpha != 255) {
      unsigned long value = static_cast<unsigned long>(info.alpha) * 0x01010101UL;
      XChangeProperty(display, t.xid, opacity, XA_CARDINAL, 32, PropModeReplace,
                      reinterpret_cast<unsigned char*>(&value), 1);
    } else {
      XDeleteProperty(display, t.xid, opacity);
    }
  }

  // The desktop reads the title from _NET_WM_NAME; older tools read WM_NAME
  // and WM_ICON_NAME, which Xlib encodes for them (STRING or compound text).
  void ApplyTitle(TopWindow& t) {
    std::string text = GetWindowText(t.hwnd);
    XChangeProperty(display, t.xid, netWmName, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    Xutf8SetWMProperties(display, t.xid, text.c_str(), text.c_str(), nullptr, 0, nullptr, nullptr, nullptr);
  }

  // Who the window belongs to: the desktop groups windows and finds the menu
  // entry by the class, and ties the window to the process by its id.
  void ApplyOwnership(TopWindow& t) {
    XClassHint hint;
    hint.res_name = const_cast<char*>("trevanto");
    hint.res_class = const_cast<char*>("Trevanto");
    XSetClassHint(display, t.xid, &hint);
    unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(display, t.xid, netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
  }

  // The position and size the window is at, as the user's own: the
  // desktop places the window there when it maps it, wherever the program
  // moved it since it was made.
  void ApplyPlacement(TopWindow& t) {
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = t.bounds.Left;
    hints.y = t.bounds.Top;
    hints.width = t.bounds.Right - t.bounds.Left;
    hints.height = t.bounds.Bottom - t.bounds.Top;
    XSetWMNormalHints(display, t.xid, &hints);
  }

  // The shown window of ours a window belongs above: its owner when that is
  // shown; else, for a dialog or for a window opened while the active one
  // is disabled for it (modal), the active window, or our top-most shown
  // window when none is active. Other windows stand on their own.
  TopWindow* TransientTarget(const TopWindow& t) {
    auto shown = [&](HWND h) {
      TopWindow* o = h && h != t.hwnd ? Find(h) : nullptr;
      return o && o->mapped && !o->overrideRedirect ? o : nullptr;
    };
    if (TopWindow* owner = shown(GetWindow(t.hwnd, GW_OWNER))) return owner;
    const bool dialog = GetWindowLongPtr(t.hwnd, GWL_STYLE) & WS_POPUP;
    if (TopWindow* active = shown(GetActiveWindow()); active && (dialog || !IsWindowEnabled(active->hwnd)))
      return active;
    if (!dialog) return nullptr;
    HWND tops[512];
    int n = std::min(GetTopLevelWindows(tops, 512), 512);
    for (int i = 0; i < n; ++i) {
      if (TopWindow* top = shown(tops[i])) return top;
    }
    return nullptr;
  }

  void ApplyTransient(TopWindow& t) {
    if (t.overrideRedirect) return;
    if (TopWindow* target = TransientTarget(t))
      XSetTransientForHint(display, t.xid, target->xid);
    else
      XDeleteProperty(display, t.xid, XA_WM_TRANSIENT_FOR);
  }

  void Restack() {
    HWND tops[512];
    int n = std::min(GetTopLevelWindows(tops, 512), 512);
    std::vector<::Window> order;
    for (int i = 0; i < n; ++i) {
      if (TopWindow* t = Find(tops[i]); t && t->mapped) order.push_back(t->xid);
    }
    if (!order.empty()) XRestackWindows(display, order.data(), static_cast<int>(order.size()));
  }

  void SetFocusTo(TopWindow& t) {
    if (t.overrideRedirect) return;
    XWindowAttributes attrs;
    if (!XGetWindowAttributes(display, t.xid, &attrs) || attrs.map_state != IsViewable) {
      t.focusWhenMapped = true;
      return;
    }
    XSetInputFocus(display, t.xid, RevertToParent, CurrentTime);
  }

  Cursor CursorFor(HCURSOR cursor) {
    if (!cursor) return None;
    auto it = cursors.find(cursor);
    if (it != cursors.end()) return it->second;
    CursorImage image;
    Cursor c = None;
    if (GetCursorImage(cursor, image)) {
      if (image.standardId) {
        unsigned shape = XC_left_ptr;
        switch (image.standardId) {
          case IDC_IBEAM: shape = XC_xterm; break;
          case IDC_WAIT: shape = XC_watch; break;
          case IDC_CROSS: shape = XC_crosshair; break;
          case IDC_UPARROW: shape = XC_sb_up_arrow; break;
          case IDC_SIZENWSE: shape = XC_bottom_right_corner; break;
          case IDC_SIZENESW: shape = XC_bottom_left_corner; break;
          case IDC_SIZEWE: shape = XC_sb_h_double_arrow; break;
          case IDC_SIZENS: shape = XC_sb_v_double_arrow; break;
          case IDC_SIZEALL: shape = XC_fleur; break;
          case IDC_NO: shape = XC_X_cursor; break;
          case IDC_HAND: shape = XC_hand2; break;
          case IDC_APPSTARTING: shape = XC_watch; break;
          case IDC_HELP: shape = XC_question_arrow; break;
          default: break;
        }
        c = XCreateFontCursor(display, shape);
      } else {
        c = MakeBitmapCursor(image);
      }
    }
    cursors[cursor] = c;
    return c;
  }

  // Core cursors are two-colour: dark opaque pixels black, light ones white.
  Cursor MakeBitmapCursor(const CursorImage& image) {
    int rowBytes = (image.width + 7) / 8;
    std::vector<char> source(static_cast<std::size_t>(rowBytes) * image.height, 0);
    std::vector<char> mask(source.size(), 0);
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        std::uint32_t p = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        if ((p >> 24) < 128) continue;
        int luminance = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
        mask[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<char>(1 << (x % 8));
        if (luminance < 384) source[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<char>(1 << (x % 8));
      }
    }
    Pixmap src = XCreateBitmapFromData(display, root, source.data(), static_cast<unsigned>(image.width),
                                       static_cast<unsigned>(image.height));
    Pixmap msk = XCreateBitmapFromData(display, root, mask.data(), static_cast<unsigned>(image.width),
                                       static_cast<unsigned>(image.height));
    XColor black{}, white{};
    white.red = white.green = white.blue = 0xFFFF;
    Cursor c = XCreatePixmapCursor(display, src, msk, &black, &white, static_cast<unsigned>(image.hotSpot.X),
                                   static_cast<unsigned>(image.hotSpot.Y));
    XFreePixmap(display, src);
    XFreePixmap(display, msk);
    return c;
  }

  // Another application was activated: focus that went to another client
  // and a press outside our windows while popups are open both end here.
  void ApplicationLeft() {
    if (IsApplicationActive()) InputActivate(nullptr);
  }

  // The capture wins over popups: while it is held, every pointer event
  // goes to its window wherever the pointer is. Popups count only while
  // the application is active; once it is left they never grab again, so a
  // popup that stays (a floating bar) cannot keep the pointer from others.
  PointerGrab WantedGrab() {
    if (capture) {
      TopWindow* t = Find(GetAncestor(capture, GA_ROOT));
      if (t && t->mapped) return PointerGrab{t->xid, false};
    }
    bool active = IsApplicationActive();
    bool popupShown = false;
    for (auto& [h, t] : windows) {
      if (!active) t.grabsPointer = false;
      popupShown = popupShown || (t.grabsPointer && t.mapped);
    }
    return popupShown ? PointerGrab{root, true} : PointerGrab{};
  }

  // Where a top window stands on the screen as the server has it now, taken
  // by the program's windows when it differs from what they were told.
  void TakePlace(HWND h, TopWindow& t, int width, int height) {
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display, t.xid, root, 0, 0, &x, &y, &child);
    RECT r{x, y, x + width, y + height};
    if (r.Left != t.bounds.Left || r.Top != t.bounds.Top || r.Right != t.bounds.Right ||
        r.Bottom != t.bounds.Bottom) {
      t.bounds = r;
      InputMoved(h, r);
    }
  }

  // Another client (the desktop's own menus, a window being moved) may hold
  // the pointer for a moment: a few tries, then the program goes on without.
  bool TakeGrab(const PointerGrab& g) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      if (attempt) poll(nullptr, 0, 10);
      lastXError = 0;
      int status = XGrabPointer(display, g.window, g.ownerEvents ? True : False,
                                ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                                GrabModeAsync, None, None, CurrentTime);
      if (lastXError) return false;
      if (status == GrabSuccess) return true;
      if (status != AlreadyGrabbed && status != GrabNotViewable && status != GrabFrozen) return false;
    }
    return false;
  }

  // Grabs again by the same client replace the one held, so moving between
  // the capture and the popup grab never lets the pointer go in between.
  void UpdateGrab() {
    PointerGrab want = WantedGrab();
    if (!want.window) refused = PointerGrab{};
    if (want == grab || (want == refused && !grab.window)) return;
    if (want.window && want != refused && TakeGrab(want)) {
      grab = want;
      refused = PointerGrab{};
    } else {
      // Never a grab left behind that is no longer wanted.
      if (grab.window) XUngrabPointer(display, CurrentTime);
      grab = PointerGrab{};
      refused = want;
    }
    XFlush(display);
  }

  // The server ends a grab by itself when its window stops being viewable.
  void Unmapped(TopWindow& t) {
    t.mapped = false;
    if (grab.window == t.xid) grab = PointerGrab{};
  }

  void HandleKey(XKeyEvent& e, bool down) {
    KeySym latin = XkbKeycodeToKeysym(display, static_cast<KeyCode>(e.keycode), 0, 0);
    int group = static_cast<int>((e.state >> 13) & 3);
    KeySym active = XkbKeycodeToKeysym(display, static_cast<KeyCode>(e.keycode), group, 0);
    // The layout of the active group decides the characters the key gives.
    if (active != NoSymbol && (IsCyrillicKeysym(active) || (active >= XK_space && active <= XK_asciitilde))) {
      SetKeyboardLayout(IsCyrillicKeysym(active) ? KeyboardLayout::Russian : KeyboardLayout::UsEnglish);
    }
    UINT vk = VirtualKeyFromKeysym(latin);
    if (!vk) vk = VirtualKeyFromKeysym(active);
    // A keyboard whose first group is Russian has no Latin letter on a
    // letter key: the letter's key in the Russian layout stands for it.
    if (!vk) vk = VirtualKeyFromCyrillicKeysym(active);
    // The keypad's virtual keys do not follow Num Lock: its keys keep the
    // characters of their virtual keys.
    const char16_t typed = down && !IsKeypadKey(latin) ? TypedCharacter(e) : 0;
    if (vk) InputKey(vk, down, e.keycode >= 8 ? e.keycode - 8 : 0, typed);
  }

  // Shift, Ctrl and Alt as the server has them now, whatever presses and
  // releases reached us.
  void TakeModifiers() {
    char keys[32];
    XQueryKeymap(display, keys);
    auto held = [&](KeySym left, KeySym right) {
      for (KeySym sym : {left, right}) {
        const KeyCode code = XKeysymToKeycode(display, sym);
        if (code && (keys[code / 8] >> (code % 8)) & 1) return true;
      }
      return false;
    };
    InputModifiers(held(XK_Shift_L, XK_Shift_R), held(XK_Control_L, XK_Control_R), held(XK_Alt_L, XK_Alt_R));
  }

  // The character the server's layout gives the key in the event's own
  // group and shift state; 0 when it gives none, or a control character.
  static char16_t TypedCharacter(XKeyEvent& e) {
    char text[16];
    KeySym typed = NoSymbol;
    const int length = XLookupString(&e, text, sizeof text, &typed, nullptr);
    if (length <= 0) return 0;
    // Xlib encodes in the character type of the locale, UTF-8 (see Open).
    const std::u32string characters = Utf8ToUtf32(std::string_view(text, static_cast<std::size_t>(length)));
    if (characters.size() != 1) return 0;
    const char32_t c = characters[0];
    return c >= 0x20 && c != 0x7F && c < 0x10000 ? static_cast<char16_t>(c) : 0;
  }

  void Handle(XEvent& e) {
    switch (e.type) {
      case Expose: {
        HWND h = FromX(e.xexpose.window);
        if (TopWindow* t = Find(h)) {
          Put(*t, RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height});
        }
        break;
      }
      case MapNotify: {
        HWND h = FromX(e.xmap.window);
        TopWindow* t = Find(h);
        if (!t || e.xmap.serial < t->mapSerial) break;
        // A desktop framing the window may have reported it at its frame's
        // corner before it moved the frame into place, and need not report
        // that move: mapped, the window stands where it is shown.
        if (!t->overrideRedirect)
          TakePlace(h, *t, t->bounds.Right - t->bounds.Left, t->bounds.Bottom - t->bounds.Top);
        if (!t->mapped) {
          // The desktop restored a minimised window (from its task bar).
          t->mapped = true;
          if (IsIconic(h)) PostMessage(h, WM_SYSCOMMAND, SC_RESTORE, 0);
        }
        if (t->focusWhenMapped) {
          t->focusWhenMapped = false;
          SetFocusTo(*t);
        }
        break;
      }
      case UnmapNotify: {
        HWND h = FromX(e.xunmap.window);
        TopWindow* t = Find(h);
        // Unmapped by the desktop, not by us: it was minimised there.
        if (t && t->mapped && !t->overrideRedirect && e.xunmap.serial >= t->mapSerial) {
          Unmapped(*t);
          if (IsWindowVisible(h) && !IsIconic(h)) PostMessage(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        }
        break;
      }
      case PropertyNotify:
        if (e.xproperty.window == root && e.xproperty.atom == workArea) ReadWorkArea();
        break;
      case ConfigureNotify: {
        if (e.xconfigure.window == root) {
          SetScreenSize(e.xconfigure.width, e.xconfigure.height);
          ReadWorkArea();
          break;
        }
        HWND h = FromX(e.xconfigure.window);
        TopWindow* t = Find(h);
        if (!t || t->overrideRedirect || e.xconfigure.serial < t->configureSerial) break;
        // A window manager may have moved or resized the frame.
        TakePlace(h, *t, e.xconfigure.width, e.xconfigure.height);
        break;
      }
      case MotionNotify:
        // Over another client's window (reported through the popup grab) the
        // pointer is over none of ours, whatever lies beneath it.
        if (e.xmotion.window != root) InputMouseMove(POINT{e.xmotion.x_root, e.xmotion.y_root});
        break;
      case ButtonPress:
      case ButtonRelease: {
        bool down = e.type == ButtonPress;
        if (e.xbutton.window == root) {
          // Through the popup grab, outside all of our windows: another
          // application is being clicked, which deactivates ours (and so
          // closes its popups). The click itself goes to none of our windows.
          bool wheel = e.xbutton.button >= Button4 && e.xbutton.button <= 7;
          if (down && !wheel) ApplicationLeft();
          break;
        }
        POINT p{e.xbutton.x_root, e.xbutton.y_root};
        switch (e.xbutton.button) {
          case Button1: InputMouseButton(MouseButton::Left, down, p); break;
          case Button2: InputMouseButton(MouseButton::Middle, down, p); break;
          case Button3: InputMouseButton(MouseButton::Right, down, p); break;
          case Button4: if (down) InputMouseWheel(120, p); break;
          case Button5: if (down) InputMouseWheel(-120, p); break;
          default: break;
        }
        break;
      }
      case LeaveNotify:
        if (e.xcrossing.mode == NotifyNormal && e.xcrossing.detail != NotifyInferior) InputMouseLeft();
        break;
      case KeyPress:
        // A press outside our windows left the application without taking
        // the X focus from it: typing into the focused window returns to it.
        if (HWND h = FromX(e.xkey.window); h && !IsApplicationActive()) InputActivate(h);
        HandleKey(e.xkey, true);
        break;
      case KeyRelease:
        HandleKey(e.xkey, false);
        break;
      case FocusIn:
        // Also when a grab ends: the keys released while the desktop's own
        // grab held the keyboard (Alt after Alt+Tab) were never seen here.
        if (e.xfocus.detail != NotifyPointer && FromX(e.xfocus.window)) TakeModifiers();
        if (e.xfocus.detail != NotifyPointer && e.xfocus.mode != NotifyGrab && e.xfocus.mode != NotifyUngrab) {
          focusLost = false;
          if (HWND h = FromX(e.xfocus.window); h && GetActiveWindow() != h) InputActivate(h);
        }
        break;
      case FocusOut:
        if (e.xfocus.detail != NotifyPointer && e.xfocus.detail != NotifyInferior && e.xfocus.mode != NotifyGrab &&
            e.xfocus.mode != NotifyUngrab) {
          focusLost = true;
        }
        break;
      case ClientMessage:
        if (e.xclient.message_type == wmProtocols && static_cast<Atom>(e.xclient.data.l[0]) == wmDelete) {
          InputClose(FromX(e.xclient.window));
        }
        break;
      case SelectionRequest:
        clipboard->Answer(e.xselectionrequest);
        break;
      case MappingNotify:
        XRefreshKeyboardMapping(&e.xmapping);
        break;
      default:
        if (e.type == shmCompletion) {
          TopWindow* t = Find(FromX(reinterpret_cast<XShmCompletionEvent&>(e).drawable));
          if (t && ConfirmsUpload(e, *t)) t->uploading = false;
        }
        break;
    }
  }
};

std::unique_ptr<X11Backend> X11Backend::Open(const char* displayName, std::string* error, bool sharedMemory,
                                             bool sharedStores) {
  // Xlib converts window titles to the encodings of older clients by the
  // character type of the C locale; the program's text is UTF-8 throughout.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  Display* display = XOpenDisplay(displayName);
  if (!display) {
    if (error) {
      const char* name = displayName ? displayName : std::getenv("DISPLAY");
      *error = std::string("cannot open the X display \"") + (name ? name : "") + "\"";
    }
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  Impl& x = *impl;
  x.display = display;
  XSetErrorHandler(&IgnoreXError);
  XSetIOErrorHandler(&EndOnLostDisplay);
  KeepBrokenPipesFromEndingTheProgram();
  x.screen = DefaultScreen(display);
  x.root = RootWindow(display, x.screen);
  x.visual = DefaultVisual(display, x.screen);
  x.depth = DefaultDepth(display, x.screen);
  if (x.depth < 24) {
    if (error) *error = "the X display needs a colour depth of 24 or 32 bits";
    XCloseDisplay(display);
    return nullptr;
  }
  int major = 0, minor = 0;
  Bool pixmaps = False;
  x.shmAvailable = sharedMemory && XShmQueryVersion(display, &major, &minor, &pixmaps);
  if (x.shmAvailable) {
    x.shmCompletion = XShmGetEventBase(display) + ShmCompletion;
    x.shmFiles = x11_segments::ServerTakesFiles(display, major, minor);
  }
  x.sharedStores = sharedStores;
  int eventBase = 0, errorBase = 0;
  x.shapeAvailable = XShapeQueryExtension(display, &eventBase, &errorBase);
  Bool detectable = False;
  XkbSetDetectableAutoRepeat(display, True, &detectable);
  // One round trip for every atom, not one each.
  struct Named {
    Atom* atom;
    const char* name;
  };
  const Named atoms[] = {{&x.wmProtocols, "WM_PROTOCOLS"},
                         {&x.wmDelete, "WM_DELETE_WINDOW"},
                         {&x.netWmName, "_NET_WM_NAME"},
                         {&x.utf8, "UTF8_STRING"},
                         {&x.windowType, "_NET_WM_WINDOW_TYPE"},
                         {&x.typeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
                         {&x.typeDialog, "_NET_WM_WINDOW_TYPE_DIALOG"},
                         {&x.typePopup, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
                         {&x.opacity, "_NET_WM_WINDOW_OPACITY"},
                         {&x.motifHints, "_MOTIF_WM_HINTS"},
                         {&x.moveResize, "_NET_WM_MOVERESIZE"},
                         {&x.netWmPid, "_NET_WM_PID"},
                         {&x.workArea, "_NET_WORKAREA"}};
  constexpr int kAtoms = static_cast<int>(std::size(atoms));
  char* names[kAtoms];
  Atom interned[kAtoms];
  for (int i = 0; i < kAtoms; ++i) names[i] = const_cast<char*>(atoms[i].name);
  XInternAtoms(display, names, kAtoms, False, interned);
  for (int i = 0; i < kAtoms; ++i) *atoms[i].atom = interned[i];
  x.helper = XCreateSimpleWindow(display, x.root, -10, -10, 1, 1, 0, 0, 0);
  x.clipboard = std::make_unique<X11Clipboard>(display, x.helper);
  SetScreenSize(DisplayWidth(display, x.screen), DisplayHeight(display, x.screen));
  x.ReadWorkArea();
  // Screen size and work area changes arrive as root window events.
  XSelectInput(display, x.root, StructureNotifyMask | PropertyChangeMask);
  return std::unique_ptr<X11Backend>(new X11Backend(std::move(impl)));
}

X11Backend::X11Backend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

X11Backend::~X11Backend() {
  // Text copied here is still to be pasted after the program ends.
  impl_->clipboard->HandToManager();
  if (GetBackend() == this) SetBackend(nullptr);
  for (auto& [pixels, store] : SharedStores())
    if (store.display == impl_->display) store.display = nullptr;
  for (auto& [h, t] : impl_->windows) {
    impl_->FreeShm(t);
    XFreeGC(impl_->display, t.gc);
    XDestroyWindow(impl_->display, t.xid);
  }
  for (auto& [h, c] : impl_->cursors) {
    if (c) XFreeCursor(impl_->display, c);
  }
  XDestroyWindow(impl_->display, impl_->helper);
  XCloseDisplay(impl_->display);
}

std::uint64_t X11Backend::Now() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - impl_->start).count());
}

void X11Backend::Wait(int wakeFd, std::uint64_t deadline) {
  impl_->Flush();
  if (XPending(impl_->display)) return;
  int timeout = -1;
  if (deadline != UINT64_MAX) {
    std::uint64_t now = Now();
    timeout = deadline <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(deadline - now, 1u << 30));
  }
  pollfd fds[2] = {{ConnectionNumber(impl_->display), POLLIN, 0}, {wakeFd, POLLIN, 0}};
  poll(fds, 2, timeout);
}

void X11Backend::DispatchEvents() {
  Impl& x = *impl_;
  x.Flush();
  while (XPending(x.display)) {
    XEvent e;
    XNextEvent(x.display, &e);
    x.Handle(e);
  }
  // Focus that went to another client deactivates the application; focus
  // moving between our own windows does not.
  if (x.focusLost) {
    x.focusLost = false;
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(x.display, &focus, &revert);
    if (!x.FromX(focus)) x.ApplicationLeft();
  }
  x.UpdateGrab();
}

void X11Backend::TopLevelCreated(HWND hwnd) {
  Impl& x = *impl_;
  TopWindow t;
  t.hwnd = hwnd;
  DWORD style = static_cast<DWORD>(GetWindowLongPtr(hwnd, GWL_STYLE));
  // Frames and dialogs are managed; popups, menus, hints and drag images
  // are placed by the program and never take the focus.
  t.overrideRedirect = (style & WS_CHILD) || ((style & WS_POPUP) && (style & WS_CAPTION) != WS_CAPTION);
  RECT r;
  GetWindowRect(hwnd, &r);
  t.bounds = r;
  XSetWindowAttributes attrs{};
  attrs.override_redirect = t.overrideRedirect ? True : False;
  attrs.background_pixmap = None;
  attrs.bit_gravity = NorthWestGravity;
  attrs.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                     PointerMotionMask | LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
  attrs.cursor = x.currentCursor;
  t.xid = XCreateWindow(x.display, x.root, r.Left, r.Top, static_cast<unsigned>(std::max(1, r.Right - r.Left)),
                        static_cast<unsigned>(std::max(1, r.Bottom - r.Top)), 0, x.depth, InputOutput, x.visual,
                        CWOverrideRedirect | CWBackPixmap | CWBitGravity | CWEventMask | CWCursor, &attrs);
  t.gc = XCreateGC(x.display, t.xid, 0, nullptr);
  XSetWMProtocols(x.display, t.xid, &x.wmDelete, 1);
  if (!t.overrideRedirect) {
    // The window draws its own frame and caption; the desktop's decorations
    // would double them. Moving and sizing go through BeginMoveResize.
    long hints[5] = {2, 0, 0, 0, 0};
    XChangeProperty(x.display, t.xid, x.motifHints, x.motifHints, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
  }
  Atom type = t.overrideRedirect ? x.typePopup : ((style & WS_POPUP) ? x.typeDialog : x.typeNormal);
  XChangeProperty(x.display, t.xid, x.windowType, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
  x.byXid[t.xid] = hwnd;
  auto& stored = x.windows[hwnd] = t;
  x.ApplyOwnership(stored);
  x.ApplyTitle(stored);
  if (IsWindowVisible(hwnd)) TopLevelChanged(hwnd, ChangeShown);
}

StoreMemory X11Backend::AllocateStore(std::size_t bytes) {
  Impl& x = *impl_;
  if (!x.shmAvailable || !x.sharedStores || bytes == 0) return {};
  SharedStore store;
  if (!x.AttachSegment(store.segment, bytes, true)) return {};
  store.display = x.display;
  void* pixels = store.segment.shm.shmaddr;
  SharedStores()[pixels] = store;
  return {pixels, &ReleaseSharedStore};
}

void X11Backend::TopLevelDestroyed(HWND hwnd) {
  Impl& x = *impl_;
  TopWindow* t = x.Find(hwnd);
  if (!t) return;
  x.FreeShm(*t);
  XFreeGC(x.display, t->gc);
  XDestroyWindow(x.display, t->xid);
  if (x.grab.window == t->xid) x.grab = PointerGrab{};
  x.byXid.erase(t->xid);
  x.windows.erase(hwnd);
  x.UpdateGrab();
  XFlush(x.display);
}

void X11Backend::TopLevelChanged(HWND hwnd, unsigned changes) {
  Impl& x = *impl_;
  TopWindow* t = x.Find(hwnd);
  if (!t) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  // A place the server reported (the desktop placing or moving the window)
  // is where the window is: asking for it again would have the desktop
  // carry out a report it has already gone past.
  if ((changes & ChangeBounds) && !EqualRect(&r, &t->bounds)) {
    bool resized = (r.Right - r.Left) != (t->bounds.Right - t->bounds.Left) ||
                   (r.Bottom - r.Top) != (t->bounds.Bottom - t->bounds.Top);
    t->bounds = r;
    t->configureSerial = NextRequest(x.display);
    XMoveResizeWindow(x.display, t->xid, r.Left, r.Top, static_cast<unsigned>(std::max(1, r.Right - r.Left)),
                      static_cast<unsigned>(std::max(1, r.Bottom - r.Top)));
    if (resized) {
      x.FreeShm(*t);
      // The screen beneath is not known at the new size once shown.
      if (t->mapped) t->backdrop.clear();
    }
  }
  if (changes & ChangeRegion) x.ApplyShape(*t);
  if (changes & ChangeLayered) {
    x.ApplyOpacity(*t);
    x.ApplyShape(*t);
  }
  if (changes & ChangeText) x.ApplyTitle(*t);
  if (changes & ChangeShown) {
    bool visible = IsWindowVisible(hwnd) && !IsIconic(hwnd);
    if (visible && !t->mapped) {
      x.TakeBackdrop(*t);
      x.ApplyShape(*t);
      x.ApplyOpacity(*t);
      x.ApplyPlacement(*t);
      x.ApplyTransient(*t);
      t->mapSerial = NextRequest(x.display);
      XMapRaised(x.display, t->xid);
      t->mapped = true;
      t->grabsPointer = t->overrideRedirect && IsApplicationActive();
      Surface s;
      if (GetTopLevelSurface(hwnd, s)) t->damage = RECT{0, 0, s.width, s.height};
      x.Restack();
    } else if (!visible && t->mapped) {
      t->mapSerial = NextRequest(x.display);
      XUnmapWindow(x.display, t->xid);
      x.Unmapped(*t);
    }
  }
  if (changes & ChangeStyle) {
    bool iconic = IsIconic(hwnd);
    if (iconic && t->mapped) {
      t->mapSerial = NextRequest(x.display);
      XIconifyWindow(x.display, t->xid, x.screen);
      x.Unmapped(*t);
    } else if (!iconic && !t->mapped && IsWindowVisible(hwnd)) {
      t->mapSerial = NextRequest(x.display);
      XMapRaised(x.display, t->xid);
      t->mapped = true;
    }
  }
  if (changes & ChangeZOrder) x.Restack();
  x.UpdateGrab();
  XFlush(x.display);
}

void X11Backend::Present(HWND hwnd, const RECT& damage) {
  TopWindow* t = impl_->Find(hwnd);
  if (!t || RectEmpty(damage)) return;
  if (RectEmpty(t->damage)) {
    t->damage = damage;
  } else {
    t->damage = RECT{std::min(t->damage.Left, damage.Left), std::min(t->damage.Top, damage.Top),
                     std::max(t->damage.Right, damage.Right), std::max(t->damage.Bottom, damage.Bottom)};
  }
}

void X11Backend::SetCursorShape(HCURSOR cursor) {
  Impl& x = *impl_;
  x.currentCursor = x.CursorFor(cursor);
  for (auto& [h, t] : x.windows) XDefineCursor(x.display, t.xid, x.currentCursor);
  XFlush(x.display);
}

void X11Backend::SetCursorPosition(POINT screen) {
  XWarpPointer(impl_->display, None, impl_->root, 0, 0, 0, 0, screen.X, screen.Y);
  XFlush(impl_->display);
}

void X11Backend::GrabPointer(HWND hwnd, bool grab) {
  impl_->capture = grab ? hwnd : nullptr;
  impl_->UpdateGrab();
}

void X11Backend::ActivateTopLevel(HWND hwnd) {
  Impl& x = *impl_;
  TopWindow* t = x.Find(hwnd);
  if (!t) return;
  x.SetFocusTo(*t);
  XFlush(x.display);
}

void X11Backend::SetClipboardText(const std::string& utf8) { impl_->clipboard->SetText(utf8); }

bool X11Backend::GetClipboardText(std::string& utf8) { return impl_->clipboard->GetText(utf8); }

void X11Backend::BeginMoveResize(HWND hwnd, int hitTest, POINT screen) {
  Impl& x = *impl_;
  TopWindow* t = x.Find(hwnd);
  if (!t || t->overrideRedirect) return;
  // Directions of the desktop's move-resize protocol.
  long direction;
  switch (hitTest) {
    case HTTOPLEFT: direction = 0; break;
    case HTTOP: direction = 1; break;
    case HTTOPRIGHT: direction = 2; break;
    case HTRIGHT: direction = 3; break;
    case HTBOTTOMRIGHT: direction = 4; break;
    case HTBOTTOM: direction = 5; break;
    case HTBOTTOMLEFT: direction = 6; break;
    case HTLEFT: direction = 7; break;
    default: direction = 8; break;
  }
  // A press already released (a tap on a touchpad sends both at once) asks
  // for no move: the desktop would follow the pointer with no button held.
  ::Window rootReturn, childReturn;
  int rootX, rootY, winX, winY;
  unsigned int buttons = 0;
  if (XQueryPointer(x.display, x.root, &rootReturn, &childReturn, &rootX, &rootY, &winX, &winY, &buttons) &&
      !(buttons & Button1Mask))
    return;
  // The desktop takes the pointer now; it is not asked back until another
  // grab is wanted.
  XUngrabPointer(x.display, CurrentTime);
  x.refused = x.WantedGrab();
  x.grab = PointerGrab{};
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = t->xid;
  e.xclient.message_type = x.moveResize;
  e.xclient.format = 32;
  e.xclient.data.l[0] = screen.X;
  e.xclient.data.l[1] = screen.Y;
  e.xclient.data.l[2] = direction;
  e.xclient.data.l[3] = Button1;
  e.xclient.data.l[4] = 1;
  XSendEvent(x.display, x.root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XFlush(x.display);
}

void X11Backend::Beep() {
  XBell(impl_->display, 0);
  XFlush(impl_->display);
}

unsigned long X11Backend::XWindowOf(HWND hwnd) const {
  auto it = impl_->windows.find(hwnd);
  return it == impl_->windows.end() ? 0 : it->second.xid;
}

void X11Backend::Sync() {
  impl_->Flush();
  XSync(impl_->display, False);
}

bool X11Backend::UsesSharedMemory() const { return impl_->shmAvailable; }

int X11Backend::UnconfirmedUploads() const {
  int n = 0;
  for (const auto& [h, t] : impl_->windows) n += t.uploading;
  return n;
}

}  // namespace platform
