/*
 * Moves the snake and keeps its body, merges, hit points and saved state in step with one another.
 * OnFixUpdate cuts frame time into fixed steps; a step moves the head along the steering vector,
 * records its position at the front of the path `inputs`, and then lets MergerProcess lay out the
 * body. ReLoadExorcisms is the central layout pass: it sorts the segments by descending level,
 * lengthens the path where needed, caps HP and places segments and tail by counting path nodes.
 * Merging relies on that sort, because it looks for three equal neighbours. Init has to run first,
 * since LoadSnake builds the head and the path the rest works on.
 */
#include "game/Snake/PlayerMgr.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/loop/Time.h"
#include "engine/visual/Materials.h"
#include "engine/visual/MeshRenderer.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalSave.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"
#include "game/Snake/CameraMgr.h"
#include "game/Snake/PlayerViewMgr.h"
#include "game/World/SceneMgr.h"

namespace hexgame {
namespace {

// Hit point sums are formed in 64 bits and brought back through this clamp, so an extreme hit or
// bonus stops at the 32-bit limit instead of wrapping round.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// NaN and infinity fail the first test, so the comparison only sees real numbers.
bool IsSaneCoordinate(float value) {
    return std::isfinite(value) && std::fabs(value) <= PlayerMgr::kMaxRestoredCoordinate;
}

}  // namespace

PlayerMgr::PlayerMgr() : defaultDir(kForward) {}

// The speed must stay positive and finite because the node spacing is step time times speed, and
// HalfNodes divides by that spacing. The negated condition also catches NaN.
void PlayerMgr::SetSpeed(float speed) {
    if (!(std::isfinite(speed) && speed > 0.0f)) {
        hex::Log::Error("PlayerMgr: speed {} refused; the snake keeps {}", speed, speed_);
        return;
    }
    speed_ = speed;
}

float PlayerMgr::FixedMoveTime() {
    return hex::Time::fixedDeltaTime();
}

// ---- Movement --------------------------------------------------------------------------------

void PlayerMgr::OnFixUpdate() {
    // Unspent time stays in moveCylceTimer for the next frame. With a step of 0.02 and 0.05
    // seconds collected, two steps run and 0.01 remains. A step that is not positive returns
    // early, as the loop below would never end.
    const float step = FixedMoveTime();
    if (SnakeHead() == nullptr || !(step > 0.0f)) return;
    moveCylceTimer += hex::Time::deltaTime();
    if (!std::isfinite(moveCylceTimer)) moveCylceTimer = 0.0f;  // an infinite frame pays for nothing
    if (moveCylceTimer < step) return;
    while (moveCylceTimer >= step) {
        moveCylceTimer -= step;
        MoveStep(step);
    }
    // Checked once after the loop, so a frame with several steps reports only the cell in which
    // the head ends up, not those it crossed.
    CheckLattice();
}

void PlayerMgr::MoveStep(float step) {
    hex::Transform& head = *SnakeHead();
    const glm::vec3 d = playerInput != nullptr ? playerInput->moveInput : PlayerInput::Instance().moveInput;
    // A vector without direction (the engine's threshold) leaves the head where it is.
    if (hex::SqrMagnitude(d) >= hex::kVectorEpsilon * hex::kVectorEpsilon) {
        head.SetLocalRotation(hex::Euler(0.0f, Angle_360(d, kForward), 0.0f));
        // The direction is not normalised, so its length scales the step: a vector of length 0.5
        // moves the head half as far.
        head.Translate(speed_ * d * step, hex::Space::World);
        // The new front node is what the body follows. No node is added when the head stands
        // still, so the path holds no repeated points from waiting.
        inputs.AddFirst(head.position());
    }
    // Runs even when the head did not move, so a merge goes on while the snake stands still.
    MergerProcess();
}

void PlayerMgr::CheckLattice() {
    Battlefield& field = battlefield != nullptr ? *battlefield : Battlefield::Instance();
    Lattice* cell = field.getLatticeByVector3(SnakeHead()->position());
    // Pointer comparison: the message goes out only on a change of cell, and `cell` may be
    // whatever the battlefield returns for a position, so belongLattice follows it as is.
    if (cell == belongLattice) return;
    belongLattice = cell;
    Send::Post(msg::LatticeChange{cell});
}

// The angle from baseUp to SelfInGlobe in degrees around the y axis, as a full turn. The sign of
// the cross product's y tells the side: from (0,0,1), the vector (1,0,0) gives y = 1 and 90, while
// (-1,0,0) gives y = -1 and 360 - 90 = 270.
float PlayerMgr::Angle_360(const glm::vec3& SelfInGlobe, const glm::vec3& baseUp) {
    const float a = hex::Angle(baseUp, SelfInGlobe);
    const glm::vec3 k = hex::Cross(baseUp, SelfInGlobe);
    return k.y < 0.0f ? 360.0f - a : a;
}

void PlayerMgr::ReLoadExorcisms() {
    // Sorting comes first because MaxLV, used below for the head's scale and the hit point cap,
    // reads only the front segment.
    ExorcismsSord();
    hex::Transform* head = SnakeHead();
    if (inputs.Empty()) {
        if (head == nullptr) return;
        StartPathBehind(head->position());
    }

    // A segment's length along the path is its local z scale. The sum is the path length the body
    // needs, before the BASE_BODY_LENGTH margin.
    float total = 0.0f;
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        if (const hex::Transform* trans = torso->Trans.Get()) total += trans->localScale().z;
    }
    // The distance between two neighbouring nodes at full steering; node counts are turned into
    // lengths with it throughout.
    const float unit = FixedMoveTime() * speed_;
    float length = static_cast<float>(inputs.Count()) * FixedMoveTime() * speed_;
    if (length <= total + BASE_BODY_LENGTH) {
        // Missing path is added in a straight line beyond the tail end. One spacing serves for the
        // whole loop, since a straight extension leaves the last spacing unchanged.
        const glm::vec3 s = LastSpacing();
        while (length <= total + BASE_BODY_LENGTH && inputs.Count() < kMaxPathNodes) {
            inputs.AddLast(inputs.Last()->value + s);
            length += unit;
        }
    }

