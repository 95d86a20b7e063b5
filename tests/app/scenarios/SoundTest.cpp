// The game's sound and vibration as the player meets them, on a recording audio output: what
// plays on each event, the music's level on the start screen and in play, the settings window
// switching each part off at once, the advertisement silencing the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ScenarioFixture.h"
#include "engine/audio/AudioOut.h"
#include "engine/audio/Haptics.h"
#include "engine/ui/Text.h"
#include "game/Framework/Send.h"
#include "game/Framework/Util.h"
#include "game/Meta/SettingsMgr.h"
#include "game/Meta/SoundMgr.h"
#include "game/Services/AdWindow.h"
#include "game/UI/SettingsWindow.h"

namespace hexapp::scenario {
namespace {

using Sound = hexgame::SoundMgr::Sound;

// Runs the whole game with recorders installed in place of the audio output and the vibration,
// then compares what they caught with what each event should cause. A clip's handle is its index
// in the list of loaded paths, so effects and music are recorded by file path and can be matched
// against the game's own sound names. The recorders have to be installed before the game starts
// and stay until it has ended. Tests empty the effect list just before the event they examine, so
// a count covers what played since then.
class RecordingOut final : public hex::AudioOut {
  public:
    struct Effect {
        std::string name;
        float pitch;
    };
    int LoadClip(std::string_view path) override {
        // The handle is the position of the path in the list: the first clip gets 0, the second 1.
        // Loading the same path twice adds two entries, which the count of loaded clips in the
        // first test would show.
        paths.emplace_back(path);
        return static_cast<int>(paths.size()) - 1;
    }
    void PlayEffect(int clip, float, float pitch) override { effects.push_back({Name(clip), pitch}); }
    void PlayMusic(int clip, float pitch, float) override {
        music = Name(clip);
        musicPitch = pitch;
    }
    void SetGroupGains(float e, float m) override {
        effectsGain = e;
        musicGain = m;
    }
    // A handle outside the list, a negative one included, gives "none", which matches no path
    // under "Sound/".
    std::string Name(int clip) const {
        return clip >= 0 && clip < static_cast<int>(paths.size()) ? paths[static_cast<std::size_t>(clip)]
                                                                  : "none";
    }
    std::vector<std::string> Played() const {
        std::vector<std::string> names;
        for (const Effect& e : effects)
            names.push_back(e.name);
        return names;
    }
    // Searches from the newest effect back and returns null if the name has not played. The
    // pointer leads into the vector, so it holds only until the next effect is recorded or the
    // list is cleared.
    const Effect* Last(std::string_view name) const {
        for (auto it = effects.rbegin(); it != effects.rend(); ++it)
            if (it->name == name) return &*it;
        return nullptr;
    }

    std::vector<std::string> paths;
    std::vector<Effect> effects;
    std::string music;
    float musicPitch = 0.0f;
    // Both gains start at -1, a level no test expects, so a check for silence (0) passes only if
    // the game has really set the gain.
    float effectsGain = -1.0f;
    float musicGain = -1.0f;
};

class RecordingHaptics final : public hex::Haptics {
  public:
    void Vibrate(int milliseconds) override { pulses.push_back(milliseconds); }
    std::vector<int> pulses;
};

// The enum value is the index into the name table. The result must equal the path given to
// LoadClip letter for letter, because Count and Last compare whole strings.
std::string Path(Sound sound) {
    return "Sound/" + std::string(hexgame::SoundMgr::kSoundNames[static_cast<std::size_t>(sound)]) + ".wav";
}

class SoundTest : public ScenarioFixture {
  protected:
    void SetUp() override {
        // The base SetUp starts the game, so recorders installed after it would miss the clips
        // loaded and the music begun during the start.
        hex::AudioOut::Install(&out);
        hex::Haptics::Install(&haptics);
        // Must be set before the base SetUp, which reads it when it fills the store.
        guideSeen = true;
        ScenarioFixture::SetUp();
        PassTheOpening();
    }
    void TearDown() override {
        // The game ends while the recorders are still installed; they are uninstalled afterwards,
        // before the fixture that owns them is destroyed.
        ScenarioFixture::TearDown();
        hex::AudioOut::Install(nullptr);
        hex::Haptics::Install(nullptr);
    }

    std::size_t Count(Sound sound) const {
        const std::vector<std::string> played = out.Played();
        return static_cast<std::size_t>(std::count(played.begin(), played.end(), Path(sound)));
    }

