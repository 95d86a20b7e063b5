#pragma once
// Keeps the desktop's screen saver (and its blanking) from starting while the app wants the
// screen on: X11's idle timer is reset, as input would reset it, a little more often than the
// server's saver timeout. GLFW offers no such call of its own, so this goes to the X server
// under GLFW's window; on any other window system it does nothing (logged once).
//
// Desktops whose saver does not follow the X server's idle time (a Wayland compositor, a
// D-Bus inhibit-only session) are not held back.
struct GLFWwindow;

namespace hex {

class ScreenSaverBlocker {
  public:
    // Longest wait between two resets, whatever the server's timeout.
    static constexpr double kMaxIntervalSeconds = 30.0;

    // Every frame: while `wanted` (the window focused and the game wanting the screen on), the
    // idle timer is reset when due; now is a clock in seconds.
    void Keep(GLFWwindow* window, bool wanted, double now);
    // How many times the idle timer was reset.
    long resets() const { return resets_; }

  private:
    double nextReset_ = -1.0;  // < 0: reset at once when wanted
    long resets_ = 0;
    bool unsupportedLogged_ = false;
};

}  // namespace hex
