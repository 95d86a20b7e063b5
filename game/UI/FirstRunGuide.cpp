#include "game/UI/FirstRunGuide.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/UI/GuideWindow.h"
#include "game/UI/WindowMgr.h"

namespace hexgame {
namespace {

void OpenLesson(FirstRunGuide::Lesson lesson, const glm::vec3& at = glm::vec3(0.0f)) {
    WindowMgr::Instance().OpenWindow<GuideWindow>();
    if (GuideWindow* window = GuideWindow::Instance(); window && window->hasOpen) window->Begin(lesson, at);
}

}  // namespace

// A value that is none of the steps (a damaged store) counts as seen: never guide twice.
FirstRunGuide::Step FirstRunGuide::step() const {
    if (step_) return *step_;
    const std::int32_t value = LocalSave::GetInt(kStepKey, 0);
    if (value >= 0 && value <= static_cast<std::int32_t>(Step::Done)) {
        step_ = static_cast<Step>(value);
    } else {
        hex::Log::Warning("FirstRunGuide: stored \"{}\" = {} is no step of the guide; it counts as seen",
                          kStepKey, value);
        step_ = Step::Done;
    }
    return *step_;
}

void FirstRunGuide::AfterOpening() {
    step_.reset();
    if (step() != Step::Fresh) return;
    OpenLesson(Lesson::Opening);
}

void FirstRunGuide::OnResume() {
    step_.reset();
    if (step() == Step::Fresh) Store(Step::Done);
}

// Only while the battle runs: a marker put down during a pause (none is) or after a defeat
// waits for the next one.
void FirstRunGuide::OnStrikeMarker(const glm::vec3& at) {
    if (step() != Step::StrikeLinePending) return;
    BattleMgr& battle = BattleMgr::Instance();
    if (battle.State() != BattleState::Game) return;
    battle.PauseGame();
    hex::Time::SetTimeScale(0.0f);
    OpenLesson(Lesson::Strike, at);
}

void FirstRunGuide::LessonDone(Lesson lesson, bool skipped) {
    Store(skipped || lesson == Lesson::Strike ? Step::Done : Step::StrikeLinePending);
}

void FirstRunGuide::Store(Step step) {
    step_ = step;
    LocalSave::SetInt(kStepKey, static_cast<std::int32_t>(step));
}

}  // namespace hexgame
