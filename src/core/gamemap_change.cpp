// The map change: the queue of map entries, the reset of the old map, the
// package load behind the loading screen, the placement of the main player,
// the two timed steps after the map data is read, leaving the world, and the
// map information rows and music.
#include <algorithm>
#include <sstream>

#include <pugixml.hpp>

#include "StructDefines/stMapItem.h"
#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "core/Brov_Main.h"
#include "core/CreatureManager.h"
#include "core/Game.h"
#include "core/MapPackageLoad.h"
#include "core/MsgProc_Login.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/SystemUtil.h"
#include "magicsystem/MagicManager.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "sdk/deviceInfo.h"
#include "sdk/jwSdk.h"
#include "sdk/yaya/yayasdk.h"
#include "ui/bagsystem/BagItemListDecoder.h"
#include "ui/character/characterDialog.h"
#include "ui/chatsystem/chatDialog.h"
#include "ui/control.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/login/MsgDef/AvaterStageReadyEncoder.h"
#include "questMsg/npcdialog.h"
#include "ui/mining/miningExpDialog.h"
#include "ui/login/MsgDef/InitGameStageDecoder.h"
#include "ui/login/NewselectserverDialog.h"
#include "ui/login/loadmap.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"

namespace client {

namespace {

constexpr const char* kTag = "mapchange";

// Null until the runtime is installed. cancelTimers then only zeroes the ids, and onMapDataReady
// runs its steps at once.
platform::Timers* timers() { return platform::Runtime::installed() ? &platform::Runtime::get().timers() : nullptr; }

// The companion rule of a map: 2 none shown, 1 only the main player's own, 0 all.
int heroRule(int mapId) {
    switch (mapId) {
    case 1000: case 1002: case 1003: case 1006: case 3031: case 3050: case 3051: case 1202: return 2;
    case 1001: case 3052: return 1;
    default: return 0;
    }
}

// Creature and effect packs a change to a crowded map (and leaving) lets go of.
void releaseCreaturePacks() {
    AssetManager* am = AssetManager::current();
    if (!am) return;
    am->ClearVNFs();
    for (const char* prefix : {"wing_", "weapon_", "hum_", "mon_", "magic_", "npc_"}) {
        // The names are gathered in a list of their own first, so removing an atlas can't disturb
        // the search for them.
        std::vector<std::string> names;
        am->getTextureAtlasNames(prefix, names);
        for (const auto& n : names) am->removeTextureAtlas(n, true);
    }
}

void putBackMainPlayer() {
    // startChange empties the creature list, the draw list and the shadow layer, which hits the
    // main player too. Both of its branches therefore call this after the reset, or the player
    // would be missing from the new map.
    MainPlayer& me = Game::mainPlayer();
    me.addShadow();
    CreatureManager::Add(Game::mainPlayerPtr());
    gamemap::getme().AddDrawCreature(&me);
}

void applyMapUi(int mapId) {
    if (!control::instance) return;
    control::getme().special_mapUI_Fun(control::mapHudRow(mapId));
}

} // namespace

// ---------------------------------------------------------------- map information

const gamemap::MapInfoRow* gamemap::m_MapInfoHashMap_get(int fileId) {
    // The pointer leads into the table itself. InitMapInfo clears that table, so look the row up
    // again after a reload and don't keep it.
    auto it = m_MapInfoHashMap.find(fileId);
    return it == m_MapInfoHashMap.end() ? nullptr : &it->second;
}

// Both tables are cleared only once the text has parsed and the root is found, so a bad document
// leaves the earlier rows in use. Missing attributes read as 0 or empty text.
bool gamemap::InitMapInfo(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return false;
    pugi::xml_node root = doc.child("mapinfo");
    if (!root) return false;
    m_MapInfoHashMap.clear();
    m_MapIdAndNameHash.clear();
    for (pugi::xml_node n : root.children("map")) {
        MapInfoRow row;
        row.id = n.attribute("id").as_int();
        row.name = n.attribute("name").as_string();
        row.pwidth = std::max(0, n.attribute("pwidth").as_int());
        row.pheight = std::max(0, n.attribute("pheight").as_int());
        row.music = n.attribute("music").as_string();
        // The name is copied here before the next statement moves the row away. If an id occurs
        // twice, the later row replaces the earlier one in both tables.
        m_MapIdAndNameHash[row.id] = row.name;
        m_MapInfoHashMap[row.id] = std::move(row);
    }
    return true;
}

// The loaded document is written back to text so that both forms of InitMapInfo share one parser.
// On each early return and on a failed parse the rows already held stay as they are.
void gamemap::InitMapInfo() {
    AssetManager* am = AssetManager::current();
    auto doc = am ? am->getXml("mapinfo") : nullptr;
    if (!doc) {
        if (am) platform::logWarn(kTag, "the map information asset \"mapinfo\" is not loaded: maps keep the last extent");
        return;
    }
    std::ostringstream out;
    doc->save(out);
    if (!InitMapInfo(out.str())) platform::logWarn(kTag, "the map information asset has no \"mapinfo\" root");
}

// ---------------------------------------------------------------- entries

gamemap::MapEntry gamemap::MapEntry::of(const InitGameStageDecoder& msg) {
    auto& m = const_cast<InitGameStageDecoder&>(msg);
    MapEntry e;
    e.mapId = int(m.location.GetInt("mapid"));
    // The cell is read as a signed 16-bit value, so 65535 becomes -1; dir and lifestate further
    // down keep just their low eight bits, so 258 becomes 2.
    e.x = int(int16_t(m.location.GetInt("ncurx")));
    e.y = int(int16_t(m.location.GetInt("ncury")));
    e.tmpId = int32_t(m.GetInt("dwTmpId"));
    e.fileId = uint32_t(m.GetInt("dwMapFileID"));
    e.name = m.GetString("szName");
    e.mapName = m.GetString("szMapName");
    e.dir = int(uint8_t(m.GetInt("dir")));
    e.lifestate = int(uint8_t(m.GetInt("lifestate")));
    e.createTime = uint32_t(m.GetInt("dwPlayerCreateTime"));
    return e;
}

void gamemap::ChangeMap(const InitGameStageDecoder& msg) { ChangeMap(MapEntry::of(msg)); }

// One change runs at a time. An idle view starts the entry at once; a busy one drops it or queues
// it, and completeChange later passes the queued entry through here again.
void gamemap::ChangeMap(MapEntry entry) {
    // Zero marks an entry fresh from the server. One coming back from the queue keeps its first
    // number, because startChange uses that number to tell which queued server messages are older
    // than the entry.
    if (entry.arrival == 0) entry.arrival = ++entriesReceived_;
    Brov_Main::ClientMapchangeComplete = false;
    if (boIsChangeMap) {
        // startChange has already set both ids to the map being entered. While map 1001 with file
        // 7 loads, a second entry for 1001 and 7 is dropped, but one for 1001 and file 8 is
        // queued.
        if (entry.mapId == m_nMapID && int(entry.fileId) == m_nMapFileID) {
            platform::logInfo(kTag, "map " + std::to_string(entry.mapId) + " is being entered already: entry dropped");
            return;
        }
        changemapservarArr.push_back(std::move(entry));
        return;
    }
    startChange(std::move(entry));
}

// An id of 0 means nothing is pending. The timer callbacks zero their own id when they fire, so a
// timer that has already run is not cancelled here.
void gamemap::cancelTimers() {
    if (platform::Timers* t = timers()) {
        if (completeTimer_) t->cancel(completeTimer_);
        if (finishTimer_) t->cancel(finishTimer_);
    }
    completeTimer_ = finishTimer_ = 0;
}

// Works in a fixed order: state of the old map out, then either the short way for a reconnect or
// the package load, then the player's placement. The change is still open on return after a load
// has started; onMapDataReady leads to its end.
void gamemap::startChange(MapEntry e) {
    m_boReadyToDraw = false;
    boIsChangeMap = true;
    // The store's contents are asked for on the first entry only; the flag stays set over later
    // changes until reset() clears it.
    if (!warehouseRequested) {
        warehouseRequested = true;
        BagItemListDecoder ask;
        ask.SetValue("btPosition", itemboxContainerPanel::TYPE_STORE);
        ask.send();
        ask.Clear();
    }
    MainPlayer& me = Game::mainPlayer();
    me.set_m_szName(e.name);
    // The id is held signed but written unsigned, so -1 becomes "4294967295".
    me.m_szTmpID = std::to_string(uint32_t(e.tmpId));

    // The talk panel slides out (and the open dialogs then close).
    if (npcdialog::instance) npcdialog::instance->setVisible(false);
    // A gathering does not go on across maps: its bar hides.
    if (miningExpDialog::instance && miningExpDialog::instance->visible()) miningExpDialog::instance->setVisible(false);
    Brov_Main::m_TalkmonsterArr.clear();
    AvaterStageReadyEncoder::boisready = false;
    // Through the property: the target frame and its menu go with the target.
    control::setTarget(nullptr);
    clearUIvisible();
    if (control::instance) control::instance->showDeal(false);
    ishideheroMap = heroRule(e.mapId);
    // Has to be worked out before the next line overwrites m_nMapID; afterwards the comparison
    // would always be true.
    const bool sameMap = e.mapId == m_nMapID;
    m_nMapID = e.mapId;
    if (control::instance) {
        // Arriving on the map paired with the main quest ends the automatic walk and its road
        // points: quest 748 stops on map 2500 but walks on through 2501.
        const int quest = control::instance->m_cQuestPanel.MainquestID;
        if ((quest == 748 && e.mapId == 2500) || (quest == 737 && e.mapId == 2501) ||
            ((quest == 756 || quest == 757) && e.mapId == 2502)) {
            control::instance->StopautoRoad();
            ClearMapRoadPoint();
        }
    }

    // What belonged to the old map goes: effects, creatures, the creature rows
    // and shadows, the ground items, and of the sight and ground-item queues
    // what the server sent before this entry (what came after it is for this map).
    MagicManager::getme().Clear();
    CreatureManager::resetForMapChange(e.arrival);
    ClearDrawCreature();
    if (m_CreatureLayer) BaseCreatureShadow->removeChildren();
    stMapItem::onMapChange(e.arrival);

    // After a reconnect to the same map the grid, tiles and package are still held, so nothing is
    // loaded and the change closes right here. No timed step will follow, which is why this branch
    // sets the progress and the flags itself.
    if (Brov_Main::isReconnect && sameMap) {
        putBackMainPlayer();
        Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
        Brov_Main::ClientMapchangeComplete = true;
        if (AssetManager* am = AssetManager::current()) am->numConnections = 3;
        // Must be false before the queue is served below, or ChangeMap would take the view for
        // busy and put the entry back or drop it.
        boIsChangeMap = false;
        m_boReadyToDraw = true;
        applyMapUi(m_nMapID);
        if (!changemapservarArr.empty()) {
            // The entry is moved out and popped before ChangeMap runs, since that call can itself
            // add to or take from the queue.
            MapEntry next = std::move(changemapservarArr.front());
            changemapservarArr.pop_front();
            ChangeMap(std::move(next));
        }
        return;
    }

    if (AssetManager* am = AssetManager::current()) am->removeAllSound();
    if (me.m_boAutoHoot) {
        me.stopSutoAttack();
        me.m_boAutoHoot = false;
    }
    if (control::instance) control::instance->npcstatusLst.clear();
    Brov_Main::SetGameProgress(Brov_Main::PROG_LOADMAP);

    if (e.mapId != 0) {
        m_szMapName = e.mapName;
        if (control::instance) control::instance->setMapName(m_szMapName);
        // Animations are stopped before their objects are destroyed by the clear; the gates of the
        // new map then fill the list again.
        for (auto& ani : m_MapAnimats) ani->stop();
        m_MapAnimats.clear();
        setPreview(nullptr);
        if (const auto* gates = mydb_gamecfg::mapgate_map_show.find(e.mapId))
            for (const auto& g : *gates)
                m_MapAnimats.push_back(
                    std::make_unique<mapAnimatStruct>(g->srcmapid, g->sx, g->sy, g->dstmapid, g->dx, g->dy, g->boshow));
        clearMarkers();
        if (e.mapId == 1001 || e.mapId == 1003) releaseCreaturePacks();
    }

    loadmap& screen = loadmap::getme();
    screen.startloading();
    screen.setText("加载地图资源:");
    screen.setMaxValue(100);
    screen.setValue(0);

    if (AssetManager* am = AssetManager::current()) {
        // m_nMapFileID still names the old map's file here. The minimap and blocks must be
        // released before it is set to the new file further down, or the wrong names would be
        // looked up.
        am->removeTexture("map_minimap_" + std::to_string(m_nMapFileID), true);
        std::vector<std::string> blocks;
        am->getByteArrayNames("map_" + std::to_string(m_nMapFileID), blocks);
        for (const auto& b : blocks) am->removeByteArray(b, true);
    }
    resetTiles();
    setMapData(nullptr);

    const MapInfoRow* info = m_MapInfoHashMap_get(int(e.fileId));
    if (!info)
        platform::logWarn(kTag, "map file " + std::to_string(e.fileId) + " has no map information row: the last extent stays");
    // Without a row the sizes of the previous map are passed on to the loader, so the load still
    // goes ahead.
    const int pw = info ? info->pwidth : mapPixelW_;
    const int ph = info ? info->pheight : mapPixelH_;
    m_nMapFileID = int(e.fileId);

    // A change superseded while its package loaded never finishes.
    cancelTimers();
    MapPackageLoad::Screen values;
    values.setText = [](const std::string& t) { loadmap::getme().setText(t); };
    values.setMaxValue = [](int n) { loadmap::getme().setMaxValue(n); };
    values.setValue = [](double v) { loadmap::getme().setValue(v); };
    // The object is stored before start() so that Exit and the destructor can cancel it. Its ready
    // callback holds a bare this, which makes that cancel necessary.
    load_ = std::make_unique<MapPackageLoad>(int(e.fileId), pw, ph, std::move(values), [this] { onMapDataReady(); });
    load_->start();

    putBackMainPlayer();
    // Both pairs get the entry cell, so no difference between them is left over from the old map.
    me.m_nMapX = me.m_nNewMapX = e.x;
    me.m_nMapY = me.m_nNewMapY = e.y;
    if (control::instance) control::instance->setMapLocation(m_szMapName, e.x, e.y);
    me.set_m_nDir(e.dir);

    if (!yayasdk::inited && !deviceInfo::isWindows())
        yayasdk::init(Brov_Main::dwUserOnlyId2(), me.m_szName, Brov_Main::szIp);

    jwSdk& sdk = jwSdk::getMe();
    const std::string zoneName = NewselectserverDialog::lastServerName();
    sdk.jwObj["extra"] = e.createTime;
    sdk.jwObj["roleId"] = std::to_string(Brov_Main::IntUserOnlyid());
    sdk.jwObj["roleName"] = me.m_szName;
    sdk.jwObj["serverId"] = Brov_Main::nSvrZoneid;
    sdk.jwObj["zoneId"] = Brov_Main::nTrueZoneid;
    sdk.jwObj["zoneName"] = zoneName;
    sdk.jwObj["vip"] = "1";
    sdk.checkExtendData();
    deviceInfo::roleData["zoneId"] = Brov_Main::nTrueZoneid;
    deviceInfo::roleData["roleId"] = std::to_string(Brov_Main::IntUserOnlyid());
    deviceInfo::roleData["roleName"] = me.m_szName;
    deviceInfo::roleData["zoneName"] = zoneName;
    deviceInfo::roleData["vip"] = "1";
    if (MsgProc_Login::boSendCreateRole) {
        // The marker is set for this one report and emptied again, so later reports through jwObj
        // don't count as a new role. Clearing boSendCreateRole below keeps the next map change
        // from reporting again.
        sdk.jwObj["_id"] = "createRole";
        const std::string marker = MsgProc_Login::storeChannelMarker();
        // An empty channel marker always lets the report through. A marker found inside the app id
        // skips this call, while the deviceInfo report below is still made.
        if (marker.empty() || deviceInfo::getAppID().find(marker) == std::string::npos) sdk.setExtRoleData();
        sdk.jwObj["_id"] = "";
        deviceInfo::roleData["_id"] = "createRole";
        deviceInfo::setExtRoleData();
        MsgProc_Login::boSendCreateRole = false;
    }
    deviceInfo::checkExtendData();

    // The pose follows the server's state: lifestate 1 enters lying dead, any other value
    // standing.
    me.SetMotionFrame(e.lifestate == 1 ? enumCreature::STATE_DIE : enumCreature::STATE_STAND, true);
    if (control::instance && control::instance->getAutoAtt()) control::instance->StopautoRoad();
}

void gamemap::clearMarkers() {
    // The main player's tap marker belongs to the map it was tapped on.
    if (m_SafeAniSprite) m_SafeAniSprite->removeChildren();
}

void gamemap::clearUIvisible() {
    if (Game::hasMainPlayer()) {
        MainPlayer& me = Game::mainPlayer();
        if (!me.m_pHitTarget.expired()) {
            if (control::instance) control::instance->m_cTargetPanel->setVisible(false);
            me.setHitTarget(nullptr);
        }
    }
    if (const auto& root = VzUIManager::UIRoot()) {
        // The visible dialogs are copied to a list first, because closing one may change the
        // root's children during the walk. The shared pointers also keep each dialog alive until
        // its turn.
        std::vector<std::shared_ptr<VzDialog>> open;
        for (const auto& child : root->children())
            if (auto d = std::dynamic_pointer_cast<VzDialog>(child); d && d->visible()) open.push_back(d);
        for (const auto& d : open) {
            // The main HUD has to survive the change and stays open. The chat is just hidden,
            // while the other dialogs are really closed, through the HUD if there is one.
            if (d->DialogName() == "control") continue;
            if (d->DialogName() == "chatDialog") {
                d->setVisible(false);
                continue;
            }
            if (control::instance) control::instance->ClosethisDialog(d);
            else d->Close();
        }
    }
    // Catches a chat dialog that is still visible because it wasn't among the root's children.
    if (chatDialog::instance && chatDialog::instance->visible()) chatDialog::instance->setVisible(false);
}

// ---------------------------------------------------------------- the timed steps

void gamemap::onMapDataReady() {
    // The loader calls this once the data is read. With timers, the two steps follow after
    // COMPLETE_MS and FINISH_MS, both counted from now; without them they run straight away in the
    // same order.
    platform::Timers* t = timers();
    if (!t) {
        completeChange();
        finishChange();
        return;
    }
    cancelTimers();
    completeTimer_ = t->after(COMPLETE_MS, [this] {
        // The id is zeroed before the step, not after: completeChange may start the next change,
        // whose load can set a new id that a late zero would wipe out.
        completeTimer_ = 0;
        completeChange();
    });
    finishTimer_ = t->after(FINISH_MS, [this] {
        finishTimer_ = 0;
        finishChange();
    });
}

void gamemap::completeChange() {
    // Cleared first so that ChangeMap below starts the queued entry and doesn't queue it again. If
    // B and C arrive while A loads, A's end starts B, and C waits for the end of B.
    boIsChangeMap = false;
    if (!changemapservarArr.empty()) {
        // The map in between is never entered: its finishing step would run
        // against the next change, so it goes too.
        if (platform::Timers* t = timers(); t && finishTimer_) t->cancel(finishTimer_);
        finishTimer_ = 0;
        MapEntry next = std::move(changemapservarArr.front());
        changemapservarArr.pop_front();
        ChangeMap(std::move(next));
        return;
    }
    // Reached only with an empty queue, so the game state, the music and the complete flag belong
    // to the last map asked for.
    Brov_Main::SetGameProgress(Brov_Main::PROG_GAME);
    Brov_Main::ClientMapchangeComplete = true;
    playBgSound();
    if (AssetManager* am = AssetManager::current()) am->numConnections = 3;
}

void gamemap::finishChange() {
    // The step runs from a timer, when the HUD or the main player may not exist; the parts below
    // test the one they use, and the script packs go out without either.
    control* hud = control::instance.get();
    MainPlayer* me = Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr;
    if (hud && me) {
        hud->setFace(me->m_nJob, me->m_nSex);
        hud->showtaskimgalerte_bymap(hud->getNowQuestID(), m_nMapID);
    }
    testNpcPoint();
    applyMapUi(m_nMapID);
    if (hud) {
        hud->setBGpanelVisible(false);
        if (m_nMapID == 1311) hud->sethidetask();
        hud->setButtonVisible(33, m_nMapID != 3031);
        // Any binding from the last map is released first, then set anew: mode 6 on map 3051, mode
        // 3 on 3031, none elsewhere.
        hud->unBindingPkModel();
        if (m_nMapID == 3051) hud->bindingPkModel(6);
        if (m_nMapID == 3031) hud->bindingPkModel(3);
    }
    if (isPkModelMap(m_nMapID)) LuaScript::sendLuaPack("onlinePKstatus");
    if (hud && me && m_nMapID == 1003 && me->m_nLevel < 45) hud->testFPs();
    if (hud && me && !hud->m_cQuestPanel.strGotoNext2.empty()) {
        // Of the links that walk to a point, the last one decides whether
        // hunting starts on arrival.
        std::string decisive;
        for (const std::string& link : questpanel::commandsOf(hud->m_cQuestPanel.strGotoNext2))
            if (link.find("findpoint") != std::string::npos) decisive = link;
        if (!decisive.empty()) {
            std::vector<std::string> fields;
            size_t from = 0;
            // Fields are cut at the backtick. For "findpoint`1003`20`30" the second field gives
            // 1003, and if that is the map just entered, m_boAutoAttack is switched on.
            for (size_t p; (p = decisive.find('`', from)) != std::string::npos; from = p + 1)
                fields.push_back(decisive.substr(from, p - from));
            // The piece after the last backtick has no separator behind it and is added here. A
            // link without any backtick gives one field and is ignored.
            fields.push_back(decisive.substr(from));
            if (fields.size() > 1) {
                const int target = std::atoi(fields[1].c_str());
                // atoi gives 0 for text that is no number, and the test for a positive value keeps
                // such a link from matching.
                if (target > 0 && target == m_nMapID) me->m_boAutoAttack = true;
            }
        }
    }
    LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "control`10");
    if (hud) {
        // The two conditions are joined by else, so clickdistribut runs at most once per entry
        // even when both hold.
        if (hud->lastClickQuest)
            hud->clickdistribut();
        else if ((hud->m_cQuestPanel.MainquestID == 775 || hud->m_cQuestPanel.MainquestID == 778) &&
                 hud->m_cQuestPanel.MainquestStatus == 2)
            hud->clickdistribut();
        bool boss = false;
        // Any pair for this map is enough, whatever its monster. On other maps the refresh display
        // is hidden, so it doesn't linger from the map before.
        for (const auto& [mapId, bossId] : reincarnation_) boss = boss || mapId == m_nMapID;
        if (boss)
            hud->requireZSBoss();
        else
            hud->hideZSRefresh();
    }
}

