#pragma once
#include <cstdint>

namespace client {

// Creature constants: types, jobs and the colour states that tint creature
// pictures (0 until start-up reads them from the global strings).
class enumCreature {
public:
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
