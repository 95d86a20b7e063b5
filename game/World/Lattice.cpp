/*
 * Builds a cell around its fixed centre; SetColor works through a handle that may be absent, so it
 * checks first.
 */
#include "game/World/Lattice.h"

namespace hexgame {

Lattice::Lattice(const glm::vec3& point) : point(point) {
    creatlineRender();
}

void Lattice::SetColor(const hex::Color& color) {
    hex::LineRenderer* outline = lineRenderer.Get();
    if (!outline) return;
    outline->startColor = color;
    outline->endColor = color;
}

void Lattice::Dispose() {}

void Lattice::creatlineRender() {}

}  // namespace hexgame