    // The head grows with the top level: level 1 gives (1 + 2) * 0.2 = 0.6, level 3 gives 1.0.
    if (head != nullptr) head->SetLocalScale(glm::vec3((static_cast<float>(MaxLV()) + 2.0f) * 0.2f));
    const std::int32_t max = MaxHP();
    // Losing the top segment lowers the maximum, so HP may now lie above it and is brought down
    // here.
    if (HP > max) HP = max;
    ReLoadExorcismsSince(0, inputs.First());
}

// Lays out the segments from ExoricismIndex on, then the tail. PreTorsoPointNow is the node of the
// segment before that index, or the head's node for index 0.
void PlayerMgr::ReLoadExorcismsSince(int ExoricismIndex, PathNode* PreTorsoPointNow) {
    PathNode* node = PreTorsoPointNow;
    if (node == nullptr) return;
    const float unit = FixedMoveTime() * speed_;
    const int count = static_cast<int>(Exorcisms.size());
    const int start = std::max(ExoricismIndex, 0);
    // Each segment stands half its length behind the back of the one before it.
    int behind = start >= 1 && start <= count ? HalfNodes(*Exorcisms[start - 1], unit) : 0;
    for (int k = start; k < count; ++k) {
        const int half = HalfNodes(*Exorcisms[k], unit);
        // With nodes 0.1 apart and lengths 0.8 and 0.6, the halves are 4 and 3 nodes: the first
        // segment lands on node 4 behind the head, the second on 4 + 4 + 3 = 11.
        node = Advance(node, behind + half);
        behind = half;
        Exorcisms[k]->Moveto(node);
    }
    // After the loop `node` belongs to the last segment placed, or is the start node when there
    // was none, so the tail sits on that spot. Trimming has to follow, because PlaceTail may still
    // add the node behind it.
    PlaceTail(node);
    TrimBehind(node);
}

// Half the segment's length counted in path nodes and rounded, so positions snap to recorded
// points. Scale() stands in when the transform is gone.
int PlayerMgr::HalfNodes(const Torso& torso, float unit) const {
    const hex::Transform* trans = torso.Trans.Get();
    const float length = trans != nullptr ? trans->localScale().z : torso.Scale();
    return hex::RoundToInt(length * 0.5f / unit);
}

// Walks m nodes toward the tail and grows the path when it runs out. At the path's size limit it
// stops early and returns the last node reached, so the result is never null for a valid start.
PathNode* PlayerMgr::Advance(PathNode* node, int m) {
    for (int i = 0; i < m; ++i) {
        if (node->next == nullptr && !ExtendPath()) break;
        node = node->next;
    }
    return node;
}

// Needs a path with at least one node. False means the limit of kMaxPathNodes is reached and
// nothing was added.
bool PlayerMgr::ExtendPath() {
    if (inputs.Count() >= kMaxPathNodes) return false;
    inputs.AddLast(inputs.Last()->value + LastSpacing());
    return true;
}

glm::vec3 PlayerMgr::LastSpacing() const {
    const PathNode* last = inputs.Last();
    // The step from the second last node to the last, which continues the path straight on. A path
    // of one node has no such step and uses the default direction.
    if (last->previous != nullptr) return last->value - last->previous->value;
    return -defaultDir * oneAdd();
}

