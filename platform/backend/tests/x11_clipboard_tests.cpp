// The clipboard between the X11 backend and other clients of a private Xvfb
// server: the targets it offers, several asked at once, text taken from
// another owner whole or in increments, answers that are no text, and the
// hand-over to the desktop's clipboard manager when the program ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/tests/x11_screen.h"
#include "platform/user/clipboard.h"

// Xlib's macros come last: they would clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace platform::testing {
namespace {

class X11ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = std::make_unique<X11Screen>();
    if (screen->Skip()) GTEST_SKIP() << screen->Problem();
    ASSERT_TRUE(screen->Ready()) << screen->Problem();
    peer = screen->Peer();
  }
  Atom Intern(const char* name) const { return XInternAtom(peer, name, False); }

  std::unique_ptr<X11Screen> screen;
  Display* peer = nullptr;
};

struct Property {
  Atom type = None;
  std::string bytes;  // format 32 items as the Atoms Xlib gives
};

// A property of a window, deleted as it is read; nullopt when there is none.
std::optional<Property> TakeProperty(Display* d, ::Window w, Atom property) {
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(d, w, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after, &data);
  std::optional<Property> p;
  if (type != None) p = Property{type, {}};
  if (data) {
    p->bytes.assign(reinterpret_cast<char*>(data), format == 32 ? count * sizeof(Atom) : count);
    XFree(data);
  }
  return p;
}

std::vector<Atom> Atoms(const std::string& bytes) {
  std::vector<Atom> atoms(bytes.size() / sizeof(Atom));
  std::memcpy(atoms.data(), bytes.data(), atoms.size() * sizeof(Atom));
  return atoms;
}

// The next event of the connection that `wanted` takes, waiting at most
// twenty seconds; the events before it are dropped.
bool NextEvent(Display* d, XEvent& e, const std::function<bool(const XEvent&)>& wanted) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    while (XPending(d)) {
      XNextEvent(d, &e);
      if (wanted(e)) return true;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
}

void Notify(Display* d, const XSelectionRequestEvent& req, Atom property) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = req.requestor;
  reply.xselection.selection = req.selection;
  reply.xselection.target = req.target;
  reply.xselection.property = property;
  reply.xselection.time = req.time;
  XSendEvent(d, req.requestor, False, 0, &reply);
  XFlush(d);
}

void Give(Display* d, const XSelectionRequestEvent& req, Atom type, int format, const void* data, int count) {
  XChangeProperty(d, req.requestor, req.property, type, format, PropModeReplace,
                  static_cast<const unsigned char*>(data), count);
  Notify(d, req, req.property);
}

// Another program holding the clipboard. It answers from its own connection
// and thread, one request after another, as `serve` does.
class OtherOwner {
 public:
  using Serve = std::function<void(Display*, const XSelectionRequestEvent&)>;
  OtherOwner(const std::string& displayName, int requests, Serve serve) : d_(XOpenDisplay(displayName.c_str())) {
    if (!d_) return;
    window_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d_, XInternAtom(d_, "CLIPBOARD", False), window_, CurrentTime);
    XSync(d_, False);
    thread_ = std::thread([this, requests, serve] {
      for (int i = 0; i < requests; ++i) {
        XEvent e;
        if (!NextEvent(d_, e, [](const XEvent& e) { return e.type == SelectionRequest; })) return;
        serve(d_, e.xselectionrequest);
        XFlush(d_);
        ++answered;
      }
    });
  }
  ~OtherOwner() {
    if (thread_.joinable()) thread_.join();
    if (d_) XCloseDisplay(d_);
  }
  bool Ready() const { return d_ != nullptr; }
  Display* Connection() const { return d_; }

  std::atomic<int> answered{0};

 private:
  Display* d_;
  ::Window window_ = 0;
  std::thread thread_;
};

// What another client gets asking for a selection target: the bytes, or
// nullopt when the owner refuses the target.
std::optional<std::string> ConvertSelection(X11Screen& screen, Atom target) {
  Display* peer = screen.Peer();
  ::Window requestor = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
  Atom property = XInternAtom(peer, "TEST_PROPERTY", False);
  XConvertSelection(peer, XInternAtom(peer, "CLIPBOARD", False), target, property, requestor, CurrentTime);
  XFlush(peer);
  XEvent e{};
  std::optional<std::string> bytes;
  if (!screen.RunUntil([&] { return XCheckTypedWindowEvent(peer, requestor, SelectionNotify, &e) == True; })) {
    ADD_FAILURE() << "no answer";
  } else if (e.xselection.property != None) {
    std::optional<Property> p = TakeProperty(peer, requestor, property);
    if (p) {
      EXPECT_EQ(p->type, target == XInternAtom(peer, "TARGETS", False) ? XA_ATOM : target);
      bytes = p->bytes;
    }
  }
  XDestroyWindow(peer, requestor);
  return bytes;
}

