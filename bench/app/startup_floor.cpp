// The floor of the start-up bench: a bare Xlib client that maps a window of
// the screen's size and fills it on its first Expose, then reports the first
// paint the way the editor does and waits to be stopped.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0,
                                              static_cast<unsigned>(DisplayWidth(display, screen)),
                                              static_cast<unsigned>(DisplayHeight(display, screen)), 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XMapWindow(display, window);
    const char* fd = std::getenv("TREVANTO_FIRST_PAINT_FD");
    for (bool reported = false;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != Expose || reported) continue;
        XFillRectangle(display, window, DefaultGC(display, screen), 0, 0,
                       static_cast<unsigned>(DisplayWidth(display, screen)),
                       static_cast<unsigned>(DisplayHeight(display, screen)));
        XSync(display, False);
        const char byte = 1;
        if (fd && write(std::atoi(fd), &byte, 1) != 1) return 1;
        reported = true;
    }
}
