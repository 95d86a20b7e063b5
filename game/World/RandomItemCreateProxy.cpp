/*
 * Passes the pool to TakeCopy through copyPool_ for just the length of one Dispersed() call;
 * outside such a call TakeCopy clones.
 */
#include "game/World/RandomItemCreateProxy.h"

#include "engine/core/Scene.h"
#include "game/World/ObjPool.h"

namespace hexgame {

std::vector<hex::GameObject*> RandomItemCreateProxy::DispersedFrom(ObjPool& pool) {
    copyPool_ = &pool;
    std::vector<hex::GameObject*> objects = Dispersed();
    copyPool_ = nullptr;
    return objects;
}

hex::GameObject* RandomItemCreateProxy::TakeCopy() {
    hex::GameObject* copy = copyPool_ != nullptr ? copyPool_->GetGO(false) : nullptr;
    // A pool that yields null also ends in a clone.
    if (copy == nullptr) return hex::Scene::Current().Instantiate(gameObject());
    copy->transform().SetRotation(transform().rotation());
    return copy;
}

}  // namespace hexgame
