// The guild dialog's warehouse, boss, red-packet, guild-list and bonfire pages.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <set>

#include "component/ActionGate.h"
#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Image.h"
#include "ui/DialogBits.h"
#include "ui/StrongEqManager.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/guild/GuildBits.h"
#include "ui/guild/MsgDef/GuildBagMessages.h"
#include "ui/guild/MsgDef/stGlobalGuildGetList.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/guild/guildTabCells.h"
#include "ui/guild/myguildTemData.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

using guildbits::notice;
using guildbits::sendNow;

constexpr std::string_view kTag = "guildDialog";
constexpr int kCountdownKey = 1;
constexpr const char* kSlotPicture = "ui_guild:guild_tex_h";
constexpr int64_t kDayMs = 86400000;

// Warehouse page controls.
constexpr int kDonateGrid = 136, kStoreGrid = 137, kGridView = 121, kLogView = 89, kLogRows = 95, kLogTemplate = 115;
constexpr int kPriceOn = 133, kPriceOff = 132, kJobOn = 135, kJobOff = 134, kLogLink = 258, kBackdrop = 150;
// Red-packet page controls.
constexpr int kCountLabel = 185, kCountdownLabel = 187, kAmountLabel = 181, kCountNoLabel = 180, kChoices = 405;

// The system clock counts from 1970, the base the server times in seconds are compared with in
// updateCountdown. A steady clock would have no such base.
int64_t systemNowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The device's offset from UTC at a moment, from the C library's zone.
int64_t systemOffset(int64_t utc)
{
    const std::time_t t = std::time_t(utc);
    std::tm local{}, gm{};
    // The result is copied at once because localtime and gmtime may return the same static buffer,
    // so the second call could overwrite the first. A moment the library can't convert gives an
    // offset of 0.
    if (const std::tm* l = std::localtime(&t)) local = *l;
    else return 0;
    if (const std::tm* g = std::gmtime(&t)) gm = *g;
    else return 0;
    // With both flags at 0, mktime reads the two wall clocks under the same rule, so their
    // difference is the whole offset, summer time included. For 14:00 local against 12:00 UTC the
    // result is 7200.
    local.tm_isdst = gm.tm_isdst = 0;
    return int64_t(std::difftime(std::mktime(&local), std::mktime(&gm)));
}

int64_t nowMs() { return guildDialog::wallNowMs ? guildDialog::wallNowMs() : systemNowMs(); }

// True only if the entire text is one decimal number that fits 64 bits. Empty text, "12a", a
// leading "+" and an overflow all fail. On "12a" the out value has already been written, so
// callers must use it only after true.
bool wholeNumber(std::string_view s, int64_t& out)
{
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// A field past the end, or one that exactInt rejects, reads as 0, so short payloads need no length
// check in the callers.
int fieldInt(const std::vector<std::string>& f, size_t i)
{
    int v = 0;
    return i < f.size() && bits::exactInt(f[i], v) ? v : 0;
}

std::string twoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

} // namespace

// ---------------------------------------------------------------- shared

void guildDialog::setPicture(int panelId, const std::string& name)
{
    // Centres the panel in its parent, then shows the picture at once if the texture is already
    // there, or queues the file and shows it when the load ends. Only the queued path enters the
    // name in loadedPics_, so disposePages leaves alone a texture that this window found already
    // loaded.
    auto panel = getPanel(panelId);
    if (!panel) return;
    if (auto* parent = panel->parent()) panel->setX((parent->width() - panel->width()) / 2);
    AssetManager* am = AssetManager::current();
    if (!am) return;
    auto show = [panelId, this](const std::shared_ptr<platform::Texture>& t) {
        auto p = getPanel(panelId);
        if (!p || !t) return;
        auto img = platform::Image::create();
        img->setTexture(t);
        img->readjustSize();
        img->setTouchable(false);
        // Index 0 puts the picture behind whatever children the panel already has.
        p->addChildAt(img, 0);
    };
    if (auto t = am->getTexture(name)) {
        show(t);
        return;
    }
    am->enqueue(AssetManager::Item("assets/icon/picture/" + name + ".jpg"));
    // The load may end after this window has closed or been replaced by another, so the callback
    // keeps a weak reference and compares the address as well. The show function holds a bare this
    // and may run only once that check has passed; the locked pointer then keeps the dialog alive
    // meanwhile.
    std::weak_ptr<guildDialog> alive = instance;
    guildDialog* self = this;
    am->loadQueue(nullptr, [alive, self, name, show] {
        AssetManager* m = AssetManager::current();
        if (!m) return;
        auto t = m->getTexture(name);
        auto d = alive.lock();
        if (!d || d.get() != self) {
            // Closed while the picture loaded: nobody shows it.
            if (t) m->removeTexture(name, true);
            return;
        }
        if (!t) return;
        d->loadedPics_.push_back(name);
        show(t);
    });
}