void PlayerMgr::PlaceTail(PathNode* node) {
    // The tail faces toward the head: from the node behind it toward its own.
    if (node->next == nullptr) ExtendPath();
    hex::Transform* tail = SnakeTail();
    if (tail == nullptr) return;
    // Same formula as for the head, taken from the rearmost segment, which has the lowest level
    // after sorting. Without a body, 0.6 equals the level-1 size.
    const float scale = Exorcisms.empty() ? 0.6f : (static_cast<float>(Exorcisms.back()->LV) + 2.0f) * 0.2f;
    tail->SetLocalScale(glm::vec3(scale));
    if (node->next != nullptr) {
        const float yaw = Angle_360(node->value - node->next->value, kForward);
        tail->SetRotation(hex::Euler(0.0f, yaw, 0.0f));
    }
    tail->SetPosition(node->value);
    const glm::vec3 p = tail->position();
    hex::Log::Info("SnakeTail.position ({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

void PlayerMgr::TrimBehind(PathNode* node) {
    // One node behind the tail is kept, because PlaceTail reads the tail's heading from it. A null
    // here means that nothing lies behind the tail to cut.
    const PathNode* keep = node->next;
    if (keep == nullptr || restoringBody_) return;
    while (inputs.Last() != keep)
        inputs.RemoveLast();
}

// Expects an empty path. It leaves two nodes, the head's and one a step behind it, since
// FaceAlongPath reads its direction from the first two.
void PlayerMgr::StartPathBehind(const glm::vec3& headPosition) {
    inputs.AddFirst(headPosition);
    inputs.AddLast(headPosition - defaultDir * FixedMoveTime() * speed_);
}

void PlayerMgr::MoveSnakeToInitPos() {
    SetSmogPlaying(false);
    if (hex::Transform* head = SnakeHead()) {
        head->SetPosition(glm::vec3(0.0f));
        head->SetEulerAngles(glm::vec3(0.0f));
    }
    // The old nodes are given up here, and the segments get their places on the new path only in
    // ReLoadExorcisms below, so a segment's node should not be read in between.
    inputs.Clear();
    LocalSave::SetList<float>(Inputs_X, {});
    LocalSave::SetList<float>(Inputs_Z, {});
    StartPathBehind(SnakeHead() != nullptr ? SnakeHead()->position() : glm::vec3(0.0f));
    ReLoadExorcisms();
    // The particles start again after the jump has been laid out. The callback walks the body as
    // it is 0.1 seconds later, so segments added meanwhile are started too.
    ToolMgr::Instance().DelayCallBack([this] { SetSmogPlaying(true); }, 0.1f);
}

void PlayerMgr::SetSmogPlaying(bool playing) {
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        hex::ParticleSystem* smog = torso->smog.Get();
        if (smog == nullptr) continue;
        if (playing) {
            smog->Play();
        } else {
            smog->Stop();
        }
    }
}

// ---- Body ------------------------------------------------------------------------------------

std::int32_t PlayerMgr::MaxLV() const {
    // Valid only while the body is sorted, as it reads just the front. HighestLevel searches the
    // whole list for the moments when a new segment has not been sorted in yet.
    return Exorcisms.empty() ? 1 : Exorcisms.front()->LV;
}

std::int32_t PlayerMgr::MaxHP() const {
    // Zero stands for "no maximum known"; HPProcess and RestoredHeadHP both test for it.
    if (RefSnake == nullptr) return 0;
    return Torso::LeveledHP(RefSnake->HeadBaseHP, MaxLV(), RefSnake->HeadLvUpHP);
}

float PlayerMgr::HPProcess() const {
    const std::int32_t max = MaxHP();
    return max > 0 ? static_cast<float>(HP) / static_cast<float>(max) : 0.0f;
}

// One level below the top, but at least 1: a top level of 4 gives 3, and a top level of 1 stays 1.
std::int32_t PlayerMgr::GetSecondLv() const {
    return Exorcisms.empty() ? 1 : std::max(MaxLV() - 1, 1);
}

std::int32_t PlayerMgr::HighestLevel() const {
    std::int32_t highest = 1;
    for (const std::unique_ptr<Torso>& torso : Exorcisms)
        highest = std::max(highest, torso->LV);
    return highest;
}

PlayerMgr::Torso* PlayerMgr::ExtendExorcisms(std::int32_t _lv) {
    // The limit applies to level 1 alone, so the product of a merge, which is at least level 2, is
    // not refused for a full body.
    if (_lv == 1 && static_cast<std::int32_t>(Exorcisms.size()) >= MaxExorcismsCount()) return nullptr;
    return AddTorso(_lv);
}

// Adds a segment without regard to the limit; RestoreBody uses it directly for that reason.
// Returns null when there is no path or no template.
PlayerMgr::Torso* PlayerMgr::AddTorso(std::int32_t lv) {
    if (inputs.Empty()) {
        hex::Log::Error("PlayerMgr: a level-{} segment cannot be added before the snake is built", lv);
        return nullptr;
    }
    hex::GameObject* object = ObjectPool::Instance().Get(kBodyTemplate);
    if (object == nullptr) return nullptr;  // the pool has logged the missing template
    TintBody(object->transform(), lv);

    const std::int32_t before = HighestLevel();
    auto created = std::make_unique<Torso>(inputs.Last(), &object->transform(), lv);
    // The raw pointer stays good after the move into the list below, and after sorting, because
    // only the owning pointers change place.
    Torso* torso = created.get();
    Send::Post(msg::ExtendExorcism{torso});
    Exorcisms.push_back(std::move(created));

    const std::int32_t after = HighestLevel();
    if (after > before) {
        hex::Log::Info("最大等级改变");
        const std::int32_t perLevel = RefSnake != nullptr ? RefSnake->HeadLvUpHP : 0;
        // A higher top level raises the head's maximum, and HP gains the same amount: from level 2
        // to 3 with 20 per level it gains 20. This precedes ReLoadExorcisms, which caps HP against
        // the new maximum.
        HP = Saturate(static_cast<std::int64_t>(HP) + static_cast<std::int64_t>(after - before) * perLevel);
    }
    ReLoadExorcisms();
    // Must come after the layout pass, whose sorting brings equal levels next to each other.
    JudgeCanMerge();
    return torso;
}

// Only children of the body's first child with "body_" in their name are recoloured. Level 3 loads
// the material "Materials/LV 3"; a body without children is left alone.
void PlayerMgr::TintBody(hex::Transform& body, std::int32_t lv) const {
    if (body.childCount() == 0) return;
    const std::shared_ptr<hex::Material> material = hex::Materials::Load(fmt::format("Materials/LV {0}", lv));
    for (hex::Transform* model : body.GetChild(0)->children()) {
        if (model->gameObject().name().find("body_") == std::string::npos) continue;
        if (hex::MeshRenderer* renderer = model->gameObject().GetComponent<hex::MeshRenderer>())
            renderer->SetSharedMaterial(material);
    }
}

// Finds the first three equal neighbours. As levels descend, that is the highest level able to
// merge: 5, 3, 3, 3, 1 reaches a count of 3 at index 3 and starts at index 1, given that 3 is
// below MaxTorsoLV. Segments at MaxTorsoLV keep resetting the count and so never merge.
void PlayerMgr::JudgeCanMerge() {
    int runCount = 0;
    std::int32_t runLevel = 0;
    for (int i = 0; i < static_cast<int>(Exorcisms.size()); ++i) {
        const std::int32_t level = Exorcisms[i]->LV;
        if (level == runLevel && level < MaxTorsoLV) {
            if (++runCount == 3) {
                StartMerge(i - 2);
                return;
            }
        } else {
            runLevel = level;
            runCount = 1;
        }
    }
}

// The index and the two after it must exist. Progress begins at 0 even when the same three were
// already merging.
void PlayerMgr::StartMerge(int MergeExorcismIndex) {
    InMerger = true;
    mergerProcess = 0.0f;
    mergerIndex = MergeExorcismIndex;
    // A run that was merging until now (a higher one has just appeared) becomes hittable again.
    for (const std::unique_ptr<Torso>& torso : Exorcisms)
        torso->SetColliderEnabled(true);
    for (int k = 0; k < 3; ++k) {
        Torso& torso = *Exorcisms[MergeExorcismIndex + k];
        torso.SetColliderEnabled(false);
        // Remembered by address so that MergeRunIsIntact can tell whether the same three still
        // stand at mergerIndex.
        mergeRun_[k] = &torso;
    }
}

bool PlayerMgr::MergeRunIsIntact() const {
    // The bounds are tested before the elements are read, since the body may have shrunk since the
    // merge began.
    if (mergerIndex < 0 || mergerIndex + 2 >= static_cast<int>(Exorcisms.size())) return false;
    for (int k = 0; k < 3; ++k) {
        if (Exorcisms[mergerIndex + k].get() != mergeRun_[k]) return false;
    }
    return true;
}

// Resets the state only; the caller runs JudgeCanMerge afterwards to look for another run.
void PlayerMgr::AbandonMerge() {
    hex::Log::Info("PlayerMgr: the merge at segment {} lost a segment; searching the body again",
                   mergerIndex);
    InMerger = false;
    mergerProcess = 0.0f;
    for (const std::unique_ptr<Torso>& torso : Exorcisms)
        torso->SetColliderEnabled(true);
}

void PlayerMgr::MergerProcess() {
    // The normal layout comes first, so the merge animation below starts from the segments'
    // regular places and its shift does not add up from step to step.
    ReLoadExorcisms();
    if (!InMerger) return;
    if (!MergeRunIsIntact()) {
        AbandonMerge();
        JudgeCanMerge();
        return;
    }
    mergerProcess += hex::Time::deltaTime() * kMergeRate;
    if (mergerProcess > 1.0f) {
        // Cleared before Merge, because adding the merged segment calls JudgeCanMerge, which may
        // start the next merge and set the flag again. Clearing it afterwards would lose that
        // merge.
        InMerger = false;
        mergerProcess = 0.0f;
        Merge(Exorcisms[mergerIndex]->LV);
        ReLoadExorcisms();
        JudgeCanMerge();
        return;
    }
    StepMergeAnimation();
}

// The two rear segments of the three slide forward into the first, the last at twice the speed;
// everything behind closes up.
void PlayerMgr::StepMergeAnimation() {
    const int m = mergerIndex;
    Torso& first = *Exorcisms[m];
    Torso& second = *Exorcisms[m + 1];
    Torso& third = *Exorcisms[m + 2];

    // n is the number of path nodes between the first and the second segment, the whole distance
    // the second has to slide.
    int n = 0;
    const PathNode* node = first.node;
    while (node != nullptr && node != second.node) {
        node = node->next;
        ++n;
    }
    if (node == nullptr) n = 0;  // not behind the first: nothing to slide

    // With n = 8 and progress 0.5, k is 4: the second moves up 4 nodes and the third 8. The third
    // starts about 2n behind the first, so both arrive as progress reaches 1.
    const int k = hex::FloorToInt(mergerProcess * static_cast<float>(n));
    // Stops at the head's node when there are fewer steps left, so it returns a valid node.
    auto towardHead = [](PathNode* node, int steps) {
        for (int i = 0; i < steps && node->previous != nullptr; ++i)
            node = node->previous;
        return node;
    };
    second.Moveto(towardHead(second.node, k));
    third.Moveto(towardHead(third.node, 2 * k));
    // The rest of the body is laid out from the third's new place, which is how it closes up as
    // the merge advances.
    ReLoadExorcismsSince(m + 3, third.node);
}

void PlayerMgr::Merge(std::int32_t MergeLv) {
    const auto count = std::count_if(Exorcisms.begin(), Exorcisms.end(),
                                     [MergeLv](const std::unique_ptr<Torso>& t) { return t->LV == MergeLv; });
    // Fewer than three would make RemoveExorcismsByLv take segments without a full trade, so
    // nothing is changed.
    if (count < 3) {
        hex::Log::Warning("无法Merge");
        return;
    }
    RemoveExorcismsByLv(MergeLv);
    // The three are removed first and one segment of the next level is added. The message is
    // skipped when no segment could be built.
    if (Torso* merged = ExtendExorcisms(MergeLv + 1)) Send::Post(msg::MergerExorcism{merged});
}

// Removes at most three segments of the level, counted from the front, and returns the position of
// the last one removed, or the origin when there was none.
glm::vec3 PlayerMgr::RemoveExorcismsByLv(std::int32_t _lv) {
    glm::vec3 position(0.0f);
    int removed = 0;
    for (std::size_t i = 0; i < Exorcisms.size() && removed < 3;) {
        if (Exorcisms[i]->LV != _lv) {
            ++i;
            continue;
        }
        position = Exorcisms[i]->Position();
        Exorcisms[i]->Dispose();
        // The index is not advanced after an erase, because the next segment has slid into this
        // slot.
        Exorcisms.erase(Exorcisms.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    return position;
}

// Bubble sort from the back, highest level first: 1, 3, 2 becomes 3, 1, 2 and then 3, 2, 1. The
// strict comparison keeps equal levels in their order, so the three merging segments do not change
// places among themselves.
void PlayerMgr::ExorcismsSord() {
    const int count = static_cast<int>(Exorcisms.size());
    for (int pass = 1; pass < count; ++pass) {
        bool swapped = false;
        for (int j = count - 1; j >= pass; --j) {
            if (Exorcisms[j]->LV > Exorcisms[j - 1]->LV) {
                std::swap(Exorcisms[j], Exorcisms[j - 1]);
                swapped = true;
            }
        }
        // A pass without a swap means the list is in order, the usual case as this runs in each
        // layout pass.
        if (!swapped) break;
    }
}

// Compares addresses without reading through the pointer; -1 when the segment is not in the body.
int PlayerMgr::IndexOf(const Torso* torso) const {
    for (int i = 0; i < static_cast<int>(Exorcisms.size()); ++i) {
        if (Exorcisms[i].get() == torso) return i;
    }
    return -1;
}

// A null argument would match a segment whose transform is gone, so callers should rule it out
// first, as BeAttack does.
PlayerMgr::Torso* PlayerMgr::FindByTransform(const hex::Transform* trans) const {
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        if (torso->Trans.Get() == trans) return torso.get();
    }
    return nullptr;
}

void PlayerMgr::BeAttack(const msg::BeAttack& attack) {
    hex::Transform* hit = attack.hit.Get();
    const std::int32_t damage = attack.damage;
    if (hit == nullptr) return;
    // Head and segments differ in the outcome: the head at 0 ends the game, whereas a segment at 0
    // or below is taken out of the body.
    if (hit == SnakeHead()) {
        // Never below 0: a revive heals from nothing, however hard the last hit was.
        HP = std::max(0, Saturate(static_cast<std::int64_t>(HP) - damage));
        if (HpBarProxy* bar = SnakeHeadBpBar.Get()) bar->Refresh(HPProcess(), true);
        if (HP <= 0) BattleMgr::Instance().GameOver();
        return;
    }
    Torso* torso = FindByTransform(hit);
    if (torso == nullptr) return;  // not (or no longer) part of the body
    torso->Hp = Saturate(static_cast<std::int64_t>(torso->Hp) - damage);
    if (torso->Hp > 0) {
        torso->RefreshBodyView();
        if (HpBarProxy* bar = torso->hpBar.Get()) bar->Refresh(torso->HPProcess(), true);
        return;
    }
    // Posted while the segment still exists, because the message takes its transform and level
    // from it.
    Send::Post(msg::SnakeBodyDestroy{torso->Trans.Get(), torso->LV});
    RemoveTorso(torso);
    // Closes the gap. If the lost segment was one of the merging three, the next MergerProcess
    // notices it and searches again.
    ReLoadExorcisms();
}

void PlayerMgr::RemoveTorso(Torso* torso) {
    const int index = IndexOf(torso);  // looked up again: a handler may have changed the body
    // Returning before Dispose matters: a segment no longer in the list must not be touched
    // through this pointer.
    if (index < 0) return;
    torso->Dispose();
    Exorcisms.erase(Exorcisms.begin() + index);
    // The merging three keep their identity; only their position in the list moved up.
    if (InMerger && index < mergerIndex) --mergerIndex;
}

// The percentage is a fraction of the maximum. With a maximum of 200, 0.25 gives 50; from 180 HP
// the head ends at 200, and the message still carries 50, not the 20 gained.
void PlayerMgr::HealHead(float percentage) {
    const std::int32_t max = MaxHP();
    const std::int32_t amount = hex::RoundToInt(static_cast<float>(max) * percentage);
    HP = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(HP) + amount, max));
    Send::Post(msg::SnakeCureHP{SnakeHead(), amount});
}

