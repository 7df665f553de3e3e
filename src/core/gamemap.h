#pragma once
#include <memory>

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
