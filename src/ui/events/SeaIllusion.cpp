/*
 * Runs the sea event's three dialogs: the entry dialog with its maps and records, the shop opened
 * beside it, and the side panel shown on the event's maps. The entry dialog fills its maps from
 * client text and tables and its records from a server reply; the shop's goods come from client
 * text alone. The side panel first reads its map's table row, whose type decides which half is
 * shown and how the later HUD messages are read. Buttons send script calls, and rows are clones of
 * templates taken out of the layouts.
 */
#include "ui/events/SeaIllusion.h"

#include <cmath>
#include <cstdio>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "core/Brov_Main.h"
#include "core/gamemap.h"
#include "core/mydb_gamecfg.h"
#include "engine/BaseFunctions.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/hud/HudText.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/copy/SidePanelSlide.h"
#include "ui/events/EventFields.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kEntryName = "SeafantasyDialog";
constexpr const char* kShopName = "CanghaiShopDialog";
constexpr const char* kPanelName = "CanghaiDialog";
constexpr const char* kTag = "sea";
// Keys of the stage listeners, paired with the owning dialog: the first is the entry dialog's hold
// on entering, the second the side panel's countdown.
constexpr int kGuardKey = 1, kTickKey = 2;

// Controls of the layout "seafantasy".
enum : int { kEntryClose = 9, kMaps = 11, kRecords = 12, kEntry1 = 21, kShopButton = 30,
             kMapTemplate = 40, kMapText = 41, kMapAwards = 42,
             kRecordTemplate = 50, kRecordText = 51, kRecordItem = 52 };
// Controls of the layout "canghaishop".
enum : int { kShopClose = 9, kGoods = 11, kGoodTemplate = 60, kGoodName = 61, kGoodSlot = 62, kGoodPrice = 63,
             kGoodBuy = 64 };
// Controls of the layout "canghaihuanjing".
enum : int { kContent = 10, kBackground = 11, kToggle = 12, kStrip = 13, kTimeCaption = 16, kTime = 17,
             kProgressCaption = 18, kProgress = 19, kStatePicture = 22,
             kSea = 30, kSeaTitle = 14, kSeaDesc = 31, kSeaCaption = 32, kReward = 33, kClaim = 34, kStateLeave = 35,
             kGot = 36, kLeave2 = 37, kBag = 38,
             kFb = 40, kFbTitle = 15, kFbDesc = 41, kFbLeave = 42 };

void show(VzDialog& d, int id, bool on)
{
    if (auto c = bits::find<VzComponent>(d, id)) c->setVisible(on);
}

// Takes the sample row out of the layout so that it isn't drawn. From then on the returned pointer
// keeps it alive, so a caller that makes rows later must hold on to it.
std::shared_ptr<VzComponent> takeTemplate(VzDialog& d, int id)
{
    auto t = bits::find<VzComponent>(d, id);
    if (t) t->removeFromParent();
    return t;
}

std::shared_ptr<itembox> displaySlot(float size)
{
    auto box = std::make_shared<itembox>();
    box->init();
    box->isShowOpera = false;
    // Scales the whole slot from its natural width to the wanted one; a size equal to ITEM_WIDTH
    // gives a scale of 1.
    box->setScale(size / float(itembox::ITEM_WIDTH));
    return box;
}

// Closes through the HUD's control object when there is one, else directly. A null or already
// disposed dialog is left alone, so a second close does nothing.
void closeByHud(VzDialog* d)
{
    if (!d || d->disposed()) return;
    if (control::instance) control::instance->ClosethisDialog(d);
    else d->Close();
}

} // namespace

// ---------------------------------------------------------------- rows

Canghaishow::Canghaishow(const std::shared_ptr<VzComponent>& tmpl)
{
    // The clone comes first because setInfo() looks its controls up by id among the cloned
    // children. Without a template the row stays empty, and the lookups are checked for that.
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
}