hex::Transform* PlayerMgr::GetNearestBody(const glm::vec3& from) const {
    // The head is only the fallback for a body without usable segments; its own distance is not
    // compared. The result is null when there is no head either.
    hex::Transform* nearest = SnakeHead();
    float best = std::numeric_limits<float>::max();
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        hex::Transform* trans = torso->Trans.Get();
        if (trans == nullptr) continue;
        const float distance = hex::Distance(trans->position(), from);
        if (distance < best) {
            best = distance;
            nearest = trans;
        }
    }
    return nearest;
}

void PlayerMgr::EatAnim() {
    if (hex::Animator* animator = SnakeHeadAnimator.Get()) animator->SetTrigger("Eat");
}

// ---- Life cycle ------------------------------------------------------------------------------

void PlayerMgr::Init() {
    RefSnake = ::hexgame::RefSnake::GetRef();
    playerInput = &PlayerInput::Instance();
    inputs.Clear();
    Exorcisms.clear();
    battlefield = &Battlefield::Instance();
    LoadSnake();
}

void PlayerMgr::LoadSnake() {
    if (!TakeHead()) return;
    hex::Transform& head = *SnakeHead();
    CameraMgr::Instance().FocusGoal = &head;
    // Set before a path is read or a segment added, because the node spacing depends on it.
    speed_ = RestoredSpeed();

    const std::vector<std::int32_t> hitPoints = LocalSave::GetList<std::int32_t>(ExorcismsHPS);
    const std::vector<std::int32_t> levels = LocalSave::GetList<std::int32_t>(ExorcismsLVS);
    // Three cases: a stored body is rebuilt on its path; a path without a body restores the head
    // alone; anything else, including one body list without the other, starts fresh with two
    // level-1 segments.
    if (!hitPoints.empty() && !levels.empty()) {
        ReadInputs();
        head.SetPosition(inputs.First()->value);
        RestoreBody(levels, hitPoints);
    } else if (hitPoints.empty() && levels.empty() && HasStoredPath()) {
        // A run stored after the body was lost: the head goes on where it was, with no body.
        head.SetPosition(kFreshHeadPosition);  // where a dropped path starts again
        ReadInputs();
        head.SetPosition(inputs.First()->value);
    } else {
        if (hitPoints.size() != levels.size()) {
            hex::Log::Warning(
                "PlayerMgr: stored body ({}, {}) has {} levels and {} hit points; a fresh body is built",
                ExorcismsLVS, ExorcismsHPS, levels.size(), hitPoints.size());
        }
        head.SetPosition(kFreshHeadPosition);
        ReadInputs();
        ExtendExorcisms(1);
        ExtendExorcisms(1);
    }
    FaceAlongPath();

    Battlefield& field = battlefield != nullptr ? *battlefield : Battlefield::Instance();
    belongLattice = field.getLatticeByVector3(head.position());
    // Comes after the body, since the maximum depends on the top level and since AddTorso may have
    // raised HP while rebuilding. The stored value replaces that.
    HP = RestoredHeadHP();
    hex::Log::Info("HP:{0};", HP);
    // Trims the path that RestoreBody kept whole, now that the full body stands on it.
    ReLoadExorcisms();
    if (HpBarProxy* bar = SnakeHeadBpBar.Get()) bar->Refresh(HPProcess(), false);
}

