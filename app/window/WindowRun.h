#pragma once
// The game in a desktop window. Open makes the window with its GL context, sizes the UI screen to
// the framebuffer and starts the renderer; Run then plays frames until the window is closed:
// window events, the mouse and keyboard finger into GameHost::Pointer (so a recording hears
// them), one frame of the real time that passed (capped, so a stall does not teleport the
// snake), the scene drawn, the frame shown, the pace kept. F12 saves what is shown as a PNG in
// the screenshot folder. On close a finger still down is lifted, and the game runs the frame that
// hears it (the battle pauses and stores the run), before Run returns.
//
// Frames are paced to 30 or 60 per second. A paused battle nobody touches (the start screen, a
// lifted finger, a card offer; no input for kIdleAfterSeconds) is not spun: the window waits for
// input and draws kIdleFramesPerSecond, waking at once on a touch or key.
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/CommandLine.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GlfwWindow.h"
#include "engine/platform/KeyboardJoystick.h"
#include "engine/render/Renderer.h"

namespace hex {
class AudioEngine;
struct PointerEvent;
}  // namespace hex

namespace hexapp {

class GameHost;

class WindowRun {
  public:
    static constexpr float kMaxFrameSeconds = 0.1f;
    static constexpr float kIdleAfterSeconds = 1.0f;
    static constexpr double kIdleFramesPerSecond = 15.0;
    static constexpr const char* kTitle = "hexsnake";

    // size: the window's first size in screen units; framesPerSecond: 30 or 60.
    WindowRun(ScreenSize size, std::filesystem::path screenshotFolder, double framesPerSecond = 60.0);
    ~WindowRun();
    WindowRun(const WindowRun&) = delete;
    WindowRun& operator=(const WindowRun&) = delete;

    // False with the reason when no window (no display) or no renderer can be had.
    bool Open(std::string& error);
    // Frames follow the stored setting (FrameRate) as the player changes it: no --fps given.
    void FollowFrameRateSetting(bool follow) { followFrameRate_ = follow; }
    // The sound, silenced while the window is minimised; none: no sound.
    void SetAudio(hex::AudioEngine* audio) { audio_ = audio; }
    // Plays until the window is closed; the number of frames played.
    long Run(GameHost& game);

    // "screenshot-YYYYmmdd-HHMMSS.png" in the folder at the local time given; "-2", "-3", ...
    // before the extension when that file exists already.
    static std::filesystem::path ScreenshotPath(const std::filesystem::path& folder, std::time_t when);

  private:
    void FollowFramebuffer();
    void FeedInput(GameHost& game);
    // Whether the battle is paused and this frame had no finger or key.
    bool Untouched() const;
    void LiftFinger(GameHost& game);
    void SaveScreenshot();

    ScreenSize size_;
    std::filesystem::path screenshotFolder_;
    hex::GlfwWindow window_;
    hex::Renderer renderer_;
    bool rendererReady_ = false;
    hex::KeyboardJoystick joystick_;
    hex::FramePacer pacer_;
    std::vector<hex::PointerEvent> fingerEvents_;
    float untouchedSeconds_ = 0.0f;
    glm::ivec2 framebuffer_{0, 0};
    bool followFrameRate_ = false;
    hex::AudioEngine* audio_ = nullptr;
};

}  // namespace hexapp
