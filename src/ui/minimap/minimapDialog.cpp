/*
 * Shows the current map as a fixed-size picture with layers of markers over it, and turns taps on
 * the picture into walks. Becoming visible runs oneOpenMap, and setMinimap then finds or loads the
 * picture and has DrawNpcs, createmapgate and placeIcon fill the layers. drawRoute adds the dots
 * of a walk, and OnScriptMsg adds the members' dots from script messages. Marker positions depend
 * on the map id and map size stored by setMinimap, so that runs before drawing. Removed labels and
 * images go to pools for reuse. The stage listeners hold a bare this, so dispose has to unregister
 * them.
 */
#include "ui/minimap/minimapDialog.h"

#include <algorithm>
#include <cmath>

#include "StructDefines/stItem.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/BdfManager.h"
#include "engine/StageEngine.h"
#include "engine/VzFilter.h"
#include "map/stARoadPoint.h"
#include "platform/Log.h"
#include "platform/display/TouchEvent.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr std::string_view kTag = "minimap";
constexpr const char* kName = "minimapDialog";
// Combined with this in StageListenerKey. The numbers must differ, because a second registration
// under the same key takes the place of the first.
constexpr int TIMER_ICON = 1, TIMER_DOORS = 2, TIMER_MEMBERS = 3;

std::string gs(std::string_view section, int index) {
    const std::string* s = BdfManager::getGlobalString(section, index);
    return s ? *s : std::string();
}

// If the string table has no text for the index, the notice shows the section and number instead,
// such as "system 174".
void notice(std::string_view section, int index, int location) {
    std::string t = gs(section, index);
    if (t.empty()) t = std::string(section) + " " + std::to_string(index);
    setServerGlobalStringText(t, location, nullptr);
}

// Looks for a texture of that name first, then in the ui_minimap atlas. A null result means not
// loaded yet: createmapgate waits on it and iconStep keeps the frame it has.
std::shared_ptr<platform::Texture> texture(const std::string& name) {
    AssetManager* am = AssetManager::current();
    if (!am) return nullptr;
    if (auto t = am->getTexture(name)) return t;
    return am->getTextureInAtlas("ui_minimap", name);
}

bool isTemple(int id) { return id >= minimapDialog::FIRST_TEMPLE && id <= minimapDialog::LAST_TEMPLE; }

// Splits at plus signs and commas alike, so "12,34+56,78" gives 12, 34, 56, 78. A piece that is
// not a number, or is too large for an int, is dropped without a placeholder, which moves the
// later numbers forward.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) {
            try {
                out.push_back(std::stoi(cur));
            } catch (...) {
            }
        }
        cur.clear();
    };
    for (char c : text) {
        if (c == '+' || c == ',') flush();
        else cur += c;
    }
    flush();
    return out;
}

// Reads the object's present size, so the texture must be set and readjustSize called beforehand.
void centre(platform::DisplayObject& o, float x, float y) { o.setPosition(x - o.width() / 2, y - o.height() / 2); }

} // namespace

minimapDialog& minimapDialog::getme() {
    if (!instance) {
        instance = std::make_shared<minimapDialog>();
        m_boEverMade = true;
        instance->setDialogName(kName);
        instance->bindInstance([] { instance.reset(); });
        VzUIManager::createdialog("minimapnew", instance);
        // built_ tells whether createdialog has already led to LoadokInit; if not, it is run here,
        // so the layers exist before the caller gets the dialog.
        if (!instance->built_) instance->LoadokInit();
    }
    return *instance;
}

