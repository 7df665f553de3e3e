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
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "app/DemoWorld.h"
#include "app/DesktopDemo.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzPanel.h"
#include "component/VzProgressBar.h"
#include "ui/HudFrames.h"
#include "ui/SkillWheel.h"
#include "ui/character/characterDialog.h"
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

template <class T>
std::shared_ptr<T> add(const std::shared_ptr<platform::DisplayObjectContainer>& parent, float x, float y, float w,
                       float h) {
    auto c = std::make_shared<T>();
    c->setPosition(x, y);
    c->setSize(w, h);
    parent->addChild(c);
    return c;
}

std::shared_ptr<VzLabel> label(const std::shared_ptr<platform::DisplayObjectContainer>& parent, float x, float y,
                               float w, uint32_t colour, int size) {
    auto l = add<VzLabel>(parent, x, y, w, float(size + 6));
    l->setTextColor(colour);
    l->setFontsize(uint32_t(size));
    return l;
}

// The HUD's frames and wheel on their own, laid out as the HUD's layout places
// them: the target frame at the top, the player's portrait and fight score at
// the top left, the wheel round the attack button at the bottom right.
struct DemoHud {
    std::shared_ptr<platform::Sprite> root = platform::Sprite::create();
    std::unique_ptr<HudFrames> frames;
    std::unique_ptr<SkillWheel> wheel;
    std::shared_ptr<BaseCreature> target;

    DemoHud() {
        HudFrames::Controls c;
        c.portrait = add<VzPanel>(root, 10, 10, 96, 96);
        c.fightHolder = add<VzPanel>(root, 116, 20, 200, 30);
        c.target = add<VzPanel>(root, 538, 8, 290, 100);
        c.targetPortrait = add<VzPanel>(c.target, 9, 9, 84, 84);
        c.badge = add<VzPanel>(c.target, -5, 0, 24, 24);
        c.targetLevel = label(c.target, 20, 70, 40, 0xFFE9A0, 16);
        c.targetHp = add<VzProgressBar>(c.target, 108, 38, 155, 11);
        c.targetName = label(c.target, 108, 7, 170, 0xFFFFFF, 20);
        c.targetHpText = label(c.target, 107, 33, 152, 0xFFFFFF, 14);
        c.topIcons = add<VzPanel>(root, 0, 0, 1, 1);
        c.menu = add<VzPanel>(root, 18, 60, 1, 1);
        c.menu->setVisible(false);
        HudFrames::Hooks h;
        h.target = [this] { return target; };
        h.namesHidden = [] { return false; };
        h.onStage = [](const platform::Sprite&) { return true; };
        frames = std::make_unique<HudFrames>(c, h);

        auto panel = add<VzPanel>(root, 1026, 428, 330, 330);
        auto attack = add<VzButton>(panel, 173 - 48, 200 - 48, 96, 96);
        attack->setBgImage("ui_hudframes:main_skillC_1000_1");
        attack->setScale(1.5f);
        attack->setPosition(173 - 48, 200 - 48);
        SkillWheel::Parts p;
        p.panel = panel;
        p.hubX = 173.5f;
        p.hubY = 200;
        p.makeSlot = [](int) {
            auto b = std::make_shared<VzButton>();
            b->setSize(64, 64);
            return std::make_shared<magiccontainer>(b, std::make_shared<VzAnimation>());
        };
        wheel = std::make_unique<SkillWheel>(p);
        wheel->initMagicContainer(4);
        const int skills[] = {2001, 2002, 2003, 1000};
        for (int i = 0; i < 4; ++i) {
            auto s = std::make_shared<stSkillLvl>();
            s->skillid = skills[i];
            characterDialog::m_cMagicArr.put(HashKey(skills[i]), s);
            wheel->slots()[size_t(i)]->skillLvl(s);
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    platform::App app("fight_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "fight_demo");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;

    // The configuration tables (monster rows, which of them are bosses).
    {
        const auto file = rt.folders().application / "assets/config/tables.bdf";
        if (auto bytes = platform::readFile(file)) {
            std::string error;
            if (!BdfManager::loadContainer("tables", std::move(*bytes), &error)) platform::logWarn("fight_demo", error);
        }
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    bool assetsReady = false, mapReady = false;
    assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                    util.platPath("textures/ui_hudframes.vmpk"),
                    "assets/fonts/", "assets/config/"});
    assets.loadQueue(nullptr, [&] {
        assetsReady = true;
        MagicManager::InitMagicInfo();
    });

    gamemap& map = gamemap::getme();
    rt.stage().addChild(gamemap::ins);
    auto me = placeDemoPlayer(enumCreature::JOB_WIZZARD, "法师", kMeX, kMeY);

    MapPackageLoad load(kMap, 80 * 56, 80 * 40, {}, [&] { mapReady = true; });
    load.start();

    std::vector<std::shared_ptr<Monster>> wolves;
    std::shared_ptr<Monster> boss;
    bool placed = false;
    std::unique_ptr<DemoHud> hud;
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
            hud = std::make_unique<DemoHud>();
            rt.stage().addChild(hud->root);
            hud->target = boss;
            boss->m_dwCretTypeId = 2001; // a boss row of the sample table
            boss->m_nHp = 95000;
            boss->m_nMaxHp = 120000;
            hud->frames->UpTargetdate();
            hud->frames->setFace(me->m_nJob, 1);
            hud->frames->setFightImage(1288);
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
