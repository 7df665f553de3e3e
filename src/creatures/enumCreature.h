#pragma once
#include <cstdint>

namespace client {

// Constants shared by every creature: motion states, sexes, jobs, creature
// types, player-killing modes and the colour states that tint creature
// pictures (0 until start-up reads them from the global strings).
class enumCreature {
public:
    // Motion states. The value is the creature's state and the index into
    // the body picture-name table.
    static constexpr int32_t STATE_STAND = 0;
    static constexpr int32_t STATE_WALK = 1;
    static constexpr int32_t STATE_RUN = 2;
    static constexpr int32_t STATE_FIGHT = 3;
    static constexpr int32_t STATE_MAGIC = 4;
    static constexpr int32_t STATE_BEATEN = 5;
    static constexpr int32_t STATE_DIE = 6;
    static constexpr int32_t STATE_crit = 7;
    static constexpr int32_t STATE_RUSH = 8;
    static constexpr int32_t STATE_BACK = 9;
    static constexpr int32_t STATE_HOLD = 10;
    static constexpr int32_t STATE_DEAD = 11;
    // The mounted run shares the dead value: it moves and is drawn like a
    // run, and counts as dead in every dead test.
    static constexpr int32_t STATE_HORSERUN = 11;

    static constexpr int32_t SEX_MALE_NONE = 0;
    static constexpr int32_t SEX_MALE = 1;
    static constexpr int32_t SEX_FEMALE = 2;

    static constexpr int32_t JOB_NONE = 0;
    static constexpr int32_t JOB_WARRIOR = 1;
    static constexpr int32_t JOB_WIZZARD = 2;
    static constexpr int32_t JOB_TAOIST = 3;

    // The server's creature type byte.
    static constexpr int32_t TYPE_NEWPLAYER = 0;
    static constexpr int32_t TYPE_PLAYER = 1;
    static constexpr int32_t TYPE_NPC = 2;
    static constexpr int32_t TYPE_MONSTER = 3;
    static constexpr int32_t TYPE_PET = 4;
    // A monster drawn with a player's layered looks.
    static constexpr int32_t TYPE_MONSTERPLAYER = 5;

    static constexpr int32_t PKMODEL_PEACEMODE = 0;
    static constexpr int32_t PKMODEL_TEAMMODE = 1;
    static constexpr int32_t PKMODEL_GUILDMODE = 2;
    static constexpr int32_t PKMODEL_GUILDWARMODE = 3;
    static constexpr int32_t PKMODEL_CLASSMODE = 4;
    static constexpr int32_t PKMODEL_GOODANDEVILMODE = 5;
    static constexpr int32_t PKMODEL_ALLTHEMODE = 6;
    static constexpr int32_t PKMODEL_SAFEMODE = 7;

    // Status tints of the body picture, RGB; read at start-up from the global
    // string section "basecreature_colorState", ids 1 to 4.
    static inline uint32_t NORMALSTATE = 0;
    static inline uint32_t POSIONSTATE = 0;
    static inline uint32_t PETRIFACTIONSTATE = 0;
    static inline uint32_t FIREWARNING = 0;

    static constexpr const char* TYPE_DEFAUT_GUILDNMAE = "无帮派";

    // Dying (6) and dead or mounted run (11) count as dead; nothing else does.
    static constexpr bool isDeadState(int32_t state) { return state == STATE_DIE || state == STATE_DEAD; }
};

} // namespace client
