#pragma once
// The fragment stage of every pass whose vertex stage works out the colour (lit meshes, ribbons):
// it writes the interpolated colour as it is.
namespace hex {

inline constexpr const char* kVertexColourFragmentShader = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = vColor;
}
)";

}  // namespace hex
