#pragma once
// Keeps the ground's hexagon tiles on the battlefield's cells while the ground itself travels
// with the snake head. The ground root is a child of the head (it turns and moves with it, and
// carries the ground's collider); the tiles hang under one child, `tiles`, laid out once around
// an even column. Every frame that child is put back on the cell centre of the even column
// nearest the ground, with no rotation, so the tiles never turn with the head and each tile
// covers a cell exactly: the field reads as fixed in the world while a moderate patch of tiles
// follows the snake.
//
// Cell centres are computed here with the battlefield's own arithmetic instead of asking the
// battlefield for cells, which would create them (and every existing cell is saved with the run).
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace hexgame {

class GroundLatticeProxy final : public hex::Component {
    HEX_COMPONENT(GroundLatticeProxy)

  public:
    GroundLatticeProxy() = default;
    GroundLatticeProxy(const GroundLatticeProxy&) = default;

    // The parent of the tiles, laid out around an even column's cell at its origin.
    hex::Ref<hex::Transform> tiles;

    // The centre of the cell of the even column nearest to point (y taken from point): where
    // the tiles' parent goes.
    static glm::vec3 AnchorFor(const glm::vec3& point);

    void Fields(hex::FieldVisitor& v) override { v("tiles", tiles); }
    void Awake() override;
    void OnEnable() override { FollowLattice(); }
    void LateUpdate() override { FollowLattice(); }

  private:
    void FollowLattice();
};

}  // namespace hexgame