// The flag makes this callable at any time and more than once, also when the red-packet page was
// never built. The listener key must be the same pair that buildRedPacketPage registered, or the
// callback would stay on the stage with a dangling this.
void guildDialog::stopCountdown()
{
    if (!countdownOn_) return;
    countdownOn_ = false;
    StageEngine::getme().removeStageEnterFrameListener(StageListenerKey(this, kCountdownKey));
}

// ---------------------------------------------------------------- warehouse

void guildDialog::buildWarehousePage()
{
    // Each filter has two panels, one for its on state and one for off, of which one shows at a
    // time. Both get the same handler, so a tap on whichever is visible flips the filter.
    auto flip = [this](int on, int off, bool job) {
        for (int id : {on, off})
            if (auto p = getPanel(id))
                p->addEventListener(VzEvent::Triggered, [this, job](platform::Event&) {
                    job ? flipJobFilter() : flipPriceFilter();
                });
    };
    flip(kPriceOn, kPriceOff, false);
    flip(kJobOn, kJobOff, true);
    // Both filters start as true, so the off panels have to start hidden to match.
    for (int id : {kPriceOff, kJobOff})
        if (auto p = getPanel(id)) p->setVisible(false);
    if (auto l = getLabel(kLogLink)) {
        l->setHtmlText("<u>" + hud::escapeHtml(bits::text("system", 124)) + "</u>");
        l->addEventListener(VzEvent::Triggered, [this](platform::Event&) { openLog(); });
    }
    // The template itself is never a row; setGuildLog hands it to each guildlogcell it makes.
    if (auto t = getPanel(kLogTemplate)) t->setVisible(false);
    if (auto l = getLabel(320)) l->setHVAlign("left");
    updateGuildJF();
}

void guildDialog::showGridView(bool grid)
{
    if (auto v = getPanel(kGridView)) v->setVisible(grid);
    if (auto v = getPanel(kLogView)) v->setVisible(!grid);
}

void guildDialog::selectWarehouse()
{
    // The donation grid is filled from the local bag at once, while the store grid shows 60 empty
    // slots until the server's list comes. Those placeholders don't count in guildbagVp, and the
    // first part of the reply clears them.
    showMybaglst();
    clearSheet(kStoreGrid);
    fillEmpty(kStoreGrid, 0, DONATE_SLOTS);
    guildbagVp = 0;
    onGetGuildPackLst();
    showGridView(true);
}

void guildDialog::onWarehouseTabTap()
{
    auto log = getPanel(kLogView);
    if (log && log->visible()) showGridView(true);
}

void guildDialog::openLog()
{
    showGridView(false);
    stGuildDonateItemLog m;
    sendNow(m);
    if (auto p = getPanel(kBackdrop)) p->setBgImage("");
}

// The list has to be asked for again after a flip: setGuildPackLst drops filtered items as they
// arrive and keeps no copy, so items hidden before can't be brought back locally. The price filter
// works the same way.
void guildDialog::flipJobFilter()
{
    ismyJob = !ismyJob;
    if (auto p = getPanel(kJobOn)) p->setVisible(ismyJob);
    if (auto p = getPanel(kJobOff)) p->setVisible(!ismyJob);
    onGetGuildPackLst();
}

void guildDialog::flipPriceFilter()
{
    isCanBuy = !isCanBuy;
    if (auto p = getPanel(kPriceOn)) p->setVisible(isCanBuy);
    if (auto p = getPanel(kPriceOff)) p->setVisible(!isCanBuy);
    onGetGuildPackLst();
}

void guildDialog::onGetGuildPackLst()
{
    stViewGuildPackage m;
    m.SetValue("dwStoreId", 0);
    sendNow(m);
}

void guildDialog::clearSheet(int id)
{
    if (auto s = getTouchSheet(id)) s->Clear(true);
}

std::shared_ptr<VzComponent> guildDialog::emptySlot(int n)
{
    auto p = std::make_shared<VzPanel>();
    p->setSize(itembox::SIZE, itembox::SIZE);
    p->setBgImage(kSlotPicture, "1");
    // Slots run left to right, then down. Slot 7 is column 2 of row 1, at (204, 100). placeItem
    // uses the same formula, so items and empty slots form one grid.
    p->setPosition(float((n % GRID_COLUMNS) * GRID_PITCH_X), float((n / GRID_COLUMNS) * GRID_PITCH_Y));
    return p;
}

