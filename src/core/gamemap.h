#pragma once
#include <cstdint>
#include <memory>

#include "platform/display/Sprite.h"

namespace client {

class InitGameStageDecoder;
class BaseCreature;

// The map view. Until the map subsystem is built it is an empty container at
// the bottom of the game root with the flags and operations the shell uses.
class gamemap : public platform::Sprite {
public:
    // The existing view, or null until getme() made it.
    static std::shared_ptr<gamemap> ins;
    static gamemap& getme();
    static void reset() { ins.reset(); }

    bool m_boNeedToDraw = false;
    bool m_boRedrawAll = false;

    void update();
    void ClearMapRoadPoint();
    // Leaves the current map; the main player is dropped (made again on its next read).
    void Exit();
    void playBgSound();

    // The map entry (513). It has no map data to load yet, so the map is
    // ready at once: the game state follows. During a silent reconnect onto
    // the map shown before, the player is put back without the loading state.
    void ChangeMap(const InitGameStageDecoder& msg);
    // The server confirmed the stage (521): the route is searched again and
    // the NPC teleport point checked.
    void refindPath();
    void testNpcPoint();
    // The map of the last entry, -1 after Exit and before any.
    int mapId() const { return mapId_; }

    // The map's tiles cover the whole view: a touch that nothing above takes
    // lands on the map.
    platform::DisplayObject* hitTest(platform::Point local) override;

    // ---- creatures on the map: the layers under and over them, and their draw
    // rows (the dead under the living, each row by its cell row).
    std::shared_ptr<platform::Sprite> BaseCreatureShadow;
    std::shared_ptr<platform::Sprite> m_DeadCreatureLayer;
    std::shared_ptr<platform::Sprite> m_CreatureLayer;
    std::shared_ptr<platform::Sprite> BaseCreatureName;
    std::shared_ptr<platform::Sprite> BaseCreatureBlood;
    // Name-plate switches of the current map mode (set by the HUD).
    bool HidePlayerName = false;
    bool hidePlayerGuild = false;
    bool hidePlayerExploit = false;
    bool hidePlayerHeadTop = false;
    // The companion-hero rule of the map: 0 show all, 1 only the main
    // player's own, 2 none.
    int ishideheroMap = 0;
    // A sight message marked the cell as blocked: its walk bit is cleared.
    void blockWalkCell(int x, int y);
    // The cell has the shade bit: creatures on it are drawn half transparent.
    bool cellShaded(int x, int y) const;
    // Creates the creature layers when missing.
    void ensureCreatureLayers();
    void AddDrawCreature(BaseCreature* creature);
    void RemoveDrawCreature(BaseCreature* creature);
    // Whether the creature is in a draw row.
    bool inDrawRow(const BaseCreature* creature) const;
    // One pass over the creatures in sight: the main player first, then the
    // others, each updated and then drawn.
    void updateCreatures(uint32_t now);

private:
    int mapId_ = -1;
};

} // namespace client