void Canghaishow::setInfo(const std::string& mapId)
{
    // A second call replaces the awards, so the old slots are disposed before the new ones are
    // made.
    for (auto& a : awards_) a->dispose();
    awards_.clear();
    const BdfRow row = mydb_gamecfg::mydb_canghai_get(HashKey(mapId));
    auto label = bits::find<VzLabel>(*this, kMapText);
    if (!row) {
        // A map the table does not know keeps an empty row in its place.
        platform::logWarn(kTag, "the map list names map " + mapId + ", which the sea table has no row for");
        if (label) label->setHtmlText("");
        return;
    }
    if (label) label->setHtmlText(row.getText("name") + "<font size='20'>" + row.getText("enter") + "</font>");
    const std::vector<std::string> ids = bits::cut(row.getText("awardsID"), '+');
    auto holder = bits::find<VzComponent>(*this, kMapAwards);
    for (const std::string& id : ids) {
        int n = 0;
        // Ids that are not whole numbers are skipped.
        if (!bits::exactInt(id, n)) continue;
        auto box = displaySlot(float(AWARD_SIZE));
        box->setItemIdandCount(n, 0);
        // The place follows from the slots already made, not from the position in the text, so a
        // skipped id leaves no gap: in "501+x+502" the second slot stands at one AWARD_GAP.
        box->setPosition(float(awards_.size() * AWARD_GAP), 0);
        if (holder) holder->addChild(box);
        awards_.push_back(box);
    }
}

std::string Canghaishow::text() const
{
    auto l = bits::find<VzLabel>(*this, kMapText);
    return l ? l->text() : std::string();
}

fantasyShow::fantasyShow(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
    if (auto name = bits::find<VzLabel>(*this, kRecordItem))
        name->addEventListener(VzEvent::Triggered, [this](platform::Event&) { showTip(); });
}

void fantasyShow::setInfo(const std::string& record)
{
    auto text = bits::find<VzLabel>(*this, kRecordText);
    auto name = bits::find<VzLabel>(*this, kRecordItem);
    // Everything is cleared before the record is read, so a record that can't be shown leaves an
    // empty row without a tooltip, not the texts of the one before.
    if (text) text->setHtmlText("");
    if (name) name->setHtmlText("");
    if (box_) box_->dispose();
    box_.reset();
    const std::vector<std::string> p = bits::cut(record, '=');
    int id = 0;
    // A record is "name=words=itemid". With fewer than three parts, or an id that is not a whole
    // number, the row stays empty.
    if (p.size() < 3 || !bits::exactInt(p[2], id)) return;
    const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
    if (!base) return;
    if (text) {
        text->setAutoSize(platform::TextAutoSize::Horizontal);
        // The record's two texts are a player's (name and words): drawn as written.
        text->setHtmlText(sprintf(bits::text("canghai", 3), hud::escapeHtml(p[0]), hud::escapeHtml(p[1])));
    }
    if (name) {
        name->setAutoSize(platform::TextAutoSize::Horizontal);
        char hex[16];
        // The text format takes the colour as bare hex digits: 0xFF3300 becomes "ff3300".
        std::snprintf(hex, sizeof hex, "%x", unsigned(base->namecolor));
        name->setHtmlText(sprintf(bits::text("canghai", 4), std::string(hex), base->name));
        // The item name starts where the laid-out text ends, so the text must be set and sized
        // before this line.
        if (text) name->setX(text->x() + text->gettextBounds().width);
    }
    // The slot is never shown: it holds the item for the tooltip.
    box_ = std::make_shared<itembox>();
    box_->init();
    box_->setItemIdandCount(id, 1);
}

std::string fantasyShow::text() const
{
    auto l = bits::find<VzLabel>(*this, kRecordText);
    return l ? l->text() : std::string();
}

std::string fantasyShow::itemName() const
{
    auto l = bits::find<VzLabel>(*this, kRecordItem);
    return l ? l->text() : std::string();
}

// Also the test that keeps showTip() from using a missing slot.
bool fantasyShow::holdsItem() const { return box_ && box_->hasItem(); }

void fantasyShow::showTip()
{
    if (!holdsItem()) return;
    // The slot is not in the display tree, so the row's own top left corner, in stage coordinates,
    // places the tooltip.
    const platform::Point at = localToGlobal({0, 0});
    itemshowpanel::getme().showitempanel(box_->getStitem(), box_->Type(), box_.get(), 0, at.x, at.y, false);
}

seafantasycell::seafantasycell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setVisible(true);
}