// The range is half open: slot "to" is not made, and nothing happens when "from" has already
// reached it, as with a bag of 60 or more fitting items.
void guildDialog::fillEmpty(int sheet, int from, int to)
{
    auto s = getTouchSheet(sheet);
    if (!s) return;
    for (int n = from; n < to; ++n) s->addChild(emptySlot(n));
}

void guildDialog::placeItem(int sheet, int n, const stItem& item, bool opera, int mode)
{
    auto s = getTouchSheet(sheet);
    if (!s) return;
    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_BAG);
    box->init();
    box->setBgImage(kSlotPicture, "1");
    box->setitem(&item);
    box->isShowOpera = opera;
    box->guidlsptips = mode;
    // Only equipment gets the comparison with what the player wears; an item without ItemBase is
    // shown without marks.
    if (!plainSlots && item.ItemBase && item.ItemBase->type == stItem::ITEM_TYPE_EQUIP) {
        const int wear = StrongEqManager::testWearingEq(item);
        box->setStronger(wear == 0);
        box->setableDress(wear == 3 || wear == 4 || StrongEqManager::testWearingLvl(item) == 2);
    }
    box->setPosition(float((n % GRID_COLUMNS) * GRID_PITCH_X), float((n / GRID_COLUMNS) * GRID_PITCH_Y));
    s->addChild(box);
}

// Rebuilds the donation grid from the bag without asking the server. It offers equipment with a
// wear level of 60 to 89, both included, except the subtypes from EQUIP_DOULI to EQUIP_ZHANGU. The
// slot number grows only for accepted items, so skipped ones leave no holes.
void guildDialog::showMybaglst()
{
    clearSheet(kDonateGrid);
    int n = 0;
    for (const auto& e : bag::m_cAllItemMap.getContent()) {
        const stItem* it = e.value.get();
        if (!it || !it->ItemBase) continue;
        const auto& b = *it->ItemBase;
        if (b.type != stItem::ITEM_TYPE_EQUIP || b.wearlvl < 60 || b.wearlvl > 89) continue;
        if (b.subtype >= stItem::EQUIP_DOULI && b.subtype <= stItem::EQUIP_ZHANGU) continue;
        placeItem(kDonateGrid, n++, *it, true, 1);
    }
    fillEmpty(kDonateGrid, n, DONATE_SLOTS);
}

// A list may come in several parts. FIRST clears the grid, parts in between append, LAST pads the
// end, and WHOLE does both in one call. guildbagVp carries the next free slot from one part to the
// next, so the parts have to be handled in order.
void guildDialog::setGuildPackLst(const ItemList& lst, int attype)
{
    if (attype == stViewGuildPackageRet::FIRST || attype == stViewGuildPackageRet::WHOLE) {
        clearSheet(kStoreGrid);
        guildbagVp = 0;
    }
    const MainPlayer& me = Game::mainPlayer();
    for (const auto& it : lst) {
        if (!it) continue;
        if (!plainSlots) {
            // An item without ItemBase counts as job 0 and price 0. The job must match the
            // player's exactly, and an item that costs just as many points as the player has stays
            // in the list.
            const int job = it->ItemBase ? it->ItemBase->job : 0;
            const int price = it->ItemBase ? it->ItemBase->devotevalue : 0;
            if (ismyJob && job != me.m_nJob) continue;
            if (isCanBuy && int64_t(price) > int64_t(me.m_GuildJF)) continue;
        }
        placeItem(kStoreGrid, guildbagVp++, *it, false, 0);
    }
    if (attype == stViewGuildPackageRet::LAST || attype == stViewGuildPackageRet::WHOLE) {
        // Pads to the end of a row, but to no fewer than STORE_SLOTS. With 67 items placed the
        // grid ends at 70; with 12 the row would end at 15, so the minimum of 65 applies.
        // guildbagVp then includes the empty slots.
        int end = guildbagVp + (GRID_COLUMNS - guildbagVp % GRID_COLUMNS);
        end = std::max(end, STORE_SLOTS);
        fillEmpty(kStoreGrid, guildbagVp, end);
        guildbagVp = end;
    }
}