void minimapDialog::LoadokInit() {
    if (built_) return;
    built_ = true;
    VzDialog::LoadokInit();
    needSpaceClose = true; // a tap on the modal cover closes it
    m_nShowMapid = 0;
    if (auto close = getButton(4))
        close->addActionListener([this](platform::Event&) {
            // The static instance may already be empty or hold another dialog, so the button
            // closes it only while it is still this one.
            if (instance.get() == this) control::getme().ClosethisDialog(instance);
        });
    if (auto tab = getTab(1)) {
        // The region panels are looked up once the tab reports its page as created.
        tab->addEventListener(VzTab::TabComponentCreated, [this](platform::Event& e) {
            if (auto* p = e.dataAs<std::shared_ptr<VzComponent>>()) buildWorldMap(*p);
        });
        tab->addEventListener(VzTab::TabSelected, [this, tab](platform::Event&) {
            // Highlights the region of the current map without running its script, unlike
            // tapRegion.
            if (tab->selectindex() == 1 && gamemap::ins) selectRegion(gamemap::ins->mapId());
        });
    }
    picture_ = platform::Image::create();
    markers_ = platform::Sprite::create();
    members_ = platform::Sprite::create();
    route_ = platform::Sprite::create();
    icons_ = platform::Sprite::create();
    // The layers lie over the picture and must let touches through, or a tap on a marker would not
    // reach the picture's listener.
    for (auto* layer : {&markers_, &members_, &route_, &icons_}) (*layer)->setTouchable(false);
    if (auto panel = getComponent(6)) {
        panel->addChild(picture_);
        // The order of adding is the drawing order: markers lowest, then members and the route,
        // with the player's icon on top.
        for (auto* layer : {&markers_, &members_, &route_, &icons_}) panel->addChild(*layer);
    }
    picture_->addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* t = dynamic_cast<platform::TouchEvent*>(&e);
        if (!t) return;
        if (auto touch = t->getTouch(picture_.get(), platform::TouchPhase::Ended)) {
            const platform::Point p = touch->getLocation(picture_.get());
            // The picture is scaled: its own coordinates are the texture's;
            // the cells are counted in the 720 x 450 area.
            tapMap(p.x * picture_->scaleX(), p.y * picture_->scaleY());
        }
    });
    if (auto b = getButton(31)) b->addActionListener([this](platform::Event&) { useRandomTeleport(); });
    for (int id : {27, 29})
        if (auto l = getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
    // The server answers with a dialog script message of code 1.
    LuaScript::sendLuaPack("IsCanSendXY", std::string(kName) + "`1");
}

void minimapDialog::setVisible(bool v) {
    VzDialog::setVisible(v);
    // While its atlas loads the dialog waits and is set visible again.
    if (v && visible() && !disposed()) oneOpenMap();
}

void minimapDialog::dispose() {
    // A second call must do nothing, since the layers and textures are given up below.
    if (disposed()) return;
    // The frame and timer callbacks use this directly, so they go before anything they touch.
    if (auto* engine = StageEngine::current()) engine->removeStageEnterFrameListeners(this);
    iconTimer_ = memberTimer_ = doorPoll_ = false;
    m_chmPanel.clear();
    m_cFlyhashmap.clear();
    for (auto* layer : {&markers_, &members_, &route_, &icons_})
        if (*layer) (*layer)->removeFromParent(true);
    if (picture_) picture_->removeFromParent(true);
    // Drops just the pictures this dialog loaded itself, and does so after the image showing them
    // has left the stage. Pictures that were already loaded are not in the list.
    if (AssetManager* am = AssetManager::current())
        for (const auto& name : m_loadedOps) am->removeTexture(name, true);
    m_loadedOps.clear();
    VzDialog::dispose();
}

// ---------------------------------------------------------------- drawing the map

void minimapDialog::oneOpenMap() {
    const int id = gamemap::ins ? gamemap::ins->mapId() : 0;
    setMinimap(id);
    // Taps send the player to this map id, see tapMap.
    m_nShowMapid = id;
    if (Game::hasMainPlayer()) {
        const MainPlayer& me = Game::mainPlayer();
        setXYnow("X:" + std::to_string(me.m_nMapX) + " Y:" + std::to_string(me.m_nMapY));
    }
}

std::vector<std::pair<int, int>> minimapDialog::templeBoxes() const {
    const std::vector<int> n = numbers(gs("jlsd_str", 4));
    std::vector<std::pair<int, int>> boxes;
    // Takes the numbers in pairs as the left and top of a box, at most eight; an odd number left
    // at the end is ignored. With 10, 20, 30 there is one box, (10, 20).
    for (size_t k = 0; k + 1 < n.size() && boxes.size() < 8; k += 2) boxes.emplace_back(n[k], n[k + 1]);
    return boxes;
}

