#pragma once
// The entry component: one instance on a scene object of the first scene. Its creation step
// fixes the process settings and attaches the routine host and the sound player; its first frame
// initialises every manager in one fixed order, subscribes their bus handlers (game/Wiring.cpp)
// and chooses between resuming a stored run and the opening for a first start.
// Afterwards it forwards the frame and physics ticks to the battle manager.
//
// The opening (first start only) drives the snake itself, once per frame, while the battle stays
// in Wait: it runs the head from (0, 0, -5) over a first enemy at the origin, lets the body settle
// for a second, and ends in Main with the battle paused and the stored run erased.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/Framework/SingletonMonoBehavior.h"

namespace hexgame {

class Launch final : public SingletonMonoBehavior<Launch> {
    HEX_COMPONENT(Launch)

  public:
    // A run is stored (written by the battle manager, 1 = yes).
    static constexpr std::string_view kHasLocalDataKey = "HASLocalData";

    // Replaces the singleton's duplicate check: exactly one Launch is placed in the first scene.
    void Awake() override;
    // The first-frame step.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // How long the body settles after the approach, in seconds of game time.
    static constexpr float kSettlingSeconds = 1.0f;
    // The gold a first run starts with.
    static constexpr int kOpeningGold = 50;

    // Tests: while set, every start-up step appends its name here before it runs.
    static void RecordStepsInto(std::vector<std::string>* steps);

  private:
    void ApplyProcessSettings();
    void AttachServices();
    void InitClient();
    void InitLogic();
    void ResumeOrOpen();
    static hex::Routine OpenNewGame();
    static void EndOpening(hex::Transform* snake);

    template <class Action>
    static void RunStep(std::string_view name, Action&& action);
};

}  // namespace hexgame
