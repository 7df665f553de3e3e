// The HUD's periphery on its own layout, filled as a running game fills it:
// ticker lines, a marquee, the top icons with red dots, tip icons, the gain
// log, a centre tip, buffs and a countdown.
//   hud_periphery_demo                                        a window
//   hud_periphery_demo --headless --frames 60 --screenshot out.png
#include <fstream>
#include <map>
#include <memory>
#include <iterator>

#include "app/DesktopDemo.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "component/VzDialog.h"
#include "ui/hud/HudPeriphery.h"

using namespace client;
using platform::Sprite;

namespace {

} // namespace

// Everything up to app.run() only prepares the stage, the tables and an empty dialog; the content
// comes from the timer callback, since the layout is not complete when the dialog is created. A
// failed start ends the program with code 2 before any of this.
int main(int argc, char** argv) {
    platform::App app("hud_periphery_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "hud_periphery_demo", "assets");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;
    // The string table becomes the global one only if it loaded; a failed load of either container
    // does not stop the demo.
    if (loadDemoContainer(rt, "string.bdf", "string", "hud_periphery_demo")) BdfManager::setGlobalString("string");
    loadDemoContainer(rt, "tables.bdf", "tables", "hud_periphery_demo");
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    MainPlayer& me = Game::mainPlayer();
    me.m_nJob = 1;
    me.m_nLevel = 42;

    platform::Stage& stage = rt.stage();
    // Children draw in the order they are added, so the backdrop must go in first and the three
    // roots stack above it, with topRoot in front.
    stage.addChild(platform::Quad::create(stage.stageWidth(), stage.stageHeight(), 0xFF2E4A2A));
    auto uiRoot = Sprite::create(), overRoot = Sprite::create(), topRoot = Sprite::create();
    stage.addChild(uiRoot);
    stage.addChild(overRoot);
    stage.addChild(topRoot);
    // The roots are passed as ui, top, over, which is not the order they were added in; all three
    // share a type, so the compiler would not notice a swap.
    VzUIManager::InitUI(uiRoot, int(stage.stageWidth()), int(stage.stageHeight()), topRoot, overRoot);
    stage.setViewport(platform::Stage::fitViewport(stage.stageWidth(), stage.stageHeight(), float(stage.windowWidth()),
                                                   float(stage.windowHeight())));
    Brov_Main::StageWidth = int(stage.stageWidth());
    Brov_Main::StageHeight = int(stage.stageHeight());

    auto hud = std::make_shared<VzDialog>();
    VzUIManager::createdialog("hudperiphery", hud);
    hud->setVisible(true);
    // Empty until the fill has run, so it also serves as the "already filled" flag. Declared after
    // hud, it is destroyed first, while the dialog it was built on still exists.
    std::unique_ptr<HudPeriphery> periphery;
    // Once the layout and its pictures are in: what the server and the chat send.
    rt.timers().every(50, [&] {
        // The timer keeps firing every 50 ms; this check makes later ticks do nothing and stops
        // the fill from running twice.
        if (periphery || !hud->nComplete) return;
        periphery = std::make_unique<HudPeriphery>(*hud);
        HudPeriphery& p = *periphery;
        const char* lines[] = {"<font color='#ffff00'>[世界]</font>剑客: 组队打沙巴克,来人!",
                               "<font color='#00ff00'>[行会]</font>会长: 今晚八点行会战",
                               "<font color='#ff9900'>[系统]</font>恭喜玩家获得<i>屠龙,QUJD</i>",
                               "<font color='#66ccff'>[队伍]</font>法师: 我去拉怪"};
        for (const char* l : lines) p.onsetChatTip(l);
        p.addMarquee("[3区]<font color='#ffcc00'>服务器公告:</font>今晚二十点开启攻城战,请各位勇士做好准备");
        // The map sorts its keys as text ("1", "10", "2"), while code19 keeps the numeric order
        // after its leading "19". For i = 3 the record is "3=3=main_icon_3=opendialog*malldialog".
        std::map<std::string, std::string> records;
        std::vector<std::string> code19 = {"19"};
        for (int i = 1; i <= 10; ++i) {
            records[std::to_string(i)] = std::to_string(i) + "=" + std::to_string(i) + "=main_icon_" + std::to_string(i) + "=opendialog*malldialog";
            code19.push_back(std::to_string(i));
        }
        // Records first, then the list naming their ids, then the red dots, whose ids must be
        // among the ten.
        p.setIconData(records);
        p.updateIcons(code19);
        for (int id : {1, 4, 6, 9}) p.showBtnRedTip(id, true);
        p.addAlerticon(0, {"剑客", ""});
        p.addAlerticon(2, {"法师", ""});
        p.setTipShown(375, true);
        p.setTipShown(377, true);
        p.setGoldandExpTip("金币 x1200");
        p.setGoldandExpTip("金创药 x5");
        p.addCentreTip("<font color='#ffff66'>你的行会已向沙巴克宣战</font>");
        // The second argument grows with the id: 1860, 1920 and 1980.
        for (int id : {1, 2, 3}) p.addBuff(id, 1800 + id * 60, 0);
        if (auto list = hud->getComponent(391)) list->setVisible(true);
        p.showCountDown({"58", "125"});
    });
    // Blocks until the demo ends, which keeps the locals captured by reference alive for the
    // timer.
    return app.run();
}
