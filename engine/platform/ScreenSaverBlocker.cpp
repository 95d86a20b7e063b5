#include "engine/platform/ScreenSaverBlocker.h"

#include <X11/Xlib.h>

#include <algorithm>

#include "engine/core/Log.h"

// GLFW's X11 access, declared here: its header glfw3native.h pulls in Xrandr's headers, which
// nothing else needs.
extern "C" Display* glfwGetX11Display(void);

namespace hex {
namespace {

// Half the server's saver timeout (a reset comes well before it), at most the longest wait, at
// least a second. Without a timeout (the saver off) the longest wait.
double IntervalFor(Display* display) {
    int timeout = 0, interval = 0, preferBlanking = 0, allowExposures = 0;
    XGetScreenSaver(display, &timeout, &interval, &preferBlanking, &allowExposures);
    if (timeout <= 0) return ScreenSaverBlocker::kMaxIntervalSeconds;
    return std::clamp(timeout * 0.5, 1.0, ScreenSaverBlocker::kMaxIntervalSeconds);
}

}  // namespace

void ScreenSaverBlocker::Keep(GLFWwindow* window, bool wanted, double now) {
    if (!wanted || window == nullptr) {
        nextReset_ = -1.0;
        return;
    }
    if (nextReset_ >= 0.0 && now < nextReset_) return;
    Display* display = glfwGetX11Display();
    if (display == nullptr) {
        if (!unsupportedLogged_) Log::Warning("the screen saver cannot be held off: no X11 display under the window");
        unsupportedLogged_ = true;
        nextReset_ = now + kMaxIntervalSeconds;
        return;
    }
    XResetScreenSaver(display);
    XFlush(display);
    ++resets_;
    nextReset_ = now + IntervalFor(display);
}

}  // namespace hex
