// A fight on the demo map on its own: the main player (a wizard) and monsters
// of the sample set stand on the demo map, and the spell effects of the sample
// set play between them: the player's fireballs fly at a wolf and explode, the
// wolves' blasts explode on the player, a fire wall burns on the ground and
// the magic shield lasts on the player. The HUD is shown with the boss as the
// target and the skill wheel filled.
//   fight_demo                                        a window
//   fight_demo --headless --frames 150 --screenshot out.png
#include <cstdlib>
#include <string>
#include <vector>

#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;

namespace {

constexpr int kMap = 1000;
constexpr int kMeX = 31, kMeY = 22;

std::shared_ptr<Monster> monster(const std::string& id, const std::string& name, int dress, int x, int y, int dir,
                                 bool boss = false) {
    auto m = std::make_shared<Monster>();
    m->m_nType = enumCreature::TYPE_MONSTER;
    m->m_szTmpID = id;
    m->m_nMapX = m->m_nNewMapX = x;
    m->m_nMapY = m->m_nNewMapY = y;
    m->_isboss = boss;
    m->set_m_nDress(dress);
    m->set_m_szName(name);
    m->set_m_nLevel(boss ? 45 : 30);
    m->set_m_nDir(dir);
    CreatureManager::Add(m);
    gamemap::getme().AddDrawCreature(m.get());
    return m;
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("fight_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    auto config = SystemUtil::Config::forEdition("desktop");
    config.folders = rt.folders();
    config.folders.storage = rt.folders().storage / "fight_demo";
    SystemUtil::create(config);
    StageEngine& engine = StageEngine::create(rt.clock(), rt.stage().frameRate());
    engine.start();
    AssetManager& assets = AssetManager::create(AssetManager::Services::fromSystem(SystemUtil::getme(), rt.clock()));
    SystemUtil& util = SystemUtil::getme();
    stUserSettingsEndecoder::settinginfo.boEfMusic(false);

    bool assetsReady = false, mapReady = false;
    assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                    "assets/fonts/", "assets/config/"});
    assets.loadQueue(nullptr, [&] {
        assetsReady = true;
        MagicManager::InitMagicInfo();
    });

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    auto me = std::make_shared<MainPlayer>();
    me->m_szTmpID = "1";
    me->m_nJob = enumCreature::JOB_WIZZARD;
    me->m_nMapX = me->m_nNewMapX = kMeX;
    me->m_nMapY = me->m_nNewMapY = kMeY;
    me->set_m_nDress(0);
    me->set_m_szName("法师");
    me->set_m_nLevel(52);
    me->set_m_nDir(2);
    Game::setMainPlayer(me);

    MapPackageLoad load(kMap, 80 * 56, 80 * 40, {}, [&] { mapReady = true; });
    load.start();

    std::vector<std::shared_ptr<Monster>> wolves;
    std::shared_ptr<Monster> boss;
    bool placed = false;
    int64_t nextFly = 0, nextBlast = 0, nextWall = 0;
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!assetsReady || !mapReady) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            wolves.push_back(monster("101", "灰狼", 2001, kMeX + 5, kMeY, 6));
            wolves.push_back(monster("102", "灰狼", 2001, kMeX + 3, kMeY + 3, 7));
            boss = monster("103", "牛魔王", 2002, kMeX + 6, kMeY - 3, 5, true);
            me->LoadLastEffect(2004, false);
            nextFly = nextBlast = nextWall = now;
        }
        auto& magic = MagicManager::getme();
        if (now >= nextFly) {
            // The player's fireball at the first wolf; a new one each 450 ms.
            auto& w = wolves[0];
            magic.CreateMagic(1006, me->szTmpID(), w->szTmpID(), w->m_nMapX, w->m_nMapY, me->nDrawX(), me->nDrawY(), 2);
            nextFly = now + 450;
        }
        if (now >= nextBlast) {
            // The second wolf's blast on the player.
            magic.CreateMagic(2001, wolves[1]->szTmpID(), me->szTmpID(), kMeX, kMeY, 0, 0, 7);
            nextBlast = now + 700;
        }
        if (now >= nextWall) {
            // A fire wall of three cells under the boss, laid again when it ends.
            for (int dx = -1; dx <= 1; ++dx)
                magic.CreateGroundMagic(303, boss->m_nMapX + dx, boss->m_nMapY + 1, 4, 5000 + dx);
            nextWall = now + 4000;
        }
        map.update();
    };
    return app.run();
}
