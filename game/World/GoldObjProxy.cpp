/*
 * Turns a contact into one payment and one swap of visible children, and undoes the swap on
 * recycle. ExtentAwake resolves the children by name into refs, which ShowCollected later toggles
 * together. The bonus comes from the world through the base class, while the balance is read from
 * and written to CurrencyMgr.
 */
#include "game/World/GoldObjProxy.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "game/Battle/CounterMath.h"
#include "game/Battle/CurrencyMgr.h"
#include "game/Meta/SoundMgr.h"

namespace hexgame {

std::int32_t GoldObjProxy::CoinMoney(float addGold) {
    // The 1 is the coin's own value, so a bonus share of 0.5 gives 1.5 x 100 = 150.
    return hex::RoundToInt((addGold + 1.0f) * static_cast<float>(GoldAdd));
}

void GoldObjProxy::Fields(hex::FieldVisitor& v) {
    InteractiveObjProxy::Fields(v);
    v("BaseGold", BaseGold);
    v("collectParticle", collectParticle);
    v("vipParticle", vipParticle);
}

void GoldObjProxy::ExtentAwake() {
    BaseGold = FindChild(kModelChild);
    collectParticle = FindChild(kCollectChild);
    vipParticle = FindChild(kGlowChild);
    if (hex::GameObject* effect = collectParticle.Get()) effect->SetActive(false);
}

hex::GameObject* GoldObjProxy::FindChild(std::string_view name) const {
    hex::Transform* child = transform().Find(name);
    if (child == nullptr) {
        hex::Log::Warning("GoldObjProxy on \"{}\": no child \"{}\"", gameObject().name(), name);
        // The ref then stays null and ShowCollected skips it, so a coin lacking a child still
        // pays.
        return nullptr;
    }
    return &child->gameObject();
}

void GoldObjProxy::ExtentTriggerEnter(hex::Collider&) {
    SeveringRelationship(false);
    hex::Log::Info("金币被收集");
    ShowCollected(true);
    SoundMgr::Cue(SoundMgr::Sound::Coin);
    // Rounded once, so the floating text and the amount added to the balance agree.
    const std::int32_t money = CoinMoney(AddGold());
    ShowMoney(transform().position(), money);
    CurrencyMgr& currency = CurrencyMgr::Instance();
    currency.SetGold(SaturatingAdd(currency.Gold(), money));
}

void GoldObjProxy::ExtendRecycle() {
    ShowCollected(false);
}

void GoldObjProxy::ShowCollected(bool collected) {
    if (hex::GameObject* model = BaseGold.Get()) model->SetActive(!collected);
    if (hex::GameObject* glow = vipParticle.Get()) glow->SetActive(!collected);
    if (hex::GameObject* effect = collectParticle.Get()) effect->SetActive(collected);
}

}  // namespace hexgame
