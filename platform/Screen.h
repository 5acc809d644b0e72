#pragma once

namespace velmora::platform {

// The drawable surface in pixels: the window on the desktop, a fixed size when headless
// (the reference 1080 x 1920 unless a test sets another).
class Screen {
public:
    static int width() { return sWidth; }
    static int height() { return sHeight; }
    static void SetSize(int width, int height)
    {
        sWidth = width > 0 ? width : 1;
        sHeight = height > 0 ? height : 1;
    }
    // Keeps the display awake (a phone setting; nothing to do on the desktop).
    static void SetNeverSleep(bool never) { sNeverSleep = never; }
    static bool neverSleep() { return sNeverSleep; }

private:
    static inline int sWidth = 1080;
    static inline int sHeight = 1920;
    static inline bool sNeverSleep = false;
};

} // namespace velmora::platform
