/*
 * Opens a GLES window through GLFW and turns its callbacks into the pointer events and key states
 * that the app reads after each poll. GLFW hands the callbacks only its own window handle, so Open
 * stores this object as the window's user pointer and Of gets it back. PollEvents and WaitEvents
 * empty the last poll's results before the callbacks fill in new ones. Mouse positions pass
 * through ToFramebuffer, so all events share the framebuffer's pixels.
 */
#include "engine/platform/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <fmt/format.h>

namespace hex {

namespace {

// GLFW reports errors through one process-wide callback; the last one explains a failed call.
std::string& LastGlfwError() {
    static std::string error;
    return error;
}

void OnGlfwError(int code, const char* description) {
    // The text is copied into our own string because GLFW's description does not outlive the
    // callback for long.
    LastGlfwError() = fmt::format("{} (GLFW error 0x{:x})", description ? description : "unknown", code);
}

std::string TakeGlfwError(const char* fallback) {
    std::string error = LastGlfwError().empty() ? std::string(fallback) : LastGlfwError();
    // Cleared once taken, so that an old error cannot be given as the reason for a later failure.
    LastGlfwError().clear();
    return error;
}

int KeyIndex(int glfwKey) {
    using Key = GlfwWindow::Key;
    switch (glfwKey) {
        case GLFW_KEY_UP:
            return static_cast<int>(Key::Up);
        case GLFW_KEY_DOWN:
            return static_cast<int>(Key::Down);
        case GLFW_KEY_LEFT:
            return static_cast<int>(Key::Left);
        case GLFW_KEY_RIGHT:
            return static_cast<int>(Key::Right);
        case GLFW_KEY_W:
            return static_cast<int>(Key::W);
        case GLFW_KEY_A:
            return static_cast<int>(Key::A);
        case GLFW_KEY_S:
            return static_cast<int>(Key::S);
        case GLFW_KEY_D:
            return static_cast<int>(Key::D);
        case GLFW_KEY_F12:
            return static_cast<int>(Key::F12);
        default:
            return -1;
    }
}

}  // namespace

GlfwWindow::~GlfwWindow() {
    Close();
}

bool GlfwWindow::Open(int width, int height, const std::string& title, std::string& error) {
    Close();
    if (width <= 0 || height <= 0) {
        error = "a window needs a size with area";
        return false;
    }
    // GLFW allows this call before glfwInit, and it has to come first for a failed start to be
    // explained.
    glfwSetErrorCallback(OnGlfwError);
    LastGlfwError().clear();
    if (!glfwInit()) {
        error = "no window can be opened: " + TakeGlfwError("GLFW does not start");
        return false;
    }
    // EGL first: Mesa gives GLES 3 through it on X11 and Wayland alike; the native API (GLX)
    // where EGL has no fitting config.
    std::string eglError;
    if (CreateWithContextApi(width, height, title, GLFW_EGL_CONTEXT_API)) {
        contextApi_ = "EGL";
    } else {
        // Taken before the second attempt, whose own error would overwrite it; the final message
        // needs both.
        eglError = TakeGlfwError("no EGL context");
        if (CreateWithContextApi(width, height, title, GLFW_NATIVE_CONTEXT_API)) contextApi_ = "native";
    }
    if (!window_) {
        error = "no OpenGL ES 3.0 window can be made: through EGL: " + eglError +
                "; natively: " + TakeGlfwError("no native context");
        // Close returns early without a window, so the glfwInit above has to be undone here.
        glfwTerminate();
        return false;
    }
    // Set before the callbacks are installed, since each of them may reach this object through it.
    glfwSetWindowUserPointer(window_, this);
    glfwSetMouseButtonCallback(window_, OnMouseButton);
    glfwSetCursorPosCallback(window_, OnCursor);
    glfwSetKeyCallback(window_, OnKey);
    glfwSetWindowFocusCallback(window_, OnFocus);
    glfwMakeContextCurrent(window_);
    // The swap interval belongs to the current context, so this must follow
    // glfwMakeContextCurrent.
    glfwSwapInterval(0);
    double x = 0, y = 0;
    glfwGetCursorPos(window_, &x, &y);
    // Gives a press that comes before any cursor movement a real position instead of 0, 0.
    cursorAt_ = ToFramebuffer(x, y);
    return true;
}

bool GlfwWindow::CreateWithContextApi(int width, int height, const std::string& title, int api) {
    // Hints persist between window creations; the reset keeps the second attempt free of what the
    // first one set.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 8);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    window_ = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
    return window_ != nullptr;
}

void GlfwWindow::Close() {
    // Makes repeated calls harmless: Open and the destructor both call Close, and glfwTerminate
    // must run only for a window that was opened.
    if (!window_) return;
    glfwDestroyWindow(window_);
    window_ = nullptr;
    glfwTerminate();
    pointerEvents_.clear();
    held_.fill(false);
    pressed_.fill(false);
    mouseDown_ = false;
}

void GlfwWindow::KeepScreenOn(bool wanted) {
    const bool focused = window_ && glfwGetWindowAttrib(window_, GLFW_FOCUSED) == GLFW_TRUE;
    // Losing the focus counts as no longer wanting the screen kept on, but it takes effect only at
    // the next call.
    screenSaver_.Keep(window_, wanted && focused, glfwGetTime());
}

void GlfwWindow::PollEvents() {
    // Must come before glfwPollEvents, which runs the callbacks that fill these. held_ is left
    // alone, because a key stays held across polls until its release or a loss of focus.
    pointerEvents_.clear();
    pressed_.fill(false);
    if (window_) glfwPollEvents();
}

void GlfwWindow::WaitEvents(double timeoutSeconds) {
    pointerEvents_.clear();
    pressed_.fill(false);
    if (window_) glfwWaitEventsTimeout(timeoutSeconds);
}

bool GlfwWindow::closeRequested() const {
    return window_ && glfwWindowShouldClose(window_);
}

glm::ivec2 GlfwWindow::framebufferSize() const {
    glm::ivec2 size{0, 0};
    if (window_) glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

void GlfwWindow::SwapBuffers() {
    if (window_) glfwSwapBuffers(window_);
}

GlfwWindow& GlfwWindow::Of(GLFWwindow* window) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window));
}

