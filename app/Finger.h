#pragma once
// One finger on the game's screen, for everything that plays the game without a person: scripts,
// the autopilot, tests. Positions are screen pixels with the origin at the top left (y down), as
// a tester reads them off a screenshot; they reach the game through GameHost::Pointer.
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace hex {
class Component;
class GameObject;
}  // namespace hex

namespace hexapp {

class GameHost;

class Finger {
  public:
    static constexpr int kPointerId = 1;

    explicit Finger(GameHost& game) : game_(game) {}

    void Down(glm::vec2 topLeft);
    void Move(glm::vec2 topLeft);
    // Lifts where the finger last was.
    void Up();
    bool IsDown() const { return down_; }

    // Press and release on the centre of the shown, interactable button at a UI path under the
    // layer canvases ("Win_CardWindow/Root/NoThanksButton"). False with the reason otherwise.
    bool Click(std::string_view path, std::string& error);
    // The same on a button's control found by other means.
    bool Click(const hex::Component& button, std::string& error);

    // The UI object at a path under one of the four layer canvases, or null.
    static hex::GameObject* FindUi(std::string_view path);
    // Whether the object at the path exists and is shown.
    static bool Shown(std::string_view path);

    // Screen pixels between the two origins (the screen is UiScreen's).
    static glm::vec2 ToBottomLeft(glm::vec2 topLeft);
    static glm::vec2 ToTopLeft(glm::vec2 bottomLeft);

  private:
    GameHost& game_;
    glm::vec2 last_{0.0f};  // bottom-left
    bool down_ = false;
};

}  // namespace hexapp