void minimapDialog::setMinimap(int id) {
    gamemap* map = gamemap::ins.get();
    if (id == 0 && map) id = map->mapId();
    mapgenid = id;
    const int fileId = map ? map->m_nMapFileID : 0;
    // The whole range of temple maps shares the picture of the first one; placeIcon then puts the
    // player into the box of the right temple.
    const int number = isTemple(fileId) ? FIRST_TEMPLE : fileId;
    const std::string name = "map_minimap_" + std::to_string(number);
    if (auto t = texture(name)) {
        placePicture(t);
    } else if (AssetManager* am = AssetManager::current()) {
        // Not loaded with the map: this dialog loads it and drops it when it goes.
        pictureFor_ = number;
        am->enqueue("assets/icon/minimap/" + name + ".jpg");
        // The weak pointer lets the dialog go while the load is pending. The result is ignored if
        // the dialog is gone or disposed, or if a later load has asked for another number.
        std::weak_ptr<minimapDialog> self = std::static_pointer_cast<minimapDialog>(sharedFromThis());
        am->loadQueue(nullptr, [self, name, number] {
            auto d = self.lock();
            if (!d || d->disposed() || d->pictureFor_ != number) return;
            if (auto t = texture(name)) {
                // Noted here so that dispose drops the texture again.
                d->m_loadedOps.push_back(name);
                d->placePicture(t);
            }
        });
        moveLayers();
    }
    if (auto label = getLabel(27)) {
        // The HUD's name of the map: on tower floors it is not the map file's.
        label->setText(control::instance ? control::instance->getMapName() : std::string());
        label->setHAlign("left");
        // The width has to follow the text before it is read below to put the label against the
        // parent's right edge.
        label->setAutoSize(platform::TextAutoSize::Horizontal);
        if (auto* parent = label->parent()) label->setX(parent->width() - label->width());
    }
    const gamemap::MapInfoRow* row = gamemap::m_MapInfoHashMap_get(fileId);
    m_nMapWidth = row ? row->pwidth : 0;
    m_nMapHeight = row ? row->pheight : 0;
    // Both sizes are needed for scaling, so if either is missing or not positive, both become 0; a
    // width of 5600 with a height of 0 is stored as 0 and 0.
    if (m_nMapWidth <= 0 || m_nMapHeight <= 0) {
        platform::logWarn(kTag, "map file " + std::to_string(fileId) + " has no size: markers drawn unscaled");
        m_nMapWidth = m_nMapHeight = 0;
    }
    // DrawNpcs comes first because it empties the marker layer, which createmapgate then adds the
    // doors to.
    DrawNpcs();
    createmapgate(id);
}

void minimapDialog::placePicture(std::shared_ptr<platform::Texture> t) {
    picture_->setTexture(std::move(t));
    // Returns the image to the new texture's own size before it is stretched to the map area. A
    // texture 1440 wide ends with a scale of 0.5 in a 720 area, the factor the touch listener
    // multiplies by.
    picture_->readjustSize();
    picture_->setWidth(float(MAPWIDTH));
    picture_->setHeight(float(MAPHEIGH));
    moveLayers();
}

void minimapDialog::moveLayers() {
    // The layers are siblings of the picture, not its children, so they have to be moved to its
    // corner by hand.
    for (auto* layer : {&markers_, &members_, &route_, &icons_}) (*layer)->setPosition(picture_->x(), picture_->y());
}

// A pooled label still has its last text, colour and place, so the caller sets those again. Font,
// filter and touch setting are given once, when the label is made.
std::shared_ptr<platform::TextField> minimapDialog::takeLabel() {
    if (!labelPool_.empty()) {
        auto l = labelPool_.back();
        labelPool_.pop_back();
        return l;
    }
    auto l = platform::TextField::create(220, 20);
    l->setFontName("msyh");
    l->setFontSize(16);
    l->setNativeFilters({VzFilter::nameNativeFilter});
    l->setTouchable(false);
    return l;
}

