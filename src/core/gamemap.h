#pragma once
#include <memory>
#include <vector>

#include "platform/display/Sprite.h"

namespace client {

class InitGameStageDecoder;

// The map view. Until the map subsystem is built it is an empty container at
// the bottom of the game root with the flags and operations the shell uses.
class gamemap : public platform::Sprite {
public:
    // The existing view, or null until getme() made it.
    static std::shared_ptr<gamemap> ins;
    static gamemap& getme();
    static void reset() { ins.reset(); }

    // The limit of other players' figures shown on the map (a script command sets it).
    static inline int m_nAllpeopleNum = 100;
    // True while a map change is under way.
    static inline bool boIsChangeMap = false;

    // Whether the current map refuses the feature dialogs (it tells the player so).
    bool checkShield() { return false; }

    // Plans a route from the main player's cell (within the map, or through the
    // map gates to another); true when one was set up.
    bool findAPath(int nSrcMap, int nDstMap, int nTargetX, int nTargetY);
    // Fills `road` with the gate chains from the source map (chains that do
    // not reach the destination stay, emptied).
    void findmapgateA(std::vector<std::vector<int>>& road, int nSrcMapid, int nDestMapid);

    // What the route search answers until the map data is in (tests set it).
    bool findAPathResult = false;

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

private:
    int mapId_ = -1;
};

} // namespace client
