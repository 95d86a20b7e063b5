/*
 * Keeps one body segment's level, hit points and scene objects in step. The constructor derives
 * size and hit points from the level, then fills in the bar, damage models and level number from
 * them. Afterwards Moveto places the segment on path nodes, Heal changes Hp and posts a message,
 * and RefreshBodyView picks the damage model when it is called. Dispose hands the pooled objects
 * back.
 */
#include "game/Snake/Torso.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/visual/MeshRenderer.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"
#include "game/Snake/PlayerMgr.h"

namespace hexgame {

// Both pointers must be non-null, as they are used untested. The order matters: RefSnake and LV
// come before Scale and MaxHP, Hp before the bar, and State before RefreshBodyView and ShowLevel,
// which read it.
Torso::Torso(PathNode* node, hex::Transform* trans, std::int32_t lv) {
    RefSnake = ::hexgame::RefSnake::GetRef();
    Trans = trans;
    hex::GameObject& object = trans->gameObject();
    collider = object.GetComponent<hex::Collider>();
    if (!collider) hex::Log::Warning("Torso: \"{}\" has no collider; hits cannot reach it", object.name());
    // A reused clone may come back with its collider switched off by a merge.
    SetColliderEnabled(true);

    trans->SetPosition(node->value);
    this->node = node;
    LV = lv;
    trans->SetLocalScale(glm::vec3(Scale()));
    Hp = MaxHP();

    smog = Util::GetChildControl<hex::ParticleSystem>(object, "body/smog");

    if (hex::GameObject* bar = ObjectPool::Instance().Get("Blood volume")) {
        HpBarProxy* proxy = Util::AddMissingComponent<HpBarProxy>(*bar);
        hpBar = proxy;
        proxy->Init(trans, kBarOffset);
        proxy->Refresh(HPProcess(), false);
    }

    for (int k = 0; k < kStateCount; ++k) {
        State[k] = trans->Find(fmt::format("body/body_{}", k));
        if (!State[k]) hex::Log::Warning("Torso: \"{}\" has no child body/body_{}", object.name(), k);
    }
    RefreshBodyView();

    levelMark = Util::GetChildControl<hex::TextMesh>(object, kLevelMarkPath);
    if (!levelMark)
        hex::Log::Warning("Torso: \"{}\" has no level mark \"{}\"", object.name(), kLevelMarkPath);
    ShowLevel();
}

void Torso::ShowLevel() {
    hex::TextMesh* mark = levelMark.Get();
    if (mark == nullptr) return;
    mark->SetText(std::to_string(LV));  // short enough to stay in the string's own buffer
    mark->SetColor(LevelMarkInk(BodyColour()));
}

// Reads the undamaged model even when another one is visible, so the colour does not change with
// damage.
hex::Color Torso::BodyColour() const {
    const hex::Transform* model = State[0].Get();
    const hex::MeshRenderer* renderer =
        model != nullptr ? model->gameObject().GetComponent<hex::MeshRenderer>() : nullptr;
    return renderer != nullptr ? renderer->sharedMaterial()->color() : hex::Color::white;
}

hex::Color Torso::LevelMarkInk(const hex::Color& body) {
    // Relative luminance of the sRGB colour; 0.18 is where black and white text contrast equally.
    const auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    // Pure red gives 0.2126 and takes dark ink; pure blue gives 0.0722 and takes light ink.
    const float luminance = 0.2126f * linear(body.r) + 0.7152f * linear(body.g) + 0.0722f * linear(body.b);
    return luminance > 0.18f ? kDarkInk : kLightInk;
}

std::int32_t Torso::LeveledHP(std::int32_t base, std::int32_t level, std::int32_t perLevel) {
    // Computed in 64 bits, where neither product nor sum can overflow, then clamped. Base 100,
    // level 3 and 20 per level give 160.
    const std::int64_t value = static_cast<std::int64_t>(base) + static_cast<std::int64_t>(level) * perLevel;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::int32_t Torso::MaxHP() const {
    if (RefSnake == nullptr) return 0;
    return LeveledHP(RefSnake->BodyBaseHP, LV, RefSnake->BodyLvUpHP);
}

float Torso::HPProcess() const {
    const std::int32_t max = MaxHP();
    return max > 0 ? static_cast<float>(Hp) / static_cast<float>(max) : 0.0f;
}

void Torso::Heal(float percentage) {
    const std::int32_t max = MaxHP();
    const std::int32_t amount = hex::RoundToInt(static_cast<float>(max) * percentage);
    // The sum is 64-bit so it cannot wrap before the cap. With MaxHP 50, healing 0.25 rounds 12.5
    // to 12; from 45 that would be 57, so Hp becomes 50 while the message still says 12.
    Hp = static_cast<std::int32_t>(std::min<std::int64_t>(static_cast<std::int64_t>(Hp) + amount, max));
    Send::Post(msg::SnakeCureHP{Trans.Get(), amount});
}

int Torso::StateIndexFor(std::int32_t hp, std::int32_t maxHp) {
    // Single precision throughout, ties to even: of 10, 9 gives 0.89999998f x 5 = 4.5f (4), 7 gives
    // 0.69999999f x 5, which rounds to exactly 3.5f (4), 3 gives 1.5f (2) and 1 gives 0.5f (0).
    const float share = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    const int a = hex::RoundToInt(share * 5.0f);
    // Full health gives a = 5, capped to 4, hence index 0; 5 of 10 gives 2.5, rounded to 2, hence
    // index 2. Negative hp would pass 4 and is clamped to it. A maxHp of 0 or less also ends at 4.
    return std::clamp(4 - std::min(a, 4), 0, kStateCount - 1);
}

void Torso::RefreshBodyView() {
    ShowState(StateIndexFor(Hp, MaxHP()));
}

void Torso::ShowState(int index) {
    for (int k = 0; k < kStateCount; ++k) {
        if (hex::Transform* model = State[k].Get()) model->gameObject().SetActive(k == index);
    }
}

void Torso::Moveto(PathNode* target) {
    // Recorded before the tests, so node follows the target even when there is no transform to
    // move.
    node = target;
    hex::Transform* trans = Trans.Get();
    if (trans == nullptr || target == nullptr) return;
    trans->SetPosition(target->value);
    // The first node has no node nearer the head to face away from; the heading is kept then.
    if (target->previous != nullptr) trans->SetRotation(Heading(*target));
}

const glm::quat& Torso::Heading(PathNode& node) {
    // Cached on the node, so later segments standing there reuse it. node.previous must be
    // non-null, which Moveto checks.
    if (!node.headingKnown) {
        const float yaw = PlayerMgr::Angle_360(node.value - node.previous->value, {0.0f, 0.0f, 1.0f});
        node.heading = hex::Euler(0.0f, yaw, 0.0f);
        node.headingKnown = true;
    }
    return node.heading;
}

void Torso::Dispose() {
    ObjectPool& pool = ObjectPool::Instance();
    if (HpBarProxy* bar = hpBar.Get()) pool.Recycle(&bar->gameObject(), true);
    // Emptied so that a second call does not recycle the bar again.
    hpBar = nullptr;
    // Done before the clone goes back, so its next user does not receive a damaged model.
    ShowState(0);
    if (hex::Transform* trans = Trans.Get()) pool.Recycle(&trans->gameObject(), true);
}

void Torso::SetColliderEnabled(bool enabled) {
    if (hex::Collider* c = collider.Get()) c->SetEnabled(enabled);
}

glm::vec3 Torso::Position() const {
    const hex::Transform* trans = Trans.Get();
    // Falls back to the path node, then to the origin.
    return trans != nullptr ? trans->position() : (node != nullptr ? node->value : glm::vec3(0.0f));
}

}  // namespace hexgame
