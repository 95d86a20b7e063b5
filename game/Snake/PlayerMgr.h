#pragma once
// The snake: a head that steers, a body of segments (Torso) laid end to end along the path the
// head has recorded, and a tail on the last segment's node.
//
// Movement. Every movement step (one per physics step) the head turns and moves along the
// steering vector and pushes its new position onto the front of `inputs`. The layout pass then
// walks the path from the head backwards, giving each segment half its own length before and
// after it in whole nodes (rounded half to even), stands the tail on the last segment's node and
// cuts the path one node behind it. The path is extended at the far end, straight along its last
// spacing, whenever the body needs more of it, so walking it never runs off its end.
//
// Body. `Exorcisms` stays sorted by level, highest first (a stable bubble sort that is one pass
// on a sorted list). Three adjacent segments of one level below MaxTorsoLV slide together over a
// quarter of a second of steps and fuse into one segment of the next level.
//
// A segment destroyed while a merge runs: a segment in front of the merging three shifts their
// indices, so mergerIndex follows them; if the three themselves are no longer the ones that
// started (a segment of the run destroyed, or the list otherwise changed under it), the merge is
// abandoned at the next movement step, every collider goes back on, and the body is searched
// again, which restarts a merge from the beginning wherever three equal levels still meet. The
// physics tick never touches a segment that is not there.
//
// Life cycle. Init builds the snake once, from the six stored keys or fresh; SaveSnakeData and
// ClearSnakeData write them as one batch. A stored body is rebuilt on the whole stored path (the
// path is trimmed only once every segment is back), so head, segments and tail stand exactly
// where they stood when saved. Restored values are checked: see RestoredSpeed, ReadInputs and
// RestoreBody in the source for what is repaired and how.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/visual/Animator.h"
#include "game/Framework/Messages.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/Singleton.h"
#include "game/Snake/HpBarProxy.h"
#include "game/Snake/PathList.h"
#include "game/Snake/PlayerInput.h"
#include "game/Snake/Torso.h"
#include "game/World/Battlefield.h"
#include "game/World/Lattice.h"

namespace hexgame {

class PlayerMgr : public Singleton<PlayerMgr> {
  public:
    using Torso = ::hexgame::Torso;

    static constexpr std::int32_t MaxTorsoLV = 9;
    static constexpr std::int32_t baseExorcismsCount = 10;
    static constexpr float DefaulSpeed = 4.0f;
    static constexpr float BASE_BODY_LENGTH = 1.0f;

    // Save keys.
    static constexpr std::string_view HeadHP = "HeadHP";
    static constexpr std::string_view ExorcismsHPS = "ExorcismsHPS";
    static constexpr std::string_view ExorcismsLVS = "ExorcismsLVS";
    static constexpr std::string_view Inputs_X = "Inputs_X";
    static constexpr std::string_view Inputs_Z = "Inputs_Z";
    static constexpr std::string_view SNAKESPEED = "SnakeSpeed";

    // Templates of the snake's objects, taken from the framework pool.
    static constexpr std::string_view kHeadTemplate = "SnakeHead";
    static constexpr std::string_view kBodyTemplate = "SnakeBody";
    static constexpr std::string_view kTailTemplate = "snake tail";
    static constexpr std::string_view kBarTemplate = "Blood volume";

