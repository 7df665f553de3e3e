// The inventory on its own: the bag filled with the sample items through the
// item handler (as the server's lists fill it), optionally with an item's
// tooltip or with the warehouse docked beside it.
//   item_demo                                           a window
//   item_demo --headless --frames 30 --screenshot out.png [--tooltip] [--tooltip-cell N [--knob DX]]
//             [--warehouse] [--recycle] [--gain] [--hero [--hero-tab N]]
// --recycle docks the equipment-recycling panel beside the bag, as the
// recycling NPC's route does.
// --exploit shows the merit-rank dialog.
// --hero shows the character window with the worn set instead of the bag
// (--hero-tab 1: the skill page, with --editor its shortcut editor;
// --hero-tab 2: the inner-power page with a page from the server; 3, 4 and 5:
// the rebirth, reincarnation and soul pages, with --drawer the exchange drawer).
// The bag list offers its equipment to the better-gear manager as it arrives;
// the demo builds no HUD, so no better-gear popup shows.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "platform/App.h"
#include "app/DesktopDemo.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "StructDefines/stItem.h"
#include "questMsg/npcdialog.h"
#include "ui/bag.h"
#include "ui/character/characterDialog.h"
#include "ui/character/exploitDialog.h"
#include "ui/character/characterPages.h"
#include "ui/control.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/skill/skillPanel.h"
#include "StructDefines/stSkillLvl.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/item/MsgProc_Item.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/warehouseDialog.h"
#include "ui/StrongEqManager.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "StructDefines/stARpgAbility.h"
#include <cstdlib>

using namespace client;
using platform::Sprite;

