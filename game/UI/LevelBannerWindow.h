#pragma once
// A banner over the battle when the snake reaches a level it has not had before in the run:
// "NEW TOP LEVEL" over "LV N" in the level's colour. It pops in, stays a moment and fades, on
// unscaled time (a pause does not leave it hanging half-faded), then closes itself. It never
// catches the pointer, so the finger keeps steering through it.
#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class CanvasGroup;
class Text;
}  // namespace hex

namespace hexgame {

class LevelBannerWindow final : public BaseWindowWrapper<LevelBannerWindow> {
    HEX_COMPONENT(LevelBannerWindow)

  public:
    static constexpr std::string_view kWindowName = "LevelBannerWindow";
    static constexpr float kPopSeconds = 0.25f;
    static constexpr float kStaySeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.4f;

    LevelBannerWindow() = default;
    LevelBannerWindow(const LevelBannerWindow& other) : BaseWindowWrapper<LevelBannerWindow>(other) {}

    hex::Text* txtLevel = nullptr;

    // Opens the banner for a level (or starts it again for a higher one).
    static void Announce(std::int32_t level, const hex::Color& colour);

    void Update() override;

  protected:
    void InitCtrl() override;

  private:
    hex::CanvasGroup* group_ = nullptr;
    hex::Transform* root_ = nullptr;
    float age_ = 0.0f;
};

}  // namespace hexgame
