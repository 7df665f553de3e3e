#pragma once
#include <functional>
#include <memory>
#include <string>

#include "network/StructBase.h"

namespace client {

class BaseCreature;
class Struct;

// The handler of the creature and world group (command byte 2): every such
// message is decoded by its number and applied to the map view, the creature
// registry, the creatures in sight, the main player, the HUD and the dialogs.
//
// Sight, look, movement, magic, hit and life-state messages (MsgProc_Cret.cpp),
// the player's own state: health, money, experience, level, statistics,
// settings, pets, tips and chat (MsgProc_Cret_state.cpp), and skills,
// shortcuts, cooldowns, buffs, ground magic, ground items and pick-up answers
// (MsgProc_Cret_skills.cpp).
//
// The login road's messages of the group (map entry 513, stage ready 521,
// server switch 522, ban 517, forced offline 587, premium currency 600 and
// 601) are applied by the login handler behind this one
// (MsgProc_Login::handleWorld at its slot), which reaches the map view through
// its host; this handler gives 500 for the map entry and leaves them alone.
//
// A message whose bytes do not hold its fixed part, or whose counts and
// lengths reach beyond its frame, is refused with a log line and changes
// nothing. Records of the frequent messages (514, 515, 543, 563) come from the
// record pool; a record handed to a queue (sight queue, a creature's delayed
// queue, the ground-item queue) belongs to that queue.
class MsgProc_Cret {
public:
    // The slot in group 2: before the main player's settings and the login road.
    static constexpr int SLOT = 0;
    static constexpr int MAP_ENTRY_RESULT = 500;

    static void Init();
    static void reset();
    static int ProcessMsg(int number, const Bytes& buffer);

    // The creature a message names by its temp id (signed or unsigned as the
    // field decodes it), created at once when its sight message still waits.
    static std::shared_ptr<BaseCreature> creature(int64_t tmpId);

    // Where the ground-item messages (696 add, 669 remove) go: the ground
    // items' queue, which owns the record from then on.
    static inline std::function<void(std::unique_ptr<Struct>)> groundItemMessage;

    // The parts of ProcessMsg (true: the number was theirs).
    static bool sightAndMovement(int number, const Bytes& buffer);
    static bool playerState(int number, const Bytes& buffer);
    static bool skillsAndGround(int number, const Bytes& buffer);

private:
    // The chat lines' link converter starts afresh (its report limit too).
    static void resetChatLinks();
};

} // namespace client
