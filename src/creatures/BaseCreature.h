#pragma once
#include <optional>

#include "creatures/enumCreature.h"
#include "platform/display/Rectangle.h"
#include "platform/display/Sprite.h"

namespace client {

// The base of every creature on the map. Until the creature subsystem is
// built it carries only what the game root's touch targeting reads: the
// kind, the dress, the cell, the position in map-view coordinates (x, y),
// and a hit area standing in for the body picture.
class BaseCreature : public platform::Sprite {
public:
    int m_nType = enumCreature::TYPE_MONSTER;
    int m_nDress = 0;
    int m_nMapX = 0;
    int m_nMapY = 0;
    bool m_boTouchEnabled = true;
    // A summoned creature (its type id is on the role-model list).
    bool isSummon = false;
    // The body picture's bounds relative to the creature's anchor; none: no picture.
    std::optional<platform::Rectangle> bodyBounds;

    bool isPlayer() const { return m_nType == enumCreature::TYPE_PLAYER || m_nType == enumCreature::TYPE_NEWPLAYER; }
    bool isMonster() const { return m_nType == enumCreature::TYPE_MONSTER || m_nType == enumCreature::TYPE_MONSTERPLAYER; }
    bool isPet() const { return m_nType == enumCreature::TYPE_PET; }
    bool isNPC() const { return m_nType == enumCreature::TYPE_NPC; }

    // A point relative to the anchor, in stage units, on the body picture.
    virtual bool inTouch(float x, float y) const;
    // The end of a touch that stayed on the creature; only NPCs act on it.
    virtual void onTouched() {}
};

} // namespace client