void seafantasycell::setInfo(const std::string& good)
{
    // A good is "name,itemid,price": "Pearl,501,300" shows Pearl at 300 and sells item 501. A
    // missing id or price becomes an empty text.
    const std::vector<std::string> p = bits::cut(good, ',');
    // Kept as text because buy() sends it unchanged; with an empty id buy() sends nothing.
    itemId_ = p.size() > 1 ? p[1] : std::string();
    if (auto l = bits::find<VzLabel>(*this, kGoodName)) l->setText(p[0]);
    if (auto l = bits::find<VzLabel>(*this, kGoodPrice)) l->setText(p.size() > 2 ? p[2] : std::string());
    if (box_) box_->dispose();
    // A new slot is made at each call, so an id that is not a number leaves an empty slot and not
    // the item shown before.
    box_ = displaySlot(float(itembox::ITEM_WIDTH));
    int id = 0;
    if (bits::exactInt(itemId_, id)) box_->setItemIdandCount(id, 0);
    if (auto slot = bits::find<VzComponent>(*this, kGoodSlot)) slot->addChild(box_);
}

void seafantasycell::buy()
{
    // The server checks the price and the bag; the call goes at once.
    if (!itemId_.empty()) LuaScript::sendLuaPack("CangHaiHuanJing_FuBen_goumai", itemId_);
}

// ---------------------------------------------------------------- the entry dialog

SeafantasyDialog& SeafantasyDialog::getme()
{
    // -1 stands for "not read yet", so the text is read for the hold time once and not at each
    // call.
    if (s_delayTime == -1) s_delayTime = bits::leadingInt(bits::text("canghai", 5));
    bits::makeSingle(instance, kEntryName, "seafantasy");
    return *instance;
}