// The image may come back with an old texture, size and position; callers set all three before
// adding it.
std::shared_ptr<platform::Image> minimapDialog::takeImage(std::vector<std::shared_ptr<platform::Image>>& pool) {
    if (!pool.empty()) {
        auto i = pool.back();
        pool.pop_back();
        return i;
    }
    auto i = platform::Image::create();
    i->setTouchable(false);
    return i;
}

void minimapDialog::DrawNpcs() {
    // Everything on the marker layer goes back to its pool.
    while (markers_->numChildren() > 0) {
        // Taken from the end, so the remaining children keep their indexes.
        auto child = markers_->removeChildAt(markers_->numChildren() - 1);
        if (auto l = std::dynamic_pointer_cast<platform::TextField>(child)) labelPool_.push_back(l);
        else if (auto i = std::dynamic_pointer_cast<platform::Image>(child)) imagePool_.push_back(i);
    }
    const float sx = scaleX(), sy = scaleY();
    if (auto* rows = mydb_gamecfg::mydb_minmapGen_tbl_map.find(HashKey(int64_t(mapgenid))); rows && *rows) {
        for (const auto& npc : (*rows)->m_Npcs) {
            if (!npc || npc->name.empty()) continue;
            uint32_t colour = 0xFFFFFF;
            std::string image = "map_npc_1";
            if (npc->Type == 1) colour = 0x00A2E8;
            else if (npc->Type == 2) colour = 0xEA0000, image = "map_boss_1";
            auto label = takeLabel();
            label->setColor(colour);
            label->setText(npc->name);
            label->setAutoSize(platform::TextAutoSize::Both);
            // A cell is 56 by 40 map pixels. At a scale of 0.1, cell (10, 20) lies at 560 by 800
            // on the map and is drawn at 56, 80.
            const float x = std::floor(float(npc->mapx * 56) * sx), y = std::floor(float(npc->mapy * 40) * sy);
            // The name is centred over the point and ends 10 above it, which needs the automatic
            // size set beforehand.
            label->setPosition(x - label->width() / 2, y - label->height() - 10);
            markers_->addChild(label);
            auto img = takeImage(imagePool_);
            img->setTexture(texture(image));
            img->readjustSize();
            centre(*img, x - 1, y - 1);
            markers_->addChild(img);
        }
    }
    drawClear();
    // Only placed: the arriving icon's state rule belongs to the walk, and a
    // redraw of a dialog still open must not stop the walk's banner.
    if (gamemap::ins && mapgenid == gamemap::ins->mapId()) placeIcon();
}

void minimapDialog::createmapgate(int id) {
    // An absent door texture puts the drawing off; doorPoll_ keeps repeated redraws from
    // registering the wait again.
    if (!texture("map_mapgen_1")) {
        // The door picture is not there yet: look again each frame until it is.
        if (doorPoll_) return;
        doorPoll_ = true;
        if (auto* engine = StageEngine::current())
            engine->addStageEnterFrameListener(StageListenerKey(this, TIMER_DOORS), [this] {
                if (!texture("map_mapgen_1")) return;
                doorPoll_ = false;
                if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, TIMER_DOORS));
                // Uses the stored map id rather than the one passed in, as the dialog may have
                // been redrawn for another map during the wait.
                createmapgate(mapgenid);
            });
        return;
    }
    auto* doors = mydb_gamecfg::mydb_minimapdoor_hashmap.find(HashKey(int64_t(id)));
    if (!doors || !*doors) return;
    const float sx = scaleX(), sy = scaleY();
    for (const auto& door : (*doors)->m_MapDoor) {
        if (!door || door->name.empty()) continue;
        const float x = std::floor(float(door->x * 56) * sx), y = std::floor(float(door->y * 40) * sy);
        auto img = takeImage(imagePool_);
        img->setTexture(texture("map_mapgen_1"));
        img->readjustSize();
        centre(*img, x, y);
        markers_->addChild(img);
        auto label = takeLabel();
        label->setColor(0xFFFFFF);
        label->setText(door->name);
        label->setAutoSize(platform::TextAutoSize::Both);
        // The name is kept from starting left of the picture: a door at x 20 with a name 60 wide
        // would begin at -10 and is put at 0.
        label->setPosition(std::max(0.0f, x - label->width() / 2), img->y());
        markers_->addChild(label);
    }
}