// ---------------------------------------------------------------- NPC cell, music, leaving

void gamemap::testNpcPoint() {
    // startChange sets boisready to false. Until it is true again this returns early and leaves
    // the command in place, so a later call can still carry it out.
    if (!AvaterStageReadyEncoder::boisready || !Game::hasMainPlayer()) return;
    // A reference, not a copy: the clear() below empties the script's own command, so the step is
    // not repeated.
    std::string& command = LuaScript::flynpc;
    std::vector<std::string> fields;
    size_t from = 0;
    for (size_t p; (p = command.find('`', from)) != std::string::npos; from = p + 1)
        fields.push_back(command.substr(from, p - from));
    fields.push_back(command.substr(from));
    if (fields.size() < 2) return;
    const auto gen = mydb_gamecfg::mydb_npcgen_tbl_map_byid.get(HashKey(std::atoi(fields[1].c_str())));
    if (!gen || gen->mapid != m_nMapID) return;
    MainPlayer& me = Game::mainPlayer();
    // Acts only when the player stands exactly on the NPC's cell, as after a direct jump to it.
    if (me.m_nMapX != gen->mapx || me.m_nMapY != gen->mapy) return;
    // Moves the player off that cell. For an NPC at (10,20) it tries (11,21), then (10,21), and
    // takes the first whose go is 0. If neither is free, the command is kept.
    for (auto [x, y] : {std::pair{gen->mapx + 1, gen->mapy + 1}, std::pair{gen->mapx, gen->mapy + 1}}) {
        stARoadPoint* node = getmapcellinfo(x, y);
        if (node && node->go == 0) {
            me.m_boLock = false;
            me.walkto(x, y);
            command.clear();
            return;
        }
    }
}