bool PlayerMgr::TakeHead() {
    ObjectPool& pool = ObjectPool::Instance();
    // A head from an earlier load is destroyed, whereas an existing tail is used again. A missing
    // tail template is tolerated, a missing head template ends the load.
    if (hex::Transform* old = SnakeHead()) hex::Destroy(&old->gameObject());
    if (SnakeTail() == nullptr) {
        if (hex::GameObject* tail = pool.Get(kTailTemplate)) snakeTail_ = &tail->transform();
    }
    hex::GameObject* headObject = pool.Get(kHeadTemplate);
    if (headObject == nullptr) {
        hex::Log::Error("PlayerMgr: the snake cannot be built without its head template");
        return false;
    }
    hex::Transform& head = headObject->transform();
    snakeHead_ = &head;
    snakeHeadModel_ = head.Find("snake head/Bone001");
    TakeHeadBar(head);
    FX_Spalash_L = Util::GetChildControl<hex::GameObject>(*headObject, "FX_Spalash_L");
    FX_Spalash_R = Util::GetChildControl<hex::GameObject>(*headObject, "FX_Spalash_R");
    SnakeHeadAnimator = Util::GetChildControl<hex::Animator>(*headObject, "snake head");
    return true;
}

void PlayerMgr::TakeHeadBar(hex::Transform& head) {
    hex::GameObject* bar = ObjectPool::Instance().Get(kBarTemplate);
    if (bar == nullptr) return;
    HpBarProxy* proxy = Util::AddMissingComponent<HpBarProxy>(*bar);
    SnakeHeadBpBar = proxy;
    proxy->Init(&head, kHeadBarOffset);
}