namespace {

void fitStage(platform::Stage& stage) {
    stage.setViewport(platform::Stage::fitViewport(stage.stageWidth(), stage.stageHeight(), float(stage.windowWidth()),
                                                   float(stage.windowHeight())));
}

bool loadContainer(const std::filesystem::path& file, const char* name) {
    std::ifstream in(file, std::ios::binary);
    platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    if (!BdfManager::loadContainer(name, std::move(bytes), &error)) {
        platform::logWarn("item_demo", std::string(name) + ": " + error);
        return false;
    }
    return true;
}

// A list message of one container, as the server sends it.
platform::Bytes listMessage(int position, const std::vector<std::array<int, 4>>& items) {
    BagItemListDecoder m;
    m.SetValue("btType", 0);
    m.SetValue("btPosition", position);
    m.SetValue("nCount", static_cast<int>(items.size()));
    platform::Bytes out = m.GetData();
    uint64_t id = position * 1000;
    for (const auto& [base, count, index, qh] : items) {
        stItem it;
        it.i64ItemID = {uint8_t(++id & 0xFF), uint8_t(id >> 8), 0, 0, 0, 0, 0, 0};
        it.dwBaseID = base;
        it.dwCount = count;
        it.location = stItemLocationNew(position, 0, index);
        it.btStrengCount = qh;
        it.getbase();
        const platform::Bytes b = it.data();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    platform::App app("item_demo");
    if (!app.start(argc, argv)) return 2;
    platform::Runtime& rt = app.runtime();
    const auto& rest = app.options().rest;
    auto has = [&](const char* flag) { return std::find(rest.begin(), rest.end(), flag) != rest.end(); };

    // The folders (with the demo's own storage), the stage engine and the
    // asset manager reading from the platform folder, as every desktop demo.
    // Plain names, not a structured binding: the frame handlers capture them.
    const DesktopDemo desktop = startDesktopDemo(rt, "item_demo");
    [[maybe_unused]] StageEngine& engine = desktop.engine;
    [[maybe_unused]] AssetManager& assets = desktop.assets;
    [[maybe_unused]] SystemUtil& util = desktop.util;
    (void)assets;
    (void)util;
    // The game root's frame step drives the shared icon tick that animates
    // the god items' frames, as in the client.
    auto game = Game::create();
    // A structured binding cannot be captured by every compiler: name it.
    auto& stageEngine = engine;
    rt.nativeFrameHandler = [&stageEngine, game] {
        stageEngine.beginFrame();
        stageEngine.runStageTimers();
        game->onNativeEnterFrame();
    };
    const auto config = rt.folders().application / "assets/config";
    if (loadContainer(config / "string.bdf", "string")) BdfManager::setGlobalString("string");
    loadContainer(config / "tables.bdf", "tables");
    mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    Game::mainPlayer().m_nJob = 1;
    Game::mainPlayer().m_nLevel = 12;
    Game::mainPlayer().set_m_dwGold(12800);
    Game::mainPlayer().set_m_dwMoney(66);

    platform::Stage& stage = rt.stage();
    stage.addChild(platform::Quad::create(stage.stageWidth(), stage.stageHeight(), 0xFF1B2A49));
    auto uiRoot = Sprite::create(), overRoot = Sprite::create(), topRoot = Sprite::create();
    stage.addChild(uiRoot);
    stage.addChild(overRoot);
    stage.addChild(topRoot);
    VzUIManager::InitUI(uiRoot, int(stage.stageWidth()), int(stage.stageHeight()), topRoot, overRoot);
    fitStage(stage);

    auto valueAfter = [&](const char* flag, int fallback) {
        auto it = std::find(rest.begin(), rest.end(), flag);
        return it != rest.end() && it + 1 != rest.end() ? std::atoi((it + 1)->c_str()) : fallback;
    };
    if (has("--exploit")) {
        // The merit-rank dialog with a warrior's rank 3 page.
        if (exploitDialog* d = exploitDialog::getme()) {
            d->setVisible(true);
            d->OnScriptMsg({"1+3+3=60*4=30*16=350*19=200+3=90*4=45*16=500*19=300*13=1200+5000+1800"});
        }
        const int code = app.run();
        VzUIManager::reset();
        return code;
    }
    if (has("--hero")) {
        // The character window over the worn set, with the values the server sent.
        MainPlayer& me = Game::mainPlayer();
        me.m_szName = "逍遥子";
        me.m_nLevel = 42;
        me.m_nWeaponID = 20001;
        me.m_nNowNG = 320;
        me.m_nMaxNG = 800;
        me.m_nGodType1 = 2;
        me.m_nGodType2 = 3;
        const std::pair<const char*, int> values[] = {
            {"nMaxHP", 2460}, {"nMaxMP", 980}, {"nMinDC", 38}, {"nMaxDC", 96}, {"nMinMC", 0}, {"nMaxMC", 0},
            {"nMinSC", 0},    {"nMaxSC", 0},   {"nMinAC", 22}, {"nMaxAC", 41}, {"nMinMAC", 12}, {"nMaxMAC", 30},
            {"nLucky", 2},    {"nHit", 1200},  {"nJuck", 800}, {"nCrit", 350}, {"nReduceInjuries", 120}};
        for (const auto& [name, v] : values) me.ability.SetValue(name, v);
        characterDialog::showhpValue = 2100;
        characterDialog::showMaxhpValue = 2460;
        characterDialog::showMpValue = 640;
        characterDialog::showMaxMpValue = 980;
        MsgProc_Item::porcessMsg(771, listMessage(1, {{10001, 1, 3, 3}, {10101, 1, 2, 0}, {10401, 1, 0, 0},
                                                      {10501, 1, 6, 0}, {10601, 1, 4, 0}, {10701, 1, 1, 0},
                                                      {10801, 1, 8, 0}}));
        // Two learnt skills, and the wheel's rows as the server confirmed them.
        for (auto [id, level, exp] : {std::array<int, 3>{1001, 2, 120}, {1002, 1, 40}, {1003, 3, 300}}) {
            stSkillLvl skill;
            skill.SetValue("skillid", id);
            skill.SetValue("level", level);
            skill.SetValue("dwexp", exp);
            characterDialog::addMagic(skill);
        }
        characterDialog::m_cShortMagicArr[0] = characterDialog::getMagic(1001);
        characterDialog::m_cShortMagicArr[1] = characterDialog::getMagic(1003);
        if (auto potion = mydb_gamecfg::mydb_item_base_map_get(30001)) characterDialog::m_cShortMagicArr[4] = potion;
        // The growth tabs are open, and the shop sells the two cultivation pills.
        for (const char* feature : {"8", "32", "42"}) control::getme().openBtnindexLst.push_back(feature);
        MallAllDatas::data = std::vector<MallAllDatas::Entry>{{29, false, 20, 1, 2, 1}, {30, false, 88, 1, 3, 1}};
        characterDialog& w = characterDialog::getme();
        w.setVisible(true);
        const int tab = valueAfter("--hero-tab", 0);
        if (tab != 0) w.setTabSelect(tab);
        if (tab == 2) w.OnScriptMsg({"3+12+5=1500+2000+1380+1200+80"});
        if (tab == 3) {
            w.OnScriptMsg({"5+2+3=60*4=30*9=40*10=20*13=500+3=90*4=45*9=60*10=30*13=800*16=300+3000+4200"});
            w.OnScriptMsg({"7+50000+今日剩余兑换次数：3+2000000"});
            if (has("--drawer") && w.m_cRevive) w.m_cRevive->toggleDrawer();
        }
        if (tab == 4) {
            w.OnScriptMsg({"8+1+2+260+42+1500"});
            if (has("--drawer") && w.m_cLunhuipanel) w.m_cLunhuipanel->toggleDrawer();
        }
        if (tab == 5) {
            w.OnScriptMsg({"21+1+0+0+1000+1200+2000"});
            w.OnScriptMsg({"22+1+0+0+1500+600+1500"});
            w.OnScriptMsg({"23+2+0+0+2000+800+3000"});
            w.OnScriptMsg({"24+0+0+0+800+0+0"});
            w.OnScriptMsg({"26+1=20000=3+2=50=5"});
            w.OnScriptMsg({"99+5+13+16"});
        }
        if (tab == 1 && has("--editor")) {
            w.quickSetOpen();
            if (auto* page = w.getSkillPanel()) {
                page->tapSkillCell(1002);
                // --item-sheet: the quick items the bag holds, then the empty places.
                if (has("--item-sheet")) {
                    MsgProc_Item::porcessMsg(771, listMessage(3, {{30003, 5, 0, 0}, {30101, 3, 1, 0}}));
                    page->showItemSheet();
                    page->tapItemCell(30101);
                }
            }
        }
        const int code = app.run();
        characterDialog::resetModel();
        VzUIManager::reset();
        return code;
    }

    // What the server sends after the map entry: the worn set, the bag and the warehouse.
    const auto worn = listMessage(1, {{10001, 1, 3, 0}, {10101, 1, 2, 0}});
    MsgProc_Item::porcessMsg(771, worn);
    const auto inBag = listMessage(3, {{10004, 1, 0, 3}, {10201, 1, 1, 0}, {10102, 1, 2, 0}, {10401, 1, 3, 0},
                                       {10501, 1, 4, 0}, {10601, 1, 5, 0}, {10701, 1, 6, 0}, {10801, 1, 7, 0},
                                       {10002, 1, 8, 0}, {30001, 20, 9, 0}, {30002, 15, 10, 0}, {30003, 12000000, 11, 0},
                                       {30101, 3, 12, 0}, {30201, 2, 13, 0}, {10301, 8, 14, 0}, {10302, 40, 15, 0},
                                       {40001, 1, 16, 0}, {40002, 1, 17, 0}, {85, 1, 18, 0}, {10502, 1, 19, 0}});
    MsgProc_Item::porcessMsg(771, inBag);

    bag& b = bag::getme();
    if (has("--recycle")) {
        // A talk with the recycling NPC: its route docks the recycling panel
        // at the bag's right.
        npcdialog::m_nNpcId = 86;
        npcdialog::getme().checknpcFun(86, 0);
    } else if (has("--warehouse")) {
        MsgProc_Item::porcessMsg(771, listMessage(2, {{10301, 99, 0, 0}, {30001, 50, 1, 0}, {10003, 1, 2, 0}}));
        warehouseDialog& w = warehouseDialog::getme();
        w.OnScriptMsg({"0+36+40+4"});
        b.openWarehouse();
        w.setVisible(true);
    } else {
        b.DisplayObject::setPosition(10, (stage.stageHeight() - b.height()) / 2);
        b.setVisible(true);
    }
    // The portable shop's goods, as the server's script names them.
    if (!has("--warehouse") && !has("--recycle")) b.OnScriptMsg({"1+30001,30002,30003,30101,30201"});
    // What strengthening level 3 adds to a warrior's weapon.
    strengthenItemStruct::m_cForStruct.put(1, 3, 3).set(1, 2, 4);
    if (has("--tooltip") || has("--tooltip-cell")) {
        // Once the pictures are in, tap a cell as a player would (the sword's
        // by default), and move the count selector's knob by --knob units.
        const int cell = valueAfter("--tooltip-cell", 0);
        const int knob = valueAfter("--knob", 0);
        auto tapped = std::make_shared<bool>(false);
        engine.addStageEnterFrameListener(StageListenerKey(tapped.get()), [&b, tapped, cell, knob] {
            if (*tapped || !AssetManager::getme().getTextureAtlas(itembox::ATLAS) ||
                static_cast<int>(b.cells().size()) <= cell)
                return;
            *tapped = true;
            b.cells()[static_cast<size_t>(cell)]->callclick();
            if (knob != 0 && itemshowpanel::instance) {
                itemshowpanel::instance->beginKnobDrag();
                itemshowpanel::instance->moveKnob(static_cast<float>(knob));
                itemshowpanel::instance->endKnobDrag();
            }
        });
    }
    if (has("--gain")) {
        // An equipment change was confirmed: the attack gain floats up.
        auto offered = std::make_shared<bool>(false);
        engine.addStageEnterFrameListener(StageListenerKey(offered.get()), [offered] {
            if (*offered || !AssetManager::getme().getTextureAtlas("ui_bag")) return;
            *offered = true;
            stARpgAbility next;
            next.SetValue("nMinDC", 12);
            next.SetValue("nMaxDC", 45);
            StrongEqManager::isChangeEq = true;
            StrongEqManager::showParamsAdd(next);
        });
    }

    const int code = app.run();
    if (!AssetManager::getme().getTextureAtlas(itembox::ATLAS)) platform::logWarn("item_demo", "the item pictures never loaded");
    itemshowpanel::instance.reset();
    Game::reset();
    StrongEqManager::reset();
    bag::resetModel();
    warehouseDialog::resetModel();
    VzUIManager::reset();
    return code;
}
