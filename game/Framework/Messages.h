#pragma once
// The bus's messages, one struct per SendType: its fields are the message's payload, named and
// typed, and kType keeps its number. Posted with Send::Post and heard with Send::On (Send.h); a
// handler takes `const msg::X&`, so a handler and a sender that disagree do not compile.
//
// A message lives on the sender's stack until every handler has returned (handlers run inside
// the post), so pointers in it stay valid for the dispatch. Transforms travel as generation-checked
// handles: an earlier handler may destroy the object (a segment's last hit), and later ones then
// read null instead of a freed object.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Framework/SendType.h"

namespace hexgame {

struct HitSource;
class Lattice;
class RefCard;
class Torso;
enum class TaskType : std::int32_t;

// Cards in draw order; records of RefCard::cacheMap.
using CardList = std::vector<const RefCard*>;

namespace msg {

// Nothing posts these seven yet; they keep their numbers.
struct TimeUpdate {
    static constexpr SendType kType = SendType::TimeUpdate;
};
struct LoadingProgress {
    static constexpr SendType kType = SendType::LoadingProgress;
};
struct SignChane {
    static constexpr SendType kType = SendType::SignChane;
};
struct RoleChange {
    static constexpr SendType kType = SendType::RoleChange;
};
struct SignDayChange {
    static constexpr SendType kType = SendType::SignDayChange;
};
struct UnLockItemSuccess {
    static constexpr SendType kType = SendType::UnLockItemSuccess;
};
struct UseItemChange {
    static constexpr SendType kType = SendType::UseItemChange;
};

// The level counter moved: by how much, and where it stands.
struct GradeChange {
    static constexpr SendType kType = SendType::GradeChange;
    std::int32_t difference = 0;
    std::int32_t grade = 0;
};
// The experience moved: by how much, where it stands, and the level's maximum.
struct ExpChange {
    static constexpr SendType kType = SendType::ExpChange;
    std::int32_t difference = 0;
    std::int32_t exp = 0;
    std::int32_t maxExp = 0;
};
// The run's gold moved: by how much, and where it stands.
struct GoldChange {
    static constexpr SendType kType = SendType::GoldChange;
    std::int32_t difference = 0;
    std::int32_t gold = 0;
};
// The run's score moved: by how much, and where it stands.
struct ScoreChange {
    static constexpr SendType kType = SendType::ScoreChange;
    std::int32_t difference = 0;
    std::int32_t score = 0;
};
// The shop item the player tries to unlock (no shop items exist in this game).
struct TryUnLockItem {
    static constexpr SendType kType = SendType::TryUnLockItem;
};
// A task was completed (no tasks are tracked in this game).
struct TaskComplete {
    static constexpr SendType kType = SendType::TaskComplete;
};
// A value a task counts changed.
struct TaskValueChange {
    static constexpr SendType kType = SendType::TaskValueChange;
    TaskType task{};
};
// The language table was read again.
struct LangChange {
    static constexpr SendType kType = SendType::LangChange;
};
// The snake ate an enemy: the eaten unit's instance id.
struct DestoryEnemy {
    static constexpr SendType kType = SendType::DestoryEnemy;
    std::int32_t enemyId = 0;
};
// A segment was added to the body.
struct ExtendExorcism {
    static constexpr SendType kType = SendType::ExtendExorcism;
    Torso* segment = nullptr;
};
// A shot, strike or laser hit the head or a segment: what it hit, how hard, and what dealt it
// (none for a scripted hit).
struct BeAttack {
    static constexpr SendType kType = SendType::BeAttack;
    hex::Ref<hex::Transform> hit;
    std::int32_t damage = 0;
    const HitSource* source = nullptr;
};
// The snake entered another cell of the field.
struct LatticeChange {
    static constexpr SendType kType = SendType::LatticeChange;
    Lattice* cell = nullptr;
};
// A card was taken (chosen, earned or bought).
struct GetCard {
    static constexpr SendType kType = SendType::GetCard;
    const RefCard* card = nullptr;
};
// The card choice's cards, in slot order.
struct SelectCard {
    static constexpr SendType kType = SendType::SelectCard;
    const CardList* cards = nullptr;
};
// The victory shop's cards, in slot order.
struct ShopCard {
    static constexpr SendType kType = SendType::ShopCard;
    const CardList* cards = nullptr;
};
// The head or a segment was healed: which, and by how many points.
struct SnakeCureHP {
    static constexpr SendType kType = SendType::SnakeCureHP;
    hex::Ref<hex::Transform> healed;
    std::int32_t amount = 0;
};
// A segment lost its last hit point: its transform (still alive) and its level.
struct SnakeBodyDestroy {
    static constexpr SendType kType = SendType::SnakeBodyDestroy;
    hex::Ref<hex::Transform> segment;
    std::int32_t level = 0;
};
// Three segments merged into the one of the next level.
struct MergerExorcism {
    static constexpr SendType kType = SendType::MergerExorcism;
    Torso* merged = nullptr;
};
// The level's kill counter, once every manager has acted on a kill.
struct KillCountChange {
    static constexpr SendType kType = SendType::KillCountChange;
    std::int32_t kills = 0;
    std::int32_t needKill = 0;
    std::int32_t levelIndex = 0;
};
// The card energy changed: where it stands, and what fills the bar.
struct EnergyChange {
    static constexpr SendType kType = SendType::EnergyChange;
    std::int32_t energy = 0;
    std::int32_t needEnergy = 0;
};

}  // namespace msg
}  // namespace hexgame
