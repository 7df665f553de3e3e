/*
 * Runs the boss dialog: the live and world tabs are filled from a server list, the personal tab
 * from ids in the text table, and picking a cell shows that boss's picture, level and drops with
 * its travel links or entry requirement. requestList asks for the list, OnScriptMsg stores the
 * answer, showList turns it into cells, and selectCell leads on to selectBoss. These steps share
 * the current tab and the selected boss, so the tab must be set before a cell is selected. Cells
 * and links go back to spare pools and are reused until the dialog closes.
 */
#include "ui/copy/bossChallengeDialog.h"

#include <algorithm>
#include <unordered_map>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/SystemUtil.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/Sprintf.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/character/AttributeTrack.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "bossChallengeDialog";
constexpr const char* kTag = "bosshub";

// Controls of the layout "ui_bossChallengedialog".
enum : int {
    kClose = 2,
    // The tab buttons are reached as kTabLive + tab - 1, so their ids must stay consecutive: tab 2
    // is control 12.
    kTabLive = 11,
    kTabScore = 14,
    kBossPage = 20,
    kList = 21,
    kCellTemplate = 22,
    kCellButton = 23,
    kModel = 30,
    kLevel = 31,
    kDrops = 32,
    kRespawn = 33,
    kLinks = 34,
    kLinkTemplate = 35,
    kLinkLabel = 36,
    kPrivatePanel = 40,
    kRequirement = 41,
    kLeft = 42,
    kChallenge = 43,
    kGoTo = 44,
    kClaim = 45,
    kSweep = 46,
    kBuyList = 50,
    kBuyTemplate = 51,
    kBuyName = 52,
    kBuyCurrency = 53,
    kBuyPrice = 54,
    kBuySlot = 55,
    kBuyButton = 56,
    kScorePage = 60,
};

constexpr float kCellStep = 62;
constexpr float kLinkGap = 8;
constexpr float kBuyStep = 92;
constexpr float kDropGap = 6;
// These two carry no "#" because coloured() adds it; the label colours below are plain numbers for
// setTextColor.
constexpr const char* kMet = "eadf9d";
constexpr const char* kShort = "ff3300";
constexpr uint32_t kLeftColour = 0x74E60E, kNoneLeftColour = 0xFF3300;
const std::vector<int> kBuyItems = {18, 19, 27};

void show(const std::shared_ptr<VzComponent>& c, bool on)
{
    if (c) c->setVisible(on);
}

std::string coloured(const std::string& colour, const std::string& text)
{
    return "<font color='#" + colour + "'>" + text + "</font>";
}

// Adds up every stack of the ticket in the bag, so stacks of 3 and 4 count as 7; empty slots are
// passed over.
int64_t ticketsOwned()
{
    int64_t n = 0;
    for (const auto& it : bag::m_cAllItemMap.values())
        if (it && it->dwBaseID == bossChallengeDialog::kTicket) n += it->dwCount;
    return n;
}

// The name group of a boss: its name up to the first "_". A monster without
// a row keeps a group of its own, so unknown bosses are never merged.
std::string groupKey(int monId)
{
    if (!mydb_gamecfg::mydb_monster_data_get(monId)) return "#" + std::to_string(monId);
    return mydb_gamecfg::mydb_monster_name_get(monId);
}

// The key joins monster and map, so one monster standing on two maps has a travel text for each.
// makeLinks expects the result in the form command$map name.
std::string travelOf(const BossEntry& e)
{
    return mydb_gamecfg::mydb_monster_fly_mapstr2_get(HashKey(std::to_string(e.monId) + "_" + std::to_string(e.realMap)));
}

} // namespace

std::shared_ptr<VzButton> bossChallengeCell::button() const { return bits::find<VzButton>(*this, kCellButton); }

// ---------------------------------------------------------------- reading