void guildDialog::setGuildLog(const LogList& lst)
{
    auto sheet = getTouchSheet(kLogRows);
    // The old rows are disposed and forgotten before the sheet is cleared and refilled. logRows_
    // keeps the new ones for the next call or for disposePages.
    for (auto& r : logRows_) r->dispose();
    logRows_.clear();
    if (sheet) sheet->Clear(true);
    auto tmpl = getPanel(kLogTemplate);
    auto offsetAt = [](int64_t t) { return localOffsetSeconds ? localOffsetSeconds(t) : systemOffset(t); };
    // The size is made signed because the start is n minus 20: for 5 entries that is -15, which
    // max raises to 0, where an unsigned value would wrap to a huge index. For 50 entries the loop
    // shows 30 to 49, the end of the list.
    const int64_t n = int64_t(lst.size());
    int k = 0;
    for (int64_t i = std::max<int64_t>(0, n - LOG_SHOWN); i < n; ++i) {
        const auto& log = lst[size_t(i)];
        if (!log) continue;
        auto row = std::make_shared<guildlogcell>(tmpl);
        // The offset is taken at the entry's own time, not at the present, so entries from either
        // side of a clock change each get the right local time.
        row->setinfo(*log, offsetAt(int64_t(log->dwTime)));
        // Rows are placed by k, not by i, so a null entry leaves no gap.
        row->setPosition(0, float(k++ * LOG_PITCH));
        if (sheet) sheet->addChild(row);
        logRows_.push_back(row);
    }
}

namespace {

// The holds of the window's name, for a reply that may find no window.
void warehouseHold(const char* key, bool isHave)
{
    // A temporary gate that joins the window's name reaches the same holds as the dialog's own
    // gate, so a reply can free its action without a dialog object. The result of enter is
    // ignored, since a hold that is already there is what the caller wants.
    ActionGate holds;
    holds.join("guildDialog");
    if (isHave) holds.enter(key);
    else holds.release(key);
}

bool warehouseHeld(const char* key)
{
    ActionGate holds;
    holds.join("guildDialog");
    return holds.held(key);
}

} // namespace

void guildDialog::setHaveDonate(bool isHave) { warehouseHold(kDonate, isHave); }
void guildDialog::setHaveExchange(bool isHave) { warehouseHold(kExchange, isHave); }
bool guildDialog::donateLocked() const { return warehouseHeld(kDonate); }
bool guildDialog::exchangeLocked() const { return warehouseHeld(kExchange); }

void guildDialog::dispatchEvent(const std::string& name, const Bytes& id64)
{
    // Only the first eight bytes are used. The gate is entered inside each branch, so an unknown
    // event name takes no hold, and a second tap before the reply is dropped without a message.
    // The exchange and the donation have separate keys and don't block each other.
    if (id64.size() < 8) return;
    std::array<uint8_t, 8> id{};
    std::copy_n(id64.begin(), 8, id.begin());
    if (name == TIPSEVENTGUILD1) {
        if (!actionGate()->enter(kExchange)) return;
        stWantGetGuildPackageItem m;
        m.SetValue("i64ItemId", id);
        sendNow(m);
    } else if (name == TIPSEVENTGUILD2) {
        if (!actionGate()->enter(kDonate)) return;
        stBeginDonateEquip m;
        m.SetValue("i64ItemId", id);
        m.SetValue("dwStoreId", 0);
        sendNow(m);
    }
}

// ---------------------------------------------------------------- boss

void guildDialog::buildBossPage()
{
    // Only the summon is held (it uses up one of the guild's summons); the
    // entry into the guild base goes out at every tap.
    if (auto b = getButton(282)) {
        b->gateBy(actionGate(), kBoss);
        b->addActionListener([this](platform::Event&) { onBossTap(); });
    }
    guildbits::htmlBlock(getLabel(351).get(), bits::text("guild", 8));
    setPicture(276, "guild_op1");
    if (auto a = getAnimation(409)) {
        a->setTouchable(false);
        a->setScale(1.3f);
    }
}

void guildDialog::selectBoss()
{
    // The drop table is read one level below the guild's, with 1 as the least. Guild level 5 gives
    // level 4 and so entry 3; guild levels 1 and 2 both give entry 0. Past the end of the table
    // the drops panel is left as it was.
    int level = myguildTemData::myguildlvl - 1;
    if (level <= 0) level = 1;
    const auto entries = bits::cut(bits::text("guildbosslst", 1), '+');
    if (size_t(level - 1) < entries.size()) {
        const auto parts = bits::cut(entries[size_t(level - 1)], '=');
        if (parts.size() >= 2)
            if (auto drops = getPanel(354)) {
                drops->removeChildren(0, -1, true);
                // Entries are separated by "+" and their parts by "="; part 0 is not an item and
                // is skipped. The boxes stand three to a row, so part 5 is the fifth box, in
                // column 1 of row 1, at (105.5, 95).
                for (size_t i = 1; i < parts.size(); ++i) {
                    auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
                    box->init();
                    box->isShowOpera = false;
                    box->setBaseItiemMsg(bits::leadingInt(parts[i]));
                    box->setPosition(float((i - 1) % 3) * 105.5f, float((i - 1) / 3) * 95.0f);
                    drops->addChild(box);
                }
            }
    }
    LuaScript::sendLuaPack("huanghuiboss_mianbandakai", "");
}

