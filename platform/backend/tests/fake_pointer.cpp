// The XTEST fake-input request written out by hand: the tests need only
// this one request, not the client library of the extension.
#include "platform/backend/tests/fake_pointer.h"

#include <X11/Xlibint.h>
#include <X11/extensions/xtestconst.h>
#include <X11/extensions/xtestproto.h>

namespace platform::testing {

namespace {

// Builds an XTEST fake-input request directly in Xlib's output buffer; the move, button and key
// helpers differ only in event type and detail. The extension is queried on each call, both to
// detect its absence and to learn its opcode.
bool FakeInput(Display* dpy, int type, unsigned detail, int x, int y) {
  int opcode = 0, firstEvent = 0, firstError = 0;
  if (!XQueryExtension(dpy, XTestExtensionName, &opcode, &firstEvent, &firstError)) return false;
  LockDisplay(dpy);
  xXTestFakeInputReq* req;
  GetReq(XTestFakeInput, req);
  // GetReq fills this field with the request's minor code, so the opcode the server assigned to
  // the extension must replace it.
  req->reqType = static_cast<CARD8>(opcode);
  req->xtReqType = X_XTestFakeInput;
  req->type = static_cast<BYTE>(type);
  req->detail = static_cast<BYTE>(detail);
  req->time = CurrentTime;
  req->root = type == MotionNotify ? RootWindow(dpy, DefaultScreen(dpy)) : None;
  req->rootX = static_cast<INT16>(x);
  req->rootY = static_cast<INT16>(y);
  req->deviceid = 0;
  UnlockDisplay(dpy);
  SyncHandle();
  // Waits until the server has handled the request, so its effect is in place on return; False
  // keeps queued events.
  XSync(dpy, False);
  return true;
}

}  // namespace

bool FakePointerMove(Display* display, int x, int y) { return FakeInput(display, MotionNotify, 0, x, y); }

bool FakePointerButton(Display* display, unsigned button, bool down) {
  return FakeInput(display, down ? ButtonPress : ButtonRelease, button, 0, 0);
}

bool FakeKey(Display* display, unsigned keycode, bool down) {
  return FakeInput(display, down ? KeyPress : KeyRelease, keycode, 0, 0);
}

}  // namespace platform::testing
