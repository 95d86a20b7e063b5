#pragma once
// The settings: music, sounds, frame rate and (where the device vibrates) vibration, one row
// each with a button that shows the value and switches it. A change goes to SettingsMgr, which
// stores it and whose readers apply it at once; the window pauses nothing (the gear that opens
// it shows only while the battle stands). Its button below closes it. The render scale joins as
// a row of its own once the renderer reads a stored "RenderScale".
#include <array>
#include <string_view>

#include "game/UI/BaseWindowWrapper.h"

namespace hex {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace hex

namespace hexgame {

class SettingsWindow final : public BaseWindowWrapper<SettingsWindow> {
    HEX_COMPONENT(SettingsWindow)

  public:
    static constexpr std::string_view kWindowName = "SettingsWindow";
    enum class Row : std::size_t { Music, Sounds, FrameRate, Vibration };
    static constexpr std::size_t kRows = 4;
    // Child names of the rows under Root, in the order of Row.
    static constexpr std::array<std::string_view, kRows> kRowNames{"Music", "Sounds", "FrameRate",
                                                                   "Vibration"};

    SettingsWindow() = default;
    SettingsWindow(const SettingsWindow& other) : BaseWindowWrapper<SettingsWindow>(other) {}

    hex::Button* btnClose = nullptr;

    // The value a row shows: "ON"/"OFF", or the frame rate.
    static std::string_view ValueText(Row row);

  protected:
    void InitCtrl() override;
    void OnPreOpen() override;

  private:
    struct RowControls {
        hex::GameObject* row = nullptr;
        hex::Button* button = nullptr;
        hex::Image* face = nullptr;
        hex::Text* value = nullptr;
    };

    static void Switch(Row row);
    static bool IsOn(Row row);
    void Refresh();

    std::array<RowControls, kRows> rows_{};
};

}  // namespace hexgame