void guildDialog::onBossState(const std::vector<std::string>& f)
{
    const int summoned = fieldInt(f, 3), up = fieldInt(f, 4);
    const int power = myPower();
    // Powers 2 and 3 may summon. Their button works when a boss is up or when field 3 is above 0;
    // for the others it works only while a boss is up. Text 222 goes with the entry and text 133
    // with the summon, matching what onBossTap sends.
    const bool manager = power == 2 || power == 3;
    bool takes;
    std::string caption;
    if (manager) {
        caption = bits::text("system", up > 0 ? 222 : 133);
        takes = up > 0 || summoned > 0;
    } else {
        caption = bits::text("system", 222);
        takes = up > 0;
    }
    m_bHaveBoss = up > 0;
    if (auto b = getButton(282)) {
        b->setText(caption);
        b->setTouchable(takes);
        b->setTextColor(takes ? 0xFFFFCC : 0x999999);
    }
}

void guildDialog::onBossTap()
{
    const int power = myPower();
    // The choice rests on the last state received through onBossState. Field 3 is not checked
    // again here; the summon is blocked in that case only by the button being untouchable.
    if ((power == 2 || power == 3) && !m_bHaveBoss) {
        if (actionGate()->enter(kBoss, ActionGate::kNoReplyHoldMs, false)) LuaScript::sendLuaPack("hanghuiboss_zhaohuan", "");
    } else {
        LuaScript::sendLuaPack("hanghuizhudi_enter", "");
    }
}

// ---------------------------------------------------------------- red packets

void guildDialog::buildRedPacketPage()
{
    // A second run would add each button listener twice, so that one tap on a picker would open
    // the list and close it again.
    if (mboInitRedPacket) return;
    mboInitRedPacket = true;
    if (auto b = getButton(242)) b->addActionListener([this](platform::Event& e) {
        e.stopPropagation();
        showHelp();
    });
    if (auto list = getListBox(200)) {
        list->setTemplateClass<guildHBinfocell>(getPanel(201));
        list->setRowHeight(32);
    }
    if (auto b = getButton(182)) b->addActionListener([this](platform::Event&) { sendRedPacket(); });
    // A grab gets no answer of its own (the state comes by sub-command 4).
    bits::noReplyButton(*this, getButton(188), "grabRedPackets", [this] { grabRedPackets(); });
    if (auto b = getButton(103)) b->addActionListener([this](platform::Event&) { toggleChoices(1); });
    if (auto b = getButton(236)) b->addActionListener([this](platform::Event&) { toggleChoices(2); });
    // These are positions in the choice lists, counted from 1, not the amounts themselves.
    amountNo_ = countNo_ = 1;
    if (auto p = getPanel(kChoices)) p->setVisible(false);
    if (auto t = getPanel(406)) t->setVisible(false);
    // The text holds both lists: "a+b#c+d" gives arr0 = a, b and arr1 = c, d. Without the "#" both
    // stay empty, the labels show "1" and toggleChoices opens nothing.
    const auto parts = bits::cut(bits::text("guildredbag", 0), '#');
    if (parts.size() >= 2) {
        redbagdata.arr0 = bits::cut(parts[0], '+');
        redbagdata.arr1 = bits::cut(parts[1], '+');
    }
    // The labels start on the first choice of each list.
    if (auto l = getLabel(kAmountLabel)) l->setText(redbagdata.arr0.empty() ? "1" : redbagdata.arr0.front());
    if (auto l = getLabel(kCountNoLabel)) l->setText(redbagdata.arr1.empty() ? "1" : redbagdata.arr1.front());
    // The flag is what lets stopCountdown remove the listener, so the two must be set together.
    countdownOn_ = true;
    StageEngine::getme().addStageEnterFrameListener(StageListenerKey(this, kCountdownKey), [this] { updateCountdown(); });
}

