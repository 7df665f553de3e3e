// The creatures of the sample set on the demo map on their own: the main
// player, another player (dress, weapon and wing, guild plate, the treasure
// box she carries with its countdown), a wolf that is
// the target (its name and bar shown), a boss with its ring, and the two NPCs
// with their green names, one of them marked by the main quest; the main
// player's touch marker lies on a cell below it.
//   creatures_demo                                        a window
//   creatures_demo --headless --frames 120 --screenshot out.png
#include <string>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "creatures/NPC.h"
#include "creatures/Player.h"
#include "app/DesktopDemo.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "platform/App.h"
#include "platform/Runtime.h"
#include "questMsg/npcdialog.h"
#include "ui/control.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace {

constexpr int kMap = 1000;
constexpr int kMeX = 31, kMeY = 22;

template <class T>
std::shared_ptr<T> place(std::shared_ptr<T> c, const std::string& id, int type, int x, int y, int dir) {
    c->m_nType = type;
    c->m_szTmpID = id;
    c->m_nMapId = kMap;
    c->m_nMapX = c->m_nNewMapX = x;
    c->m_nMapY = c->m_nNewMapY = y;
    c->set_m_nDir(dir);
    return c;
}

void show(const std::shared_ptr<BaseCreature>& c) {
    CreatureManager::Add(c);
    gamemap::getme().AddDrawCreature(c.get());
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("creatures_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "creatures_demo");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;

    bool assetsReady = false, mapReady = false;
    assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                    "assets/fonts/", "assets/config/"});
    assets.loadQueue(nullptr, [&] { assetsReady = true; });

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    auto me = place(std::make_shared<MainPlayer>(), "1", enumCreature::TYPE_PLAYER, kMeX, kMeY, 4);
    me->m_nJob = enumCreature::JOB_WIZZARD;
    me->set_m_nDress(0);
    me->set_m_szName("法师");
    me->set_m_nLevel(52);
    Game::setMainPlayer(me);

    MapPackageLoad load(kMap, 80 * 56, 80 * 40, {}, [&] { mapReady = true; });
    load.start();

    bool placed = false;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!assetsReady || !mapReady) return;
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            me->ClickSTART(kMeX + 1, kMeY + 3); // the touch marker on a cell below the player

            auto other = place(std::make_shared<Player>(), "2", enumCreature::TYPE_PLAYER, kMeX - 3, kMeY + 1, 3);
            other->m_nSex = enumCreature::SEX_FEMALE;
            other->set_m_nDress(100);
            other->set_m_nWeaponID(20001);
            other->m_nWingID = 1;
            other->set_m_szName("女侠");
            other->set_m_szGuildName("青龙帮");
            other->set_m_nLevel(48);
            show(other);
            // She carries the treasure box: 2:05 left.
            map.m_tmpItm = gamemap::CarriedItem{2, 1, 125};

            auto wolf = place(std::make_shared<Monster>(), "101", enumCreature::TYPE_MONSTER, kMeX + 3, kMeY + 1, 6);
            wolf->set_m_nDress(2001);
            wolf->set_m_szName("灰狼");
            wolf->set_m_nLevel(50);
            show(wolf);
            control::Target = wolf; // the target's name and bar are shown
            wolf->HealthChange(60, 100, 0, 0);

            auto boss = place(std::make_shared<Monster>(), "102", enumCreature::TYPE_MONSTER, kMeX + 5, kMeY - 2, 5);
            boss->_isboss = true;
            boss->set_m_nDress(2002);
            boss->set_m_szName("牛魔王");
            boss->set_m_nLevel(60);
            show(boss);

            // The main quest ends at the smith: its row places it here.
            auto gen = std::make_shared<stNpcGen>();
            gen->npcid = 3001;
            gen->mapid = kMap;
            gen->mapx = kMeX - 2;
            gen->mapy = kMeY - 3;
            mydb_gamecfg::mydb_npcgen_tbl_map_byid.put(HashKey(int64_t(3001)), gen);
            npcdialog::m_nMainEndNpcID = 3001;
            npcdialog::m_nMainNpcStr = "3001";
            npcdialog::m_nMainQueststatus = npcdialog::_QUESTNEW_;
            auto smith = place(std::make_shared<NPC>(), "201", enumCreature::TYPE_NPC, kMeX - 2, kMeY - 3, 4);
            smith->set_m_dwCretTypeId(3001);
            smith->set_m_nDress(3001);
            smith->set_m_szName("铁匠");
            show(smith);
            auto keeper = place(std::make_shared<NPC>(), "202", enumCreature::TYPE_NPC, kMeX + 1, kMeY - 4, 4);
            keeper->set_m_dwCretTypeId(3002);
            keeper->set_m_nDress(3002);
            keeper->set_m_szName("仓库管理员");
            show(keeper);
        }
        map.update();
    };
    return app.run();
}
