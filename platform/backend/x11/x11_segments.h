// Memory shared with the X server for images: a file passed to the server
// over a local connection, else a System V segment; made with its pages
// present.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

namespace platform::x11_segments {

struct Segment {
  // The server's name for the segment and this process's address of it, as
  // Xlib's shared images take them.
  XShmSegmentInfo shm{};
  std::size_t bytes = 0;
  bool file = false;  // passed to the server as a file; else System V
};

// Whether the server takes segments as files: version 1.2 of the extension
// and a connection on this machine that carries descriptors.
bool ServerTakesFiles(Display* display, int major, int minor);

enum class Attached { Yes, NoMemory, Refused };

// A new segment of `bytes` that this process and the server have both
// attached; with anything but Yes nothing is kept. Refused: the server
// cannot share memory with this process (a remote display). A file the
// server refuses clears `asFile`; a System V segment is tried whenever a
// file cannot be had.
Attached Attach(Display* display, bool& asFile, std::size_t bytes, bool readOnly, Segment& segment);

// The server's side goes when `display` is given (null: the connection has
// gone and the server let go of it then); this process's side goes always.
void Detach(Display* display, Segment& segment);

}  // namespace platform::x11_segments
