// Shared-memory segments for images. A window's pixels are written by this
// process and read by the server: each side takes a page fault on the first
// touch of every page, which on some machines costs more than copying the
// page. A file the server maps is read with the pages around each fault
// mapped at once, where a System V segment faults page by page; and the
// pages are made present here in one call, not one fault at a time.
#include "platform/backend/x11/x11_segments.h"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cstdlib>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace platform::x11_segments {

namespace {

// The server's answer to a checked request: true when it took it.
bool Took(xcb_connection_t* connection, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(connection, cookie);
  const bool taken = !error;
  std::free(error);
  return taken;
}

Attached AttachFile(xcb_connection_t* connection, std::size_t bytes, bool readOnly, Segment& segment) {
  const int fd = memfd_create("trevanto-image", MFD_CLOEXEC);
  if (fd < 0) return Attached::NoMemory;
  void* address = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (address == MAP_FAILED) {
    close(fd);
    return Attached::NoMemory;
  }
  const xcb_shm_seg_t id = xcb_generate_id(connection);
  // The request carries the descriptor away and closes it once sent.
  if (!Took(connection, xcb_shm_attach_fd_checked(connection, id, fd, readOnly))) {
    munmap(address, bytes);
    return Attached::Refused;
  }
  segment.shm.shmseg = id;
  segment.shm.shmid = -1;
  segment.shm.shmaddr = static_cast<char*>(address);
  segment.shm.readOnly = readOnly ? True : False;
  segment.bytes = bytes;
  segment.file = true;
  return Attached::Yes;
}

Attached AttachSystemV(xcb_connection_t* connection, std::size_t bytes, bool readOnly, Segment& segment) {
  const int id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (id < 0) return Attached::NoMemory;
  void* address = shmat(id, nullptr, 0);
  if (address == reinterpret_cast<void*>(-1)) {
    // No room to map it here.
    shmctl(id, IPC_RMID, nullptr);
    return Attached::NoMemory;
  }
  madvise(address, bytes, MADV_POPULATE_WRITE);
  const xcb_shm_seg_t seg = xcb_generate_id(connection);
  const bool taken = Took(connection, xcb_shm_attach_checked(connection, seg, static_cast<std::uint32_t>(id), readOnly));
  // Marked for removal now; it goes when both sides have detached.
  shmctl(id, IPC_RMID, nullptr);
  if (!taken) {
    shmdt(address);
    return Attached::Refused;
  }
  segment.shm.shmseg = seg;
  segment.shm.shmid = id;
  segment.shm.shmaddr = static_cast<char*>(address);
  segment.shm.readOnly = readOnly ? True : False;
  segment.bytes = bytes;
  segment.file = false;
  return Attached::Yes;
}

}  // namespace

bool ServerTakesFiles(Display* display, int major, int minor) {
  // The binding asks for the extension's number itself: asked now, the
  // answer comes with the next reply instead of a wait at the first segment.
  xcb_prefetch_extension_data(XGetXCBConnection(display), &xcb_shm_id);
  if (major < 1 || (major == 1 && minor < 2)) return false;
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  return getsockname(ConnectionNumber(display), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
         address.ss_family == AF_UNIX;
}

Attached Attach(Display* display, bool& asFile, std::size_t bytes, bool readOnly, Segment& segment) {
  if (bytes == 0) return Attached::NoMemory;
  xcb_connection_t* connection = XGetXCBConnection(display);
  if (asFile) {
    const Attached file = AttachFile(connection, bytes, readOnly, segment);
    if (file == Attached::Yes) return file;
    if (file == Attached::Refused) asFile = false;
  }
  return AttachSystemV(connection, bytes, readOnly, segment);
}

void Detach(Display* display, Segment& segment) {
  if (!segment.shm.shmaddr) return;
  if (display) xcb_shm_detach(XGetXCBConnection(display), segment.shm.shmseg);
  if (segment.file) munmap(segment.shm.shmaddr, segment.bytes);
  else shmdt(segment.shm.shmaddr);
  segment = Segment{};
}

}  // namespace platform::x11_segments
