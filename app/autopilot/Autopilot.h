#pragma once
// A bot that plays the game as a player would, through the touch input only (one finger that
// holds the battle screen and steers, taps on the buttons of the windows) and the local ad
// provider's player side (an advertisement is watched until its close button shows, then closed).
//
// Each frame it looks at the screen and does one thing, most urgent first: close the
// advertisement on screen; tap through the first-run guide's marks; on the defeat window revive
// once per run, else restart; take the first card of a card choice for free, then "no thanks";
// go on after a won level; in the shop buy every
// item it can afford, in order, then leave; behind the curtain wait; on the battle screen hold the
// finger down and drag toward the nearest enemy, away from where a falling bomb would catch the
// head, in wide circles when no enemy is left. A window is tapped only once its button is what a
// tap at its centre hits (not while it fades in), and not twice within a quarter second.
// Every 20 s of play the finger comes off (the battle pauses and is stored) and touches again.
//
// A newcomer (AutopilotStyle) differs where a first-time player does: it chases only enemies on
// the screen, sees a falling bomb only late and not every time, and takes a random card of the
// choice and random shop items; its choices come from its own generator, seeded with the run's
// seed, so the game's random sequence is its own and a run still repeats.
//
// One autopilot plays one game from its first frame: call BeforeFrame before every frame of
// that GameHost.
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <vector>

#include <glm/vec2.hpp>

#include "app/Finger.h"
#include "app/autopilot/AutopilotSteering.h"
#include "app/autopilot/AutopilotStyle.h"
#include "app/autopilot/AutopilotSummary.h"
#include "app/autopilot/RunTally.h"

namespace hex {
class Button;
class Component;
}  // namespace hex

namespace hexapp {

class GameHost;

class Autopilot {
  public:
    // Where the finger touches the battle screen (screen pixels, origin top-left): the joystick's
    // place low on the screen, else the middle when something covers it.
    static constexpr glm::vec2 kPressPoints[] = {{540.0f, 1500.0f}, {540.0f, 960.0f}};
    // The drag's length: beyond the knob's reach, so the steering is always firm.
    static constexpr float kDragPixels = 200.0f;
    static constexpr float kLiftEverySeconds = 20.0f;
    // Unscaled seconds.
    static constexpr double kTapCooldownSeconds = 0.25;
    // After a revive was asked for, how long the defeat window may stay without an advertisement
    // before the autopilot restarts instead.
    static constexpr double kReviveWaitSeconds = 3.0;
    // An advertisement still on screen after this long is ended through the provider.
    static constexpr double kAdPatienceSeconds = 15.0;

    // A newcomer notices this share of the bombs at all, and each only this late.
    static constexpr double kNewcomerNoticeChance = 0.5;
    static constexpr float kNewcomerNoticeSeconds = 0.4f;

    // With a play log stream the run's course is written there (PlayLog).
    explicit Autopilot(AutopilotStyle style = AutopilotStyle::Careful, std::uint64_t seed = 0,
                       std::ostream* playLog = nullptr);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    void BeforeFrame(GameHost& game);

    // The run so far, including what the last frame changed.
    const AutopilotSummary& Summary();

  private:
    enum class Choice { None, Revive, Restart };

    bool CloseAdvertisement();
    bool ReadGuide();
    bool AnswerDefeat();
    void NoteDefeatWindowClosed();
    bool ChooseCard();
    bool GoOnAfterVictory();
    bool Shop();
    void Play();
    void Press();
    void Steer();
    glm::vec2 SteeringDirection();
    std::optional<glm::vec2> Prey(const glm::vec3& head) const;
    void SeeBombs();
    bool NoticesBomb(const void* strike, glm::vec2 marker, float secondsLeft);
    std::size_t RandomIndex(std::size_t count);

    // Taps the button if a tap at its centre would reach it; true when tapped.
    bool Tap(const hex::Button* button);
    bool Hits(const hex::Component& control, glm::vec2 bottomLeft);
    bool LiftFinger();
    double Now() const;

    struct SeenStrike {
        const void* strike = nullptr;
        glm::vec2 marker{0.0f};
        bool noticed = false;
    };

    AutopilotStyle style_;
    std::mt19937_64 choices_;
    GameHost* game_ = nullptr;
    std::optional<Finger> finger_;
    RunTally tally_;
    AutopilotSteering steering_;
    std::vector<AutopilotSteering::Bomb> bombs_;  // kept between frames: no allocation
    std::vector<SeenStrike> seenStrikes_, stillFalling_;
    int cardSlot_ = -1;  // the newcomer's pick in the card choice on screen

    double nextTapAt_ = 0.0;
    double adSeenSince_ = -1.0;
    double lastAdAt_ = -1.0;

    bool defeatWindowOpen_ = false;
    bool reviveUsed_ = false;
    Choice choice_ = Choice::None;
    double choiceAt_ = 0.0;

    glm::vec2 pressAt_{0.0f};
    glm::vec2 dragAt_{0.0f};
    float pressedAtGameTime_ = 0.0f;
    long pressedAtFrame_ = 0;
};

}  // namespace hexapp
