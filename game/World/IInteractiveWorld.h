#pragma once
// What the interactive objects need from the rest of the game: terrain streaming (SceneMgr) to
// unregister a touched object and take it back into its template's pool, the card bonus on gold
// (CardMgr.AddGold) and the floating money text (BattleTextShowMgr.showMoney). SceneMgr
// implements it and hands itself to InteractiveObjProxy::SetWorld. Until a world is set, a
// touched object unregisters nothing, a coin pays without bonus or text, and an object that has
// played out is destroyed instead of pooled.
#include <glm/vec3.hpp>

#include <cstdint>

namespace hex {
class GameObject;
}

namespace hexgame {

class IInteractiveWorld {
  public:
    virtual ~IInteractiveWorld() = default;

    // SceneMgr.SeveringRelationship: pays gold by size when asked, and unregisters the object.
    virtual void SeveringRelationship(std::int32_t id, bool isGetMoney) = 0;
    // SceneMgr.randomCreatMgr.Recycle: pools the object by name, or destroys it.
    virtual void RecycleScenery(hex::GameObject& obj) = 0;
    // CardMgr.AddGold: the bonus share on every gold reward (0 without cards).
    virtual float AddGold() const = 0;
    // BattleTextShowMgr.showMoney: the floating gold number at a world position.
    virtual void showMoney(const glm::vec3& position, std::int32_t money) = 0;
};

}  // namespace hexgame
