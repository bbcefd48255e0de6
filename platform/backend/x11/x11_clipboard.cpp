// The clipboard as the X selection CLIPBOARD, by the selection conventions
// of X clients and the desktop's clipboard manager.
#include "platform/backend/x11/x11_clipboard.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <chrono>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/base/codepage.h"

namespace platform {

namespace {

// Longer answers are not taken: no text a user pastes comes near it.
constexpr std::size_t kLongestText = 64u << 20;

// STRING is Latin-1 by the selection conventions, as WM_NAME is: text is
// offered as STRING only when Latin-1 holds all of it, never as UTF-8 bytes
// read as Latin-1 nor with letters turned into "?".
bool Utf8ToLatin1(std::string_view utf8, std::string& latin1) {
  latin1.clear();
  for (char32_t c : Utf8ToUtf32(utf8)) {
    if (c >= 0x100) return false;
    latin1 += static_cast<char>(c);
  }
  return true;
}

std::string Latin1ToUtf8(std::string_view latin1) {
  std::string out;
  for (unsigned char c : latin1) AppendUtf8(out, c);
  return out;
}

// The most bytes one request may carry to the server.
std::size_t LongestRequest(Display* display) {
  long units = XExtendedMaxRequestSize(display);
  if (units == 0) units = XMaxRequestSize(display);
  return static_cast<std::size_t>(units) * 4 - 64;
}

// Waits for input from the server until `until`; false once it has passed.
bool WaitForInput(Display* display, std::chrono::steady_clock::time_point until) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
  if (left <= 0) return false;
  pollfd fd{ConnectionNumber(display), POLLIN, 0};
  poll(&fd, 1, static_cast<int>(left));
  return true;
}

struct Match {
  ::Window helper;
  Atom property;
};

Bool IsSelectionNotify(Display*, XEvent* e, XPointer arg) {
  const Match& m = *reinterpret_cast<const Match*>(arg);
  return e->type == SelectionNotify && e->xselection.requestor == m.helper;
}

Bool IsOurProperty(Display*, XEvent* e, XPointer arg) {
  const Match& m = *reinterpret_cast<const Match*>(arg);
  return e->type == PropertyNotify && e->xproperty.window == m.helper && e->xproperty.atom == m.property;
}

// Notices an earlier paste left behind when it gave up: an owner that
// answered after that would otherwise have its old text taken for the
// answer to the next request.
Bool IsStale(Display*, XEvent* e, XPointer arg) {
  const Match& m = *reinterpret_cast<const Match*>(arg);
  return (e->type == SelectionNotify && e->xselection.requestor == m.helper) ||
         (e->type == PropertyNotify && e->xproperty.window == m.helper);
}

}  // namespace

X11Clipboard::X11Clipboard(Display* display, ::Window helper) : display_(display), helper_(helper) {
  const char* names[] = {"CLIPBOARD", "UTF8_STRING",       "TARGETS",      "MULTIPLE",          "ATOM_PAIR",
                         "INCR",      "CLIPBOARD_MANAGER", "SAVE_TARGETS", "TREVANTO_SELECTION"};
  Atom* atoms[] = {&clipboard_, &utf8_,    &targets_,     &multiple_, &atomPair_,
                   &incr_,      &manager_, &saveTargets_, &property_};
  constexpr int kAtoms = static_cast<int>(std::size(names));
  Atom interned[kAtoms];
  XInternAtoms(display_, const_cast<char**>(names), kAtoms, False, interned);
  for (int i = 0; i < kAtoms; ++i) *atoms[i] = interned[i];
  // Answers in increments arrive as new values of our property.
  XSelectInput(display_, helper_, PropertyChangeMask);
}

void X11Clipboard::SetText(const std::string& utf8) {
  text_ = utf8;
  std::string latin1;
  latin1_.reset();
  if (Utf8ToLatin1(text_, latin1)) latin1_ = std::move(latin1);
  XSetSelectionOwner(display_, clipboard_, helper_, CurrentTime);
  // Taken by the server before the copy returns: a paste another program
  // starts just after it must find us the owner.
  XSync(display_, False);
}

bool X11Clipboard::WaitFor(XEvent& e, Bool (*matches)(Display*, XEvent*, XPointer)) {
  Match m{helper_, property_};
  // Another client answers within a second or not at all.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!XCheckIfEvent(display_, &e, matches, reinterpret_cast<XPointer>(&m)))
    if (!WaitForInput(display_, until)) return false;
  return true;
}

bool X11Clipboard::Take(Reply& reply) {
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool ok = XGetWindowProperty(display_, helper_, property_, 0, static_cast<long>(kLongestText / 4), True,
                                     AnyPropertyType, &reply.type, &reply.format, &count, &after, &data) == Success;
  if (ok && data && reply.format == 8) reply.bytes.assign(reinterpret_cast<char*>(data), count);
  if (data) XFree(data);
  return ok && after == 0;
}

