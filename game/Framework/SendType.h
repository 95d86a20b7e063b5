#pragma once
// Message types of the bus. Stored and passed as 32-bit integers; values are fixed (1 to 27).
// Each has its payload's struct in Messages.h.
#include <cstdint>

namespace hexgame {

enum class SendType : std::int32_t {
    TimeUpdate = 1,
    LoadingProgress = 2,
    SignChane = 3,
    GradeChange = 4,
    ExpChange = 5,
    GoldChange = 6,
    ScoreChange = 7,
    RoleChange = 8,
    SignDayChange = 9,
    TryUnLockItem = 10,
    UnLockItemSuccess = 11,
    UseItemChange = 12,
    TaskComplete = 13,
    TaskValueChange = 14,
    LangChange = 15,
    DestoryEnemy = 16,
    ExtendExorcism = 17,
    BeAttack = 18,
    LatticeChange = 19,
    GetCard = 20,
    SelectCard = 21,
    ShopCard = 22,
    SnakeCureHP = 23,
    SnakeBodyDestroy = 24,
    MergerExorcism = 25,
    KillCountChange = 26,
    EnergyChange = 27,
};

}  // namespace hexgame
