#pragma once
// The desktop window: GLFW with an OpenGL ES 3.0 context (through EGL where the driver offers it,
// else the window system's own context API), portrait and resizable. The left mouse button is the
// one finger: its press, its moves while pressed and its release come out as pointer events in
// framebuffer pixels (origin lower-left, y up; hi-dpi aware). Keys the app reads are tracked as
// held and as pressed in the last poll. Vsync is off: the app paces its frames from the clock.
//
// One window per process (GLFW is process-wide); Open initialises GLFW and Close terminates it.
#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PointerEvent.h"
#include "engine/platform/ScreenSaverBlocker.h"

struct GLFWwindow;

namespace hex {

class GlfwWindow {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMousePointerId = 0;

    // The keys the game reads.
    enum class Key { Up, Down, Left, Right, W, A, S, D, F12, Count };

    GlfwWindow() = default;
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Opens the window (width x height screen units) with its context current. False with the
    // reason (no display, no GLES 3 context) in error; nothing stays open then.
    bool Open(int width, int height, const std::string& title, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }

    // Takes the window system's events since the last poll: the pointer events and key presses
    // read afterwards are those of this poll.
    void PollEvents();
    // The same, but sleeps until an event arrives or the timeout passes (an idle screen).
    void WaitEvents(double timeoutSeconds);
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    bool KeyHeld(Key key) const { return held_[Index(key)]; }
    bool KeyPressed(Key key) const { return pressed_[Index(key)]; }
    // The user asked to close the window (its close button, the window manager's close).
    bool closeRequested() const;

    // The drawable size in pixels (0 x 0 while minimised).
    glm::ivec2 framebufferSize() const;
    void SwapBuffers();
    // While wanted and the window has the focus, the screen saver is held off (ScreenSaverBlocker).
    void KeepScreenOn(bool wanted);
    // "EGL" or "native": how the context was made.
    const std::string& contextApi() const { return contextApi_; }

  private:
    static constexpr std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static GlfwWindow& Of(GLFWwindow* window);
    static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
    static void OnCursor(GLFWwindow* window, double x, double y);
    static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* window, int focused);

    bool CreateWithContextApi(int width, int height, const std::string& title, int api);
    glm::vec2 ToFramebuffer(double x, double y) const;
    void Queue(PointerEvent::Kind kind, glm::vec2 position);

    GLFWwindow* window_ = nullptr;
    std::string contextApi_;
    ScreenSaverBlocker screenSaver_;
    std::vector<PointerEvent> pointerEvents_;
    std::array<bool, static_cast<std::size_t>(Key::Count)> held_{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> pressed_{};
    bool mouseDown_ = false;
    glm::vec2 mouseAt_{0.0f};   // where the finger is (pressed or last released)
    glm::vec2 cursorAt_{0.0f};  // the cursor's last position from the event queue
};

}  // namespace hex
