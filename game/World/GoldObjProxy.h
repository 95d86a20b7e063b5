#pragma once
// A gold coin lying in the world. Touched by the head it leaves the world registry without any
// size-based gold, swaps its model and glow for the pick-up effect, and pays
// nearest((AddGold + 1) x GoldAdd), ties to even: 100 without bonus, 105 at 0.05, 112 at 0.125.
// Children: "SM_UI_Coin_01" (the model), "Coin" (the pick-up effect), "VipCircle" (the glow).
#include <cstdint>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/World/InteractiveObjProxy.h"

namespace hexgame {

class GoldObjProxy final : public InteractiveObjProxy {
    HEX_COMPONENT(GoldObjProxy)

  public:
    static constexpr int GoldAdd = 100;
    static constexpr std::string_view kModelChild = "SM_UI_Coin_01";
    static constexpr std::string_view kCollectChild = "Coin";
    static constexpr std::string_view kGlowChild = "VipCircle";

    GoldObjProxy() = default;
    GoldObjProxy(const GoldObjProxy&) = default;

    // The gold of one coin with the card bonus share addGold.
    static std::int32_t CoinMoney(float addGold);

    hex::Ref<hex::GameObject> BaseGold;
    hex::Ref<hex::GameObject> collectParticle;
    hex::Ref<hex::GameObject> vipParticle;

    void Fields(hex::FieldVisitor& v) override;

  protected:
    void ExtentAwake() override;
    void ExtentTriggerEnter(hex::Collider& other) override;
    void ExtendRecycle() override;

  private:
    hex::GameObject* FindChild(std::string_view name) const;
    void ShowCollected(bool collected);
};

}  // namespace hexgame
