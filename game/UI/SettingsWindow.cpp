/*
 * Runs the settings rows from one table of controls indexed by Row. A tap goes through Switch,
 * which writes the new value to SettingsMgr, and then Refresh, which reads every row back from
 * there. The window keeps no copy of a setting, so the labels follow what the manager holds.
 */
#include "game/UI/SettingsWindow.h"

#include <string>

#include "engine/audio/Haptics.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Meta/SettingsMgr.h"
#include "game/UI/WindowControl.h"

namespace hexgame {
namespace {

constexpr hex::Color kOnFace{0.36f, 0.78f, 0.42f, 1.0f};
constexpr hex::Color kOffFace{0.55f, 0.58f, 0.63f, 1.0f};

}  // namespace

void SettingsWindow::InitCtrl() {
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::string root = "Root/" + std::string(kRowNames[i]);
        RowControls& controls = rows_[i];
        controls.row = FindControl<hex::GameObject>(*this, root);
        controls.button = FindControl<hex::Button>(*this, root + "/Toggle");
        // The button and its image sit on the same object, so tinting the face colours the button
        // itself.
        controls.face = FindControl<hex::Image>(*this, root + "/Toggle");
        controls.value = FindControl<hex::Text>(*this, root + "/Toggle/Text");
        // The index becomes the Row, so kRowNames and the enumeration must keep the same order.
        // The listener captures it by value because the loop moves on.
        const Row row = static_cast<Row>(i);
        if (controls.button) {
            controls.button->onClick.AddListener([this, row] {
                Switch(row);
                Refresh();
            });
        }
    }
    btnClose = FindControl<hex::Button>(*this, "Root/btnClose");
    if (btnClose) btnClose->onClick.AddListener([this] { CloseWindow(); });
}

void SettingsWindow::OnPreOpen() {
    // Only a device that can vibrate offers the switch.
    if (hex::GameObject* vibration = rows_[static_cast<std::size_t>(Row::Vibration)].row)
        vibration->SetActive(hex::Haptics::Installed() != nullptr);
    // Settings may have changed since the window was last open, so the rows are read again before
    // it shows.
    Refresh();
}

bool SettingsWindow::IsOn(Row row) {
    const SettingsMgr& settings = SettingsMgr::Instance();
    switch (row) {
        case Row::Music:
            return settings.OpenMusic();
        case Row::Sounds:
            return settings.OpenSound();
        case Row::FrameRate:
            return settings.FrameRate() == 60;
        case Row::Vibration:
            // Vibration leaves the switch and is answered by the final return.
            break;
    }
    return settings.OpenVirate();
}

std::string_view SettingsWindow::ValueText(Row row) {
    if (row == Row::FrameRate) return IsOn(row) ? "60 FPS" : "30 FPS";
    return IsOn(row) ? "ON" : "OFF";
}

void SettingsWindow::Switch(Row row) {
    SettingsMgr& settings = SettingsMgr::Instance();
    switch (row) {
        case Row::Music:
            settings.SetOpenMusic(!settings.OpenMusic());
            return;
        case Row::Sounds:
            settings.SetOpenSound(!settings.OpenSound());
            return;
        case Row::FrameRate:
            // Any rate other than 60 counts as the lower choice, here as in IsOn, so a stored 45
            // shows "30 FPS" and the next tap sets 60.
            settings.SetFrameRate(settings.FrameRate() == 60 ? 30 : 60);
            return;
        case Row::Vibration:
            settings.SetOpenVirate(!settings.OpenVirate());
            return;
    }
}

void SettingsWindow::Refresh() {
    for (std::size_t i = 0; i < kRows; ++i) {
        const Row row = static_cast<Row>(i);
        // Values, not language keys: set as they are.
        if (rows_[i].value) rows_[i].value->SetText(ValueText(row));
        // The frame rate has no off: both of its choices wear the "on" face.
        const bool lit = row == Row::FrameRate || IsOn(row);
        if (rows_[i].face) rows_[i].face->SetColor(lit ? kOnFace : kOffFace);
    }
}

}  // namespace hexgame