    RecordingOut out;
    RecordingHaptics haptics;
};

TEST_F(SoundTest, EveryEventOfPlaySoundsAndTheMusicRisesWhenTheBattleRuns) {
    ASSERT_EQ(out.paths.size(), hexgame::SoundMgr::kSoundCount + 1) << "every sound and the music load";
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // starts-with test.
    for (const std::string& path : out.paths)
        EXPECT_EQ(path.rfind("Sound/", 0), 0u) << path;
    EXPECT_EQ(out.music, "Sound/Music.wav");
    EXPECT_FLOAT_EQ(out.musicPitch, 1.0f) << "the first level's variation";
    EXPECT_FLOAT_EQ(out.effectsGain, 1.0f);
    EXPECT_FLOAT_EQ(out.musicGain, hexgame::SoundMgr::kMusicLevel * hexgame::SoundMgr::kPausedMusic)
        << "the start screen has the music lowered";

    TouchAndHold();
    Frames(1);
    EXPECT_FLOAT_EQ(out.musicGain, hexgame::SoundMgr::kMusicLevel);

    // Two kills in a row: the second crunch is a semitone higher.
    out.effects.clear();
    EatOne();
    // The pitch is copied at once, because the next meal adds effects and may move the vector's
    // contents.
    const float first = out.Last(Path(Sound::Eat))->pitch;
    EatOne();
    ASSERT_EQ(Count(Sound::Eat), 2u);
    // Comparing the ratio leaves the starting pitch out of it: a semitone is 2^(1/12), so a first
    // crunch at 1.0 asks for about 1.0595 from the second.
    EXPECT_NEAR(out.Last(Path(Sound::Eat))->pitch / first, std::exp2(1.0f / 12.0f), 1e-5f);

    // A third level-1 segment merges into a level 2: the chime and a short pulse.
    EatOne();
    Seconds(2.0f);
    ASSERT_GE(Count(Sound::Merge), 1u);
    EXPECT_FLOAT_EQ(out.Last(Path(Sound::Merge))->pitch, hexgame::SoundMgr::MergePitch(2));
    EXPECT_NE(std::find(haptics.pulses.begin(), haptics.pulses.end(), 25), haptics.pulses.end());

    // A hit on the head sounds and vibrates; a hit on a segment does neither.
    out.effects.clear();
    haptics.pulses.clear();
    // The post is handled before it returns: the checks below run without a frame in between.
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), 1});
    ASSERT_FALSE(snake().Exorcisms.empty());
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().Exorcisms.front()->Trans.Get(), 1});
    // The whole list is compared, so a sound from the segment's hit would fail it just as a
    // missing head hit would.
    EXPECT_EQ(out.Played(), std::vector<std::string>{Path(Sound::HeadHit)});
    EXPECT_EQ(haptics.pulses, std::vector<int>{40});

    // With vibration off the hit still sounds, and nothing vibrates.
    hexgame::SettingsMgr::Instance().SetOpenVirate(false);
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), 1});
    // The effects were not cleared since the first hit, so two are counted, while the pulse list
    // stays at its one entry.
    EXPECT_EQ(Count(Sound::HeadHit), 2u);
    EXPECT_EQ(haptics.pulses.size(), 1u);

    // A lethal hit: the defeat (a long pulse is off now too).
    hexgame::SettingsMgr::Instance().SetOpenVirate(true);
    hexgame::Send::Post(hexgame::msg::BeAttack{snake().SnakeHead(), snake().HP});
    EXPECT_EQ(Count(Sound::Defeat), 1u);
    EXPECT_EQ(haptics.pulses.back(), 250);
    Frames(1);
    EXPECT_FLOAT_EQ(out.musicGain, hexgame::SoundMgr::kMusicLevel * hexgame::SoundMgr::kPausedMusic);
}