    static constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
    // Where a fresh snake's head starts.
    static constexpr glm::vec3 kFreshHeadPosition{0.0f, 0.0f, -5.0f};
    // The head's bar: 2 up, 0.5 forward.
    static constexpr glm::vec3 kHeadBarOffset{0.0f, 2.0f, 0.5f};
    // A merge advances by delta time x this per step: a quarter of a second of steps.
    static constexpr float kMergeRate = 4.0f;
    // The path never grows beyond this many nodes, whatever the speed and body (a guard against
    // a speed so small that the body would need millions of nodes).
    static constexpr int kMaxPathNodes = 1 << 16;
    // Restored path coordinates beyond this magnitude are treated as corrupt.
    static constexpr float kMaxRestoredCoordinate = 1.0e7f;
    // A stored body longer than this is cut: play grows a body to a few dozen segments, and each
    // rebuilt segment lays out the whole body again.
    static constexpr int kMaxRestoredSegments = 256;
    // A stored speed above this is corrupt: each speed card adds a tenth of the default speed,
    // so this is thousands of cards.
    static constexpr float kMaxRestoredSpeed = 1000.0f;
    // Below this (a denormal above all) the path's spacing vanishes and laying the body out
    // along it never ends.
    static constexpr float kMinRestoredSpeed = 0.01f;

    PlayerMgr();
    PlayerMgr(PlayerMgr&&) = default;
    PlayerMgr& operator=(PlayerMgr&&) = default;

    // ---- Fields, in declaration order ----------------------------------------------------

    // Root of the head object; its world position is the snake's.
    hex::Transform* SnakeHead() const { return snakeHead_.Get(); }
    // The head's bone "snake head/Bone001"; projectiles that hit the head attach to it.
    hex::Transform* SnakeHeadModel() const { return snakeHeadModel_.Get(); }
    hex::Transform* SnakeTail() const { return snakeTail_.Get(); }
    // The animator on the head's child "snake head".
    hex::Ref<hex::Animator> SnakeHeadAnimator;
    // The head's hit points.
    std::int32_t HP = 0;
    // The way a fresh snake faces.
    glm::vec3 defaultDir;
    PlayerInput* playerInput = nullptr;
    // The recorded path, the head's end first.
    PathList inputs;
    hex::Ref<HpBarProxy> SnakeHeadBpBar;
    // The body, index 0 nearest the head, highest level first.
    std::vector<std::unique_ptr<Torso>> Exorcisms;
    // Hit-point constants; null (logged) when the snake table has no record.
    const ::hexgame::RefSnake* RefSnake = nullptr;
    // Head speed in units per second.
    float Speed() const { return speed_; }
    // A speed that is not a positive finite number is refused (logged); the old one stays.
    void SetSpeed(float speed);
    // Time not yet consumed by movement steps.
    float moveCylceTimer = 0.0f;
    // The cell the head was last seen in (compared by identity).
    Lattice* belongLattice = nullptr;
    Battlefield* battlefield = nullptr;
    hex::Ref<hex::GameObject> FX_Spalash_L;
    hex::Ref<hex::GameObject> FX_Spalash_R;
    // Progress of a running merge, 0 to 1.
    float mergerProcess = 0.0f;
    // Index of the first of the three segments being merged.
    std::int32_t mergerIndex = 0;
    bool InMerger = false;

    // ---- Movement --------------------------------------------------------------------------

    // The movement step length: the engine's physics step.
    static float FixedMoveTime();
    // How far the head goes in one step at unit input.
    float oneAdd() const { return FixedMoveTime() * speed_; }

    // One physics tick: as many movement steps as the accumulated time pays for, then (only if
    // at least one ran) the lattice check, which posts LatticeChange when the head changed cell.
    void OnFixUpdate();
    // Compass heading of SelfInGlobe seen from baseUp, in [0, 360): clockwise from +z to +x.
    static float Angle_360(const glm::vec3& SelfInGlobe, const glm::vec3& baseUp);
    // The layout pass: sorts the body, lengthens the path to one unit beyond it, scales the head,
    // clamps HP and places segments and tail.
    void ReLoadExorcisms();
    // Places segments from ExoricismIndex on and the tail, starting at PreTorsoPointNow, then
    // trims the path to one node behind the tail.
    void ReLoadExorcismsSince(int ExoricismIndex, PathNode* PreTorsoPointNow);
    // Back to the origin facing +z with a fresh two-node path (the stored path is emptied).
    void MoveSnakeToInitPos();

    // ---- Body ------------------------------------------------------------------------------

