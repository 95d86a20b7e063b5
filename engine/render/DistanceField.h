#pragma once
// Turns an anti-aliased coverage bitmap into a signed distance field in linear time: two exact
// Euclidean distance transforms (to the outside and to the inside, Felzenszwalb and Huttenlocher's
// parabola sweep), seeded with sub-pixel offsets from the partly covered edge pixels. Far faster
// than measuring every pixel against every outline edge, and as good for text.
#include <cstdint>
#include <vector>

namespace hex {

class DistanceField {
  public:
    // coverage: width x height values 0..255. out: 8-bit distances, edgeValue on the outline,
    // higher inside, falling by valuePerPixel * 255 per pixel away from it (clamped).
    void Build(const std::uint8_t* coverage, int width, int height, float edgeValue, float valuePerPixel,
               std::vector<std::uint8_t>& out);

  private:
    void Transform(std::vector<float>& grid, int width, int height);
    void Transform1d(float* grid, int offset, int stride, int length);

    std::vector<float> outer_;
    std::vector<float> inner_;
    std::vector<float> f_;
    std::vector<float> z_;
    std::vector<int> v_;
};

}  // namespace hex