// ---------------------------------------------------------------- the player and the route

void minimapDialog::drawClear() {
    while (route_->numChildren() > 0) {
        auto child = route_->removeChildAt(route_->numChildren() - 1);
        if (auto i = std::dynamic_pointer_cast<platform::Image>(child)) dotPool_.push_back(i);
    }
}

void minimapDialog::drawPalyer() {
    // The arrival state ends here once iconStep has counted nSTANDCount down to 0.
    if (m_nPlayState == PLAYEROVER && nSTANDCount <= 0) setPlayerState(PLAYERNOM);
    placeIcon();
}

void minimapDialog::placeIcon() {
    if (!Game::hasMainPlayer()) return;
    const MainPlayer& me = Game::mainPlayer();
    // Half a cell, 28 by 20, is added to reach the middle: column 10 gives 588 map pixels before
    // scaling.
    const float x = std::floor(float(me.m_nMapX * 56 + 28) * scaleX()) - 1;
    const float y = std::floor(float(me.m_nMapY * 40 + 20) * scaleY()) - 1;
    if (!icon_) {
        icon_ = platform::Image::create(texture("map_player_1_1"));
        icon_->setTouchable(false);
    }
    if (!icon_->parent()) icons_->addChild(icon_);
    icon_->readjustSize();
    if (isTemple(mapgenid)) {
        // Marks the shown map as a temple, which makes tapMap refuse taps on it.
        mapgenidNo = mapgenid;
        const auto boxes = templeBoxes();
        // The temple's place in the range picks its box: the third temple has k = 2 and so uses
        // the fifth and sixth number of the list. Without a box, (0, 0) is used.
        const size_t k = size_t(mapgenid - FIRST_TEMPLE);
        const auto box = k < boxes.size() ? boxes[k] : std::pair<int, int>(0, 0);
        // Shrinks the position on the whole area into a box of 107 by 85. With x at 360 of 720 and
        // a box starting at 100, the icon's centre is at floor(53.5 + 100) = 153.
        centre(*icon_, std::floor(x / MAPWIDTH * 107 + float(box.first)), std::floor(y / MAPHEIGH * 85 + float(box.second)));
    } else {
        centre(*icon_, x, y);
    }
    startIconTimer();
}

void minimapDialog::startIconTimer() {
    auto* engine = StageEngine::current();
    if (!engine) return;
    iconTimer_ = true;
    engine->addStageEnterFrameListener(
        StageListenerKey(this, TIMER_ICON), [this](const StageTimerData&) { iconStep(); }, ICON_STEP_MS, 0);
}

void minimapDialog::iconStep() {
    if (!icon_ || !icon_->texture()) return;
    static const char* prefixes[] = {"map_player_", "map_playerRun_", "map_playerOver_", "map_playerStart_"};
    // The state selects its prefix by number, so the array must stay in the order of the state
    // values; the clamp keeps the index within its four entries.
    const int state = std::clamp(m_nPlayState, 1, 4);
    // For the arriving and starting states the count runs 4, 3, 2, 1, 0 and starts over; for the
    // standing and running states it stays at 0 once it gets there.
    if (nSTANDCount <= 0)
        nSTANDCount = (state == PLAYERNOM || state == PLAYERRUN) ? 0 : 4;
    else
        --nSTANDCount;
    // The frames may differ in size, so the centre is saved and restored; keeping the corner
    // instead would make the icon jump.
    const float cx = icon_->x() + icon_->width() / 2, cy = icon_->y() + icon_->height() / 2;
    if (auto t = texture(std::string(prefixes[state - 1]) + std::to_string(m_nPlayIndex) + "_1")) {
        icon_->setTexture(t);
        icon_->readjustSize();
        centre(*icon_, cx, cy);
    }
    m_nPlayIndex = m_nPlayIndex == 1 ? 2 : 1;
}