TEST_F(X11ClipboardTest, ClipboardTextIsOfferedAsUtf8AndAsStringOnlyWhenLatin1HoldsItAll) {
  const Atom utf8 = Intern("UTF8_STRING");
  struct Case {
    std::string text;
    std::optional<std::string> latin1;
  };
  // STRING is Latin-1: text it cannot hold is refused as STRING, not sent as
  // UTF-8 bytes or with its letters turned into "?".
  for (const Case& c : {Case{"Café 12\tend", "Caf\xE9 12\tend"}, Case{"Café Маршрут 12", std::nullopt},
                        Case{"№ 12", std::nullopt}}) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(CopyTextToClipboard(nullptr, c.text));
    const std::optional<std::string> targets = ConvertSelection(*screen, Intern("TARGETS"));
    ASSERT_TRUE(targets);
    const std::vector<Atom> offered = Atoms(*targets);
    EXPECT_NE(std::find(offered.begin(), offered.end(), utf8), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), XA_STRING) != offered.end(), c.latin1.has_value());
    EXPECT_EQ(ConvertSelection(*screen, utf8), c.text);
    EXPECT_EQ(ConvertSelection(*screen, XA_STRING), c.latin1);
    std::string back;
    ASSERT_TRUE(GetClipboardText(&back));
    EXPECT_EQ(back, c.text);
  }
}

// A clipboard manager asks for all it keeps in one request: every target it
// names is answered in its own property, and one that cannot be given gets
// None in the list.
TEST_F(X11ClipboardTest, SeveralTargetsAskedAtOnceAreEachAnsweredOrRefused) {
  ASSERT_TRUE(CopyTextToClipboard(nullptr, "Маршрут 12"));
  const Atom utf8 = Intern("UTF8_STRING"), png = Intern("image/png"), targets = Intern("TARGETS");
  const Atom first = Intern("TEST_FIRST"), second = Intern("TEST_SECOND"), third = Intern("TEST_THIRD");
  const Atom list = Intern("TEST_LIST"), atomPair = Intern("ATOM_PAIR");
  ::Window requestor = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
  Atom pairs[] = {utf8, first, png, second, targets, third};
  XChangeProperty(peer, requestor, list, atomPair, 32, PropModeReplace, reinterpret_cast<unsigned char*>(pairs), 6);
  XConvertSelection(peer, Intern("CLIPBOARD"), Intern("MULTIPLE"), list, requestor, CurrentTime);
  XFlush(peer);
  XEvent e{};
  ASSERT_TRUE(screen->RunUntil([&] { return XCheckTypedWindowEvent(peer, requestor, SelectionNotify, &e) == True; }));
  EXPECT_EQ(e.xselection.property, list);
  const std::optional<Property> answered = TakeProperty(peer, requestor, list);
  ASSERT_TRUE(answered);
  EXPECT_EQ(answered->type, atomPair);
  EXPECT_EQ(Atoms(answered->bytes), (std::vector<Atom>{utf8, first, png, None, targets, third}));
  const std::optional<Property> text = TakeProperty(peer, requestor, first);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->bytes, "Маршрут 12");
  EXPECT_FALSE(TakeProperty(peer, requestor, second));
  const std::optional<Property> offered = TakeProperty(peer, requestor, third);
  ASSERT_TRUE(offered);
  const std::vector<Atom> offeredTargets = Atoms(offered->bytes);
  EXPECT_NE(std::find(offeredTargets.begin(), offeredTargets.end(), utf8), offeredTargets.end());
  XDestroyWindow(peer, requestor);
}

