#pragma once
#include <cstdint>

namespace client {

// Creature constants: types, jobs and the colour states that tint creature
// pictures (0 until start-up reads them from the global strings).
class enumCreature {
public:
    static constexpr int32_t STATE_STAND = 0;
    static constexpr int32_t STATE_WALK = 1;
    static constexpr int32_t STATE_RUN = 2;
    static constexpr int32_t STATE_FIGHT = 3;
    static constexpr int32_t STATE_MAGIC = 4;
    static constexpr int32_t STATE_BEATEN = 5;
    static constexpr int32_t STATE_DIE = 6;
    static constexpr int32_t STATE_RUSH = 8;
    static constexpr int32_t STATE_BACK = 9;
    static constexpr int32_t STATE_HOLD = 10;
    static constexpr int32_t STATE_DEAD = 11;

    static constexpr int TYPE_NEWPLAYER = 0;
    static constexpr int TYPE_PLAYER = 1;
    static constexpr int TYPE_NPC = 2;
    static constexpr int TYPE_MONSTER = 3;
    static constexpr int TYPE_PET = 4;
    static constexpr int TYPE_MONSTERPLAYER = 5;

    static constexpr int JOB_WARRIOR = 1;
    static constexpr int JOB_WIZARD = 2;
    static constexpr int JOB_TAOIST = 3;

    static inline uint32_t NORMALSTATE = 0;
    static inline uint32_t POSIONSTATE = 0;
    static inline uint32_t PETRIFACTIONSTATE = 0;
    static inline uint32_t FIREWARNING = 0;
};

} // namespace client