void minimapDialog::drawPalyerline(const stARoadPoint& point, int length) {
    auto dot = takeImage(dotPool_);
    dot->setTexture(texture("map_roadpoint_1"));
    dot->readjustSize();
    centre(*dot, std::floor(float(point.px * 56) * scaleX()) - 1, std::floor(float(point.py * 40) * scaleY()) - 1);
    route_->addChild(dot);
    // length is the size of the whole route, not the index of this point; two points or fewer
    // count as arriving.
    const int state = length <= 2 ? PLAYEROVER : PLAYERRUN;
    // Called on a change only, because setPlayerState also starts or stops the HUD's banner.
    if (m_nPlayState != state) setPlayerState(state);
}

void minimapDialog::drawRoute(const std::vector<stARoadPoint*>& route) {
    drawClear();
    drawPalyer();
    const int n = int(route.size());
    // Goes back from the destination in steps of three, so the last point gets a dot whatever the
    // length: 8 points draw 7, 4 and 1. An empty route leaves just the icon.
    for (int i = n - 1; i >= 0; i -= 3)
        if (route[size_t(i)]) drawPalyerline(*route[size_t(i)], n);
}

void minimapDialog::setPlayerState(int n) {
    // The state is stored even without a HUD; the banner and m_bGotofly are left alone in that
    // case.
    m_nPlayState = n;
    if (!control::instance) return;
    control& hud = *control::instance;
    if (n == PLAYERRUN) {
        // A banner already showing keeps its link and its fly button.
        if (!hud.autoRoadShown(0)) hud.StartautoRoad(0);
        m_bGotofly = true;
    } else if (n == PLAYERNOM || n == PLAYEROVER || n == PLAYERSTART) {
        if (hud.autoRoadShown(0) || hud.autoRoadShown(1)) hud.StopautoRoad();
    }
}

void minimapDialog::setXYnow(const std::string& text) {
    if (auto l = getLabel(29)) l->setText(text);
}

// ---------------------------------------------------------------- taps

void minimapDialog::tapMap(float localX, float localY) {
    if (mapgenidNo != 0 && mapgenidNo == mapgenid) {
        notice("jlsd_str", 2, 0);
        return;
    }
    // The reverse of the marker drawing: at a scale of 0.1 a cell is 5.6 wide, so a tap at 100
    // falls in column 17.
    const int x = int(std::floor(localX / (56 * scaleX())));
    const int y = int(std::floor(localY / (40 * scaleY())));
    m_bGotofly = false;
    // Stops a banner still showing from an earlier walk before the new path is looked for.
    setPlayerState(PLAYERSTART);
    gamemap* map = gamemap::ins.get();
    if (map && map->findAPath(map->mapId(), m_nShowMapid, x, y)) {
        // Kept for flytoshoes, which runs it as a script to reach the same cell; the fields are
        // map, column and row.
        m_flystr = "findpoint`" + std::to_string(m_nShowMapid) + "`" + std::to_string(x) + "`" + std::to_string(y);
        startIconTimer();
    } else {
        notice("system", 174, 0);
    }
}

void minimapDialog::flytoshoes() {
    if (!m_flystr.empty()) LuaScript::excuteScript(m_flystr);
    m_bGotofly = false;
}

void minimapDialog::buildWorldMap(const std::shared_ptr<VzComponent>& page) {
    for (int id = 7; id <= 25; ++id) {
        auto panel = getComponent(id);
        if (!panel) continue;
        const std::string bg = panel->getImageURL();
        const size_t at = bg.find("map_btn");
        if (at == std::string::npos) continue;
        int mapId = 0;
        try {
            // Reads the map id from the digits after "map_btn", so "map_btn12h" gives 12 and the
            // highlighted picture works as well as the plain one.
            mapId = std::stoi(bg.substr(at + 7));
        } catch (...) {
            continue;
        }
        m_chmPanel[mapId] = panel;
        panel->addEventListener(VzEvent::Triggered, [this, mapId](platform::Event&) { tapRegion(mapId); });
    }
    (void)page;
    m_cFlyhashmap.clear();
    const std::string list = gs("minimap", 0);
    size_t start = 0;
    // The list has the form id#script, separated by commas, so a script cannot contain a comma
    // itself. "3#a,7#b" maps 3 to a and 7 to b; an entry without # is skipped.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(start, end - start);
        if (const size_t hash = entry.find('#'); hash != std::string::npos) {
            try {
                m_cFlyhashmap[std::stoi(entry.substr(0, hash))] = entry.substr(hash + 1);
            } catch (...) {
                platform::logWarn(kTag, "world-map entry without a map id: " + entry);
            }
        }
        start = end + 1;
    }
}