void guildDialog::toggleChoices(int which)
{
    auto box = getPanel(kChoices);
    if (!box) return;
    // Either picker closes an open drop-down, whichever list it shows.
    if (box->visible()) {
        box->setVisible(false);
        return;
    }
    auto holder = getPanel(408);
    // The rows are built anew at each opening, because both pickers share this one holder.
    if (holder) holder->removeChildren(0, -1, true);
    const auto& list = which == 1 ? redbagdata.arr0 : redbagdata.arr1;
    if (list.empty()) {
        box->setVisible(false);
        return;
    }
    box->setPosition(170, which == 1 ? 74.0f : 124.0f);
    auto tmpl = getPanel(406);
    for (size_t i = 0; i < list.size(); ++i) {
        auto row = std::make_shared<VzPanel>();
        if (tmpl) bits::cloneRow(*row, *tmpl);
        // The template is hidden when the page is built, so each row is made visible explicitly
        // after cloning.
        row->setVisible(true);
        row->setPosition(0, float(i) * 42);
        if (auto l = bits::find<VzLabel>(*row, 407)) {
            l->setHVAlign("left");
            l->setText(list[i]);
        }
        const int number = int(i) + 1;
        row->addEventListener(VzEvent::Triggered, [this, which, number](platform::Event&) { pickChoice(which, number); });
        if (holder) holder->addChild(row);
    }
    // The drop-down is as tall as its rows: no empty part under the last
    // one for the page to show through.
    box->setHeight(float(list.size()) * 42);
    box->setVisible(true);
}

// The drop-down closes even when the number is out of range; the choice and its label then stay as
// they were. Label and number change together, so what is shown is what sendRedPacket sends.
void guildDialog::pickChoice(int which, int number)
{
    if (auto p = getPanel(kChoices)) p->setVisible(false);
    const auto& list = which == 1 ? redbagdata.arr0 : redbagdata.arr1;
    if (number < 1 || size_t(number) > list.size()) return;
    if (which == 1) {
        amountNo_ = number;
        if (auto l = getLabel(kAmountLabel)) l->setText(list[size_t(number - 1)]);
    } else {
        countNo_ = number;
        if (auto l = getLabel(kCountNoLabel)) l->setText(list[size_t(number - 1)]);
    }
}

void guildDialog::sendRedPacket()
{
    // A double tap must not send two packets.
    if (!actionGate()->enter("redPacket", int(SEND_GATE_MS), false)) {
        notice(240);
        return;
    }
    // Sends the two positions, not the label texts: the second amount with the third count goes
    // out as "2,3".
    LuaScript::sendLuaPack("HangHuiGuanLi_QiFu", std::to_string(amountNo_) + "," + std::to_string(countNo_));
}

void guildDialog::grabRedPackets() { LuaScript::sendLuaPack("hongbao_lingqu", ""); }

void guildDialog::updateCountdown()
{
    auto t = getTab(TAB);
    // This runs on every frame while the listener is on, so it leaves early unless the red-packet
    // tab is selected.
    if (!t || t->selectindex() != 4) return;
    auto label = getLabel(kCountdownLabel);
    if (!label) return;
    const double ref = myguildTemData::mycangetHBtime;
    if (ref > 0) {
        // Counts down 24 hours from the stored time, which is in seconds while nowMs is in
        // milliseconds. One hour after it, 86400000 - 3600000 leaves 82800000, shown as
        // "23:00:00". Once the day is over the label keeps its last text.
        const int64_t r = kDayMs - (nowMs() - int64_t(ref) * 1000);
        if (r > 0) {
            const int64_t s = r / 1000;
            label->setText(twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60));
        }
    }
    auto count = getLabel(kCountLabel);
    // Comes last so that it overrides the running time when no packet is left. It reads the
    // label's text, which onRedPacketState writes.
    if (count && count->text() == "0") label->setText("00:00:00");
}

