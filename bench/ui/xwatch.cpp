// SPDX-License-Identifier: GPL-3.0-or-later
// Watches a few pixels of an X window every 20 ms, for bench/report.sh:
//
//   xwatch scene WINDOW X Y           waits until the scene covers the band's
//                                     point (X, Y): a greyish pixel that is
//                                     not the cleared band's cornflower
//   xwatch run WINDOW WxH+X+Y GREY    waits until the start button in that
//                                     region is hidden (more than GREY pixels
//                                     of the page's grey), then until it is
//                                     back
//
// Prints the CLOCK_REALTIME nanoseconds of the last event seen; exits with 1
// on timeout (30 s for the scene; a run must start within 5 s and end within
// 60 s), 2 on bad arguments or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

constexpr unsigned long kPageGrey = 0xF0F0F0;
constexpr unsigned long kBandCornflower = 0x6495ED;
constexpr long long kSecond = 1000000000LL;

long long now()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * kSecond + t.tv_nsec;
}

int ignoreErrors(Display*, XErrorEvent*) { return 0; }

struct PixelRect {
    int w = 1, h = 1, x = 0, y = 0;
};

// Pixels of the page's grey in the region, -1 when the window cannot be read.
int greyCount(Display* d, Window w, const PixelRect& r)
{
    XImage* im = XGetImage(d, w, r.x, r.y, r.w, r.h, AllPlanes, ZPixmap);
    if (!im) return -1;
    int n = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) n += (XGetPixel(im, x, y) & 0xFFFFFF) == kPageGrey;
    XDestroyImage(im);
    return n;
}

bool sceneDrawn(Display* d, Window w, int x, int y)
{
    XImage* im = XGetImage(d, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!im) return false;
    const unsigned long p = XGetPixel(im, 0, 0) & 0xFFFFFF;
    XDestroyImage(im);
    const int red = int(p >> 16), blue = int(p & 0xFF);
    return p != kBandCornflower && red > 40 && std::abs(red - blue) < 40;
}

int watchScene(Display* d, Window w, int x, int y)
{
    const long long start = now();
    while (now() - start < 30 * kSecond) {
        if (sceneDrawn(d, w, x, y)) {
            std::printf("%lld\n", now());
            return 0;
        }
        usleep(20000);
    }
    return 1;
}

int watchRun(Display* d, Window w, const PixelRect& button, int hiddenGrey)
{
    const long long start = now();
    bool hidden = false;
    while (now() - start < 60 * kSecond) {
        const int n = greyCount(d, w, button);
        const long long t = now();
        if (!hidden && n > hiddenGrey) {
            hidden = true;
        } else if (hidden && n >= 0 && n < hiddenGrey) {
            std::printf("%lld\n", t);
            return 0;
        }
        if (!hidden && t - start > 5 * kSecond) return 1;
        usleep(20000);
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool scene = argc == 5 && std::strcmp(argv[1], "scene") == 0;
    const bool run = argc == 5 && std::strcmp(argv[1], "run") == 0;
    PixelRect button;
    if (!scene && !run) {
        std::fprintf(stderr, "usage: %s scene WINDOW X Y | run WINDOW WxH+X+Y GREY\n", argv[0]);
        return 2;
    }
    if (run && std::sscanf(argv[3], "%dx%d+%d+%d", &button.w, &button.h, &button.x, &button.y) != 4) {
        std::fprintf(stderr, "not a region: %s\n", argv[3]);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 2;
    XSetErrorHandler(ignoreErrors);
    const Window w = std::strtoul(argv[2], nullptr, 0);
    const int status = scene ? watchScene(d, w, std::atoi(argv[3]), std::atoi(argv[4]))
                             : watchRun(d, w, button, std::atoi(argv[4]));
    XCloseDisplay(d);
    return status;
}
