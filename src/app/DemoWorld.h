// What the demos on the demo map share: the UI layers over the map, and the
// main player standing on its cell.
#pragma once

#include <memory>
#include <string>

#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"

namespace client {

// The dialog, over and top layers on the stage, in that order, handed to the UI kit.
inline void mountDemoUi(platform::Runtime& rt) {
    auto uiRoot = platform::Sprite::create();
    auto topRoot = platform::Sprite::create();
    auto overRoot = platform::Sprite::create();
    rt.stage().addChild(uiRoot);
    rt.stage().addChild(overRoot);
    rt.stage().addChild(topRoot);
    VzUIManager::InitUI(uiRoot, Brov_Main::StageWidth, Brov_Main::StageHeight, topRoot, overRoot);
}

// A level-52 main player of this job and name on cell (x, y), facing down-right.
inline std::shared_ptr<MainPlayer> placeDemoPlayer(int job, const std::string& name, int x, int y) {
    auto me = std::make_shared<MainPlayer>();
    me->m_szTmpID = "1";
    me->m_nJob = job;
    me->m_nMapX = me->m_nNewMapX = x;
    me->m_nMapY = me->m_nNewMapY = y;
    me->set_m_nDress(0);
    me->set_m_szName(name);
    me->set_m_nLevel(52);
    me->set_m_nDir(2);
    Game::setMainPlayer(me);
    return me;
}

// A level-30 monster at 70 of 100 health on cell (x, y), in sight and drawn.
inline std::shared_ptr<Monster> placeDemoMonster(const std::string& id, const std::string& name, int dress, int x, int y,
                                                 int dir) {
    auto m = std::make_shared<Monster>();
    m->m_nType = enumCreature::TYPE_MONSTER;
    m->m_szTmpID = id;
    m->m_nMapX = m->m_nNewMapX = x;
    m->m_nMapY = m->m_nNewMapY = y;
    m->m_nHp = 70;
    m->m_nMaxHp = 100;
    m->set_m_nDress(dress);
    m->set_m_szName(name);
    m->set_m_nLevel(30);
    m->set_m_nDir(dir);
    CreatureManager::Add(m);
    gamemap::getme().AddDrawCreature(m.get());
    return m;
}

} // namespace client
