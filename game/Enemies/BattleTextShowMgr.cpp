/*
 * Shows damage and payments as floating numbers. Both go through ShowText, which takes a label
 * from the pool, then scales, fills and places it; a payment is afterwards lifted onto its stack
 * line and given its coin position. That order matters, because the lift is measured with the
 * scale ShowText has set. Only payments leave state behind: the last label, its time and its line.
 */
#include "game/Enemies/BattleTextShowMgr.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/TextMesh.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/FxProxy.h"

namespace hexgame {

void BattleTextShowMgr::showDamage(const glm::vec3& pos, std::int32_t DamageValue) {
    ShowText(kDamageTemplate, kDamageScalePerLevel, "-{0}", pos, DamageValue);
}

void BattleTextShowMgr::showMoney(const glm::vec3& pos, std::int32_t Money) {
    hex::GameObject* label = ShowText(kMoneyTemplate, kMoneyScalePerLevel, "+{0}", pos, Money);
    if (label == nullptr) return;
    label->transform().SetPosition(label->transform().position() + glm::vec3(0.0f, StackLift(*label), 0.0f));
    PlaceCoin(*label, Money);
}

// A payment while the previous one's text still shows, soon after it, goes a line higher.
float BattleTextShowMgr::StackLift(hex::GameObject& label) {
    const double now = hex::Time::timeAsDouble();
    const hex::GameObject* previous = lastMoney_.Get();
    // The pool may hand back the very label used last, which then no longer shows the earlier
    // payment, hence the comparison with &label. The time must also not have run backwards.
    const bool quick = previous != nullptr && previous != &label && previous->activeSelf() &&
                       now >= lastMoneyTime_ && now - lastMoneyTime_ < kStackSeconds;
    stackLine_ = quick ? (stackLine_ + 1) % kStackLines : 0;
    lastMoney_ = &label;
    lastMoneyTime_ = now;
    return static_cast<float>(stackLine_) * kStackStep * label.transform().localScale().y;
}

// The coin sits right of the centred number: half the number's width (digits are about 0.64 em,
// the plus 0.84 em) and a small gap.
void BattleTextShowMgr::PlaceCoin(hex::GameObject& label, std::int32_t money) {
    hex::Transform* coin = label.transform().Find(kCoinChild);
    hex::Transform* child = label.transform().Find(kTextChild);
    const hex::TextMesh* text =
        child == nullptr ? nullptr : child->gameObject().GetComponent<hex::TextMesh>();
    if (coin == nullptr || text == nullptr) return;
    const float em = static_cast<float>(text->fontSize()) * text->characterSize() * 0.1f;
    // Only the digits are counted, as 0.84 already covers the plus. With em 1, a payment of 250 is
    // 0.84 + 3 x 0.64 = 2.76 wide, which puts the coin at x = 1.38 + 0.55 = 1.93.
    const float width = (0.84f + 0.64f * static_cast<float>(fmt::formatted_size("{}", money))) * em;
    glm::vec3 at = coin->localPosition();
    at.x = width * 0.5f + em * 0.55f;
    coin->SetLocalPosition(at);
}

hex::GameObject* BattleTextShowMgr::ShowText(std::string_view templateName, float scalePerLevel,
                                             std::string_view format, const glm::vec3& pos,
                                             std::int32_t value) {
    hex::GameObject* label = ObjectPool::Instance().Get(templateName);
    if (label == nullptr) return nullptr;  // the loader has logged the missing template
    // At highest level 5 a damage text gets scale 1.5 and a money text 2. The scale is set
    // outright, so a reused label does not carry over its old one.
    const float scale = 1.0f + static_cast<float>(PlayerMgr::Instance().MaxLV()) * scalePerLevel;
    label->transform().SetLocalScale(glm::vec3(scale));
    hex::Transform* child = label->transform().Find(kTextChild);
    hex::TextMesh* text = child == nullptr ? nullptr : child->gameObject().GetComponent<hex::TextMesh>();
    if (text != nullptr) {
        // The pattern arrives as a parameter, so fmt cannot check it at compile time and throws if
        // it does not fit the value.
        text->SetText(fmt::format(fmt::runtime(format), value));
    } else {
        hex::Log::Warning("BattleTextShowMgr: \"{}\" has no text child \"{}\"", templateName, kTextChild);
    }
    label->transform().SetPosition(pos + kOffset);
    // Labels are reused, so the check keeps a second FxProxy from being added.
    if (label->GetComponent<FxProxy>() == nullptr) label->AddComponent<FxProxy>();
    return label;
}

}  // namespace hexgame
