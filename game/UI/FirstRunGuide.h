#pragma once
// The first-run guide's memory: which of its lessons a player has seen, kept under one store
// key that nothing erases (only a fresh store starts it again). The opening of a first start
// ends in three coach marks over the paused battle; the first strike marker after them pauses
// the battle for one line about missiles. Skipping ends the whole guide. A run resumed from the
// store never meets the coach marks: a store that holds a run but no guide step counts as seen.
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/Framework/Singleton.h"

namespace hexgame {

class FirstRunGuide : public Singleton<FirstRunGuide> {
  public:
    static constexpr std::string_view kStepKey = "GuideStep";
    enum class Step : std::int32_t { Fresh = 0, StrikeLinePending = 1, Done = 2 };
    enum class Lesson { Opening, Strike };

    Step step() const;
    // The end of a first start's opening: the coach marks, on a store that has not seen them.
    void AfterOpening();
    // Start-up over a stored run.
    void OnResume();
    // A strike marker has just been put down at a world position: the missile line, once.
    void OnStrikeMarker(const glm::vec3& at);
    // The guide window is done with a lesson (all its marks tapped through, or skipped).
    void LessonDone(Lesson lesson, bool skipped);

  private:
    void Store(Step step);

    // The stored step, read once per start (a strike asks often, and reads no store then).
    mutable std::optional<Step> step_;
};

}  // namespace hexgame
