// The map view's route: searches within the map and gate chains across maps.
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/control.h"
#include "ui/minimap/minimapDialog.h"

namespace client {

namespace {

std::vector<std::shared_ptr<stMapGate>> gatesInOrder() { return mydb_gamecfg::mapgate_map.values(); }

} // namespace

void gamemap::findmapgateA(stMapGateRoad::List& chains, int srcMapId, int dstMapId) const {
    stMapGateRoad::findChains(gatesInOrder(), srcMapId, dstMapId, chains);
}

void gamemap::findMapGates(int srcMapId, int dstMapId) {
    if (m_MapGameRoad) m_MapGameRoad->mapgatelist.clear();
    m_MapGameRoad.reset();
    stMapGateRoad::List chains;
    findmapgateA(chains, srcMapId, dstMapId);
    m_MapGameRoad = stMapGateRoad::shortest(chains);
}

bool gamemap::findAPath(int srcMapId, int dstMapId, int x, int y, bool cycle) {
    if (!cycle) m_nPathDestMap = m_nPathDestX = m_nPathDestY = -1;
    if (srcMapId != dstMapId) {
        findMapGates(srcMapId, dstMapId);
        if (!m_MapGameRoad) return false;
        m_MapGameRoad->nDestX = x;
        m_MapGameRoad->nDestY = y;
        m_nPathDestMap = dstMapId;
        m_nPathDestX = x;
        m_nPathDestY = y;
        const stMapGate& first = *m_MapGameRoad->mapgatelist.front();
        return findAPath(srcMapId, srcMapId, first.sx, first.sy, true);
    }
    m_APathList.clear();
    if (!m_mapData || !Game::hasMainPlayer()) return false;
    const MainPlayer& me = Game::mainPlayer();
    stARoadPoint* from = m_mapData->node(me.m_nMapX, me.m_nMapY);
    stARoadPoint* to = m_mapData->node(x, y);
    if (!from || !to) return false;
    const bool found = aroad_.searchRoad(from, to, *m_mapData, found_);
    m_APathList.assign(found_.rbegin(), found_.rend());
    if (!found && minimapDialog::isShown()) minimapDialog::instance->setPlayerState(minimapDialog::PLAYERSTART);
    if (!cycle) {
        m_nPathDestMap = dstMapId;
        m_nPathDestX = x;
        m_nPathDestY = y;
    }
    // A cell on the grid is accepted whether or not a way leads there; the
    // map dialog shows that no walk starts.
    return true;
}

void gamemap::refindPath() {
    if (!m_MapGameRoad) return;
    std::shared_ptr<stMapGate> next;
    auto& gates = m_MapGameRoad->mapgatelist;
    while (!gates.empty()) {
        std::shared_ptr<stMapGate> taken = gates.front();
        gates.erase(gates.begin());
        if (taken->dstmapid != m_nMapID) {
            next = taken;
            break;
        }
    }
    if (next) {
        findAPath(m_nMapID, m_nMapID, next->sx, next->sy);
        return;
    }
    const int destX = m_MapGameRoad->nDestX, destY = m_MapGameRoad->nDestY;
    findAPath(m_nMapID, m_nMapID, destX, destY);
    if (m_MapGameRoad) m_MapGameRoad->mapgatelist.clear();
    m_MapGameRoad.reset();
}

void gamemap::ClearMapRoadPoint() {
    m_APathList.clear();
    if (m_MapGameRoad) m_MapGameRoad->mapgatelist.clear();
    m_nPathDestMap = m_nPathDestX = m_nPathDestY = -1;
    if (!Game::hasMainPlayer()) return;
    // The player's own destination goes with the route: otherwise the idle
    // step plans again toward it as soon as the route runs out.
    MainPlayer& me = Game::mainPlayer();
    me.m_nDestMap = me.m_nDestX = me.m_nDestY = 0;
    me.m_pNextPt.reset();
    control* hud = control::instance.get();
    if (!hud || !hud->autoRoadShown(0)) return;
    // The walk's banner does not outlive the walk; in automatic play the
    // banner shows the hunt instead.
    if (me.m_boAutoAttack || me.m_boAutoHoot) hud->StartautoRoad(1);
    else hud->StopautoRoad();
}

} // namespace client