std::vector<BossEntry> bossChallengeDialog::readBossList(const std::vector<std::string>& fields, size_t from)
{
    std::vector<BossEntry> out;
    size_t bad = 0;
    for (size_t i = from; i < fields.size(); ++i) {
        if (fields[i].empty()) continue;
        const std::vector<std::string> p = bits::cut(fields[i], '=');
        BossEntry e;
        // An entry must be exactly three whole numbers: "301=90=12" is monster 301, 90 seconds,
        // map 12. "301=90" is only counted as bad, and the rest of the list still loads.
        if (p.size() != 3 || !bits::exactInt(p[0], e.monId) || !bits::exactInt(p[1], e.seconds) ||
            !bits::exactInt(p[2], e.realMap)) {
            ++bad;
            continue;
        }
        // The level comes from the monster table, not from the message; sortByLevel orders by it.
        e.level = mydb_gamecfg::mydb_monster_level_get(e.monId);
        out.push_back(e);
    }
    if (bad) platform::logWarn(kTag, "boss list: " + std::to_string(bad) + " entries not of the form id=seconds=map skipped");
    return out;
}

// Stability matters: among equal levels the received order stays, and showList gives a cell the
// monster and map of the first entry of its group.
void bossChallengeDialog::sortByLevel(std::vector<BossEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const BossEntry& a, const BossEntry& b) { return a.level < b.level; });
}

// ---------------------------------------------------------------- building

