#pragma once
// The battle state: the one switch that runs or freezes the battle. Only Game lets the frame and
// physics ticks move the snake, the enemies and the strikes.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/Framework/EnumText.h"

namespace hexgame {

enum class BattleState : std::int32_t {
    // Level built, waiting for the player's first touch on the battle screen.
    Wait = 0,
    Game = 1,
    // Finger lifted, card offer, victory or a transition.
    Pause = 2,
    // Declared for completeness; nothing enters it.
    WaitRevive = 3,
    // The head has died.
    GameOver = 4,
};

constexpr std::string_view EnumTypeName(BattleState) {
    return "BattleState";
}

inline constexpr std::array<EnumEntry<BattleState>, 5> kBattleStateEntries{{
    {BattleState::Wait, "Wait"},
    {BattleState::Game, "Game"},
    {BattleState::Pause, "Pause"},
    {BattleState::WaitRevive, "WaitRevive"},
    {BattleState::GameOver, "GameOver"},
}};

constexpr std::span<const EnumEntry<BattleState>> EnumEntries(BattleState) {
    return kBattleStateEntries;
}

}  // namespace hexgame
