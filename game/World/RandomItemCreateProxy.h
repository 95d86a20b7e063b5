#pragma once
// Base of the spawn proxies: the component on a scenery template that gives the template its
// weight in the spawner's draw and decides what a freshly placed object turns into.
//
// Weights: the draw takes a threshold from 1 to 9 and picks among the templates weighing at
// least that much, so 9 or more means eligible in every draw and below 1 means never drawn.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace hexgame {

class ObjPool;

class RandomItemCreateProxy : public hex::Component {
  public:
    int RandomWeight = 1;

    // The objects the placed object becomes in the world (itself, copies of it, its children).
    virtual std::vector<hex::GameObject*> Dispersed() = 0;
    // Dispersed(), with any copies of the object taken from its pool instead of cloned: a
    // level held for hours then reuses the same few objects rather than piling up new ones.
    std::vector<hex::GameObject*> DispersedFrom(ObjPool& pool);

    void Fields(hex::FieldVisitor& v) override { v("RandomWeight", RandomWeight); }

  protected:
    RandomItemCreateProxy() = default;
    // A copy does not inherit the pool of a draw in progress.
    RandomItemCreateProxy(const RandomItemCreateProxy& other)
        : hex::Component(other), RandomWeight(other.RandomWeight) {}

    // A copy of this object, turned like it: from the pool of the draw, else a clone.
    hex::GameObject* TakeCopy();

  private:
    ObjPool* copyPool_ = nullptr;
};

}  // namespace hexgame
