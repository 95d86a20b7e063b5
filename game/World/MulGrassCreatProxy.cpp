/*
 * Builds one bunch around the already placed object and returns its members for the caller to own.
 * Dispersed relies on the ranges that OnFieldsRead enforces on the two content fields.
 */
#include "game/World/MulGrassCreatProxy.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace hexgame {

std::vector<hex::GameObject*> MulGrassCreatProxy::Dispersed() {
    const glm::vec3 centre = transform().position();
    // The upper bound is exclusive: RandomNum 1 gives no copies, and the bunch is just the object
    // itself.
    const int count = hex::Random::Range(0, RandomNum);
    const float radius = static_cast<float>(RandomRaius);
    std::vector<hex::GameObject*> objects;
    objects.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i < count; ++i) {
        hex::GameObject* copy = TakeCopy();
        const glm::vec2 offset = hex::Random::InsideUnitCircle();
        // The disc's y becomes world z. With radius 10, an offset of (0.5, -0.2) lands 5 along x
        // and -2 along z from the centre.
        copy->transform().SetPosition({centre.x + offset.x * radius, centre.y, centre.z + offset.y * radius});
        copy->transform().Rotate(glm::vec3(0.0f, static_cast<float>(hex::Random::Range(0, 360)), 0.0f));
        objects.push_back(copy);
    }
    objects.push_back(&gameObject());
    return objects;
}

void MulGrassCreatProxy::Fields(hex::FieldVisitor& v) {
    RandomItemCreateProxy::Fields(v);
    v("RandomNum", RandomNum);
    v("RandomRaius", RandomRaius);
}

void MulGrassCreatProxy::OnFieldsRead(std::string_view source) {
    // Out-of-range values go to the nearer bound: 0 becomes 1, 100 becomes 64. At least 1 keeps
    // the draw's range from being empty.
    if (RandomNum < 1 || RandomNum > kMaxRandomNum) {
        const int repaired = RandomNum < 1 ? 1 : kMaxRandomNum;
        hex::Log::Error("Template {}: MulGrassCreatProxy RandomNum {} is outside 1..{}; {} is used", source,
                        RandomNum, kMaxRandomNum, repaired);
        RandomNum = repaired;
    }
    if (RandomRaius < 0) {
        hex::Log::Error("Template {}: MulGrassCreatProxy RandomRaius {} is negative; 0 is used", source,
                        RandomRaius);
        RandomRaius = 0;
    }
}

}  // namespace hexgame
