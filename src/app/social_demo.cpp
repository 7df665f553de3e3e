// The social dialogs over the HUD and the demo map, one scene each (the
// environment variable SOCIAL_SCENE): "rank" the ranking board with a page of
// eight players, "achievement" the achievements dialog with entry states and
// red dots, "guide" a forced guide step (the screen dimmed but for the HUD's
// ranking button, the arrow pointing at it), "orb"
// the experience orb on its way to the experience bar.
//   SOCIAL_SCENE=rank social_demo --headless --frames 90 --screenshot out.png
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "app/DemoWorld.h"
#include "app/DesktopDemo.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/gamemap.h"
#include "creatures/MainPlayer.h"
#include "creatures/Monster.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Sprite.h"
#include "ui/HudFrames.h"
#include "ui/achievement/achievementdialog.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/guildManager.h"
#include "ui/rank/rankCenterDialog.h"
#include "ui/top/stTopMsg.h"

using namespace client;

namespace {

constexpr int kMap = 1000;
constexpr int kMeX = 31, kMeY = 22;

// The global strings of the sample set (the demo has no start-up to read them).
void loadStrings() {
    std::ifstream in(SystemUtil::getme().applicationDirectory() / "assets/config/string.bdf", std::ios::binary);
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (BdfManager::loadContainer("string", std::move(bytes))) BdfManager::setGlobalString("string");
}

void runScene(const std::string& scene) {
    loadStrings();
    control& hud = control::getme();
    if (scene == "rank") {
        hud.onRankshow();
        auto& board = rankCenterDialog::getme();
        stTopMsg page;
        page.SetValue("btType", 0);
        page.SetValue("nPage", 30);
        page.SetValue("nNowPage", 1);
        const char* names[] = {"战神[12区]", "逍遥子", "紫霞仙子", "铁血丹心", "风清扬", "独孤求败", "<b>小虾米</b>", "无名"};
        const char* guilds[] = {"王者归来", "逍遥派", "", "铁血盟", "华山派", "", "江湖", "天下会"};
        for (int i = 0; i < 8; ++i) {
            auto e = std::make_unique<stTopInfo>();
            e->SetValue("szName", names[i]);
            e->SetValue("szGuildName", guilds[i]);
            e->SetValue("dwLevel", 99 - i * 3);
            e->SetValue("btJob", i % 3 + 1);
            e->SetValue("nNowRankNum", i == 7 ? 9 : i);
            page.entries.push_back(std::move(e));
        }
        board.onReply(page);
        // The second row tapped, as a player does: its tips and its own highlight.
        board.rows()[1]->dispatchEventWith(VzEvent::Triggered, false);
    } else if (scene == "achievement") {
        hud.onAchievement();
        auto& a = achievementdialog::getme();
        a.OnScriptMsg({"1+4=1+3=3+1=2+2=1"});
        a.OnScriptMsg({"4+3=2+8=1"});
    } else if (scene == "guide") {
        auto& g = guildManager::Instance();
        GuideStep s;
        s.taskid = 2, s.dialog = "control", s.compType = "button", s.compIndex = "113", s.text = "点击排行榜", s.arrow = "top";
        s.isforce = 1;
        g.table = {s};
        g.setCurTask(1);
        g.setCurTask(2);
    } else if (scene == "orb") {
        control::m_boExpbloodpause = true;
        hud.setUpExp(300, 5000);
        auto& orb = expaddedialog::getme();
        orb.showfly(12500);
        orb.getExpValue(12500);
    }
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("social_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "social_demo");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;

    bool assetsReady = false, mapReady = false;
    assets.enqueue({util.platPath("textures/ui_base.vmpk"), util.platPath("textures/creature_atlas.vmpk"),
                    util.platPath("textures/ui_control.vmpk"), "assets/fonts/", "assets/config/"});
    assets.loadQueue(nullptr, [&] {
        assetsReady = true;
        MagicManager::InitMagicInfo();
    });

    // The running client's stack of layers (map, dialogs, over-dialog layer,
    // guide layer, ...): the forced guide step draws its mask on the guide layer.
    gamemap& map = gamemap::getme();
    auto game = Game::create();
    game->mountLayers();
    rt.stage().addChild(game);

    auto me = placeDemoPlayer(enumCreature::JOB_WARRIOR, "战士", kMeX, kMeY);

    MapPackageLoad load(kMap, 80 * 56, 80 * 40, {}, [&] { mapReady = true; });
    load.start();

    bool placed = false;
    int64_t sceneAt = 0;
    const char* envScene = std::getenv("SOCIAL_SCENE");
    const std::string scene = envScene ? envScene : "rank";
    rt.nativeFrameHandler = [&] {
        engine.beginFrame();
        engine.runStageTimers();
        if (!assetsReady || !mapReady) return;
        const int64_t now = engine.clock().nowMs();
        if (!placed) {
            placed = true;
            map.AddDrawCreature(me.get());
            placeDemoMonster("101", "灰狼", 2001, kMeX + 4, kMeY, 6);
            control& hud = control::getme();
            hud.setVisible(true);
            hud.pingCount(86);
            hud.getLevel(52);
            hud.openBtnindexLst = {"10", "12", "14"};
            if (hud.frames()) hud.frames()->setMyExpbar(4000, 4500);
            sceneAt = now + 300;
        }
        if (sceneAt != 0 && now >= sceneAt) {
            sceneAt = 0;
            runScene(scene);
        }
        map.update();
    };
    return app.run();
}