void guildDialog::onRedPacketState(const std::vector<std::string>& f)
{
    std::set<std::string> grabbed;
    std::vector<std::pair<std::string, int64_t>> all; // key "=" time, and the time
    std::set<std::string> grabbable;
    // Field 0 is skipped. Odd fields list grabbed packets joined by "+"; even fields list packets
    // as "key=time+flag|time+flag", with groups separated by ":". Empty fields are passed over
    // without shifting this parity.
    for (size_t i = 1; i < f.size(); ++i) {
        if (f[i].empty()) continue;
        if (i % 2 == 1) {
            for (const std::string& g : bits::cut(f[i], '+'))
                if (!g.empty()) grabbed.insert(g);
            continue;
        }
        for (const std::string& group : bits::cut(f[i], ':')) {
            const size_t eq = group.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = group.substr(0, eq);
            for (const std::string& entry : bits::cut(std::string_view(group).substr(eq + 1), '|')) {
                const size_t plus = entry.find('+');
                // Without a "+" the position is npos, and substr then takes the entire entry as
                // the time.
                const std::string_view timeText = std::string_view(entry).substr(0, plus);
                int64_t time = 0;
                if (!wholeNumber(timeText, time)) {
                    // An empty entry, such as one after a trailing "|", is skipped silently; other
                    // unreadable times are logged.
                    if (!entry.empty()) platform::logWarn(kTag, "red packet time \"" + std::string(timeText) + "\" skipped");
                    continue;
                }
                // The id is built in the form the grabbed list uses, or the lookups below would
                // never match. "7=1000+x|2000+" gives "7=1000" and "7=2000"; the second ends right
                // after its "+", so it goes into all but not into grabbable.
                const std::string id = key + "=" + std::string(timeText);
                all.emplace_back(id, time);
                const bool emptyFlag = plus != std::string::npos && plus + 1 == entry.size();
                if (!emptyFlag) grabbable.insert(id);
            }
        }
    }
    // Each grabbable packet counts once over the whole state, and the
    // grabbed number is the grabbed set's size.
    int count = 0;
    for (const std::string& g : grabbable)
        if (!grabbed.count(g)) ++count;
    hbCount_ = count;
    hbGrabbed_ = int(grabbed.size());
    if (auto l = getLabel(kCountLabel)) l->setText(std::to_string(count));
    if (count == hbGrabbed_) {
        myguildTemData::mycangetHBtime = 0;
        return;
    }
    // Takes the latest time among packets not yet grabbed, including those with an empty flag. If
    // there are none it stays 0, which updateCountdown treats as no countdown. The count label has
    // to be set before that call, since the call reads it.
    int64_t newest = 0;
    for (const auto& [id, time] : all)
        if (!grabbed.count(id)) newest = std::max(newest, time);
    myguildTemData::mycangetHBtime = double(newest);
    updateCountdown();
    showinfohbInfos();
}

void guildDialog::showinfohbInfos()
{
    auto list = getListBox(200);
    if (!list) return;
    const auto& log = myguildTemData::myguildHBGetinfos;
    if (log.empty()) {
        list->Clear(true);
        return;
    }
    // Rows are reused: the list grows or shrinks to the log's length and then each row is filled
    // again. The break matters, because if Addcom fails the count no longer rises and the loop
    // would not end.
    while (list->comCount() < int(log.size()))
        if (!list->Addcom()) break;
    while (list->comCount() > int(log.size())) {
        // The row is fetched before its removal, since it still has to be detached and disposed
        // afterwards.
        auto row = list->getcom(list->comCount() - 1);
        list->removeComAt(list->comCount() - 1);
        if (row) {
            row->removeFromParent();
            row->dispose();
        }
    }
    for (size_t i = 0; i < log.size() && int(i) < list->comCount(); ++i)
        if (auto row = std::dynamic_pointer_cast<guildHBinfocell>(list->getcom(int(i)))) row->setinfo(log[i]);
}

// ---------------------------------------------------------------- guild list

void guildDialog::buildGuildListPage()
{
    // m_pageWidget must be filled for this list before the page is built; the index operator would
    // otherwise create an entry of zeros and the buttons would not be wired to their real ids.
    const auto& w = m_pageWidget[LIST_GUILDS];
    if (auto b = getButton(w[0])) b->addActionListener([this](platform::Event&) { page(LIST_GUILDS, -1); });
    if (auto b = getButton(w[1])) b->addActionListener([this](platform::Event&) { page(LIST_GUILDS, +1); });
}

void guildDialog::requestGuildPage()
{
    stGlobalGuildGetList m;
    m.SetValue("btType", 0);
    m.SetValue("dwPageNum", m_pageInfo[LIST_GUILDS].cur);
    sendNow(m);
    m_isGuildWaiting = true;
}

void guildDialog::showGuildLst(const std::vector<std::shared_ptr<stSingleGuildinfo>>& lst, int mxpage)
{
    // Cleared before the early return, so a reply that comes before the rows exist still ends the
    // wait.
    m_isGuildWaiting = false;
    if (guildCells_.empty()) return;
    m_pageInfo[LIST_GUILDS].max = mxpage;
    // Every row is blanked first, so a short page leaves nothing from the previous one: with 3
    // guilds, the last two of the five rows stay empty.
    for (auto& c : guildCells_) c->resetInfo();
    refreshPaging(LIST_GUILDS);
    for (size_t i = 0; i < lst.size() && i < guildCells_.size(); ++i)
        if (lst[i]) guildCells_[i]->setinfo(*lst[i]);
}

