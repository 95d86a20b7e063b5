#pragma once
// Spawn proxy of a bunch: the placed object scatters 0 .. RandomNum - 1 copies of itself inside
// a disc of radius RandomRaius around it (same height, each turned about y by a whole random
// angle) and stands last among them. The copies carry the proxy too but are not scattered again.
// In a spawner's draw they are taken from the pool the object came from (TakeCopy), so given
// back they fill that pool no further than the largest bunch; outside one they are clones, whose
// names lead back to the same pool.
#include "game/World/RandomItemCreateProxy.h"

namespace hexgame {

class MulGrassCreatProxy final : public RandomItemCreateProxy {
    HEX_COMPONENT(MulGrassCreatProxy)

  public:
    // Content may not ask for more copies per bunch than this (a typo must not flood the scene).
    static constexpr int kMaxRandomNum = 64;

    MulGrassCreatProxy() = default;
    MulGrassCreatProxy(const MulGrassCreatProxy&) = default;

    int RandomNum = 10;
    int RandomRaius = 10;

    std::vector<hex::GameObject*> Dispersed() override;

    void Fields(hex::FieldVisitor& v) override;
    void OnFieldsRead(std::string_view source) override;
};

}  // namespace hexgame
