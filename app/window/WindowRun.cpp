/*
 * Joins the desktop window, the renderer and the game in one loop. Mouse events pass through the
 * joystick, which may hold some back, and held keys become finger events; both kinds reach the
 * game through Feed. The time measured at the end of a frame is the length of the next one and
 * also drives the idle clock. Open has to succeed before Run, which uses the window and renderer
 * without checking them.
 */
#include "app/window/WindowRun.h"

#include <sys/stat.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "app/GameHost.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/render/LibraryPin.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiScreen.h"
#include "game/Meta/SettingsMgr.h"

namespace hexapp {

namespace {

GameHost::PointerKind KindOf(hex::PointerEvent::Kind kind) {
    switch (kind) {
        case hex::PointerEvent::Kind::Down:
            return GameHost::PointerKind::Down;
        case hex::PointerEvent::Kind::Move:
            return GameHost::PointerKind::Move;
        case hex::PointerEvent::Kind::Up:
            break;
    }
    // Up leaves the switch to land here, so the function returns a value on every path.
    return GameHost::PointerKind::Up;
}

void Feed(GameHost& game, const hex::PointerEvent& event) {
    game.Pointer(KindOf(event.kind), event.pointerId, event.position);
}

hex::KeyboardJoystick::Held HeldKeys(const hex::GlfwWindow& window) {
    using Key = hex::GlfwWindow::Key;
    const auto held = [&](Key arrow, Key letter) { return window.KeyHeld(arrow) || window.KeyHeld(letter); };
    // The values are positional: up, down, left, right. Opposite keys held together are both
    // reported.
    return {held(Key::Up, Key::W), held(Key::Down, Key::S), held(Key::Left, Key::A),
            held(Key::Right, Key::D)};
}

}  // namespace

WindowRun::WindowRun(ScreenSize size, std::filesystem::path screenshotFolder, double framesPerSecond)
    : size_(size), screenshotFolder_(std::move(screenshotFolder)), pacer_(framesPerSecond) {}

WindowRun::~WindowRun() {
    // The renderer frees its GL objects while the context still exists, so it goes before the
    // window. The flag skips this when Open failed or was never called.
    if (rendererReady_) renderer_.Shutdown();
    window_.Close();
}

bool WindowRun::Open(std::string& error) {
    if (!window_.Open(size_.width, size_.height, kTitle, error)) return false;
    hex::LibraryPin::PinLoaded();
    if (!renderer_.Init(error)) {
        error = "the renderer does not start: " + error;
        window_.Close();
        return false;
    }
    rendererReady_ = true;
    // Gives the UI its size now, because RunGame builds the game right after Open.
    FollowFramebuffer();
    hex::Log::Info("window {}x{} pixels, OpenGL ES through {}", framebuffer_.x, framebuffer_.y,
                   window_.contextApi());
    return true;
}

// The UI lays out for the framebuffer; a minimised window (no area) keeps the last size.
void WindowRun::FollowFramebuffer() {
    const glm::ivec2 pixels = window_.framebufferSize();
    // framebuffer_ starts at 0x0, so the first real size always counts as a change. The UI and
    // joystick are updated together to agree on the same pixels.
    if (pixels == framebuffer_ || pixels.x <= 0 || pixels.y <= 0) return;
    framebuffer_ = pixels;
    hex::UiScreen::SetSize(pixels.x, pixels.y);
    joystick_.SetScreen(pixels);
}

void WindowRun::FeedInput(GameHost& game) {
    for (const hex::PointerEvent& event : window_.pointerEvents()) {
        if (joystick_.AdmitMouse(event)) Feed(game, event);
    }
    // Kept as a member because Untouched reads this frame's events after the frame has played.
    fingerEvents_.clear();
    joystick_.Update(HeldKeys(window_), fingerEvents_);
    for (const hex::PointerEvent& event : fingerEvents_)
        Feed(game, event);
}

long WindowRun::Run(GameHost& game) {
    long frames = 0;
    // Nothing has been measured yet, so the first frame takes the nominal length, 1/60 s at 60
    // frames a second.
    float dt = 1.0f / static_cast<float>(pacer_.rate());
    while (true) {
        if (untouchedSeconds_ >= kIdleAfterSeconds) {
            // Waits at most 1/15 s, about 67 ms. That is below the 0.1 s cap, so idle frames still
            // advance by their full time.
            window_.WaitEvents(1.0 / kIdleFramesPerSecond);
        } else {
            window_.PollEvents();
        }
        FollowFramebuffer();
        // The poll that brings the close may bring touches before it: the game hears them first.
        FeedInput(game);
        if (window_.closeRequested()) break;
        game.Frame(dt);
        window_.KeepScreenOn(GameHost::BattleRuns());
        ++frames;
        // Asked afresh, since framebuffer_ keeps the last real size and cannot tell that the
        // window is minimised.
        const glm::ivec2 shown = window_.framebufferSize();
        const bool minimised = shown.x <= 0 || shown.y <= 0;
        if (audio_ != nullptr) audio_->SetSuspended(minimised);
        if (followFrameRate_) pacer_.SetRate(hexgame::SettingsMgr::Instance().FrameRate());
        if (!minimised) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer_.Render(game.scene(), shown.x, shown.y);
            // Must come before the swap, after which the back buffer's contents are undefined.
            if (window_.KeyPressed(hex::GlfwWindow::Key::F12)) SaveScreenshot();
            window_.SwapBuffers();
        }
        // A stall of 2 s becomes a frame of 0.1 s.
        dt = std::min(static_cast<float>(pacer_.Pace()), kMaxFrameSeconds);
        // At 60 frames a second about 60 untouched frames bring on idling; one touched frame
        // resets the clock.
        untouchedSeconds_ = Untouched() ? untouchedSeconds_ + dt : 0.0f;
    }
    LiftFinger(game);
    return frames;
}

