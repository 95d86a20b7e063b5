#pragma once
// The floating combat texts of the battle: damage taken by the snake ("-{0}") and gold paid
// ("+{0}" beside a small coin, the template's child "Coin"), pooled 3D labels two units above
// the given point that go back to the pool after 2 s. They grow with the snake's highest segment
// level so they stay readable as the camera pulls back. Gold paid in quick succession (a string
// of kills) is stacked upward, one line per payment, instead of piling into one blob.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "game/Framework/Singleton.h"

namespace hex {
class GameObject;
}  // namespace hex

namespace hexgame {

class BattleTextShowMgr : public Singleton<BattleTextShowMgr> {
  public:
    static constexpr std::string_view kDamageTemplate = "Buckle blood";
    static constexpr std::string_view kMoneyTemplate = "score";
    static constexpr std::string_view kTextChild = "Text (TMP)";
    static constexpr float kDamageScalePerLevel = 0.1f;
    static constexpr float kMoneyScalePerLevel = 0.2f;
    static constexpr glm::vec3 kOffset{0.0f, 2.0f, 0.0f};
    static constexpr std::string_view kCoinChild = "Coin";
    // A payment within this many seconds of game time of the previous one goes a line higher, up
    // to kStackLines lines, then starts again at the bottom (the first line has gone by then).
    static constexpr float kStackSeconds = 0.6f;
    static constexpr int kStackLines = 4;
    // Line height in world units at scale 1 (the label is about 0.5 units tall).
    static constexpr float kStackStep = 0.9f;

    void showDamage(const glm::vec3& pos, std::int32_t DamageValue);
    void showMoney(const glm::vec3& pos, std::int32_t Money);

  private:
    // The label shown, or null when the pool has none.
    static hex::GameObject* ShowText(std::string_view templateName, float scalePerLevel,
                                     std::string_view format, const glm::vec3& pos, std::int32_t value);
    static void PlaceCoin(hex::GameObject& label, std::int32_t money);
    float StackLift(hex::GameObject& label);

    // The last gold text while it shows, and when it was shown.
    hex::Ref<hex::GameObject> lastMoney_;
    double lastMoneyTime_ = 0.0;
    int stackLine_ = 0;
};

}  // namespace hexgame
