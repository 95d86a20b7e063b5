#pragma once
// The floating combat texts of the battle: damage taken by the snake ("-{0}") and gold paid
// ("+{0}$"), pooled 3D labels two units above the given point that go back to the pool after
// 2 s. They grow with the snake's highest segment level so they stay readable as the camera
// pulls back.
#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "game/Framework/Singleton.h"

namespace hexgame {

class BattleTextShowMgr : public Singleton<BattleTextShowMgr> {
  public:
    static constexpr std::string_view kDamageTemplate = "Buckle blood";
    static constexpr std::string_view kMoneyTemplate = "score";
    static constexpr std::string_view kTextChild = "Text (TMP)";
    static constexpr float kDamageScalePerLevel = 0.1f;
    static constexpr float kMoneyScalePerLevel = 0.2f;
    static constexpr glm::vec3 kOffset{0.0f, 2.0f, 0.0f};

    void showDamage(const glm::vec3& pos, std::int32_t DamageValue);
    void showMoney(const glm::vec3& pos, std::int32_t Money);

  private:
    static void ShowText(std::string_view templateName, float scalePerLevel, std::string_view format,
                         const glm::vec3& pos, std::int32_t value);
};

}  // namespace hexgame
