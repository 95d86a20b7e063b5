#pragma once
// One body segment of the snake (PlayerMgr::Torso): a clone of "SnakeBody" with a level, hit
// points, its floating bar and the path node it was last placed on. Level L is (L + 2) x 0.2 long
// and has BodyBaseHP + L x BodyLvUpHP hit points. Five damage models ("body/body_0" undamaged to
// "body/body_4" nearly destroyed) show how hurt it is; exactly one of them is visible.
//
// The level is also written on the segment as a number (the TextMesh on the child "level"), so it
// reads without telling the level colours apart; the text is set when the segment is built, the
// only time a segment's level is given (a merge or a restored run builds new segments).
//
// A segment does not own its scene objects: they come from the framework pool and go back there
// in Dispose.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TextMesh.h"
#include "engine/visual/ParticleSystem.h"
#include "game/Framework/RefSnake.h"
#include "game/Snake/HpBarProxy.h"
#include "game/Snake/PathNode.h"

namespace hexgame {

class Torso {
  public:
    static constexpr int kStateCount = 5;
    // Offset of the segment's bar above it.
    static constexpr glm::vec3 kBarOffset{0.0f, 1.2f, 0.0f};
    static constexpr std::string_view kLevelMarkPath = "level";
    // Ink of the level number over light and over dark level colours.
    static constexpr hex::Color kDarkInk{0.08f, 0.09f, 0.11f, 1.0f};
    static constexpr hex::Color kLightInk = hex::Color::white;

    // Builds the segment on trans (a "SnakeBody" clone): placed on node, scaled for lv, at full
    // hit points, with a fresh hidden bar and the undamaged model shown.
    Torso(PathNode* node, hex::Transform* trans, std::int32_t lv);

    // The smoke trail on "body/smog".
    hex::Ref<hex::ParticleSystem> smog;
    // Hit-point constants; null (logged) when the snake table has no record.
    const ::hexgame::RefSnake* RefSnake = nullptr;
    // "body/body_0" .. "body/body_4".
    std::array<hex::Ref<hex::Transform>, kStateCount> State;
    // Root of the segment; hits name the segment by this transform.
    hex::Ref<hex::Transform> Trans;
    // The path node the segment was last placed on.
    PathNode* node = nullptr;
    hex::Ref<HpBarProxy> hpBar;
    // Hits need it enabled; a running merge switches it off.
    hex::Ref<hex::Collider> collider;
    // The level number shown on the segment.
    hex::Ref<hex::TextMesh> levelMark;
    std::int32_t LV = 1;
    std::int32_t Hp = 0;

    float Scale() const { return (static_cast<float>(LV) + 2.0f) * 0.2f; }
    std::int32_t MaxHP() const;
    // Hp / MaxHP, 0 when MaxHP is not positive.
    float HPProcess() const;

    // Restores the nearest whole share of MaxHP (ties to even), up to MaxHP, and posts
    // SnakeCureHP with the amount before clamping. The damage view waits for the next hit.
    void Heal(float percentage);
    // Shows the damage model for the current Hp.
    void RefreshBodyView();
    // Stands on node, facing away from the head (from node's previous node toward node).
    void Moveto(PathNode* node);
    // Gives the bar and the segment object back to the pool, undamaged model showing.
    void Dispose();

    // Which State entry RefreshBodyView shows for hp of maxHp: 4 - min(a, 4) with a the nearest
    // integer (ties to even) to hp / maxHp x 5 in single precision, kept within 0..4.
    static int StateIndexFor(std::int32_t hp, std::int32_t maxHp);
    // The ink that stands out on a segment of this colour: dark on light colours, white on dark.
    static hex::Color LevelMarkInk(const hex::Color& body);
    // The colour of the segment's level, from its undamaged model (white without one).
    hex::Color BodyColour() const;
    // base + level x perLevel, saturated to the 32-bit range.
    static std::int32_t LeveledHP(std::int32_t base, std::int32_t level, std::int32_t perLevel);

    void SetColliderEnabled(bool enabled);
    glm::vec3 Position() const;

  private:
    // The node's heading, worked out the first time a segment stands on it.
    static const glm::quat& Heading(PathNode& node);
    void ShowState(int index);
    void ShowLevel();
};

}  // namespace hexgame