// The music is looked up by map file, not by map id, so maps sharing a file share its music.
// Without a row, a music name or the user's consent, nothing is started.
void gamemap::playBgSound() {
    const MapInfoRow* row = m_MapInfoHashMap_get(m_nMapFileID);
    if (!row || row->music.empty() || !stUserSettingsEndecoder::settinginfo.boBGMusic()) return;
    if (AssetManager* am = AssetManager::current()) am->PlayBGSound(row->music);
}

void gamemap::setBgSound(bool on, float volume) {
    if (AssetManager* am = AssetManager::current()) am->setBgSound(on, volume);
}

// Timers and load are stopped before anything is taken down, so neither can run a step of the
// change on a world that is being cleared. Emptying the queue keeps waiting entries from starting
// later.
void gamemap::Exit() {
    cancelTimers();
    if (load_) load_->cancel();
    load_.reset();
    changemapservarArr.clear();
    boIsChangeMap = false;
    m_nMapID = 0;
    resetTiles();
    setMapData(nullptr);
    m_nMapFileID = 0;
    CreatureManager::resetForMapChange();
    ClearDrawCreature();
    if (m_CreatureLayer) {
        BaseCreatureShadow->removeChildren();
        BaseCreatureName->removeChildren();
    }
    stMapItem::onMapChange();
    // dispose() comes first, while Game still holds the player; after the next line the reference
    // can no longer be had.
    if (Game::hasMainPlayer()) Game::mainPlayer().dispose();
    Game::setMainPlayer(nullptr);
    for (auto& ani : m_MapAnimats) ani->stop();
    m_MapAnimats.clear();
    clearMarkers();
    characterDialog::m_cMagicArr.clear();
    if (control::instance) {
        control::instance->clearMagicBtn();
        control::instance->clearBtnAnis();
        control::instance->clearBtnRedTips();
        control::setNowSkillID(0);
    }
    releaseCreaturePacks();
    jwSdk::getMe().setBoEnterServer(false);
}

gamemap::~gamemap() {
    // The load's callback and both timers hold this, so they have to be stopped before the object
    // goes.
    if (load_) load_->cancel();
    if (platform::Runtime::installed()) cancelTimers();
}

void gamemap::reset() {
    // The instance goes first, so its destructor can stop the load and timers. The queue, counter
    // and flags are then set back by hand, so a new instance starts numbering entries at 1 and
    // asks for the store again.
    ins.reset();
    changemapservarArr.clear();
    entriesReceived_ = 0;
    boIsChangeMap = false;
    warehouseRequested = false;
}

} // namespace client