// ---------------------------------------------------------------- bonfire

void guildDialog::buildBonfirePage()
{
    if (auto b = getButton(266))
        b->addActionListener([](platform::Event&) { LuaScript::sendLuaPack("hanghuizhudi_enter", ""); });
    if (auto b = getButton(273)) b->addActionListener([this](platform::Event&) { onDoubleFireTap(); });
    guildbits::htmlBlock(getLabel(272).get(), bits::text("guild", 4));
    setPicture(264, "guild_op2");
}

void guildDialog::onDoubleFireTap()
{
    // State 2, set by sub-command 5, only brings up a message. Any other state asks first and
    // sends on confirmation; that callback captures nothing, so it doesn't depend on this window.
    if (m_doubuleFireState == 2) {
        setServerGlobalStringMsg(bits::text("guild", 6), 6);
        return;
    }
    alertdialogmanager::setAlertDialog(
        this, bits::text("system", 132), bits::text("system", 8),
        [] { LuaScript::sendLuaPack("hanghui_drinkwine", "guildDialog`6,2"); }, bits::text("system", 9), [] {});
}

// ---------------------------------------------------------------- pages and payloads

void guildDialog::onPageBuilt(int index)
{
    switch (index) {
    case 1: buildMembersPage(); break;
    case 2: buildWarehousePage(); break;
    case 3: buildBossPage(); break;
    case 4: buildRedPacketPage(); break;
    case 5: buildGuildListPage(); break;
    case 6: buildBonfirePage(); break;
    default: break;
    }
}

void guildDialog::onEventTabSelected(int index)
{
    switch (index) {
    case 2: selectWarehouse(); break;
    case 3: selectBoss(); break;
    case 4: updateCountdown(); break;
    case 5:
        // The rows are made at the first visit and reused later, while the page is requested at
        // each visit. Row 1 stands at 7 + 102 = 109. The template is hidden only after it has been
        // cloned.
        if (guildCells_.empty()) {
            auto holder = getPanel(68);
            auto tmpl = getPanel(98);
            for (int i = 0; i < ROWS; ++i) {
                auto row = std::make_shared<guildinfocell>();
                if (tmpl) bits::cloneRow(*row, *tmpl);
                row->setPosition(0, float(TOP_GAP + i * (CELL_HEIGHT + CELL_GAP)));
                row->setTouchable(false);
                row->resetInfo();
                if (holder) holder->addChild(row);
                guildCells_.push_back(row);
            }
            if (tmpl) tmpl->setVisible(false);
        }
        requestGuildPage();
        break;
    case 6: LuaScript::sendLuaPack("hanghui_drinkwine", "guildDialog`5,0"); break;
    default: break;
    }
}

bool guildDialog::onEventPayload(int sub, const std::vector<std::string>& f)
{
    // Returns whether the sub-command was handled here. 3, 4, 6 and 7 carry nothing that is read:
    // they only make the window ask for the fresh state, while 1, 5 and 8 bring state in their
    // fields.
    switch (sub) {
    case 1: onRedPacketState(f); return true;
    case 3:
    case 4: LuaScript::sendLuaPack("hanghuihongbao_dakai", "guildDialog`1"); return true;
    case 5: m_doubuleFireState = fieldInt(f, 2); return true;
    case 6:
    case 7: LuaScript::sendLuaPack("hanghui_drinkwine", "guildDialog`5,0"); return true;
    case 8: onBossState(f); return true;
    default: return false;
    }
}

void guildDialog::disposePages()
{
    // The frame listener goes first, because its callback uses this dialog and its labels. The
    // lists are emptied after disposal, so a second call finds nothing to dispose twice.
    stopCountdown();
    for (auto& r : logRows_) r->dispose();
    logRows_.clear();
    for (auto& c : guildCells_) c->dispose();
    guildCells_.clear();
    if (AssetManager* am = AssetManager::current()) {
        for (const std::string& n : loadedPics_) am->removeTexture(n, true);
        // The boss pictures' atlas goes with the window when it is held.
        if (am->getTextureAtlas("bossStandTex")) am->removeTextureAtlas("bossStandTex", true);
    }
    loadedPics_.clear();
}

} // namespace client