bool WindowRun::Untouched() const {
    // A finger or key held still may bring no new event, so the holds are asked for separately.
    return GameHost::BattlePaused() && window_.pointerEvents().empty() && fingerEvents_.empty() &&
           !joystick_.keysHold() && !joystick_.mouseHolds();
}

// The game pauses and stores the run when the finger lifts; it must hear that (and whatever the
// last poll brought) in one more frame before the end.
void WindowRun::LiftFinger(GameHost& game) {
    fingerEvents_.clear();
    joystick_.Release(fingerEvents_);
    for (const hex::PointerEvent& event : fingerEvents_)
        Feed(game, event);
    // Played even when no finger was down, with the nominal length rather than a measured one.
    game.Frame(1.0f / static_cast<float>(pacer_.rate()));
}

void WindowRun::SaveScreenshot() {
    const glm::ivec2 pixels = window_.framebufferSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const hex::Pixels shot = hex::Screenshot::Read(pixels.x, pixels.y);
    const std::filesystem::path path = ScreenshotPath(screenshotFolder_, std::time(nullptr));
    std::string error;
    // The data folder holds only owner-only files.
    const mode_t oldMask = ::umask(077);
    // Mask 077 strips group and other rights, turning 0666 into 0600. It applies to the whole
    // process, so it is restored straight after the write.
    const bool written = hex::Screenshot::WritePng(shot, path.string(), error);
    ::umask(oldMask);
    if (written) {
        hex::Log::Info("screenshot saved: {}", path.string());
    } else {
        hex::Log::Error("screenshot not saved: {}", error);
    }
}

std::filesystem::path WindowRun::ScreenshotPath(const std::filesystem::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string stem = std::string("screenshot-") + stamp;
    std::filesystem::path path = folder / (stem + ".png");
    std::error_code ignored;
    // A second shot within the same second gets "-2", a third "-3". If the check itself fails,
    // exists returns false and the loop ends, leaving the write to report the trouble.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = folder / fmt::format("{}-{}.png", stem, n);
    return path;
}

}  // namespace hexapp