bool X11Clipboard::TakeIncrements(Reply& reply) {
  // The owner sends the next piece when we delete the last; a piece of no
  // bytes ends the answer. Changes of the property come in order: the
  // owner's start of the answer, our deletion of it, then each piece and its
  // deletion.
  reply = Reply{};
  std::string whole;
  XEvent e;
  do {
    if (!WaitFor(e, &IsOurProperty)) return false;
  } while (e.xproperty.state != PropertyDelete);
  for (;;) {
    do {
      if (!WaitFor(e, &IsOurProperty)) return false;
    } while (e.xproperty.state != PropertyNewValue);
    Reply piece;
    if (!Take(piece)) return false;
    if (piece.bytes.empty()) break;
    if (whole.size() + piece.bytes.size() > kLongestText) return false;
    whole += piece.bytes;
    reply.type = piece.type;
    reply.format = piece.format;
  }
  reply.bytes = std::move(whole);
  return true;
}

bool X11Clipboard::GetText(std::string& utf8) {
  const ::Window owner = XGetSelectionOwner(display_, clipboard_);
  if (owner == helper_ || owner == None) {
    utf8 = owner == None ? std::string() : text_;
    return true;
  }
  Match m{helper_, property_};
  // Older clients offer only Latin-1 STRING: asked for UTF-8 they refuse.
  for (Atom target : {utf8_, static_cast<Atom>(XA_STRING)}) {
    XDeleteProperty(display_, helper_, property_);
    XSync(display_, False);
    XEvent stale;
    while (XCheckIfEvent(display_, &stale, &IsStale, reinterpret_cast<XPointer>(&m))) {
    }
    XConvertSelection(display_, clipboard_, target, property_, helper_, CurrentTime);
    XFlush(display_);
    XEvent e;
    if (!WaitFor(e, &IsSelectionNotify)) return false;
    if (e.xselection.property == None) continue;
    Reply reply;
    if (!Take(reply)) return false;
    if (reply.type == incr_ && !TakeIncrements(reply)) return false;
    // Anything but text in the type asked for (an image, say, from an owner
    // that ignores the target) would paste as garbage.
    if (reply.format != 8 || reply.type != target) continue;
    utf8 = target == XA_STRING ? Latin1ToUtf8(reply.bytes) : std::move(reply.bytes);
    return true;
  }
  return false;
}

bool X11Clipboard::Convert(::Window requestor, Atom target, Atom property) {
  if (target == targets_) {
    Atom list[] = {targets_, multiple_, utf8_, XA_STRING};
    XChangeProperty(display_, requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(list), latin1_ ? 4 : 3);
    return true;
  }
  if (target != utf8_ && !(target == XA_STRING && latin1_)) return false;
  const std::string& text = target == utf8_ ? text_ : *latin1_;
  if (text.size() > LongestRequest(display_)) return false;
  XChangeProperty(display_, requestor, property, target, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  return true;
}

bool X11Clipboard::ConvertMultiple(::Window requestor, Atom property) {
  // The requestor lists (target, property) pairs; a pair we cannot convert
  // gets None for its property.
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display_, requestor, property, 0, 1 << 16, False, atomPair_, &type, &format, &count, &after,
                         &data) != Success)
    return false;
  std::vector<Atom> pairs;
  if (data && type == atomPair_ && format == 32) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    pairs.assign(atoms, atoms + count);
  }
  if (data) XFree(data);
  if (pairs.empty() || pairs.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < pairs.size(); i += 2) {
    if (pairs[i] == multiple_ || pairs[i + 1] == None || !Convert(requestor, pairs[i], pairs[i + 1]))
      pairs[i + 1] = None;
  }
  XChangeProperty(display_, requestor, property, atomPair_, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
  return true;
}

void X11Clipboard::Answer(const XSelectionRequestEvent& req) {
  XSelectionEvent reply{};
  reply.type = SelectionNotify;
  reply.display = req.display;
  reply.requestor = req.requestor;
  reply.selection = req.selection;
  reply.target = req.target;
  reply.time = req.time;
  reply.property = None;
  const Atom property = req.property != None ? req.property : req.target;
  bool converted = false;
  if (req.selection == clipboard_ && req.target != multiple_)
    converted = Convert(req.requestor, req.target, property);
  else if (req.selection == clipboard_)
    converted = req.property != None && ConvertMultiple(req.requestor, req.property);
  if (converted) reply.property = property;
  XSendEvent(display_, req.requestor, False, 0, reinterpret_cast<XEvent*>(&reply));
}

void X11Clipboard::HandToManager() {
  if (XGetSelectionOwner(display_, clipboard_) != helper_ || XGetSelectionOwner(display_, manager_) == None) return;
  // The manager reads the targets to keep from our property, asks us for
  // each, takes the clipboard over and then answers.
  Atom keep[] = {utf8_, XA_STRING};
  XChangeProperty(display_, helper_, property_, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(keep),
                  latin1_ ? 2 : 1);
  XConvertSelection(display_, manager_, saveTargets_, property_, helper_, CurrentTime);
  XFlush(display_);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (;;) {
    XEvent e;
    if (XCheckTypedEvent(display_, SelectionRequest, &e)) {
      Answer(e.xselectionrequest);
      XFlush(display_);
      continue;
    }
    if (XCheckTypedWindowEvent(display_, helper_, SelectionNotify, &e) && e.xselection.selection == manager_) break;
    if (!WaitForInput(display_, until)) break;
  }
  XDeleteProperty(display_, helper_, property_);
  XFlush(display_);
}

}  // namespace platform
