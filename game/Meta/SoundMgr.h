#pragma once
// The sound player, a component singleton on the entry object: every sound and vibration of the
// game. It hears the bus (a kill, a hit on the head, a segment destroyed, a merge, a card offer
// and a card taken) and the few places that cue a sound themselves (Cue: a strike's warning and
// blast, a coin, a smashed breakable, victory, defeat, revive), and every button's click.
//
// Each frame it sets the two levels from the settings and the game: effects on unless "sounds"
// is off, music on unless "OpenMusic" is off, the music lowered while the battle is not running,
// and both silent while an advertisement is on screen. The music is one loop played at a pitch
// of its own per scene type, cross-faded when the level's scene type changes.
//
// It plays through the AudioOut the executable installed; with none it stays quiet. Vibrations
// (head hit, merge, defeat) go to the installed Haptics, unless "OpenVirate" is off.
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/Framework/Messages.h"
#include "game/Framework/SingletonMonoBehavior.h"

namespace hexgame {

class SoundMgr final : public SingletonMonoBehavior<SoundMgr> {
    HEX_COMPONENT(SoundMgr)

  public:
    enum class Sound : std::int32_t {
        Eat,
        Merge,
        HeadHit,
        SegmentDestroyed,
        StrikeWarning,
        Explosion,
        Coin,
        Smash,
        CardOpen,
        CardTaken,
        Victory,
        Defeat,
        Revive,
        Tap,
    };
    static constexpr std::size_t kSoundCount = 14;
    // Resource names under "Sound/", in the order of Sound.
    static constexpr std::array<std::string_view, kSoundCount> kSoundNames{
        "Eat",   "Merge",    "HeadHit",   "SegmentDestroyed", "StrikeWarning", "Explosion", "Coin",
        "Smash", "CardOpen", "CardTaken", "Victory",          "Defeat",        "Revive",    "Tap"};
    static constexpr std::string_view kMusicName = "Music";

    static constexpr float kMusicLevel = 0.5f;
    // The music's share while the battle stands (start screen, lifted finger, card offer, result).
    static constexpr float kPausedMusic = 0.35f;
    static constexpr float kMusicFadeSeconds = 1.5f;
    // Kills closer together than this make a streak; each one eats a semitone higher.
    static constexpr float kStreakSeconds = 2.5f;
    static constexpr int kMaxStreakSemitones = 12;

    // Plays the sound on the running game's player; nothing when there is none (a test's scene
    // without the entry object). Never creates the player.
    static void Cue(Sound sound, float pitch = 1.0f);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The music's pitch for a level: its scene type's variation of the loop.
    static float MusicPitchOf(std::int32_t levelIndex);
    // The eating pitch at a streak of that many kills before this one.
    static float EatPitch(int streak);
    // The merge chime's pitch for the new segment's level.
    static float MergePitch(std::int32_t level);

  private:
    void LoadClips();
    friend class Wiring;
    void InitMsg();
    void ClearMsg();
    void Play(Sound sound, float pitch);
    void Vibrate(int milliseconds) const;

    void OnEat(const msg::DestoryEnemy& kill);
    void OnBeAttack(const msg::BeAttack& hit);
    void OnBodyDestroy(const msg::SnakeBodyDestroy& loss);
    void OnMerge(const msg::MergerExorcism& merge);
    void OnSelectCard(const msg::SelectCard& offer);
    void OnGetCard(const msg::GetCard& taken);

    std::array<int, kSoundCount> clips_{};
    int music_ = -1;
    bool registered_ = false;
    int streak_ = 0;
    double lastKill_ = -1e9;

    static inline hex::Ref<SoundMgr> live_;
};

}  // namespace hexgame
