/*
 * Moves a gold coin in two legs, out to a random scatter point and on to the target, then recycles
 * it. SetData readies a pooled coin, Spawn starts the first leg, and the end of each leg triggers
 * the next step, down to ClearData. One tween handle serves both legs, so it is killed before a
 * new move is stored in it.
 */
#include "game/Cards/FxCoinProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Image.h"
#include "game/Framework/ObjectPool.h"
#include "game/Framework/ToolMgr.h"
#include "game/Framework/Util.h"

namespace hexgame {
namespace {

constexpr std::string_view kAtlas = "UI";
// Seconds per world unit of the pop to the scatter point.
constexpr float kScatterSecondsPerUnit = 0.5f;

float WorldDistance(const glm::vec3& a, const glm::vec3& b) {
    return hex::Distance(a, b) / FxCoinProxy::kCanvasUnitsPerWorldUnit;
}

}  // namespace

void FxCoinProxy::SetData(std::string_view iconStr) {
    imgCoin = Util::GetChildControl<hex::Image>(gameObject(), kIconChild);
    Util::SetSprite(imgCoin, iconStr, kAtlas);
    canCollect = false;
    gameObject().SetActive(true);
}

void FxCoinProxy::Spawn(const glm::vec3& _spawnPos, const glm::vec3& _targetPos, float _radius, float size) {
    hex::Transform& coin = transform();
    coin.SetPosition(_spawnPos);
    spawnPos = _spawnPos;
    targetPos = _targetPos;
    coin.SetLocalScale(glm::vec3(1.0f) * size);

    const int angle = ToolMgr::Instance().RangeWithMax(0, 360);
    const glm::vec3 above = spawnPos + glm::vec3(0.0f, _radius * kCanvasUnitsPerWorldUnit, 0.0f);
    flyPos = ToolMgr::GetRotPos(above, spawnPos, static_cast<float>(angle), false);

    tweener.Kill();
    // Time grows with distance: a scatter point 384 canvas units away is 2 world units off and
    // takes 1 second.
    tweener = hex::DOMove(coin, flyPos, WorldDistance(spawnPos, flyPos) * kScatterSecondsPerUnit)
                  .OnComplete([this] { ArriveAtScatterPoint(); });
}

void FxCoinProxy::ArriveAtScatterPoint() {
    canCollect = true;
    Collect();
}

void FxCoinProxy::Collect() {
    if (!canCollect) return;
    // Cleared so that a further call returns instead of starting the flight again.
    canCollect = false;
    tweener.Kill();
    hex::Transform& coin = transform();
    // At speed 5, a way of 1920 canvas units is 10 world units and takes 2 seconds. The speed is a
    // divisor and must stay above zero.
    tweener =
        hex::DOMove(coin, targetPos, WorldDistance(coin.position(), targetPos) / speed).OnComplete([this] {
            ClearData();
        });
}

void FxCoinProxy::ClearData() {
    // A recycled coin can be handed out again, and a move still running would pull it off its new
    // path.
    tweener.Kill();
    tweener = {};
    ObjectPool::Instance().Recycle(&gameObject(), true);
}

void FxCoinProxy::PointerEnter(const hex::PointerEventData& /*data*/) {
    Collect();
}

}  // namespace hexgame