// A stored speed that is not a positive finite number cannot move the snake sensibly (zero
// would stall the path, NaN poisons every position), nor can one so large that a step leaps
// beyond any sane coordinate: such a value is replaced by the default.
float PlayerMgr::RestoredSpeed() const {
    // Without a stored speed the default comes back, which then passes the check like any other
    // value.
    const float stored = LocalSave::GetFloat(SNAKESPEED, DefaulSpeed);
    if (std::isfinite(stored) && stored >= kMinRestoredSpeed && stored <= kMaxRestoredSpeed) return stored;
    hex::Log::Warning("PlayerMgr: stored {} {} is no speed; using {}", SNAKESPEED, stored, DefaulSpeed);
    return DefaulSpeed;
}

// A head without hit points (or with more than its maximum) cannot have been saved: the maximum.
// Without a snake record there is no maximum to judge by; its absence is reported elsewhere.
std::int32_t PlayerMgr::RestoredHeadHP() const {
    const std::int32_t max = MaxHP();
    const std::int32_t stored = LocalSave::GetInt(HeadHP, max);
    if ((stored >= 1 && stored <= max) || max < 1) return stored;
    hex::Log::Warning("PlayerMgr: stored {} {} is outside 1..{}; using {}", HeadHP, stored, max, max);
    return max;
}

