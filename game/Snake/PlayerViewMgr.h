#pragma once
// What the player sees happen to the snake on top of its model: the heal sparkle, the shatter of
// a destroyed segment, the swell of a new or merged segment, the eating routine with its bulge
// travelling down the body, the red flash of the head, the death explosion and the hat.
//
// It answers the snake's messages (registered in Init, after the snake manager's own, so a hit's
// damage has already been applied when its number is shown). Effects are clones from the pool
// group "FX", each returning to the pool 2 s after it is shown (FxProxy).
//
// At most one eating routine and one flash run at a time: a new meal or hit stops the running one
// and starts over. Both run on the routine host, once per frame.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/visual/Animator.h"
#include "engine/visual/Material.h"
#include "game/Framework/Messages.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

class PlayerMgr;
class Torso;

class PlayerViewMgr : public Singleton<PlayerViewMgr> {
  public:
    static constexpr std::string_view SNAKEHHapindex = "SNAKEHHapindex";

    // Where the view's parts sit under the head.
    static constexpr std::string_view kExplosionPath = "snake head/Bone001/Bone002/explosion";
    static constexpr std::string_view kHatBonePath = "snake head/Bone001/Bone002/Hat";
    static constexpr std::string_view kAnimatorPath = "snake head";
    static constexpr std::string_view kMouthModelPath = "snake head/Bone001/Villain_laser_InSnake";
    static constexpr std::string_view kMouthCharacter = "Character_48";
    static constexpr std::string_view kSkinPath = "snake head/snake head";

    // Effects of the pool group "FX".
    static constexpr std::string_view kFxFolder = "FX";
    static constexpr std::string_view kHealEffect = "HealOnce";
    static constexpr std::string_view kBreakEffectPrefix = "Break ";
    static constexpr std::string_view kDashEffect = "DashPurple";
    static constexpr std::string_view kBeamEffect = "BeamUpBlue";
    static constexpr glm::vec3 kHealScale{3.0f, 3.0f, 3.0f};
    static constexpr glm::vec3 kHealOffset{0.0f, 3.0f, 0.0f};

    // A swell peaks at the segment's scale times this, growing and shrinking at this speed.
    static constexpr float kSwellPeak = 1.2f;
    static constexpr float kSwellSpeed = 10.0f;
    // The eaten enemy stays in the mouth this long; then the bulge moves one segment per step.
    static constexpr float kMouthHoldTime = 1.5f;
    static constexpr float kRippleStep = 0.1f;
    // The merge pop: the level number's swell, and the "LV N" label rising above the segment.
    static constexpr std::string_view kLevelUpTemplate = "LevelUp";
    static constexpr glm::vec3 kLevelUpOffset{0.0f, 1.6f, 0.0f};
    static constexpr float kMarkPopSeconds = 0.45f;
    static constexpr float kMarkPopPeak = 2.2f;
    static constexpr float kLevelUpSeconds = 1.2f;
    static constexpr float kLevelUpRise = 1.5f;
    // The flash rises and falls at this rate per second (a quarter of a second each way).
    static constexpr float kFlashRate = 4.0f;
    static constexpr float kExplosionTime = 3.0f;

    PlayerViewMgr() = default;

    // The hat worn: 0 for none, k for the k-th hat.
    std::int32_t hatIndex = 0;
    PlayerMgr* playerMgr = nullptr;
    // The hat models, in child order of the head's hat bone.
    std::vector<hex::Ref<hex::GameObject>> hats;
    // The death explosion under the head.
    hex::Ref<hex::GameObject> explosion;
    // The head's animator (the one the snake manager triggers "Eat" on).
    hex::Ref<hex::Animator> SnakeAnim;
    // The enemy model shown in the mouth while the snake eats, and its animator.
    hex::Ref<hex::GameObject> enemyInSnakeMouth;
    hex::Ref<hex::Animator> enemyInSnakeMouthAnim;
    // The running eating routine and red flash, if any.
    hex::RoutineHandle eatingRoutine;
    hex::RoutineHandle flashRoutine;

    // Finds the view's parts under the snake's head and wears the stored hat. Once, after the
    // snake manager's Init.
    void Init();

    // Wears hat _hatIndex: every hat hidden, then hat _hatIndex - 1 shown when it exists. 0, or an
    // index beyond the last hat, shows none. The index is stored only when the view is saved.
    void ChangeHat(std::int32_t _hatIndex);
    void SaveViewData();
    void DeleteViewData();
    // Shows the death explosion and hides it kExplosionTime seconds later.
    void SnakeExplosion();

    // ---- Handlers --------------------------------------------------------------------------

    // SnakeCureHP: the heal sparkle above the healed part.
    void CureExorcismsHP(const msg::SnakeCureHP& cure);
    // SnakeBodyDestroy: the shatter effect of that level where it was.
    void BodyDestroy(const msg::SnakeBodyDestroy& loss);
    // ExtendExorcism: the new segment swells up to its scale.
    void ExtendExorcism(const msg::ExtendExorcism& extension);
    // MergerExorcism: the merge flash and beam, and a swell of the merged segment.
    void MergeExorcism(const msg::MergerExorcism& merge);
    // DestoryEnemy: the splashes and the eating routine, started over.
    void WhenEatEnemy(const msg::DestoryEnemy& kill);
    // BeAttack: the damage number; the red flash when it is the head.
    void WhenBeAttack(const msg::BeAttack& hit);

    // The red flash of the head, started over.
    void SnakeHeadFlash();

    // Swells the segment to kSwellPeak times its current scale, then shrinks it to endScale.
    static void Swell(Torso& segment, const glm::vec3& endScale);
    void PopMerge(const Torso& segment);

  private:
    hex::Routine Eating();
    static hex::Routine Flash(std::shared_ptr<hex::Material> material);

    void FindViewParts(hex::Transform& head);
    std::int32_t StoredHatIndex() const;
    // A clone of the FX effect at the position, scaled, given back to the pool 2 s after showing.
    static hex::GameObject* ShowEffect(std::string_view name, const glm::vec3& position,
                                       const glm::vec3& scale);
    static void StopRoutine(hex::RoutineHandle& handle);

    // The name of the last shatter effect asked for, reused so a shatter builds no new string.
    std::string breakName_;
    std::string levelUpText_;
    hex::RoutineHandle explosionHide_;
};

}  // namespace hexgame
