/*
 * Shows a number as a pooled 3D label above a point, with damage and gold differing only in
 * template, growth per level and text format. Both public calls end in ShowText, which takes the
 * label, sizes it, writes the text and places it. A missing template shows nothing, while a
 * missing text child only costs the text.
 */
#include "game/Enemies/BattleTextShowMgr.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMesh.h"
#include "game/Framework/ObjectPool.h"
#include "game/Snake/PlayerMgr.h"
#include "game/World/FxProxy.h"

namespace hexgame {

void BattleTextShowMgr::showDamage(const glm::vec3& pos, std::int32_t DamageValue) {
    ShowText(kDamageTemplate, kDamageScalePerLevel, "-{0}", pos, DamageValue);
}

void BattleTextShowMgr::showMoney(const glm::vec3& pos, std::int32_t Money) {
    ShowText(kMoneyTemplate, kMoneyScalePerLevel, "+{0}$", pos, Money);
}

void BattleTextShowMgr::ShowText(std::string_view templateName, float scalePerLevel, std::string_view format,
                                 const glm::vec3& pos, std::int32_t value) {
    hex::GameObject* label = ObjectPool::Instance().Get(templateName);
    if (label == nullptr) return;  // the loader has logged the missing template
    // At highest level 5 a damage label is 1.5 times its base size (0.1 per level) and a gold
    // label 2 times (0.2 per level).
    const float scale = 1.0f + static_cast<float>(PlayerMgr::Instance().MaxLV()) * scalePerLevel;
    label->transform().SetLocalScale(glm::vec3(scale));
    hex::Transform* child = label->transform().Find(kTextChild);
    hex::TextMesh* text = child == nullptr ? nullptr : child->gameObject().GetComponent<hex::TextMesh>();
    if (text != nullptr) {
        // The format arrives as a parameter, so fmt cannot check it at compile time and needs
        // fmt::runtime; a malformed one would throw here.
        text->SetText(fmt::format(fmt::runtime(format), value));
    } else {
        hex::Log::Warning("BattleTextShowMgr: \"{}\" has no text child \"{}\"", templateName, kTextChild);
    }
    label->transform().SetPosition(pos + kOffset);
    // A label reused from the pool may already have its FxProxy, and a second one must not be
    // stacked on it.
    if (label->GetComponent<FxProxy>() == nullptr) label->AddComponent<FxProxy>();
}

}  // namespace hexgame
