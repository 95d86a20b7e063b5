#pragma once
// One hexagonal cell of the battlefield. A cell has no equality of its own: the battlefield hands
// out exactly one Lattice per index until it is cleared, so holders compare cells (and key maps
// by them) through their address.
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/visual/LineRenderer.h"

namespace hexgame {

class Lattice {
  public:
    explicit Lattice(const glm::vec3& point);
    virtual ~Lattice() = default;

    Lattice(const Lattice&) = delete;
    Lattice& operator=(const Lattice&) = delete;

    // Set by terrain streaming once the cell's scenery exists (also when it placed nothing);
    // only ever goes from false to true.
    bool isInit = false;
    // Centre of the cell, y = 0; fixed at creation.
    const glm::vec3 point;
    // Outline slot. No outline is ever created during play, so this stays absent.
    hex::Ref<hex::LineRenderer> lineRenderer;

    const glm::vec3& GetPosition() const { return point; }
    hex::Ref<hex::LineRenderer> LineRender() const { return lineRenderer; }
    // Tints both ends of the outline; nothing without one.
    void SetColor(const hex::Color& color);
    // Called for every cell when the battlefield is cleared. Holds nothing to release yet.
    virtual void Dispose();

  private:
    // Outline creation hook; cells are drawn by the ground, so it creates nothing.
    void creatlineRender();
};

}  // namespace hexgame
