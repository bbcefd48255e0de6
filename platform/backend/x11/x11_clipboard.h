// The clipboard as the X selection CLIPBOARD: text offered to other clients
// (one target or several at once), text taken from another owner whole or
// in increments, and text handed to the desktop's clipboard manager when the
// program ends, so that what was copied can still be pasted after it.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace platform {

class X11Clipboard {
 public:
  // `helper` is an unmapped window of ours that owns the selection and
  // receives the answers; it is given the property events it needs.
  X11Clipboard(Display* display, ::Window helper);

  void SetText(const std::string& utf8);
  // The text the clipboard holds, in UTF-8. False when its owner does not
  // answer, answers too slowly, or has no text to give.
  bool GetText(std::string& utf8);
  // Answers another client's request for the clipboard's text.
  void Answer(const XSelectionRequestEvent& req);
  // When the program owns the clipboard and a clipboard manager runs: asks
  // it to keep the text and answers its requests until it has, for a few
  // seconds at most. Meant for the end of the program.
  void HandToManager();

 private:
  struct Reply {
    Atom type = None;
    int format = 0;
    std::string bytes;
  };
  bool Convert(::Window requestor, Atom target, Atom property);
  bool ConvertMultiple(::Window requestor, Atom property);
  // Reads and deletes a property of the helper; false when it cannot.
  bool Take(Reply& reply);
  // Follows an answer given in increments to its end.
  bool TakeIncrements(Reply& reply);
  // Waits up to a second for an event of the helper that `matches` takes.
  bool WaitFor(XEvent& e, Bool (*matches)(Display*, XEvent*, XPointer));

  Display* display_;
  ::Window helper_;
  std::string text_;
  std::optional<std::string> latin1_;  // the text as STRING, when Latin-1 holds it
  Atom clipboard_ = None, utf8_ = None, targets_ = None, multiple_ = None, atomPair_ = None, incr_ = None,
       manager_ = None, saveTargets_ = None, property_ = None;
};

}  // namespace platform