void minimapDialog::selectRegion(int mapId) {
    for (auto& [id, panel] : m_chmPanel)
        panel->setBgImage("map_btn" + std::to_string(id) + (id == mapId ? "h" : ""), "1");
}

void minimapDialog::tapRegion(int mapId) {
    selectRegion(mapId);
    // A region without an entry in the list is highlighted and does nothing more.
    if (auto it = m_cFlyhashmap.find(mapId); it != m_cFlyhashmap.end()) LuaScript::excuteScript(it->second);
}

void minimapDialog::useRandomTeleport() {
    if (auto item = bag::getbasestItem(RANDOM_TELEPORT_ITEM)) {
        item->useItem();
        return;
    }
    notice("system", 173, 6);
}

// ---------------------------------------------------------------- member dots

void minimapDialog::requestMembers() {
    // The 2 at the end is the code under which OnScriptMsg expects the member list.
    LuaScript::sendLuaPack("KuaFuBoss_allmembersXY", std::string(kName) + "`2");
}

void minimapDialog::OnScriptMsg(const std::vector<std::string>& fields) {
    if (fields.empty()) return;
    std::vector<std::string> parts;
    {
        size_t start = 0;
        const std::string& p = fields[0];
        // Splits the first field at plus signs; the first part is the message code and the rest
        // are its values.
        while (start <= p.size()) {
            size_t end = p.find('+', start);
            if (end == std::string::npos) end = p.size();
            parts.push_back(p.substr(start, end - start));
            start = end + 1;
        }
    }
    if (parts.empty()) return;
    if (parts[0] == "1") {
        // Registered again, the refresh restarts its count (one timer per key).
        if (parts.size() < 2 || parts[1] != "1") return;
        memberTimer_ = true;
        if (auto* engine = StageEngine::current())
            engine->addStageEnterFrameListener(
                StageListenerKey(this, TIMER_MEMBERS), [this](const StageTimerData&) { requestMembers(); },
                MEMBER_REFRESH_MS, 0);
        requestMembers();
    } else if (parts[0] == "2") {
        while (members_->numChildren() > 0) {
            auto child = std::dynamic_pointer_cast<platform::Image>(members_->removeChildAt(members_->numChildren() - 1));
            // The name given when the dot was drawn tells which pool it returns to.
            if (!child) continue;
            (child->name() == "f" ? friendPool_ : enemyPool_).push_back(child);
        }
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::vector<int> n = [&] {
                std::vector<int> out;
                std::string cur;
                // Each member is side-column-row; the added dash closes the last number. "1-10-20"
                // gives 1, 10, 20, while an empty or unreadable number, as in "1--5-3", discards
                // that member alone.
                for (char c : parts[i] + "-") {
                    if (c == '-') {
                        try {
                            out.push_back(std::stoi(cur));
                        } catch (...) {
                            return std::vector<int>();
                        }
                        cur.clear();
                    } else {
                        cur += c;
                    }
                }
                return out;
            }();
            if (n.size() != 3) continue;
            const bool ours = n[0] == 1;
            auto dot = takeImage(ours ? friendPool_ : enemyPool_);
            dot->setName(ours ? "f" : "e");
            dot->setTexture(texture(ours ? "map_tab_f_1" : "map_tab_e_1"));
            dot->readjustSize();
            // Half a cell is subtracted here: "1-10-20" puts the dot's corner at 532 by 780 map
            // pixels before scaling.
            dot->setPosition(float(n[1] * 56 - 28) * scaleX(), float(n[2] * 40 - 20) * scaleY());
            members_->addChild(dot);
        }
    }
}

} // namespace client
