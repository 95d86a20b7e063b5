#pragma once
// The settings of one window, authored in its template beside the window component: its layer,
// its open and close animations, backdrop and mask, the positions of a sliding window and its
// group (opening a window of a non-zero group closes the others of that group).
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace hexgame {

// Layer canvas a window is attached to.
enum class WindowType : std::int32_t { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// Open and close animations; Custom is not implemented (the hook runs at once, an error is logged).
enum class OpenAnimType : std::int32_t {
    None = 0,
    Position = 1,
    Scale = 2,
    Alpha = 3,
    ScaleAndAlpha = 4,
    Custom = 5
};

class WindowInfo final : public hex::Component {
    HEX_COMPONENT(WindowInfo)

  public:
    WindowInfo() = default;
    WindowInfo(const WindowInfo&) = default;

    WindowType windowType = WindowType::Normal;
    OpenAnimType openAnimType = OpenAnimType::None;
    OpenAnimType closeAnimType = OpenAnimType::None;
    float animTime = 0.3f;
    bool closeOnEmpty = false;
    bool mask = false;
    glm::vec3 defaultPos{0.0f};
    glm::vec3 openPos{0.0f};
    std::int32_t group = 0;

    void Fields(hex::FieldVisitor& v) override;
    // Values outside their enumerations and negative or non-finite times are logged and reset.
    void OnFieldsRead(std::string_view source) override;
};

}  // namespace hexgame