bossChallengeDialog& bossChallengeDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<bossChallengeDialog>();
        // Once this callback has cleared the pointer, the next getme() builds a new dialog.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("ui_bossChallengedialog", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void bossChallengeDialog::registerMaker()
{
    LuaScript::registerDialog(kName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    LuaScript::registerDialog("bossChallengeDialog_private", [] {
        getme().setprivatepage();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    // Unlike the maker above, this call never builds the dialog; with none open it does nothing.
    hud::registerCall("bossChallengeDialog.setprivatepage", [](const hud::Fields&) {
        if (instance) instance->setprivatepage();
    });
    hud::registerCall("bossChallengeDialog.intoPrivate", [](const hud::Fields&) { intoPrivate(); });
}

void bossChallengeDialog::intoPrivate()
{
    // Must be cleared before getme(), because LoadokInit reads it to decide whether to ask for the
    // live list, which the personal tab does not use. Close() sets it back to true for the next
    // opening.
    requestOnBuild = false;
    getme().setVisible(true);
    instance->selectTab(TAB_PRIVATE);
}

void bossChallengeDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // The order of these ids counts: a boss's place in the list, starting from 1, is the number
    // sent to the server and also picks its entry in requirements_.
    for (const std::string& id : bits::cut(bits::text("bossChallenge", 0), '+')) {
        int n = 0;
        if (bits::exactInt(id, n)) privateList_.push_back(n);
    }
    requirements_ = bits::cut(bits::text("copy", 4), '+');

    show(getPanel(kBossPage), true);
    show(getPanel(kScorePage), false);
    // The templates themselves stay hidden; rows are cloned from them and each is made visible
    // when it is filled.
    for (int id : {kPrivatePanel, kCellTemplate, kLinkTemplate, kBuyTemplate}) show(getPanel(id), false);
    show(getLabel(kRespawn), false);
    for (int id : {kChallenge, kGoTo, kClaim, kSweep}) show(getButton(id), false);

    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int t = TAB_LIVE; t <= TAB_PRIVATE; ++t)
        if (auto b = getButton(kTabLive + t - 1)) b->addActionListener([this, t](platform::Event&) { selectTab(t); });
    // The server moves the player into the dungeon: no answer to this dialog.
    bits::noReplyButton(*this, getButton(kChallenge), "challenge", [this] { challenge(); });

    listHolder_ = std::make_shared<VzPanel>();
    if (auto sheet = getTouchSheet(kList)) sheet->addChild(listHolder_);
    else if (auto page = getPanel(kBossPage)) page->addChild(listHolder_);

    picture_ = std::make_shared<VzAnimation>();
    picture_->setTouchable(false);
    picture_->setDelay(300);
    if (auto model = getPanel(kModel)) model->addChild(picture_);
    // The load can finish after the dialog has closed, and the callback holds a bare `this`. The
    // weak copy of alive_, which Close() resets, keeps it from touching a dead dialog. Close()
    // also removes the atlas, so a later dialog has to load it again.
    if (AssetManager* am = AssetManager::current(); am && !am->getTextureAtlas(kAtlas)) {
        const std::string dir = SystemUtil::current() ? SystemUtil::current()->platDir() : "res_and";
        am->enqueue("assets/" + dir + "/uishow/" + kAtlas + ".vmpk");
        std::weak_ptr<bool> alive = alive_;
        am->loadQueue([this, alive](double progress) {
            if (progress >= 1 && !alive.expired()) atlasLoaded();
        });
    }

    buildBuyRows();
    setupScore();

    // Set by hand rather than through selectTab, which would request the list even when
    // requestOnBuild is false.
    tab_ = TAB_LIVE;
    for (int t = TAB_LIVE; t <= TAB_PRIVATE; ++t)
        if (auto b = getButton(kTabLive + t - 1)) b->Selected(t == TAB_LIVE);
    if (requestOnBuild) requestList();
}

void bossChallengeDialog::titleFinish()
{
    // The boss stands in front of the title picture.
    if (auto model = getPanel(kModel))
        if (auto* p = dynamic_cast<platform::DisplayObjectContainer*>(model->parent())) p->addChild(model);
}

// Makes one row for each mall entry found for the fixed item ids. An entry without an item row
// still gets its row, with an empty name, so the index a button captures always matches its place
// in buyRows_, which buy() depends on.
void bossChallengeDialog::buildBuyRows()
{
    auto tmpl = getPanel(kBuyTemplate);
    auto sheet = getTouchSheet(kBuyList);
    auto holder = std::make_shared<VzPanel>();
    const std::vector<MallAllDatas::Entry> entries = MallAllDatas::getItemLst(kBuyItems);
    for (size_t i = 0; i < entries.size(); ++i) {
        const MallAllDatas::Entry& e = entries[i];
        auto row = std::make_shared<bossChallengeBuyitemcell>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        row->entry = e;
        row->setVisible(true);
        row->setPosition(0, float(i) * kBuyStep);
        const auto base = mydb_gamecfg::mydb_item_base_map_get(e.dwItemid);
        if (auto l = bits::find<VzLabel>(*row, kBuyName)) {
            l->setText(base ? base->name : std::string());
            if (base) l->setTextColor(base->namecolor);
        }
        static const char* const kCurrency[] = {"boss_pic_texj", "boss_pic_texxx", "boss_pic_texk", "boss_pic_texyy"};
        if (auto p = bits::find<VzPanel>(*row, kBuyCurrency))
            if (e.btCostType >= 0 && e.btCostType <= 3) p->setBgImage(kCurrency[e.btCostType], "1");
        if (auto l = bits::find<VzLabel>(*row, kBuyPrice)) l->setText(std::to_string(e.dwPrices));
        if (auto p = bits::find<VzPanel>(*row, kBuySlot)) {
            auto box = std::make_shared<itembox>();
            box->init();
            box->isShowOpera = false;
            box->setItemIdandCount(e.dwItemid, 1);
            p->addChild(box);
        }
        if (auto b = bits::find<VzButton>(*row, kBuyButton)) {
            gateButton(b, AttributeTrack::quickBuyKey(int(e.dwItemid)));
            b->addActionListener([this, i](platform::Event&) { buy(i); });
        }
        holder->addChild(row);
        buyRows_.push_back(row);
    }
    if (sheet) sheet->addChild(holder);
    else if (auto page = getPanel(kBossPage)) page->addChild(holder);
}

void bossChallengeDialog::buy(size_t row)
{
    if (row >= buyRows_.size()) return;
    const MallAllDatas::Entry& e = buyRows_[row]->entry;
    // Only the two yuanbao kinds have a quick-buy; the gold kinds' buttons do nothing.
    if (const auto digit = AttributeTrack::payDigit(e.btCostType))
        AttributeTrack::quickBuy(*actionGate(), int(e.dwItemid), *digit);
}

// ---------------------------------------------------------------- tabs

void bossChallengeDialog::requestList()
{
    // Stays true until a code 3 answer reaches OnScriptMsg; setprivatepage reads it to tell
    // whether a list is still on its way.
    requestPending_ = true;
    LuaScript::sendLuaPack("guaiwusiwang_huoqu", "bossChallengeDialog`3,1");
}

// Switches the tab and then fills it. tab_ is set first because selectBoss branches on it. The
// personal list is built at once from local ids, while the other two tabs keep the old cells on
// view until the server's answer lets showList replace them. A number outside the tab range
// changes nothing.
void bossChallengeDialog::selectTab(int t)
{
    if (t < TAB_LIVE || t > TAB_PRIVATE) return;
    tab_ = t;
    for (int i = TAB_LIVE; i <= TAB_PRIVATE; ++i)
        if (auto b = getButton(kTabLive + i - 1)) b->Selected(i == t);
    if (auto b = getButton(kTabScore)) b->Selected(false);
    show(getPanel(kBossPage), true);
    show(getPanel(kScorePage), false);
    show(getPanel(kModel), true);
    const bool personal = t == TAB_PRIVATE;
    show(getPanel(kPrivatePanel), personal);
    show(getButton(kChallenge), personal);
    show(getLabel(kRespawn), t == TAB_WORLD);
    if (personal) showPrivateList();
    else requestList();
}

void bossChallengeDialog::setprivatepage()
{
    selectTab(TAB_PRIVATE);
    // Only an answer still to come can be the one to keep out of view.
    privatePage_ = requestPending_;
}

// ---------------------------------------------------------------- lists

void bossChallengeDialog::clearList()
{
    // Cells are taken off the display but kept with their listeners for addCell to reuse. The
    // links go as well, since they belong to the selected cell.
    for (auto& c : cells_) c->removeFromParent();
    spareCells_.insert(spareCells_.end(), cells_.begin(), cells_.end());
    cells_.clear();
    clearLinks();
}

void bossChallengeDialog::clearLinks()
{
    for (auto& l : links_) l->removeFromParent();
    spareLinks_.insert(spareLinks_.end(), links_.begin(), links_.end());
    links_.clear();
}

std::shared_ptr<bossChallengeCell> bossChallengeDialog::addCell(int monId)
{
    std::shared_ptr<bossChallengeCell> cell;
    if (!spareCells_.empty()) {
        cell = spareCells_.back();
        spareCells_.pop_back();
    } else {
        cell = std::make_shared<bossChallengeCell>();
        if (auto tmpl = getPanel(kCellTemplate)) bits::cloneRow(*cell, *tmpl);
        // The cell owns the button and the button owns this listener, so a strong pointer here
        // would keep the cell alive for good. The row is looked up at tap time because a reused
        // cell may stand elsewhere in the list; a cell that is no longer in it ignores the tap.
        std::weak_ptr<bossChallengeCell> weak = cell;
        if (auto b = cell->button())
            b->addActionListener([this, weak](platform::Event&) {
                auto me = weak.lock();
                const auto at = std::find(cells_.begin(), cells_.end(), me);
                if (me && at != cells_.end()) selectCell(size_t(at - cells_.begin()));
            });
    }
    // A spare cell still carries its last boss. Clearing the group is essential, as showList only
    // appends to it and old travel links would come back. The key is not reset here; both callers
    // set it.
    cell->monId = monId;
    cell->seconds = cell->realMap = 0;
    cell->group.clear();
    cell->setVisible(true);
    // Placed before it joins cells_, so the size is its own index: the third cell stands at 2 * 62
    // = 124.
    cell->setPosition(0, float(cells_.size()) * kCellStep);
    if (auto b = cell->button()) {
        b->setText(mydb_gamecfg::mydb_monster_name_get(monId));
        b->Selected(false);
    }
    if (listHolder_) listHolder_->addChild(cell);
    cells_.push_back(cell);
    return cell;
}

void bossChallengeDialog::showPrivateList()
{
    clearList();
    for (int id : privateList_) addCell(id)->key = groupKey(id);
    const int quest = control::instance ? control::instance->getNowQuestID() : 0;
    // Quests 777 and 778 preselect the second boss instead of the first. The check below guards
    // against a list too short for the pick.
    const size_t pick = quest == 777 || quest == 778 ? 1 : 0;
    if (pick < cells_.size()) selectCell(pick);
}

// Builds the cells of the live or world tab from the last stored answer, one cell for each name
// group rather than each monster. It sorts a copy, so store_ keeps the received order. With no
// cells left nothing is selected, and the details of the boss shown before stay in place.
void bossChallengeDialog::showList()
{
    std::vector<BossEntry> sorted = store_;
    sortByLevel(sorted);
    clearList();
    std::unordered_map<int, size_t> rowOfMonster;
    std::unordered_map<std::string, size_t> rowOfGroup;
    for (const BossEntry& e : sorted) {
        // The live tab leaves out entries with seconds above 0; the world tab takes them all.
        if (tab_ == TAB_LIVE && e.seconds > 0) continue;
        auto known = rowOfMonster.find(e.monId);
        // Suppose monster 5 comes on maps 10 and 11 and monster 6, of the same name group, on map
        // 12. The first entry makes a cell, the second finds it by monster id, the third by group
        // key. The result is one cell for monster 5 on map 10 whose group holds three entries.
        if (known == rowOfMonster.end()) {
            std::string key = groupKey(e.monId);
            auto group = rowOfGroup.find(key);
            size_t row = 0;
            if (group != rowOfGroup.end()) {
                row = group->second;
            } else {
                auto cell = addCell(e.monId);
                cell->key = key;
                cell->seconds = e.seconds;
                cell->realMap = e.realMap;
                row = cells_.size() - 1;
                rowOfGroup.emplace(std::move(key), row);
            }
            known = rowOfMonster.emplace(e.monId, row).first;
        }
        // New and known monsters both end here, so a cell's group includes the entry that created
        // it.
        cells_[known->second]->group.push_back(e);
    }
    if (!cells_.empty()) selectCell(0);
}

void bossChallengeDialog::selectCell(size_t index)
{
    if (index >= cells_.size()) return;
    for (size_t i = 0; i < cells_.size(); ++i)
        if (auto b = cells_[i]->button()) b->Selected(i == index);
    // selectBoss works on a reference into cells_, so nothing it calls may clear or refill that
    // list.
    selectBoss(*cells_[index]);
}

void bossChallengeDialog::selectBoss(const bossChallengeCell& cell)
{
    clearLinks();
    const auto pos = std::find(privateList_.begin(), privateList_.end(), cell.monId);
    // Counted from 1, with 0 for a boss that is not in the personal list: with ids {12, 15}, boss
    // 15 is number 2.
    bossNumber_ = pos == privateList_.end() ? 0 : int(pos - privateList_.begin()) + 1;
    monId_ = cell.monId;
    showBoss();
    if (tab_ == TAB_PRIVATE) {
        show(getButton(kChallenge), true);
        // Written before the request goes out, because the code 2 answer only replaces the ticket
        // part of this markup and needs the level part to be there.
        writeRequirement();
        LuaScript::sendLuaPack("ruchangfuben_shuju", "bossChallengeDialog`2," + std::to_string(bossNumber_) + ",1");
    } else if (tab_ == TAB_WORLD) {
        curTmpMapid = cell.realMap;
        // The respawn time is looked up by monster and map together. The division drops the
        // remainder, so a time of 150 shows as 2; without a row the label keeps its former text.
        const BdfRow row =
            mydb_gamecfg::mydb_clientboss_get(HashKey(std::to_string(cell.monId) + "_" + std::to_string(cell.realMap)));
        if (row)
            if (auto l = getLabel(kRespawn))
                l->setText(sprintf(bits::text("bossChallenge", 1), int(row.getInt("time") / 60)) + bits::text("system", 26));
        // On the world tab the links only name the maps; the live tab below makes them ones the
        // player can follow.
        makeLinks(cell.group, false);
    } else {
        curTmpMapid = cell.realMap;
        makeLinks(cell.group, true);
    }
}

// ---------------------------------------------------------------- the boss

void bossChallengeDialog::atlasLoaded()
{
    // showBoss gives up early while the atlas is missing, so a boss picked before the load ended
    // is drawn now. A monster id of 0 means none has been picked yet.
    if (monId_ != 0) showBoss();
}

void bossChallengeDialog::showBoss()
{
    AssetManager* am = AssetManager::current();
    // Without the atlas the level and the drops are skipped too, not just the picture; atlasLoaded
    // calls again once it is there.
    if (!am || !am->getTextureAtlas(kAtlas) || !picture_) return;
    const int dress = mydb_gamecfg::mydb_monster_dress_get(monId_);
    const std::string stem = "stand_" + std::to_string(dress);
    picture_->setBgImage(std::string(kAtlas) + ":" + stem, "2");
    picture_->start();
    const auto shown = mydb_gamecfg::mydb_clientboss_show_map.get(HashKey(dress));
    const bool known = mydb_gamecfg::mydb_clientboss_show_map.containsKey(HashKey(dress));
    // A missing row, or one whose scale is not above 0, falls back to the default scale.
    const double scale = known && shown.scale > 0 ? shown.scale : DEFALUT_SCALE;
    picture_->setScale(float(scale));
    if (auto model = getPanel(kModel)) {
        const float cx = model->width() / 2, bottom = model->height();
        // Puts the anchor, given in unscaled picture pixels, at the bottom centre of the panel.
        // With a panel of 300 by 400, scale 0.5 and anchor (200, 600), the picture goes to x = 150
        // - 100 = 50 and y = 400 - 300 = 100. Without an anchor, the first frame is centred in the
        // panel instead.
        if (known && shown.anchored) {
            picture_->setPosition(cx - float(shown.anchorX * scale), bottom - float(shown.anchorY * scale));
        } else if (auto tex = am->getTextureInAtlas(kAtlas, stem + "_1")) {
            picture_->setPosition(cx - tex->width() * float(scale) / 2, model->height() / 2 - tex->height() * float(scale) / 2);
        }
    }
    if (auto l = getLabel(kLevel))
        l->setText(std::to_string(mydb_gamecfg::mydb_monster_level_get(monId_)) + bits::text("system", 226));

    auto row = getPanel(kDrops);
    for (auto& d : drops_) d->removeFromParent(true);
    drops_.clear();
    for (const std::string& id : bits::cut(mydb_gamecfg::mydb_monster_drop_get(monId_), '#')) {
        int item = 0;
        if (!bits::exactInt(id, item) || item == 0) continue;
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        box->bagSetIconBg("achievement__tex_h");
        box->setItemIdandCount(item, 1);
        // Counted by boxes made, not by ids read, so a skipped id leaves no gap in the row.
        box->setPosition(float(drops_.size()) * (itembox::ITEM_WIDTH + kDropGap), 0);
        if (row) row->addChild(box);
        drops_.push_back(box);
    }
}

// ---------------------------------------------------------------- travel

void bossChallengeDialog::makeLinks(const std::vector<BossEntry>& group, bool canGo)
{
    auto tmpl = getPanel(kLinkTemplate);
    auto row = getPanel(kLinks);
    float x = 0;
    for (const BossEntry& e : group) {
        const std::vector<std::string> p = bits::cut(travelOf(e), '$');
        // A boss whose travel text is not exactly command$map name gets no link, and the next one
        // takes its place in the row.
        if (p.size() != 2) continue;
        std::shared_ptr<bossgotocell> link;
        if (!spareLinks_.empty()) {
            link = spareLinks_.back();
            spareLinks_.pop_back();
        } else {
            link = std::make_shared<bossgotocell>();
            if (tmpl) bits::cloneRow(*link, *tmpl);
            std::weak_ptr<bossgotocell> weak = link;
            // Attached once, when the link is first made; a link from the spare pool already has
            // it. As with the cells, the index is found at tap time and a link no longer shown
            // does nothing.
            link->addEventListener(VzEvent::Triggered, [this, weak](platform::Event&) {
                auto me = weak.lock();
                const auto at = std::find(links_.begin(), links_.end(), me);
                if (me && at != links_.end()) tapLink(size_t(at - links_.begin()));
            });
        }
        // Everything is written anew, as a reused link still holds the command and map of another
        // boss.
        link->command = p[0];
        link->mapName = p[1];
        link->realMap = e.realMap;
        link->canGo = canGo;
        link->setVisible(true);
        link->setPosition(x, 0);
        if (auto l = bits::find<VzLabel>(*link, kLinkLabel)) {
            l->setText(canGo ? p[1] + bits::text("bossChallenge", 2) : p[1]);
            l->setTextColor(canGo ? 0x74E60E : 0xEADF9D);
        }
        x += link->width() + kLinkGap;
        if (row) row->addChild(link);
        links_.push_back(link);
    }
}

void bossChallengeDialog::tapLink(size_t index)
{
    if (index >= links_.size()) return;
    const auto link = links_[index];
    if (!link->canGo || link->command.empty()) return;
    // Every link of a row compares with the selected boss's map, the first
    // boss of the row's group.
    if (gamemap::getme().m_nMapID != curTmpMapid) {
        LuaScript::excuteScript(link->command);
        gamemap::getme().ClearMapRoadPoint();
    }
    // Also reached when the player already stands on that map; the tap then just closes the
    // dialog.
    onClose();
}

// ---------------------------------------------------------------- the personal bosses

void bossChallengeDialog::writeRequirement()
{
    // Boss number 0, or one beyond the configured requirements, leaves the label as it is. An
    // entry has three parts split by "#": the level, a middle part not read here, and the ticket
    // count.
    if (bossNumber_ < 1 || size_t(bossNumber_) > requirements_.size()) return;
    const std::vector<std::string> p = bits::cut(requirements_[size_t(bossNumber_ - 1)], '#');
    if (p.size() != 3) return;
    const MainPlayer& me = Game::mainPlayer();
    std::string text;
    bool met = false;
    // A leading "z" switches the test from m_nLevel to ZSlevel: "z3" needs ZSlevel of at least 3
    // and shows the digits after a prefix text, while "60" needs m_nLevel of at least 60.
    if (!p[0].empty() && p[0][0] == 'z') {
        const int need = bits::leadingInt(std::string_view(p[0]).substr(1));
        met = me.ZSlevel >= need;
        text = bits::text("system", 38) + p[0].substr(1);
    } else {
        met = me.m_nLevel >= bits::leadingInt(p[0]);
        text = p[0];
    }
    reqMarkup_ = sprintf(bits::text("bossChallenge", 3), coloured(met ? kMet : kShort, text));
    if (auto l = getLabel(kRequirement)) l->setHtmlText(reqMarkup_);
    // Must follow the assignment to reqMarkup_, since the ticket part is appended to it.
    writeTickets(bits::leadingInt(p[2]));
}

// Replaces the ticket part of the requirement line and leaves the level part alone. It runs twice
// for a boss, first with the configured count and then with the server's. Cutting at the separator
// keeps the second call from adding a second ticket part, so the level text must not contain that
// separator itself. A need of 0 leaves just the level.
void bossChallengeDialog::writeTickets(int need)
{
    static const std::string kSep = "、";
    const size_t cut = reqMarkup_.find(kSep);
    std::string kept = cut == std::string::npos ? reqMarkup_ : reqMarkup_.substr(0, cut);
    if (need != 0) {
        // An equal count shows as short.
        const bool enough = ticketsOwned() > need;
        kept += kSep + sprintf(bits::text("bossChallenge", 4), coloured(enough ? kMet : kShort, std::to_string(need)));
    }
    reqMarkup_ = kept;
    if (auto l = getLabel(kRequirement)) l->setHtmlText(reqMarkup_);
}

void bossChallengeDialog::challenge()
{
    LuaScript::sendLuaPack("richangfuben_jinru", std::to_string(bossNumber_) + ",1");
    // The dungeon side panel picks its claim and leave calls by this kind, so it is recorded along
    // with the request to enter.
    control::getme().Cur_CopyType = 1;
    control::DailyCopyID = bossNumber_;
}

// ---------------------------------------------------------------- answers

void bossChallengeDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // Only the first field is read; its pieces are split by "+" and the first piece is the code
    // that chooses the branch.
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    int code = 0;
    if (!bits::exactInt(f[0], code)) return;
    if (code == 2) {
        int flag = 0, used = 0, max = 0, need = 0;
        // For example "2+0+1+3+2" means flag 0, 1 of 3 tries used and 2 tickets needed, so 2 tries
        // are left. One unreadable number drops the whole message and the labels keep their
        // values.
        if (f.size() < 5 || !bits::exactInt(f[1], flag) || !bits::exactInt(f[2], used) || !bits::exactInt(f[3], max) ||
            !bits::exactInt(f[4], need)) {
            platform::logWarn(kTag, "personal boss state not of four numbers: dropped");
            return;
        }
        const int64_t left = int64_t(max) - int64_t(used);
        leftColour_ = left > 0 ? kLeftColour : kNoneLeftColour;
        leftText_ = sprintf(bits::text("bossChallenge", 5), std::to_string(left));
        if (auto l = getLabel(kLeft)) {
            l->setText(leftText_);
            l->setTextColor(leftColour_);
        }
        writeTickets(need);
        if (flag == 1) show(getButton(kSweep), false);
        return;
    }
    if (code == 4 || code == 5) {
        // Both codes carry the score state, but code 5 also ends an upgrade, so that action's gate
        // is released before the shared handling.
        if (code == 5) actionGate()->release("scoreUpgrade");
        onScoreState(f, code == 5);
        return;
    }
    if (code == 6) {
        fillExchange(f);
        return;
    }
    if (code == 7) {
        actionGate()->release("scoreExchange");
        // No figures are taken from this reply; the exchange view and the score page are both
        // requested again instead.
        LuaScript::sendLuaPack("OpenBossJiFenView", "bossChallengeDialog`6");
        AttributeTrack::pageRequest("bossChallengeDialog", 4, 8);
        return;
    }
    if (code == 3) {
        store_ = readBossList(f);
        // Cleared before the tab test, so an answer that arrives on the personal tab still counts
        // as received.
        requestPending_ = false;
        privatePage_ = false;
        // An answer names no tab: while the personal tab is in force it is
        // kept but not shown, or it would replace the personal bosses; on
        // the score tab the hidden live or world list is rebuilt.
        if (tab_ == TAB_PRIVATE) return;
        showList();
    }
}

void bossChallengeDialog::onClose() { control::getme().ClosethisDialog(this); }

void bossChallengeDialog::Close()
{
    requestOnBuild = true;
    // Dropped before the atlas is removed, so a load still running can no longer call back into
    // this dialog.
    alive_.reset();
    // Spare cells and links have no parent on the display, so they are disposed of here by hand.
    for (auto& c : spareCells_) c->dispose();
    for (auto& l : spareLinks_) l->dispose();
    spareCells_.clear();
    spareLinks_.clear();
    // The animation is stopped before the atlas that holds its frames is removed.
    if (picture_) picture_->stop();
    if (AssetManager* am = AssetManager::current()) am->removeTextureAtlas(kAtlas, true);
    VzDialog::Close();
}

} // namespace client