bool PlayerMgr::HasStoredPath() {
    return !LocalSave::GetList<float>(Inputs_X).empty() && !LocalSave::GetList<float>(Inputs_Z).empty();
}

// The stored path, head end first. Repairs, each logged: lists of unequal length keep their
// common prefix; a non-finite or absurdly large coordinate discards the whole stored path (a
// path with a hole cannot be walked), which then starts one step behind the head as when none
// was stored; a single stored point gets that one step behind it too, so the path always has the
// two nodes the heading is read from.
void PlayerMgr::ReadInputs() {
    inputs.Clear();
    const std::vector<float> xs = LocalSave::GetList<float>(Inputs_X);
    const std::vector<float> zs = LocalSave::GetList<float>(Inputs_Z);
    const glm::vec3 headPosition = SnakeHead() != nullptr ? SnakeHead()->position() : glm::vec3(0.0f);
    if (xs.size() != zs.size()) {
        hex::Log::Warning(
            "PlayerMgr: stored path ({}, {}) has {} x and {} z values; the first {} points are used",
            Inputs_X, Inputs_Z, xs.size(), zs.size(), std::min(xs.size(), zs.size()));
    }
    if (xs.empty() || zs.empty()) {
        StartPathBehind(headPosition);
        return;
    }
    std::size_t count = std::min(xs.size(), zs.size());
    if (count > static_cast<std::size_t>(kMaxPathNodes)) {
        hex::Log::Warning(
            "PlayerMgr: stored path ({}, {}) has {} points, more than a path holds; the first {} are used",
            Inputs_X, Inputs_Z, count, kMaxPathNodes);
        // The head end is kept and the far end cut, as the list starts at the head.
        count = kMaxPathNodes;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!IsSaneCoordinate(xs[i]) || !IsSaneCoordinate(zs[i])) {
            hex::Log::Warning(
                "PlayerMgr: stored path point {} ({}, {}) is ({}, {}); the stored path is dropped", i,
                Inputs_X, Inputs_Z, xs[i], zs[i]);
            inputs.Clear();
            StartPathBehind(headPosition);
            return;
        }
        // Only x and z are stored, so a restored path lies at height 0.
        inputs.AddLast(glm::vec3(xs[i], 0.0f, zs[i]));
    }
    if (inputs.Count() < 2) inputs.AddLast(inputs.First()->value - defaultDir * oneAdd());
}

// The stored body, in stored order, laid out on the whole stored path. Repairs, each logged: a level
// outside 1..MaxTorsoLV is brought to the nearest valid level (the segment is kept); hit points missing for a
// level (the lists differ in length) leave that segment at full health, surplus hit points are ignored.
// Level-1 segments beyond MaxExorcismsCount are rebuilt as stored: the limit only holds back
// growth during play, and a body that legally outgrew it (the segment that raised it destroyed
// later) must come back as it was saved.
void PlayerMgr::RestoreBody(const std::vector<std::int32_t>& levels,
                            const std::vector<std::int32_t>& hitPoints) {
    if (levels.size() != hitPoints.size()) {
        hex::Log::Warning("PlayerMgr: stored body ({}, {}) has {} levels and {} hit points", ExorcismsLVS,
                          ExorcismsHPS, levels.size(), hitPoints.size());
    }
    std::size_t count = levels.size();
    if (count > static_cast<std::size_t>(kMaxRestoredSegments)) {
        hex::Log::Warning(
            "PlayerMgr: stored {} has {} segments, more than a body grows to; the first {} are rebuilt",
            ExorcismsLVS, count, kMaxRestoredSegments);
        count = kMaxRestoredSegments;
    }
    // The stored path is exactly as long as the whole body needs; cut behind the first segments
    // rebuilt it would lose its recorded curve, and the rest of the body would be laid out
    // straight. The closing layout pass of LoadSnake trims it.
    restoringBody_ = true;
    int beyondLimit = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::int32_t level = levels[i];
        if (level < 1 || level > MaxTorsoLV) {
            const std::int32_t repaired = std::clamp(level, 1, MaxTorsoLV);
            hex::Log::Warning("PlayerMgr: stored segment {} ({}) has level {}; rebuilt at level {}", i,
                              ExorcismsLVS, level, repaired);
            level = repaired;
        }
        // ExtendExorcisms would refuse such a segment, so it goes through AddTorso instead. The
        // test uses the body rebuilt so far, as the limit may change while it grows.
        const bool beyond = level == 1 && static_cast<std::int32_t>(Exorcisms.size()) >= MaxExorcismsCount();
        Torso* torso = beyond ? AddTorso(level) : ExtendExorcisms(level);
        if (beyond && torso != nullptr) ++beyondLimit;
        // The segment is identified by pointer, because adding it has already sorted the body and
        // index i need not be its place in the list.
        if (torso != nullptr && i < hitPoints.size()) RestoreHitPoints(*torso, i, hitPoints[i]);
    }
    restoringBody_ = false;
    if (beyondLimit > 0) {
        hex::Log::Info("PlayerMgr: {} stored level-1 segments lie beyond the limit of {}; kept as saved",
                       beyondLimit, MaxExorcismsCount());
    }
}