// Another program holds the clipboard and answers from its own connection,
// the first time only after the paste has given up waiting. Its late answer
// must not be taken for the next paste's, which would paste the text the
// program held before.
TEST_F(X11ClipboardTest, AnAnswerThatCameAfterAPasteGaveUpIsNotTakenByTheNextPaste) {
  const std::string texts[] = {"Старый текст", "Новый текст"};
  OtherOwner owner(screen->DisplayName(), 2, [&](Display* d, const XSelectionRequestEvent& req) {
    const int turn = owner.answered;
    if (turn == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    Give(d, req, XInternAtom(d, "UTF8_STRING", False), 8, texts[turn].data(), static_cast<int>(texts[turn].size()));
  });
  ASSERT_TRUE(owner.Ready());
  std::string pasted;
  EXPECT_FALSE(GetClipboardText(&pasted));
  while (owner.answered == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  XSync(owner.Connection(), False);
  EXPECT_TRUE(GetClipboardText(&pasted));
  EXPECT_EQ(pasted, "Новый текст");
}

// Programs hand a long text over in increments: the first answer says so,
// and each piece follows when the last one has been taken. The pieces here
// split letters, as they may.
TEST_F(X11ClipboardTest, ALongTextGivenInIncrementsIsPastedWhole) {
  std::string text;
  for (int i = 0; text.size() < 300000; ++i) text += "Остановка «Заводская» №" + std::to_string(i) + "; ";
  constexpr std::size_t kPiece = 65535;
  OtherOwner owner(screen->DisplayName(), 1, [&](Display* d, const XSelectionRequestEvent& req) {
    XSelectInput(d, req.requestor, PropertyChangeMask);
    const long size = static_cast<long>(text.size());
    Give(d, req, XInternAtom(d, "INCR", False), 32, &size, 1);
    for (std::size_t at = 0;; at += kPiece) {
      XEvent e;
      const bool taken = NextEvent(d, e, [&](const XEvent& e) {
        return e.type == PropertyNotify && e.xproperty.window == req.requestor && e.xproperty.atom == req.property &&
               e.xproperty.state == PropertyDelete;
      });
      if (!taken) return;
      const std::size_t n = at < text.size() ? std::min(kPiece, text.size() - at) : 0;
      XChangeProperty(d, req.requestor, req.property, req.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(text.data() + at), static_cast<int>(n));
      XFlush(d);
      if (n == 0) return;
    }
  });
  ASSERT_TRUE(owner.Ready());
  std::string pasted;
  ASSERT_TRUE(GetClipboardText(&pasted));
  EXPECT_EQ(pasted.size(), text.size());
  EXPECT_TRUE(pasted == text);
}

// An owner that answers with something other than text of the type asked
// for gives nothing to paste; one that has only Latin-1 gives that.
TEST_F(X11ClipboardTest, OnlyTextOfTheTypeAskedForIsPasted) {
  struct Case {
    const char* owner;
    std::function<void(Display*, const XSelectionRequestEvent&)> serve;
    std::optional<std::string> pasted;
  };
  const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const long numbers[] = {7, 12};
  const Case cases[] = {
      {"an image whatever is asked",
       [&](Display* d, const XSelectionRequestEvent& req) {
         Give(d, req, XInternAtom(d, "image/png", False), 8, png, sizeof png);
       },
       std::nullopt},
      {"numbers whatever is asked",
       [&](Display* d, const XSelectionRequestEvent& req) { Give(d, req, XA_INTEGER, 32, numbers, 2); },
       std::nullopt},
      {"Latin-1 only",
       [&](Display* d, const XSelectionRequestEvent& req) {
         if (req.target != XA_STRING) return Notify(d, req, None);
         Give(d, req, XA_STRING, 8, "Caf\xE9", 4);
       },
       "Café"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    OtherOwner owner(screen->DisplayName(), 2, c.serve);
    ASSERT_TRUE(owner.Ready());
    std::string pasted;
    const bool got = GetClipboardText(&pasted);
    EXPECT_EQ(got ? std::optional<std::string>(pasted) : std::nullopt, c.pasted);
    if (owner.answered < 2) XSetSelectionOwner(owner.Connection(), Intern("CLIPBOARD"), None, CurrentTime);
  }
}

// The desktop's clipboard manager keeps what the program copied when the
// program ends: it is told which targets to keep, asks for them, and takes
// the clipboard over.
TEST_F(X11ClipboardTest, TheClipboardManagerKeepsTheCopiedTextWhenTheProgramEnds) {
  const std::string copied = "Остановки: Вокзал, Рынок";
  ASSERT_TRUE(CopyTextToClipboard(nullptr, copied));
  Display* d = XOpenDisplay(screen->DisplayName().c_str());
  ASSERT_NE(d, nullptr);
  const Atom clipboard = XInternAtom(d, "CLIPBOARD", False), utf8 = XInternAtom(d, "UTF8_STRING", False);
  const Atom kept = XInternAtom(d, "TEST_KEPT", False);
  ::Window manager = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  XSetSelectionOwner(d, XInternAtom(d, "CLIPBOARD_MANAGER", False), manager, CurrentTime);
  XSync(d, False);
  std::vector<Atom> toKeep;
  std::optional<std::string> text;
  std::thread managing([&] {
    XEvent e;
    if (!NextEvent(d, e, [](const XEvent& e) { return e.type == SelectionRequest; })) return;
    const XSelectionRequestEvent save = e.xselectionrequest;
    if (save.target != XInternAtom(d, "SAVE_TARGETS", False)) return Notify(d, save, None);
    if (std::optional<Property> p = TakeProperty(d, save.requestor, save.property)) toKeep = Atoms(p->bytes);
    XConvertSelection(d, clipboard, utf8, kept, manager, CurrentTime);
    XFlush(d);
    if (!NextEvent(d, e, [](const XEvent& e) { return e.type == SelectionNotify; })) return;
    if (e.xselection.property != None)
      if (std::optional<Property> p = TakeProperty(d, manager, kept)) text = p->bytes;
    XSetSelectionOwner(d, clipboard, manager, CurrentTime);
    Notify(d, save, save.property);
  });
  // The backend that held the clipboard ends; a new one takes its place.
  ASSERT_TRUE(screen->Reopen(true)) << screen->Problem();
  managing.join();
  EXPECT_NE(std::find(toKeep.begin(), toKeep.end(), utf8), toKeep.end());
  EXPECT_EQ(text, copied);
  EXPECT_EQ(XGetSelectionOwner(peer, Intern("CLIPBOARD")), manager);
  XCloseDisplay(d);
}

}  // namespace
}  // namespace platform::testing
