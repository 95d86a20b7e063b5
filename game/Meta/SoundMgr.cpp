#include "game/Meta/SoundMgr.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/audio/AudioOut.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/ui/Button.h"
#include "game/Battle/BattleMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/Send.h"
#include "game/Meta/SettingsMgr.h"
#include "game/Services/AdWindow.h"
#include "game/Snake/PlayerMgr.h"
#include "game/Snake/Torso.h"
#include "game/UI/WindowMgr.h"
#include "game/Wiring.h"

namespace hexgame {
namespace {

// Levels of the effects against each other: the frequent ones lower, the rare events full.
constexpr std::array<float, SoundMgr::kSoundCount> kEffectGains{
    0.55f,  // Eat
    0.8f,   // Merge
    0.9f,   // HeadHit
    0.7f,   // SegmentDestroyed
    0.6f,   // StrikeWarning
    0.9f,   // Explosion
    0.5f,   // Coin
    0.7f,   // Smash
    0.7f,   // CardOpen
    0.7f,   // CardTaken
    0.9f,   // Victory
    0.9f,   // Defeat
    0.85f,  // Revive
    0.5f,   // Tap
};
// Vibrations in milliseconds, where the device has them.
constexpr std::array<int, SoundMgr::kSoundCount> kVibrations{0, 25, 40, 0, 0, 0, 0, 0, 0, 0, 0, 250, 0, 0};
// The loop's variation per scene type, in semitones: the same tune in another key (and tempo).
constexpr std::array<int, 3> kSceneSemitones{0, -2, 3};

float Semitones(float count) {
    return std::exp2(count / 12.0f);
}

}  // namespace

void SoundMgr::Cue(Sound sound, float pitch) {
    if (SoundMgr* player = live_.Get()) player->Play(sound, pitch);
}

float SoundMgr::MusicPitchOf(std::int32_t levelIndex) {
    const auto type = static_cast<std::size_t>(BattleMgr::SceneTypeOf(levelIndex));
    return Semitones(static_cast<float>(kSceneSemitones[std::min(type, kSceneSemitones.size() - 1)]));
}

float SoundMgr::EatPitch(int streak) {
    return Semitones(static_cast<float>(std::clamp(streak, 0, kMaxStreakSemitones)));
}

// Level 2 (the first merge) sounds at the chime's own pitch, each level above two semitones up,
// up to an octave.
float SoundMgr::MergePitch(std::int32_t level) {
    return Semitones(static_cast<float>(std::clamp(level - 2, 0, 6) * 2));
}

void SoundMgr::Awake() {
    SingletonMonoBehavior<SoundMgr>::Awake();
    if (&Instance() != this) return;
    live_ = this;
    clips_.fill(hex::AudioOut::kNoClip);
    LoadClips();
    hex::Button::ObserveClicks([] { Cue(Sound::Tap); });
}

void SoundMgr::LoadClips() {
    hex::AudioOut* out = hex::AudioOut::Installed();
    if (out == nullptr) return;
    LocalAssetMgr& assets = LocalAssetMgr::Instance();
    const auto load = [&](std::string_view name) {
        const std::optional<std::string> path = assets.Load_Music(name);
        return path ? out->LoadClip(*path + ".wav") : hex::AudioOut::kNoClip;
    };
    for (std::size_t i = 0; i < kSoundCount; ++i)
        clips_[i] = load(kSoundNames[i]);
    music_ = load(kMusicName);
}

// After the managers' Init (the entry object's first frame), so the sound hears each message
// after the managers have acted on it.
void SoundMgr::Start() {
    if (live_.Get() == this) InitMsg();
}

void SoundMgr::OnDestroy() {
    if (live_.Get() != this) return;
    ClearMsg();
    hex::Button::ObserveClicks(nullptr);
}

void SoundMgr::InitMsg() {
    Wiring::Connect(*this);
    registered_ = true;
}

void SoundMgr::ClearMsg() {
    if (!registered_) return;
    Wiring::Disconnect(*this);
    registered_ = false;
}

void SoundMgr::Update() {
    hex::AudioOut* out = hex::AudioOut::Installed();
    if (out == nullptr) return;
    const SettingsMgr& settings = SettingsMgr::Instance();
    const BattleMgr& battle = BattleMgr::Instance();
    const bool adShowing = WindowMgr::Instance().IsOpen<TolvGames::AdWindow>();
    const float running = battle.State() == BattleState::Game ? 1.0f : kPausedMusic;
    const float effects = settings.OpenSound() && !adShowing ? 1.0f : 0.0f;
    const float music = settings.OpenMusic() && !adShowing ? kMusicLevel * running : 0.0f;
    out->SetGroupGains(effects, music);
    // Started only when it is to be heard: a track fading in under a level still on its way
    // down to zero would leak through.
    if (music > 0.0f) out->PlayMusic(music_, MusicPitchOf(battle.GameLVIndex), kMusicFadeSeconds);
}

void SoundMgr::Play(Sound sound, float pitch) {
    hex::AudioOut* out = hex::AudioOut::Installed();
    const auto index = static_cast<std::size_t>(sound);
    if (index >= kSoundCount) return;
    if (kVibrations[index] > 0) Vibrate(kVibrations[index]);
    if (out == nullptr) return;
    out->PlayEffect(clips_[index], kEffectGains[index], pitch);
}

void SoundMgr::Vibrate(int milliseconds) const {
    hex::Haptics* haptics = hex::Haptics::Installed();
    if (haptics != nullptr && SettingsMgr::Instance().OpenVirate()) haptics->Vibrate(milliseconds);
}

void SoundMgr::OnEat(const msg::DestoryEnemy& /*kill*/) {
    const double now = hex::Time::timeAsDouble();
    streak_ = now - lastKill_ <= kStreakSeconds ? streak_ + 1 : 0;
    lastKill_ = now;
    Play(Sound::Eat, EatPitch(streak_));
}

void SoundMgr::OnBeAttack(const msg::BeAttack& hit) {
    if (hit.hit.Get() != PlayerMgr::Instance().SnakeHead()) return;
    Play(Sound::HeadHit, 1.0f);
}

void SoundMgr::OnBodyDestroy(const msg::SnakeBodyDestroy& /*loss*/) {
    Play(Sound::SegmentDestroyed, 1.0f);
}

void SoundMgr::OnMerge(const msg::MergerExorcism& merge) {
    const Torso* merged = merge.merged;
    Play(Sound::Merge, MergePitch(merged != nullptr ? merged->LV : 2));
}

void SoundMgr::OnSelectCard(const msg::SelectCard& /*offer*/) {
    Play(Sound::CardOpen, 1.0f);
}

void SoundMgr::OnGetCard(const msg::GetCard& /*taken*/) {
    Play(Sound::CardTaken, 1.0f);
}

}  // namespace hexgame