TEST_F(SoundTest, TheSettingsWindowSwitchesEachPartOffAtOnceAndStoresIt) {
    ASSERT_TRUE(Shown("Win_BattleWindow/Root/Settings")) << "the gear is on the start screen";
    out.effects.clear();
    Click("Win_BattleWindow/Root/Settings");
    ASSERT_TRUE(hexgame::WindowMgr::Instance().IsOpen<hexgame::SettingsWindow>());
    Seconds(0.3f);  // its opening animation
    EXPECT_EQ(Count(Sound::Tap), 1u) << "a button's click taps";
    EXPECT_TRUE(Shown("Win_SettingsWindow/Root/Vibration")) << "the device here vibrates";

    Click("Win_SettingsWindow/Root/Music/Toggle");
    Frames(1);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.GetInt("OpenMusic", -1), 0);
    EXPECT_FLOAT_EQ(out.musicGain, 0.0f);
    EXPECT_FLOAT_EQ(out.effectsGain, 1.0f);
    const auto* musicValue = hexgame::Util::GetChildControl<hex::Text>(
        hexgame::SettingsWindow::Instance()->gameObject(), "Root/Music/Toggle/Text");
    ASSERT_NE(musicValue, nullptr);
    EXPECT_EQ(musicValue->text(), "OFF");

    Click("Win_SettingsWindow/Root/Sounds/Toggle");
    Frames(1);
    EXPECT_EQ(store.GetInt("OpenSound", -1), 0);
    EXPECT_FLOAT_EQ(out.effectsGain, 0.0f);

    Click("Win_SettingsWindow/Root/FrameRate/Toggle");
    EXPECT_EQ(store.GetInt("FrameRate", -1), 30);
    EXPECT_EQ(hexgame::SettingsMgr::Instance().FrameRate(), 30);

    Click("Win_SettingsWindow/Root/Vibration/Toggle");
    EXPECT_EQ(store.GetInt("OpenVirate", -1), 0);

    EXPECT_EQ(battle().State(), hexgame::BattleState::Pause) << "the window pauses nothing new";
    Click("Win_SettingsWindow/Root/btnClose");
    Seconds(0.3f);
    EXPECT_FALSE(hexgame::WindowMgr::Instance().IsOpen<hexgame::SettingsWindow>());

    // The next start reads them back.
    StartGame();
    PassTheOpening();
    const hexgame::SettingsMgr& settings = hexgame::SettingsMgr::Instance();
    EXPECT_FALSE(settings.OpenMusic());
    EXPECT_FALSE(settings.OpenSound());
    EXPECT_FALSE(settings.OpenVirate());
    EXPECT_EQ(settings.FrameRate(), 30);
}

TEST_F(SoundTest, TheCardOfferTheCardTakenTheInterstitialAndTheWonLevelSound) {
    TouchAndHold();
    // Stops one short of the twentieth kill, so that the list is cleared right before the meal
    // that opens the card choice.
    EatUntilKills(19);
    out.effects.clear();
    EatOne();
    EXPECT_EQ(Count(Sound::CardOpen), 1u);
    Lift();
    Click("Win_CardWindow/Root/Cards/Slot1/Button");
    EXPECT_EQ(Count(Sound::CardTaken), 1u);
    Click("Win_CardWindow/Root/NoThanksButton");
    // The interstitial that follows: the game is silent under it.
    ASSERT_TRUE(Shown("Win_AdWindow/Root/btnClose"));
    Frames(1);
    EXPECT_FLOAT_EQ(out.effectsGain, 0.0f);
    EXPECT_FLOAT_EQ(out.musicGain, 0.0f);
    Click("Win_AdWindow/Root/btnClose");
    Frames(1);
    EXPECT_FLOAT_EQ(out.effectsGain, 1.0f);

    TouchAndHold();
    // The target is the total for the level, not a further thirty: twenty are eaten already, and
    // ten more win it.
    EatUntilKills(30);
    EXPECT_EQ(Count(Sound::Victory), 1u);
}

TEST_F(SoundTest, AnAdvertisementOnScreenSilencesTheGame) {
    TouchAndHold();
    Frames(1);
    // Without audible music first, the zero gains below would prove nothing.
    ASSERT_GT(out.musicGain, 0.0f);
    hexgame::WindowMgr::Instance().OpenWindow<hexgame::TolvGames::AdWindow>();
    Frames(1);
    EXPECT_FLOAT_EQ(out.effectsGain, 0.0f);
    EXPECT_FLOAT_EQ(out.musicGain, 0.0f);
    hexgame::WindowMgr::Instance().CloseWindow<hexgame::TolvGames::AdWindow>();
    Frames(1);
    EXPECT_FLOAT_EQ(out.effectsGain, 1.0f);
}

}  // namespace
}  // namespace hexapp::scenario
