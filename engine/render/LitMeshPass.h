#pragma once
// Draws the mesh batches lit by the scene's sun and sky: the opaque batches with depth writes,
// the receivers last with the shadow map's darkness over them, then the transparent ones blended
// over it all without depth writes. The lighting is worked out per vertex; pixels only take the
// colour, and the receivers' pixels one lookup in the shadow map (software rendering is bound by
// the pixels it fills).
#include <string>

#include "engine/render/GlProgram.h"

namespace hex {

class FlushPacer;
class MeshBatcher;
class ShadowMap;
struct CameraView;
struct RenderStats;

class LitMeshPass {
  public:
    bool Init(std::string& error);
    // shadows: the frame's shadow map, or null when no shadow falls in view.
    void DrawOpaque(const MeshBatcher& batches, const CameraView& view, const ShadowMap* shadows,
                    FlushPacer& pacer, RenderStats& stats) const;
    void DrawTransparent(const MeshBatcher& batches, const CameraView& view, RenderStats& stats) const;
    void Release();

  private:
    struct Program {
        GlProgram program;
        GLint viewProjection = -1;
        GLint toSun = -1;
        GLint sunColor = -1;
        GLint skyAmbient = -1;
        GLint groundAmbient = -1;
        GLint worldToMap = -1;
        GLint shadowMap = -1;
        GLint shadowColor = -1;

        bool Build(const char* name, bool receivesShadows, std::string& error);
        void UseWith(const CameraView& view) const;
    };

    Program lit_;
    Program receiving_;
};

}  // namespace hex
