#pragma once
// Shared life of the scenery the snake head can touch (coins, breakables, knock-away objects).
//
//   created    the object's box collider (added when missing) becomes the contact trigger;
//              then ExtentAwake
//   contact    only the snake head (layer "SnakeHead") counts: ExtentTriggerEnter, the
//              play-out starts and the trigger goes off, so a second contact does nothing
//   play-out   waitTime seconds of game time, then the object is deactivated and Recycle()d
//   Recycle    trigger back on, ExtendRecycle resets the object, and the spawner of the current
//              scene takes it back into its template's pool
//
// The world of the current scene (IInteractiveWorld) is shared by every interactive object.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "game/World/IInteractiveWorld.h"

namespace hexgame {

class InteractiveObjProxy : public hex::Component {
  public:
    static constexpr std::string_view kSnakeHeadLayer = "SnakeHead";

    // The world the objects report to; null for none.
    static void SetWorld(IInteractiveWorld* world) { world_ = world; }
    static IInteractiveWorld* World() { return world_; }

    bool isWoring = false;
    float curTime = 0.0f;
    float waitTime = 2.0f;
    hex::Ref<hex::BoxCollider> selfBoxTrigger;

    void Recycle();

    void Fields(hex::FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
    void Awake() override;
    void OnTriggerEnter(hex::Collider& other) override;
    void Update() override;

  protected:
    InteractiveObjProxy() = default;
    InteractiveObjProxy(const InteractiveObjProxy&) = default;

    virtual void ExtentAwake() {}
    virtual void ExtendRecycle() {}
    virtual void ExtentTriggerEnter(hex::Collider& other) = 0;

    // The world's calls, or what stands in for them while no world is set.
    void SeveringRelationship(bool isGetMoney);
    static float AddGold();
    static void ShowMoney(const glm::vec3& position, std::int32_t money);

  private:
    void SetTriggerOn(bool on);

    static inline IInteractiveWorld* world_ = nullptr;
};

}  // namespace hexgame
