#pragma once
// The first-run guide's coach marks: a dimmed screen over the paused battle, a pulsing ring
// around what a mark is about, an arrow to it from a bubble with one short line, and a SKIP
// button. A tap anywhere takes the next mark; after the last (or on SKIP) the window closes and
// tells FirstRunGuide. The opening lesson has three marks (steering at the joystick, the kill goal
// at the kill counter, merging at the snake's body) and shows the HUD's groups while it runs; the
// strike lesson has one, at the strike's red mark.
//
// Marks are placed every frame from where their targets are drawn, so they follow a HUD laid
// out for any screen.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/UiRect.h"
#include "game/UI/BaseWindowWrapper.h"
#include "game/UI/FirstRunGuide.h"

namespace hex {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace hex

namespace hexgame {

class GuideWindow final : public BaseWindowWrapper<GuideWindow> {
    HEX_COMPONENT(GuideWindow)

  public:
    static constexpr std::string_view kWindowName = "GuideWindow";
    enum class Mark { Steer, Kills, Merge, Strike };

    static constexpr std::string_view kSteerText = "drag to steer and eat enemies";
    static constexpr std::string_view kKillsText = "eat {0} enemies to win the level";
    static constexpr std::string_view kMergeText = "three segments of the same level merge into one";
    static constexpr std::string_view kStrikeText = "missiles fall on the red mark: steer away";

    GuideWindow() = default;
    GuideWindow(const GuideWindow& other) : BaseWindowWrapper<GuideWindow>(other) {}

    hex::Button* btnNext = nullptr;  // the whole dimmed screen
    hex::Button* btnSkip = nullptr;
    hex::Text* txtLine = nullptr;
    hex::Text* txtHint = nullptr;

    // Starts a lesson on the open window; `at` is the strike's mark.
    void Begin(FirstRunGuide::Lesson lesson, const glm::vec3& at);
    Mark mark() const { return marks_.empty() ? Mark::Steer : marks_[index_]; }
    FirstRunGuide::Lesson lesson() const { return lesson_; }

    void Update() override;

    // The words of a mark (the kill goal filled in).
    static std::string Line(Mark mark, std::int32_t needKill);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;

  private:
    void Next();
    void Finish(bool skipped);
    void ShowMark();
    // Where the current mark's target is drawn, in canvas units.
    hex::UiRect TargetRect() const;
    void Place(const hex::UiRect& target);

    hex::RectTransform* ring_ = nullptr;
    hex::RectTransform* pointer_ = nullptr;
    hex::Image* pointerImage_ = nullptr;
    hex::RectTransform* bubble_ = nullptr;
    FirstRunGuide::Lesson lesson_ = FirstRunGuide::Lesson::Opening;
    std::vector<Mark> marks_;
    std::size_t index_ = 0;
    glm::vec3 strikeAt_{0.0f};
    bool pointsDown_ = true;
};

}  // namespace hexgame