// Cursor positions are screen units from the top-left; the framebuffer may have more pixels
// (hi-dpi), and the UI counts from the bottom.
glm::vec2 GlfwWindow::ToFramebuffer(double x, double y) const {
    int windowWidth = 0, windowHeight = 0;
    glfwGetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::ivec2 pixels = framebufferSize();
    const double scaleX = windowWidth > 0 ? static_cast<double>(pixels.x) / windowWidth : 1.0;
    const double scaleY = windowHeight > 0 ? static_cast<double>(pixels.y) / windowHeight : 1.0;
    // In a 540 x 960 window with a 1080 x 1920 framebuffer both scales are 2, so the cursor at
    // (100, 200) becomes (200, 1520). The scale of 1 above avoids dividing by zero when the window
    // has no size.
    return {static_cast<float>(x * scaleX), static_cast<float>(pixels.y - y * scaleY)};
}

void GlfwWindow::Queue(PointerEvent::Kind kind, glm::vec2 position) {
    pointerEvents_.push_back({kind, kMousePointerId, position});
}

void GlfwWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    GlfwWindow& self = Of(window);
    // Where the cursor was when the button went down: the last position the event queue brought,
    // not the live one (a slow frame reads the queue late, after the pointer has moved on).
    self.mouseAt_ = self.cursorAt_;
    // Testing mouseDown_ keeps Down and Up in strict turn: a release that comes after OnFocus has
    // already lifted the finger adds no second Up.
    if (action == GLFW_PRESS && !self.mouseDown_) {
        self.mouseDown_ = true;
        self.Queue(PointerEvent::Kind::Down, self.mouseAt_);
    } else if (action == GLFW_RELEASE && self.mouseDown_) {
        self.mouseDown_ = false;
        self.Queue(PointerEvent::Kind::Up, self.mouseAt_);
    }
}

void GlfwWindow::OnCursor(GLFWwindow* window, double x, double y) {
    GlfwWindow& self = Of(window);
    const glm::vec2 at = self.ToFramebuffer(x, y);
    self.cursorAt_ = at;
    // Without a press there is no finger to move, yet cursorAt_ has been updated for the next
    // press. A position equal to the last one reported adds no event.
    if (!self.mouseDown_ || at == self.mouseAt_) return;
    self.mouseAt_ = at;
    self.Queue(PointerEvent::Kind::Move, at);
}

void GlfwWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
    const int index = KeyIndex(key);
    if (index < 0 || action == GLFW_REPEAT) return;
    GlfwWindow& self = Of(window);
    self.held_[static_cast<std::size_t>(index)] = action == GLFW_PRESS;
    // Kept apart from held_ so that a key pressed and released within one poll is still seen:
    // held_ ends up false, pressed_ true.
    if (action == GLFW_PRESS) self.pressed_[static_cast<std::size_t>(index)] = true;
}

// A window that loses the focus hears no release: the finger and the keys come off with it,
// rather than staying down until the player returns.
void GlfwWindow::OnFocus(GLFWwindow* window, int focused) {
    if (focused) return;
    GlfwWindow& self = Of(window);
    self.held_.fill(false);
    if (!self.mouseDown_) return;
    self.mouseDown_ = false;
    // The Up uses the finger's last known position, so that whoever saw the Down also sees the
    // gesture end.
    self.Queue(PointerEvent::Kind::Up, self.mouseAt_);
}

}  // namespace hex
