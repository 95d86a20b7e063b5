/*
 * Loads four settings from the device store into members and writes changes back. Init must run
 * before the members reflect the store; until then they hold their defaults. Each setter updates
 * its member first and then writes the same key that Init reads.
 */
#include "game/Meta/SettingsMgr.h"

#include "engine/core/Log.h"
#include "game/Framework/LocalSave.h"

namespace hexgame {

// Booleans are stored as 1 or 0; anything else is a damaged value, not a choice of the player's.
bool SettingsMgr::ReadSwitch(std::string_view key) {
    const std::int32_t stored = LocalSave::GetInt(key, 1);
    // A stored 2 fails both tests and falls through to the warning, so it comes back as on.
    if (stored == 0 || stored == 1) return stored == 1;
    hex::Log::Warning("SettingsMgr: stored \"{}\" = {} is not 0 or 1; it reads as on", key, stored);
    return true;
}

void SettingsMgr::Init() {
    openMusic_ = ReadSwitch(OpenMusicKey);
    openSound_ = ReadSwitch(OpenSoundKey);
    openVirate_ = ReadSwitch(OpenVirateKey);
    const std::int32_t rate = LocalSave::GetInt(FrameRateKey, kDefaultFrameRate);
    // A stored 45 gives 60 here, but the store keeps 45, so the warning returns at each Init until
    // SetFrameRate overwrites it.
    frameRate_ = IsFrameRate(rate) ? rate : kDefaultFrameRate;
    if (!IsFrameRate(rate)) {
        hex::Log::Warning("SettingsMgr: stored \"{}\" = {} is not 30 or 60; {} is used", FrameRateKey, rate,
                          kDefaultFrameRate);
    }
}

void SettingsMgr::SetOpenMusic(bool on) {
    openMusic_ = on;
    LocalSave::SetBool(OpenMusicKey, on);
}

void SettingsMgr::SetOpenSound(bool on) {
    openSound_ = on;
    LocalSave::SetBool(OpenSoundKey, on);
}

void SettingsMgr::SetOpenVirate(bool on) {
    openVirate_ = on;
    LocalSave::SetBool(OpenVirateKey, on);
}

void SettingsMgr::SetFrameRate(std::int32_t framesPerSecond) {
    // Checked before both writes, so a refused rate reaches neither the member nor the store.
    if (!IsFrameRate(framesPerSecond)) {
        hex::Log::Error("SettingsMgr: a frame rate of {} is not offered (30 or 60)", framesPerSecond);
        return;
    }
    frameRate_ = framesPerSecond;
    LocalSave::SetInt(FrameRateKey, framesPerSecond);
}

}  // namespace hexgame
