#pragma once
// The part of an image its fill amount leaves showing, as a polygon in the unit square of its
// rect (0,0 lower-left): a strip from the origin edge for horizontal and vertical fills, a pie
// swept from the origin point round the centre for radial 360 (angles measured in the unit
// square, so a quarter fill is a quarter of the rect whatever its aspect). The polygon is a fan
// around its first point; an empty fill has no points.
#include <glm/vec2.hpp>

namespace hex {

class Image;

class FillShape {
  public:
    static constexpr int kMaxPoints = 8;

    // Writes the polygon of the image's fill; returns its point count (0 when nothing shows).
    static int Of(const Image& image, glm::vec2 (&points)[kMaxPoints]);

  private:
    static int Strip(bool horizontal, int origin, float amount, glm::vec2 (&points)[kMaxPoints]);
    static int Pie(int origin, bool clockwise, float amount, glm::vec2 (&points)[kMaxPoints]);
};

}  // namespace hex