// A segment stored without hit points (or with more than its maximum) is rebuilt at full health.
void PlayerMgr::RestoreHitPoints(Torso& torso, std::size_t index, std::int32_t stored) {
    const std::int32_t max = torso.MaxHP();
    // Where the segment has no positive maximum there is nothing to judge by, and the stored value
    // is taken as it is.
    if ((stored >= 1 && stored <= max) || max < 1) {
        torso.Hp = stored;
        return;
    }
    hex::Log::Warning(
        "PlayerMgr: stored segment {} ({}) has {} hit points, outside 1..{}; rebuilt at full health", index,
        ExorcismsHPS, stored, max);
}

void PlayerMgr::FaceAlongPath() {
    const PathNode* first = inputs.First();
    // The heading runs from the second node to the first. Both must exist, which ReadInputs
    // guarantees for the paths it builds.
    const glm::vec3 d = hex::Normalize(first->value - first->next->value);
    (playerInput != nullptr ? *playerInput : PlayerInput::Instance()).ForceSetInput(d, false);
    SnakeHead()->SetLocalRotation(hex::Euler(0.0f, Angle_360(d, kForward), 0.0f));
}

void PlayerMgr::SaveSnakeData() {
    SavedSnake& saved = saved_;
    saved.Clear();
    // Both lists are filled in the same order, so one index means the same segment in each;
    // RestoreBody depends on it.
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        saved.hitPoints.push_back(torso->Hp);
        saved.levels.push_back(torso->LV);
    }
    // Written from the head toward the tail, the order in which ReadInputs appends the points
    // again.
    for (const PathNode* node = inputs.First(); node != nullptr; node = node->next) {
        saved.xs.push_back(node->value.x);
        saved.zs.push_back(node->value.z);
    }
    const bool batched = LocalSave::BeginBatch();
    LocalSave::SetList(ExorcismsHPS, saved.hitPoints);
    LocalSave::SetList(ExorcismsLVS, saved.levels);
    LocalSave::SetFloat(SNAKESPEED, speed_);
    LocalSave::SetInt(HeadHP, HP);
    LocalSave::SetList(Inputs_X, saved.xs);
    LocalSave::SetList(Inputs_Z, saved.zs);
    // The commit is made only when BeginBatch returned true; otherwise neither the commit nor its
    // error message happens here.
    if (batched && !LocalSave::CommitBatch()) hex::Log::Error("PlayerMgr: the snake could not be saved");
}

void PlayerMgr::ClearSnakeData() {
    const bool batched = LocalSave::BeginBatch();
    // With both body lists and the path empty, the next LoadSnake takes its fresh start.
    LocalSave::SetList<std::int32_t>(ExorcismsHPS, {});
    LocalSave::SetList<std::int32_t>(ExorcismsLVS, {});
    LocalSave::SetFloat(SNAKESPEED, DefaulSpeed);
    LocalSave::SetInt(HeadHP, RefSnake != nullptr ? RefSnake->HeadBaseHP : 0);
    LocalSave::SetList<float>(Inputs_X, {});
    LocalSave::SetList<float>(Inputs_Z, {});
    if (batched && !LocalSave::CommitBatch())
        hex::Log::Error("PlayerMgr: the stored snake could not be erased");
}

void PlayerMgr::ReGameRefresh() {
    // Taken while the old body still stands. The layout inside MoveSnakeToInitPos then caps HP at
    // the maximum for an empty body.
    HP = MaxHP();
    for (const std::unique_ptr<Torso>& torso : Exorcisms)
        torso->Dispose();
    Exorcisms.clear();
    InMerger = false;  // its segments are gone
    mergerProcess = 0.0f;
    // Reset before MoveSnakeToInitPos, which spaces the new path by this speed.
    speed_ = DefaulSpeed;
    MoveSnakeToInitPos();
    PlayerViewMgr::Instance().ChangeHat(0);
    // Added only once the new path exists, since a segment is created on the path's last node.
    ExtendExorcisms(1);
    ExtendExorcisms(1);
}

void PlayerMgr::SnakeHide() {
    // The ground stays where it is while the snake is hidden.
    if (hex::Transform* ground = SceneMgr::Instance().ground.Get()) ground->SetParent(nullptr, true);
    SetSnakeVisible(false);
}

void PlayerMgr::SnakeShow() {
    // The ground travels with the head again, at the same world placement.
    if (hex::Transform* ground = SceneMgr::Instance().ground.Get()) ground->SetParent(SnakeHead(), true);
    SetSnakeVisible(true);
}

// Acts on the objects present at the time of the call; a segment added later is not covered by it.
void PlayerMgr::SetSnakeVisible(bool visible) {
    if (hex::Transform* head = SnakeHead()) head->gameObject().SetActive(visible);
    if (hex::Transform* tail = SnakeTail()) tail->gameObject().SetActive(visible);
    for (const std::unique_ptr<Torso>& torso : Exorcisms) {
        if (hex::Transform* trans = torso->Trans.Get()) trans->gameObject().SetActive(visible);
    }
}

}  // namespace hexgame