SeafantasyDialog::~SeafantasyDialog()
{
    // The timer set in enter() captures this dialog, so it must not outlive it.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

int SeafantasyDialog::guardTime()
{
    // A text that gives 0 or less falls back to the default, which is then stored. If this ran
    // before getme(), the stored default would also keep getme() from reading the text.
    if (s_delayTime <= 0) s_delayTime = DEFAULT_GUARD_MS;
    return s_delayTime;
}

std::vector<std::string> SeafantasyDialog::recordsOf(const std::string& payload)
{
    // Skips the leading code and keeps the last kMaxRecords records, so a long reply loses its
    // oldest positions in the list, not the end.
    return events::tailFields(payload, '+', 1, kMaxRecords);
}

void SeafantasyDialog::registerMaker()
{
    // Each maker builds its dialog on demand through getme() and returns the shared instance, so
    // asking by name twice does not make two dialogs.
    LuaScript::registerDialog(kEntryName, [] {
        getme();
        return std::static_pointer_cast<VzDialog>(instance);
    });
    LuaScript::registerDialog(kShopName, [] {
        CanghaiShopDialog::getme();
        return std::static_pointer_cast<VzDialog>(CanghaiShopDialog::instance);
    });
    LuaScript::registerDialog(kPanelName, [] {
        CanghaiDialog::getme();
        return std::static_pointer_cast<VzDialog>(CanghaiDialog::instance);
    });
    // The HUD's codes: without a panel the map's mode comes first, which
    // builds it where the map asks for it; the code builds it otherwise.
    auto call = [](void (CanghaiDialog::*op)(const std::vector<std::string>&)) {
        // The method pointer is copied into the handler, which outlives this function. The fields
        // are cut to kMaxHudFields before the method sees them.
        return [op](const hud::Fields& f) {
            if (!CanghaiDialog::instance && control::instance) control::instance->special_mapUI_Fun();
            (CanghaiDialog::getme().*op)(events::capped(f));
        };
    };
    hud::registerCall("CanghaiDialog.msg52", call(&CanghaiDialog::setOpenInfo));
    hud::registerCall("CanghaiDialog.msg53", call(&CanghaiDialog::showCanghaiOver));
    hud::registerCall("CanghaiDialog.msg54", call(&CanghaiDialog::setDoingInfo));
}

void SeafantasyDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    m_bHasEnter = false;
    // Both templates are held as members: the record rows are made anew at each reply, long after
    // the layout has loaded.
    mapTemplate_ = takeTemplate(*this, kMapTemplate);
    recordTemplate_ = takeTemplate(*this, kRecordTemplate);
    if (auto b = getButton(kEntryClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    // The buttons' ids are consecutive from kEntry1, while enter() counts from 1, hence i + 1.
    for (int i = 0; i < ENTRIES; ++i)
        if (auto b = getButton(kEntry1 + i)) b->addActionListener([this, i](platform::Event&) { enter(i + 1); });
    if (auto b = getButton(kShopButton)) b->addActionListener([this](platform::Event&) { openShop(); });
    if (auto l = getListBox(kRecords)) l->setRowHeight(float(fantasyShow::HEIGHT));
    auto list = getListBox(kMaps);
    if (!list) return;
    list->setRowHeight(float(Canghaishow::HEIGHT));
    // The maps are a comma-separated list of ids in the client's own text, so these rows need no
    // server reply. Empty ids are skipped.
    const std::vector<std::string> ids = bits::cut(bits::text("canghai", 1), ',');
    for (const std::string& id : ids) {
        if (id.empty()) continue;
        auto row = std::make_shared<Canghaishow>(mapTemplate_);
        row->setInfo(id);
        list->Addcom2(row);
    }
}

void SeafantasyDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::string& payload = fields[0];
    // Only code "7" carries records, as in "7+name=words=501+name=words=502"; other codes leave
    // the list as it is.
    if (payload.substr(0, payload.find('+')) != "7") return;
    auto list = getListBox(kRecords);
    if (!list) return;
    // The reply holds the whole list, so the old rows are dropped and not added to.
    list->Clear();
    for (const std::string& r : recordsOf(payload)) {
        auto row = std::make_shared<fantasyShow>(recordTemplate_);
        row->setInfo(r);
        list->Addcom2(row);
    }
}

void SeafantasyDialog::enter(int which)
{
    if (which < 1 || which > ENTRIES) return;
    // While the hold lasts a second tap only shows a message, so the enter call is not sent twice
    // in a row.
    if (m_bHasEnter) {
        setServerGlobalStringMsg(bits::text("system", 240), 6);
        return;
    }
    const std::string n = std::to_string(which);
    // For entry 2 the argument is "SeafantasyDialog`2,2": the dialog's name, then the number
    // twice.
    LuaScript::sendLuaPack("CangHaiHuanJingEnter", std::string(kEntryName) + "`" + n + "," + n);
    m_bHasEnter = true;
    // The hold ends by time, not by an answer: a single run after guardTime() clears the flag.
    if (StageEngine* e = StageEngine::current())
        e->addStageEnterFrameListener(
            StageListenerKey(this, kGuardKey), [this](const StageTimerData&) { m_bHasEnter = false; }, guardTime(), 1);
}

void SeafantasyDialog::openShop()
{
    // The first call builds the shop. Later ones bring back the same dialog, since its close
    // button only hides it, and place it again beside wherever this dialog now stands.
    CanghaiShopDialog& shop = CanghaiShopDialog::getme();
    shop.setPosition(x() + float(SHOP_OFFSET_X), y());
    shop.setVisible(true);
}

void SeafantasyDialog::onClose()
{
    // Closing may release the static pointer, so this copy keeps the dialog alive until the method
    // returns.
    auto keep = instance;
    // The shop is really closed here, not just hidden, and goes before the dialog that opened it.
    if (CanghaiShopDialog::instance) closeByHud(CanghaiShopDialog::instance.get());
    closeByHud(this);
}

std::vector<std::shared_ptr<Canghaishow>> SeafantasyDialog::maps() const
{
    std::vector<std::shared_ptr<Canghaishow>> out;
    if (auto l = const_cast<SeafantasyDialog*>(this)->getListBox(kMaps))
        for (const auto& c : l->getAllChild())
            if (auto r = std::dynamic_pointer_cast<Canghaishow>(c)) out.push_back(r);
    return out;
}

std::vector<std::shared_ptr<fantasyShow>> SeafantasyDialog::records() const
{
    std::vector<std::shared_ptr<fantasyShow>> out;
    if (auto l = const_cast<SeafantasyDialog*>(this)->getListBox(kRecords))
        for (const auto& c : l->getAllChild())
            if (auto r = std::dynamic_pointer_cast<fantasyShow>(c)) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- the shop

CanghaiShopDialog& CanghaiShopDialog::getme()
{
    bits::makeSingle(instance, kShopName, "canghaishop");
    return *instance;
}

CanghaiShopDialog::~CanghaiShopDialog() = default;

void CanghaiShopDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    // A local pointer is enough here: the goods are built once, in this method, and the template
    // is not needed after that.
    auto tmpl = takeTemplate(*this, kGoodTemplate);
    if (auto b = getButton(kShopClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    auto list = getListBox(kGoods);
    if (!list) return;
    list->setRowHeight(float(seafantasycell::HEIGHT));
    // Goods are separated by "+" and their own fields by commas, so each piece goes to setInfo()
    // as it is.
    const std::vector<std::string> goods = bits::cut(bits::text("canghai", 2), '+');
    int n = 0;
    for (const std::string& g : goods) {
        if (g.empty()) continue;
        auto row = std::make_shared<seafantasycell>(tmpl);
        row->setInfo(g);
        // The buy gets no answer (the goods come as item messages): each
        // row is held for the no-reply hold.
        std::weak_ptr<seafantasycell> weak = row;
        // The running number gives each row its own hold, so buying one good does not block the
        // others. The weak pointer keeps the button's handler from holding its own row alive.
        bits::noReplyButton(*this, bits::find<VzButton>(*row, kGoodBuy), "buy:" + std::to_string(n++), [weak] {
            if (auto r = weak.lock()) r->buy();
        });
        list->Addcom2(row);
    }
}

// Hiding keeps the rows built for the next openShop(); the entry dialog's onClose() is what closes
// the shop.
void CanghaiShopDialog::onClose() { setVisible(false); }

std::vector<std::shared_ptr<seafantasycell>> CanghaiShopDialog::goods() const
{
    std::vector<std::shared_ptr<seafantasycell>> out;
    if (auto l = const_cast<CanghaiShopDialog*>(this)->getListBox(kGoods))
        for (const auto& c : l->getAllChild())
            if (auto r = std::dynamic_pointer_cast<seafantasycell>(c)) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- the side panel

CanghaiDialog& CanghaiDialog::getme()
{
    bits::makeSingle(instance, kPanelName, "canghaihuanjing");
    return *instance;
}

CanghaiDialog::~CanghaiDialog()
{
    // Removes the stage listeners registered under this panel, so none of them calls into it after
    // it is gone.
    if (StageEngine* e = StageEngine::current()) e->removeStageEnterFrameListeners(this);
}

void CanghaiDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(kStrip)) {
        b->setVisible(false);
        b->addActionListener([this](platform::Event&) { toggle(); });
    }
    if (auto b = getButton(kToggle)) b->addActionListener([this](platform::Event&) { toggle(); });
    // The claim gets no answer of its own.
    bits::noReplyButton(*this, getButton(kClaim), "claim", [this] { onCanghaiGet(); });
    // These two buttons belong to the sea half and leave through the sea's call; the dungeon
    // half's button below uses the other one.
    for (int id : {kStateLeave, kLeave2})
        if (auto b = getButton(id)) b->addActionListener([this](platform::Event&) { askLeave(true); });
    if (auto b = getButton(kFbLeave)) b->addActionListener([this](platform::Event&) { askLeave(false); });
    if (auto b = getButton(kBag)) b->addActionListener([this](platform::Event&) { openBag(); });
    // Both halves start hidden and stay so if the map has no table row; the map type shows one of
    // them at the end.
    show(*this, kSea, false);
    show(*this, kFb, false);
    // The goal texts wrap within the panel and grow downwards.
    for (int id : {kSeaDesc, kFbDesc})
        if (auto l = getLabel(id)) {
            l->setWordWrap(true);
            l->setAutoSize(platform::TextAutoSize::Vertical);
        }

    // Without a map the id is 0, which is looked up like any other.
    const std::string mapId = std::to_string(gamemap::ins ? gamemap::ins->mapId() : 0);
    m_tbl = mydb_gamecfg::mydb_canghai_get(HashKey(mapId));
    if (!m_tbl) {
        platform::logWarn(kTag, "map " + mapId + " has no sea table row: the panel keeps its layout's texts");
        return;
    }
    m_iType = int(m_tbl.getInt("maptype"));
    if (auto l = getLabel(kProgressCaption)) l->setText(m_tbl.getText("complete"));
    // The figure is placed after the caption's measured width, so the caption's text must be set
    // first.
    if (auto fig = getLabel(kProgress); fig && getLabel(kProgressCaption))
        fig->setX(getLabel(kProgressCaption)->x() + getLabel(kProgressCaption)->gettextBounds().width);
    // The text holds, by position: title, sea caption, time caption, state picture, and the
    // picture's x and y. The map type picks which of the two texts is used.
    const std::vector<std::string> f = bits::cut(bits::text("canghai", m_iType == TYPE_CANGHAI ? 6 : 7), ',');
    // A text with fewer fields gives empty strings and not a read past the end.
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    for (int id : {kSeaTitle, kFbTitle})
        if (auto l = getLabel(id)) l->setText(field(0));
    if (auto l = getLabel(kSeaCaption)) l->setText(field(1));
    if (auto cap = getLabel(kTimeCaption)) {
        cap->setText(field(2));
        if (auto t = getLabel(kTime)) t->setX(cap->x() + cap->gettextBounds().width);
    }
    if (auto pic = getPanel(kStatePicture)) {
        if (!field(3).empty()) pic->setBgImage(field(3), "1", true);
        pic->setPosition(float(bits::leadingInt(field(4))), float(bits::leadingInt(field(5))));
    }
    // The type shows one half and hides the other; a type that is neither leaves both hidden.
    show(*this, kSea, m_iType == TYPE_CANGHAI);
    show(*this, kFb, m_iType == TYPE_FB);
}

void CanghaiDialog::setProgress(const std::string& done, const std::string& total)
{
    if (auto l = getLabel(kProgress)) l->setText(sprintf("(%s/%s)", done, total));
}

void CanghaiDialog::setOpenInfo(const std::vector<std::string>& arr)
{
    // Until LoadokInit() has found a table row with a known map type there is no half to fill, so
    // the message is ignored.
    if (m_iType != TYPE_CANGHAI && m_iType != TYPE_FB) return;
    auto at = [&arr](size_t i) { return i < arr.size() ? arr[i] : std::string(); };
    // The goal is written before the state is set, because the "got" state replaces it with the
    // closing text. The other way round the closing text would be lost.
    if (auto l = getLabel(m_iType == TYPE_CANGHAI ? kSeaDesc : kFbDesc)) l->setHtmlText(m_tbl.getText("material"));
    // Fields 1 and 2 are the progress, 3 the seconds left, 4 the state and, on sea maps, 5 the
    // reward: "3" and "10" show as (3/10). Field 0 is not used, and missing fields read as empty.
    setProgress(at(1), at(2));
    startCountdown(bits::leadingInt(at(3)));
    if (m_iType == TYPE_CANGHAI) {
        setCanghaiState(bits::leadingInt(at(4)));
        setReward(at(5));
    } else {
        setFbState(bits::leadingInt(at(4)));
    }
}

void CanghaiDialog::setDoingInfo(const std::vector<std::string>& arr)
{
    if (m_iType != TYPE_CANGHAI && m_iType != TYPE_FB) return;
    auto at = [&arr](size_t i) { return i < arr.size() ? arr[i] : std::string(); };
    setProgress(at(1), at(2));
    // This message has no seconds, so the state stands in field 3, not 4. The countdown and the
    // reward stay as they are.
    if (m_iType == TYPE_CANGHAI) setCanghaiState(bits::leadingInt(at(3)));
    else setFbState(bits::leadingInt(at(3)));
}

void CanghaiDialog::showCanghaiOver(const std::vector<std::string>& arr)
{
    // The state is the field after the first; when it is missing 0 is passed on, and
    // setCanghaiState() ignores a value it doesn't know.
    setCanghaiState(arr.size() > 1 ? bits::leadingInt(arr[1]) : 0);
}

void CanghaiDialog::setCanghaiState(int state)
{
    // An unknown state changes nothing, so the buttons of the last known one stay.
    if (state != CANGHAI_CAN && state != CANGHAI_CANT && state != CANGHAI_GOT) return;
    // Just one of the claim, leave and "got" controls is visible at a time. The state picture goes
    // with the first and the last, but not with the plain leave.
    show(*this, kClaim, state == CANGHAI_CAN);
    show(*this, kStateLeave, state == CANGHAI_CANT);
    show(*this, kGot, state == CANGHAI_GOT);
    show(*this, kStatePicture, state != CANGHAI_CANT);
    // Without a table row there is no text for the end: the goal stays.
    if (state == CANGHAI_GOT && m_tbl)
        if (auto l = getLabel(kSeaDesc)) l->setHtmlText(m_tbl.getText("over"));
}

// The dungeon half has no claim step: its picture appears when the dungeon is over and is hidden
// in the other states.
void CanghaiDialog::setFbState(int state) { show(*this, kStatePicture, state == FB_OVER); }

void CanghaiDialog::setReward(const std::string& reward)
{
    // An empty reward, or an id that is not a whole number, leaves the slot as it was.
    if (reward.empty()) return;
    const std::vector<std::string> p = bits::cut(reward, '=');
    int id = 0, count = 0, binding = 0;
    if (!bits::exactInt(p[0], id)) return;
    // "501=2=1" is item 501, two of them, with binding 1; count and binding are 0 when left out.
    if (p.size() > 1) count = bits::leadingInt(p[1]);
    if (p.size() > 2) binding = bits::leadingInt(p[2]);
    // The slot is made at the first reward and then reused, so repeated messages don't stack slots
    // in the holder.
    if (!m_cItem) {
        m_cItem = displaySlot(float(Canghaishow::AWARD_SIZE));
        if (auto holder = getPanel(kReward)) holder->addChild(m_cItem);
    }
    // A negative binding is raised to 0 before the cast, since -1 as an unsigned value would be
    // 4294967295.
    m_cItem->setItemIdandCount(id, count, 0, 0, uint32_t(std::max(0, binding)));
}

void CanghaiDialog::onCanghaiGet() { LuaScript::sendLuaPack("CangHaiHuanJing_GetJiangli"); }

void CanghaiDialog::askLeave(bool sea)
{
    // One question at a time: while another box is open nothing is asked or sent.
    if (alertdialogmanager::isOpen()) return;
    // The pointer is to a string literal, so the copy in the confirm handler stays valid after
    // this method returns. The call is sent on confirming; declining does nothing.
    const char* call = sea ? "CangHaiHuanJingleave" : "CangHaiHuanJing_FuBen_likai";
    alertdialogmanager::setAlertDialog(nullptr, bits::text("canghai", 8), bits::text("system", 8),
                                       [call] { LuaScript::sendLuaPack(call); }, bits::text("system", 9), [] {});
}

void CanghaiDialog::openBag()
{
    bag& b = bag::getme();
    // Centres the bag on the stage: on a stage 1000 wide a bag 400 wide stands at x 500 - 200 =
    // 300.
    b.setPosition(float(Brov_Main::StageWidth) / 2 - b.getAllwidth() / 2, float(Brov_Main::StageHeight) / 2 - b.height() / 2);
    b.setVisible(true);
    LuaScript::sendLuaPack("SuiShengShangDian");
}

void CanghaiDialog::startCountdown(int seconds)
{
    // Built on first use and then restarted with the new seconds. It gets a way to look the label
    // up, not the label itself.
    if (!countdown_) countdown_ = std::make_unique<LabelCountdown>(this, kTickKey, [this] { return getLabel(kTime); });
    countdown_->start(seconds);
}

void CanghaiDialog::stopCountdown()
{
    if (countdown_) countdown_->stop();
}

void CanghaiDialog::toggle()
{
    // The shared slide helper gets the shown flag, the panel's parts and the names of the two
    // arrow pictures.
    slide::fullWidth(*this, m_bShow,
                     {getPanel(kContent), getPanel(kBackground), getButton(kStrip), getButton(kToggle), "main_rTaskBtn",
                      "main_lTaskBtn"});
}

void CanghaiDialog::Close()
{
    // The countdown stops before the base class closes the dialog, so it no longer writes to a
    // label of a closing panel.
    stopCountdown();
    VzDialog::Close();
}

} // namespace client
