// The server-defined dialog, the settings dialog and the revive dialog on
// their own, driven by the script commands the server would send.
//   dialog_demo --lua|--setup|--revive                      a window
//   dialog_demo --headless --frames 60 --screenshot out.png --lua|--setup|--revive
#include <algorithm>
#include <fstream>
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
#include "network/Struct.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "ui/lua/LuaDialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/reviveDialog.h"
#include "ui/setting/auxiliaryDialog.h"
#include "ui/setting/stUserSettingsEndecoder.h"

using namespace client;
using platform::Sprite;

namespace {

// A shop the server lays out: a title, a note, a progress bar over its track, two buttons
// and a grid of goods cells made from a template panel.
const char* kShopLayout = R"({"dialog":{"rect":"333,134,700,500","atlas":"ui_base","bgimageurl":"frame","bgimageidx":"1,2,3,4,5,6,7,8,9","noclosebtn":"1","controls":[
 {"type":"label","id":"3","rect":"30,24,640,36","title":"","titlecolor":"0xffe9a0","fontsize":"28"},
 {"type":"label","id":"4","rect":"30,70,640,30","title":"","titlecolor":"0xeadf9d","fontsize":"20"},
 {"type":"panel","id":"10","rect":"30,110,400,24","bgimageurl":"progress_bg","bgimageidx":"1,2,3"},
 {"type":"progressbar","id":"7","rect":"30,110,400,24","bgimageurl":"progress_fill","bgimageidx":"1,2,3","hideshowtext":"0","titlecolor":"0xffffff","fontsize":"16"},
 {"type":"panel","id":"8","rect":"30,160,640,240"},
 {"type":"panel","id":"9","rect":"0,0,210,110","bgimageurl":"frame","bgimageidx":"1,2,3,4,5,6,7,8,9"},
 {"type":"label","id":"1","parentid":"9","rect":"14,14,180,30","title":"","titlecolor":"0xffffff","fontsize":"20"},
 {"type":"button","id":"2","parentid":"9","rect":"14,56,120,40","title":"购买","titlecolor":"0xfff2c0","fontsize":"18","bgimageurl":"btn","bgimageidx":"1,11,21,31"},
 {"type":"button","id":"5","rect":"150,420,170,56","title":"","titlecolor":"0xfff2c0","fontsize":"22","bgimageurl":"btn","bgimageidx":"1,11,21,31"},
 {"type":"button","id":"6","rect":"380,420,170,56","title":"关闭","titlecolor":"0xfff2c0","fontsize":"22","bgimageurl":"btn","bgimageidx":"1,11,21,31"}]}})";

} // namespace

int main(int argc, char** argv)
{
    platform::App app("dialog_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    const auto& rest = app.options().rest;
    auto has = [&](const char* flag) { return std::find(rest.begin(), rest.end(), flag) != rest.end(); };

    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "dialog_demo", "assets");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;
    if (loadDemoContainer(rt, "string.bdf", "string", "dialog_demo")) BdfManager::setGlobalString("string");
    loadDemoContainer(rt, "tables.bdf", "tables", "dialog_demo");
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    Game::mainPlayer().m_nJob = 3;
    Game::mainPlayer().m_nLevel = 70;
    // No server: what would go out is logged.
    Struct::sendObserver = [](const Struct& m) { platform::logInfo("dialog_demo", "would send message " + std::to_string(m.cmd())); };
    Brov_Main::ClientMapchangeComplete = true;

    platform::Stage& stage = rt.stage();
    stage.addChild(platform::Quad::create(stage.stageWidth(), stage.stageHeight(), 0xFF1B2A49));
    auto uiRoot = Sprite::create(), overRoot = Sprite::create(), topRoot = Sprite::create();
    stage.addChild(uiRoot);
    stage.addChild(overRoot);
    stage.addChild(topRoot);
    VzUIManager::InitUI(uiRoot, int(stage.stageWidth()), int(stage.stageHeight()), topRoot, overRoot);
    stage.setViewport(platform::Stage::fitViewport(stage.stageWidth(), stage.stageHeight(), float(stage.windowWidth()),
                                                   float(stage.windowHeight())));

    auto openDialog = [&] {
    if (has("--setup")) {
        auto& s = stUserSettingsEndecoder::settinginfo;
        s.nHpValue(60);
        s.HPDrugid(3);
        s.nMpValue(35);
        s.MPDrugid(11);
        s.HpReturnValue(8);
        s.nHpReturnID(41);
        s.boBGMusic(true);
        s.boEfMusic(true);
        s.boPickItemDrug(true);
        s.boPickItemGold(true);
        s.nPickItemLvl(3);
        s.boAutoPosion(true);
        s.boAttID3005(true);
        s.boBlockMonster(true);
        stUserSettingsEndecoder::boReceived = true;
        auxiliaryDialog::getme().setVisible(true);
    } else if (has("--revive")) {
        LuaScript::script("opendialog`reviveDialog`1+暗夜刺客+10+500+1");
    } else {
        LuaScript::script(std::string("luaOpenStaticDialog`shop`") + kShopLayout + "`");
        LuaScript::script("opendialog`LuaDialog`99+3$1$0$神秘商人+4$1$0$今日特价，数量有限，售完即止+7$13$9$30*100"
                          "+8$3$12$3*2*9*1&1&0&金创药@2&0&7&buyitem^1@2&0&15&购买*1&1&0&魔法药@2&0&7&buyitem^2@2&0&15&购买*1&1&0&回城卷@2&0&7&buyitem^3@2&0&15&购买"
                          "*1&1&0&随机卷@2&0&7&buyitem^4@2&0&15&购买*1&1&0&祝福油@2&0&7&buyitem^5@2&0&15&购买*1&1&0&修复神水@2&0&7&buyitem^6@2&0&15&购买"
                          "+9$3$2$1+5$0$15$刷新+5$0$7$shop^refresh+6$0$7$luacloseui");
    }
    };
    // The item boxes' pictures (the settings dialog's slots and picker rows)
    // arrive before the dialog is built.
    AssetManager::getme().enqueue({"assets/textures/itemicons.vmpk", "assets/textures/ui_bag.vmpk"});
    AssetManager::getme().loadQueue(nullptr, openDialog);
    // The revive countdown runs on its own; after three seconds the message shows 7.
    const int code = app.run();
    LuaDialog::instance.reset();
    reviveDialog::instance.reset();
    auxiliaryDialog::instance.reset();
    VzUIManager::reset();
    return code;
}