    // Adds a segment of level _lv (a level-1 one only below MaxExorcismsCount); null when
    // refused or when the segment template is missing.
    Torso* ExtendExorcisms(std::int32_t _lv);
    // One movement step's body work: the layout pass, then a step of a running merge.
    void MergerProcess();
    // Handler of BeAttack.
    void BeAttack(const msg::BeAttack& attack);
    void HealHead(float percentage);
    // The segment nearest to from; the head only when the body is empty.
    hex::Transform* GetNearestBody(const glm::vec3& from) const;
    // The head's "Eat" trigger.
    void EatAnim();

    std::int32_t MaxLV() const;
    std::int32_t MaxHP() const;
    float HPProcess() const;
    std::int32_t MaxExorcismsCount() const { return MaxLV() * 3 + baseExorcismsCount; }
    std::int32_t GetSecondLv() const;

    // ---- Life cycle ------------------------------------------------------------------------

    void Init();
    void SaveSnakeData();
    void ClearSnakeData();
    // The live snake after a restart: a fresh two-segment body at the origin, full hit points.
    void ReGameRefresh();
    void SnakeHide();
    void SnakeShow();

  private:
    void MoveStep(float step);
    void CheckLattice();

    // Nodes covering half of segment j's length.
    int HalfNodes(const Torso& torso, float unit) const;
    // Steps node m times toward the tail, lengthening the path when it ends.
    PathNode* Advance(PathNode* node, int m);
    // Appends one node continuing the path's last spacing; false at kMaxPathNodes.
    bool ExtendPath();
    glm::vec3 LastSpacing() const;
    void PlaceTail(PathNode* node);
    void TrimBehind(PathNode* node);

    Torso* AddTorso(std::int32_t lv);
    void TintBody(hex::Transform& body, std::int32_t lv) const;
    std::int32_t HighestLevel() const;
    void JudgeCanMerge();
    void StartMerge(int MergeExorcismIndex);
    bool MergeRunIsIntact() const;
    void AbandonMerge();
    void StepMergeAnimation();
    void Merge(std::int32_t MergeLv);
    glm::vec3 RemoveExorcismsByLv(std::int32_t _lv);
    void ExorcismsSord();
    void RemoveTorso(Torso* torso);
    int IndexOf(const Torso* torso) const;
    Torso* FindByTransform(const hex::Transform* trans) const;

    void LoadSnake();
    bool TakeHead();
    void TakeHeadBar(hex::Transform& head);
    void ReadInputs();
    // The store holds a path (a saved run), whether or not it holds a body.
    static bool HasStoredPath();
    void StartPathBehind(const glm::vec3& headPosition);
    void RestoreBody(const std::vector<std::int32_t>& levels, const std::vector<std::int32_t>& hitPoints);
    float RestoredSpeed() const;
    std::int32_t RestoredHeadHP() const;
    void RestoreHitPoints(Torso& torso, std::size_t index, std::int32_t stored);
    void FaceAlongPath();
    void SetSnakeVisible(bool visible);
    void SetSmogPlaying(bool playing);

    hex::Ref<hex::Transform> snakeHead_;
    hex::Ref<hex::Transform> snakeHeadModel_;
    hex::Ref<hex::Transform> snakeTail_;
    float speed_ = DefaulSpeed;
    // While a stored body is rebuilt the layout pass keeps the whole stored path.
    bool restoringBody_ = false;
    // The three segments a running merge started with (identity only, never dereferenced).
    std::array<const Torso*, 3> mergeRun_{};
    // The lists of the last save, kept so that the next one fills them without allocating.
    struct SavedSnake {
        std::vector<std::int32_t> hitPoints, levels;
        std::vector<float> xs, zs;
        void Clear() {
            hitPoints.clear();
            levels.clear();
            xs.clear();
            zs.clear();
        }
    };
    SavedSnake saved_;
};

}  // namespace hexgame
