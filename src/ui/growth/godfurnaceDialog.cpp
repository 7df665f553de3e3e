/*
 * Runs a dialog of four upgrade tracks that is driven by server replies. Choosing a tab sets the
 * fixed captions and requests that track's page; the reply comes in through OnScriptMsg, and
 * showPage then fills the costs, the texts and the fragment rows. Upgrading only sends a request,
 * so the display changes when a page arrives. LoadokInit has to run before any reply is handled,
 * because it makes the next-item slot, the row holder and the fragment lists that showPage uses
 * without a check. The ids of the last page are kept so that the next one can be recognised as a
 * finished upgrade.
 */
#include "ui/growth/godfurnaceDialog.h"
#include "ui/hud/HudText.h"

#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "creatures/MainPlayer.h"
#include "engine/AssetManager.h"
#include "engine/VzFilter.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/AttributeTrack.h"
#include "ui/character/characterDialog.h"
#include "ui/control.h"
#include "ui/growth/GrowthPages.h"
#include "ui/item/itembox.h"
#include "ui/item/itemshowpanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kTag = "godfurnace";
constexpr uint32_t kShort = 0xFF3300, kEnough = 0xFFCC00;

// Everything that differs between the four tracks.
struct Track {
    // The character slot whose worn piece belongs to the track.
    int slot;
    int list[3]; // godfun index; the first track's differs by job
    // Indexes into the "system" texts for the upgrade button and the two cost captions.
    int button, caption1, caption2;
    // The extra index serves both "godFurnaceneed" and "godFurnacehs"; help is a "uidescript"
    // index and caption a "godFurnace" one.
    int extra, help, caption;
    int group; // 0: no shop
    // Record ids put on the upgrade and shop buttons; shopStat is 0 where the track has no shop
    // and its button is hidden.
    int upgradeStat, shopStat;
};
// Ordered by track number, so track t is entry t - 1. For job 2, track 1 reads "godfun" text 4,
// while the other tracks read the same text for each job.
constexpr Track kTracks[4] = {
    {10, {3, 4, 5}, 118, 119, 120, 2, 7, 0, 0, 33, 0},
    {11, {1, 1, 1}, 115, 116, 117, 3, 4, 1, 0, 34, 0},
    {12, {0, 0, 0}, 112, 113, 114, 4, 5, 2, 1, 35, 36},
    {13, {2, 2, 2}, 121, 122, 123, 5, 6, 3, 2, 39, 40},
};

std::string gs(const char* section, int index) { return bits::text(section, index); }
void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

// Null while there is no main player, so callers bring their own fallback: job 1 for the lists, 0
// for the money.
MainPlayer* me() { return Game::hasMainPlayer() ? &Game::mainPlayer() : nullptr; }

void shown(const std::shared_ptr<VzComponent>& c, bool on)
{
    if (c) c->setVisible(on);
}

} // namespace

// ---------------------------------------------------------------- fragment row

debrispanel::debrispanel(VzComponent& tmpl)
{
    bits::cloneRow(*this, tmpl);
    setVisible(true);
    slot_ = std::make_shared<itembox>();
    slot_->init();
    slot_->isShowOpera = false;
    // The item box goes into the row's slot holder, or straight onto the row when the template has
    // none.
    if (auto h = bits::find<VzComponent>(*this, godfurnaceDialog::ROW_SLOT)) h->addChild(slot_);
    else addChild(slot_);
    if (auto l = bits::find<VzLabel>(*this, godfurnaceDialog::ROW_NAME)) {
        l->setHVAlign("left");
        l->setNativeFilter({VzFilter::nameNativeFilter});
    }
    setIsReceive(false);
}

void debrispanel::setItemID(int id)
{
    item_ = id;
    slot_->setItemIdandCount(id, 1);
    if (auto l = bits::find<VzLabel>(*this, godfurnaceDialog::ROW_NAME)) {
        // An id without a base entry clears the name, so a row given a new id doesn't keep the old
        // one.
        const auto base = mydb_gamecfg::mydb_item_base_map_get(id);
        l->setHtmlText(base ? "<font color='#" + hud::colourHex(base->namecolor) + "'>" + base->showname() + "</font>" : "");
    }
}

void debrispanel::setIsReceive(bool on)
{
    received_ = on;
    if (auto l = bits::find<VzComponent>(*this, godfurnaceDialog::ROW_RECEIVED)) l->setVisible(on);
}

// ---------------------------------------------------------------- the dialog

godfurnaceDialog& godfurnaceDialog::getme()
{
    bits::makeSingle(instance, NAME, LAYOUT);
    return *instance;
}

godfurnaceDialog::~godfurnaceDialog() = default;

void godfurnaceDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    // A tap on the cover beside the dialog closes it.
    needSpaceClose = true;
    int gap = 0;
    // A missing, unreadable or negative setting becomes a gap of 0.
    gap_ = bits::exactInt(gs("system", 241), gap) && gap > 0 ? gap : 0;
    if (auto c = getPanel(CONTENT)) c->setClipRect(platform::Rectangle{0, 0, 1079, 659});

    // Wires a button to a method and hides the help box first. The help button is left out because
    // toggleHelp flips the current visibility: hiding the box beforehand would make each tap open
    // it again.
    auto on = [this](int id, auto fn) {
        if (auto b = getButton(id))
            b->addActionListener([this, fn](platform::Event&) {
                if (fn != &godfurnaceDialog::toggleHelp) hideHelp();
                (this->*fn)();
            });
    };
    on(CLOSE, &godfurnaceDialog::onClose);
    on(HELP, &godfurnaceDialog::toggleHelp);
    on(UPGRADE, &godfurnaceDialog::upgrade);
    on(SHOP_TOGGLE, &godfurnaceDialog::toggleShop);
    on(TOP_UP, &godfurnaceDialog::topUp);
    for (int t = 1; t <= 4; ++t)
        if (auto b = getButton(TAB1 + t - 1)) b->addActionListener([this, t](platform::Event&) { selectTrack(t); });
    // The two extra tabs belong to no track. A tap drops their own highlight and shows a notice,
    // while the chosen track stays as it is.
    if (auto b = getButton(EXTRA_TAB1))
        b->addActionListener([this](platform::Event&) {
            hideHelp();
            if (auto x = getButton(EXTRA_TAB1)) x->Selected(false);
            notice(gs("system", 111));
        });
    if (auto b = getButton(EXTRA_TAB2))
        b->addActionListener([this](platform::Event&) {
            hideHelp();
            if (auto x = getButton(EXTRA_TAB2)) x->Selected(false);
            notice(gs("system", 110));
        });
    if (auto box = getPanel(HELP_BOX)) box->setVisible(false);
    // Any tap in the dialog but on the help button (the slots, the rows, the
    // box itself) hides the help box.
    hideOnTapsElsewhere(*this, [this] { return getButton(HELP); }, [this] { hideHelp(); });

    // The fragment lists, by the player's job for the first track.
    const int job = me() ? std::clamp(me()->m_nJob, 1, 3) : 1;
    for (int t = 0; t < 4; ++t) {
        lists_[size_t(t)] = growth::fragmentList(gs("godfun", kTracks[t].list[job - 1]));
        shown_[size_t(t)] = lists_[size_t(t)].size();
    }

    shown(getComponent(TOP_MARK), false);
    for (int id : {CUR_TEXT, NEXT_TEXT})
        if (auto l = getLabel(id)) {
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Both);
            l->m_TextField().setLeading(4);
        }
    if (auto a = getAnimation(EFFECT)) {
        a->setVisible(false);
        a->setTouchable(false);
    }
    nextSlot_ = std::make_shared<itembox>();
    nextSlot_->init();
    nextSlot_->isShowOpera = false;
    if (auto h = getComponent(NEXT_SLOT)) h->addChild(nextSlot_);

    // The template leaves the layout so that it isn't shown as a row itself; rowTemplate_ keeps it
    // for buildRows to clone.
    rowTemplate_ = getComponent(ROW_TEMPLATE);
    if (rowTemplate_) rowTemplate_->removeFromParent();
    rowHolder_ = std::make_shared<VzPanel>();
    if (auto sheet = getTouchSheet(FRAGMENTS)) sheet->addChild(rowHolder_);

    fillShop();
    // Comes after the lists, slot and holder are made, since the page it asks for is shown through
    // them.
    selectTrack(1);
    AttributeTrack::upgradableQuery(NAME, 5);
}

std::string godfurnaceDialog::currencyPicture(int costType)
{
    switch (costType) {
    case 1: return "godfun_tq";
    case 4: return "godfun_tqlock";
    case 2: return "godfun_rmbicon";
    case 3: return "godfun_rmblockicon";
    default: return "";
    }
}

void godfurnaceDialog::fillShop()
{
    for (int k = 0; k < 5; ++k) {
        // Each shop row owns a block of ten ids: +1 is the item holder, +2 the name, +3 the price,
        // +4 the buy button and +5 the currency picture. The third row (k = 2) starts at SHOP_ROW
        // + 20.
        const int base = SHOP_ROW + 10 * k;
        if (auto b = getButton(base + 4)) {
            gateButton(b, AttributeTrack::quickBuyKey(kShopItems[k]));
            b->addActionListener([this, k](platform::Event&) {
                hideHelp();
                buy(k);
            });
        }
        // The name and the price: left-aligned, growing sideways.
        for (int id : {base + 2, base + 3})
            if (auto l = getLabel(id)) {
                l->setHVAlign("left");
                l->setAutoSize(platform::TextAutoSize::Horizontal);
                l->setNativeFilter({VzFilter::nameNativeFilter});
            }
        // Every catalogue entry of the item applies in catalogue order (the
        // last one shows); only a yuanbao entry changes the cost digit, which
        // is 1 until one does.
        std::optional<MallAllDatas::Entry> entry;
        for (const auto& e : MallAllDatas::getItemLst({kShopItems[k]})) {
            // Item 55 takes only entries of cost type 2 or 3. Others are skipped before they can
            // become the entry shown or touch the pay digit.
            if (kShopItems[k] == 55 && e.btCostType != 2 && e.btCostType != 3) continue;
            entry = e;
            digits_[size_t(k)] = AttributeTrack::keptPayDigit(e.btCostType, digits_[size_t(k)]);
        }
        // Without a catalogue entry the name, price and picture stay as the layout has them.
        if (!entry) continue;
        if (auto l = getLabel(base + 2))
            if (auto item = mydb_gamecfg::mydb_item_base_map_get(entry->dwItemid)) {
                l->setText(item->showname());
                l->setTextColor(item->namecolor);
            }
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        box->setItemIdandCount(entry->dwItemid, 1);
        if (auto h = getComponent(base + 1)) h->addChild(box);
        shopBoxes_.push_back(box);
        if (auto c = getComponent(base + 5)) c->setBgImage(currencyPicture(entry->btCostType));
        if (auto l = getLabel(base + 3)) l->setText(std::to_string(entry->dwPrices));
    }
}

void godfurnaceDialog::hideHelp() { shown(getPanel(HELP_BOX), false); }

void godfurnaceDialog::toggleHelp()
{
    auto box = getPanel(HELP_BOX);
    if (!box) return;
    box->setVisible(!box->visible());
}

void godfurnaceDialog::setdescription(int type)
{
    auto l = getLabel(HELP_TEXT);
    if (!l) return;
    // Wrapping with vertical auto-size keeps the width and lets the height follow the text. This
    // must be set before the box is measured below.
    l->setHVAlign("topleft");
    l->setWordWrap(true);
    l->setAutoSize(platform::TextAutoSize::Vertical);
    l->setHtmlText(gs("uidescript", type));
    // The label's top margin is repeated at the bottom: a label at y 20 and 100 high gives a box
    // of 140.
    if (auto box = getPanel(HELP_BOX)) box->setHeight(2 * l->y() + l->height());
}

void godfurnaceDialog::selectTrack(int track)
{
    // The number indexes kTracks, so anything outside 1 to 4 is ignored.
    if (track < 1 || track > 4) return;
    // Worked out before track_ is overwritten, as the shop is slid back only on a real change of
    // track.
    const bool change = instance && track != track_;
    track_ = track;
    hideHelp();
    const Track& t = kTracks[track - 1];
    for (int i = 1; i <= 4; ++i)
        if (auto b = getButton(TAB1 + i - 1)) b->Selected(i == track);
    if (auto b = getButton(UPGRADE)) {
        b->setText(gs("system", t.button));
        b->setRecordID(t.upgradeStat);
    }
    if (auto l = getLabel(COST_CAPTION1)) l->setText(gs("system", t.caption1));
    if (auto l = getLabel(COST_CAPTION2)) l->setText(gs("system", t.caption2));
    setdescription(t.help);
    if (auto l = getLabel(EXTRA_CAPTION1)) l->setText(gs("godFurnaceneed", t.extra));
    if (auto l = getLabel(EXTRA_CAPTION2)) l->setText(gs("godFurnacehs", t.extra));
    if (auto l = getLabel(TRACK_CAPTION)) l->setText(gs("godFurnace", t.caption));
    shown(getPanel(SHOP), t.group != 0);
    shown(getPanel(SHOP_GROUP1), t.group == 1);
    shown(getPanel(SHOP_GROUP2), t.group == 2);
    if (auto b = getButton(SHOP_TOGGLE)) {
        b->setVisible(t.group != 0);
        b->setRecordID(t.shopStat);
    }
    // toggleShop flips the state, so it is called only while the shop is in; otherwise a change of
    // track would open it.
    if (change && shopIn_) toggleShop();
    // Choosing the same tab again also asks for its page. Until the reply comes, the costs and
    // rows of the last page stay on show.
    AttributeTrack::pageRequest(NAME, track, track);
    refreshMoney();
}

void godfurnaceDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    // The payload is the first script field, cut at "+". Its leading number picks the handler: 1
    // to 4 is a track page, 5 the list of tracks to mark with a dot. An empty payload counts as 0
    // and only refreshes the money.
    const auto f = bits::cut(fields.empty() ? std::string() : fields[0], '+');
    const int code = f.empty() ? 0 : bits::leadingInt(f[0]);
    if (code >= 1 && code <= 4) showPage(f);
    else if (code == 5) showDots(f);
    refreshMoney();
}

void godfurnaceDialog::showDots(const std::vector<std::string>& f)
{
    // Goes through all four dots, so a track missing from the reply loses the dot it had.
    for (int t = 1; t <= 4; ++t) shown(getComponent(DOT1 + t - 1), AttributeTrack::listed(f, t));
}

void godfurnaceDialog::showPage(const std::vector<std::string>& f)
{
    const auto page = growth::readFurnacePage(f);
    // The track number indexes kTracks, lists_ and shown_ below, so the range is checked here,
    // before anything is changed.
    if (!page || page->track < 1 || page->track > 4) {
        platform::logWarn(kTag, "a track page that is not whole numbers of a track 1 to 4: dropped");
        return;
    }
    const int t = page->track;
    const Track& row = kTracks[t - 1];
    // A shorter length drops the later entries for the dialog's life; the
    // empty places of a longer one show no row, so none are made.
    std::vector<int>& list = lists_[size_t(t - 1)];
    // shownLength is never above the present size, so this can only cut. A list of 60 cut to 40
    // stays at 40 when a later page says 50.
    list.resize(growth::shownLength(list.size(), page->listLength));
    shown_[size_t(t - 1)] = list.size();
    // Both texts are cleared first because they are filled again only when the page has an id for
    // them; otherwise the last page's text would remain.
    fit(CUR_TEXT, "");
    fit(NEXT_TEXT, "");

    bool rebuilt = false;
    int wornBase = 0;
    // The top part and the rows are rebuilt for the first page, for another track or for a new
    // current id. A page that repeats the id, or sends 0, on the same track refreshes the costs,
    // texts and next slot only.
    if (!lastTrack_ || *lastTrack_ != t || (page->current != 0 && page->current != curId_)) {
        // An upgrade is recognised when the new current id is the one last announced as next:
        // after current 100 and next 101, a page with current 101 plays the effect. The test has
        // to run before curId_ and nextId_ are overwritten below.
        if (nextId_ != 0 && curId_ != page->current && page->current == nextId_) {
            ++effects_;
            if (auto a = getAnimation(EFFECT)) {
                a->setVisible(true);
                // The callback holds a weak pointer, so it neither keeps the animation alive nor
                // touches one that is gone.
                std::weak_ptr<VzAnimation> weak = a;
                a->playOnce(true, [weak] {
                    if (auto x = weak.lock()) x->setVisible(false);
                });
                a->start();
            }
            if (stUserSettingsEndecoder::settinginfo.boEfMusic())
                if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_godfurnace");
        }
        // A next id of 0 means there is no further step.
        setTop(page->next == 0);
        curId_ = page->current;
        nextId_ = page->next;
        const auto worn = characterDialog::getIndexstItem(row.slot);
        wornBase = worn ? int(worn->dwBaseID) : 0;
        current_ = stItem();
        // The piece worn in the track's slot goes before the page's id as the source of the
        // current text; with nothing worn, the page's id is used.
        current_.dwBaseID = uint32_t(wornBase ? wornBase : curId_);
        current_.getbase();
        buildRows(t, page->received);
        rebuilt = true;
    }
    lastTrack_ = t;

    // Only tracks 1 and 2 have an extra cost, and a need of 0 hides its panel.
    const bool extra = t <= 2 && page->extraNeed > 0;
    shown(getPanel(EXTRA_COST), extra);
    if (extra) {
        if (auto l = getLabel(EXTRA_NEED)) l->setText(std::to_string(page->extraNeed));
        if (auto l = getLabel(EXTRA_HAVE)) {
            l->setText(std::to_string(page->extraHave));
            l->setTextColor(page->extraNeed > page->extraHave ? kShort : kEnough);
        }
    }
    if (auto main = getPanel(MAIN_COST)) {
        auto parent = dynamic_cast<VzComponent*>(main->parent());
        // Alone, the main cost is centred: 200 wide in a parent of 500 gives x 150. With the extra
        // panel at x 300 it moves to 80, which leaves 20 between them.
        const float middle = parent ? (parent->width() - main->width()) / 2 : main->x();
        auto extraPanel = getPanel(EXTRA_COST);
        main->setX(extra && extraPanel ? extraPanel->x() - main->width() - 20 : middle);
    }
    if (auto l = getLabel(COST_NEED)) l->setText(std::to_string(page->need));
    if (auto l = getLabel(COST_HAVE)) {
        l->setText(std::to_string(page->have));
        l->setTextColor(page->need > page->have ? kShort : kEnough);
    }

    nextSlot_->setItemIdandCount(page->next, 1);
    // The page's own current id decides: a 0 on the same track shows no text.
    if (page->current != 0 && current_.ItemBase) fit(CUR_TEXT, setBaseitemProp(current_));
    if (page->next != 0) {
        stItem next;
        next.dwBaseID = uint32_t(page->next);
        next.getbase();
        if (next.ItemBase) fit(NEXT_TEXT, setBaseitemProp(next));
    } else {
        // With no next item the slot shows the present one: the worn piece if this page has just
        // looked it up, otherwise curId_.
        nextSlot_->setItemIdandCount(rebuilt && wornBase ? wornBase : curId_, 1);
    }

    // Asks for the dots again after each page, since an upgrade can change which tracks are ready.
    AttributeTrack::upgradableQuery(NAME, 5);
    if (t >= 3) LuaScript::sendLuaPack("shifouyoujianglingqu", "control`21,1");
}

void godfurnaceDialog::setTop(bool top)
{
    top_ = top;
    shown(getComponent(TOP_MARK), top);
    for (int id : {NEXT_PANEL, ARROW}) shown(getComponent(id), !top);
    if (auto cur = getPanel(CUR_PANEL)) {
        // The layout's x is stored on the first call, before the panel is ever moved, so that
        // leaving the top state can put it back.
        if (!curX_) curX_ = cur->x();
        auto parent = dynamic_cast<VzComponent*>(cur->parent());
        if (top && parent) cur->setX((parent->width() - cur->width()) / 2);
        else if (curX_) cur->setX(*curX_);
    }
}

void godfurnaceDialog::fit(int labelId, const std::string& markup)
{
    auto l = getLabel(labelId);
    if (!l) return;
    // The text must be set before its bounds are read for centring. Text of 300 by 100 in a parent
    // of 400 by 200 lands at 50, 50.
    l->setHtmlText(markup);
    if (markup.empty()) return;
    if (auto parent = dynamic_cast<VzComponent*>(l->parent())) {
        const auto r = l->gettextBounds();
        l->setPosition((parent->width() - r.width) / 2, (parent->height() - r.height) / 2);
    }
}

void godfurnaceDialog::buildRows(int track, int received)
{
    // The old rows leave the holder even when there is no template to build new ones from.
    rowHolder_->removeChildren();
    rows_.clear();
    if (!rowTemplate_) return;
    const std::vector<int>& list = lists_[size_t(track - 1)];
    const size_t length = shown_[size_t(track - 1)];
    // Positions up to received + kMaxShown, counted from 0; zero entries take
    // a position and make no row.
    const int64_t last = int64_t(received) + kMaxShown;
    for (size_t pos = 0; pos < length && int64_t(pos) <= last; ++pos) {
        if (list[pos] == 0) continue;
        auto row = std::make_shared<debrispanel>(*rowTemplate_);
        // Indexes count the rows made, not the list positions. For the list 0, 0, 7, 8 item 7 has
        // index 1, so a received count of 1 marks it and leaves 8 unmarked.
        row->setIndex(int(rows_.size()) + 1);
        row->setItemID(list[pos]);
        row->setIsReceive(row->index() <= received);
        rows_.push_back(row);
    }
    // The list box keeps its newest rows.
    if (rows_.size() > kMaxRows) rows_.erase(rows_.begin(), rows_.end() - kMaxRows);
    for (size_t i = 0; i < rows_.size(); ++i) {
        rows_[i]->setPosition(0, float(i) * kRowHeight);
        rowHolder_->addChild(rows_[i]);
    }
    // Back to the top first, because the scroll below applies only when more than three are
    // received and the rows are taller than the sheet. With 10 received, the holder moves up by
    // seven row heights.
    rowHolder_->setY(0);
    auto sheet = getTouchSheet(FRAGMENTS);
    if (sheet && received > 3 && float(rows_.size()) * kRowHeight > sheet->height())
        rowHolder_->setY(-float(received - 3) * kRowHeight);
}

std::string godfurnaceDialog::setBaseitemProp(const stItem& item)
{
    // Both records are needed, so an item without either gives no text.
    if (!item.ItemBase || !item.ItemEffectBase) return "";
    const stItemBase& b = *item.ItemBase;
    const stItemEffect& eff = *item.ItemEffectBase;
    // The worn piece of the same kind lends its strengthen and soul levels.
    int s = 0, u = 0;
    if (auto worn = characterDialog::getEquipSuptype(b.subtype)) {
        s = worn->btStrengCount;
        u = worn->btSoulCount;
    }
    // The rows are fetched for level 0 too, but their values are added only when the level is
    // above 0.
    const lvstrengstruct& sRow = strengthenItemStruct::m_cForStruct.getstruct(b.job, b.subtype, s);
    const lvstrengstruct& uRow = strengthenItemStruct::m_cSoulStruct.getstruct(b.job, b.subtype, u);
    std::string out;
    for (int k = 1; k <= 22; ++k) {
        // Properties 1 to 5 are ranges with a minimum and a maximum; the rest have a maximum only.
        const int mn = k <= 5 ? eff.getminvalue(k) : 0, mx = eff.getmaxvalue(k);
        // Decided on the item's own values, so a strengthen or soul bonus alone adds no line.
        if (mn <= 0 && mx <= 0) continue;
        std::string value;
        if (k <= 5) {
            // An own range of 10 to 20 with a strengthen row of 2 to 4 and a soul row of 1 to 3
            // reads "13 - 27".
            const int lo = mn + (s > 0 ? sRow.getminvalue(k) : 0) + (u > 0 ? uRow.getminvalue(k) : 0);
            const int hi = mx + (s > 0 ? sRow.getmaxvalue(k) : 0) + (u > 0 ? uRow.getmaxvalue(k) : 0);
            value = std::to_string(lo) + " - " + std::to_string(hi);
        } else if (k == 6 || k == 7 || k == 8 || k == 13) {
            // These four are shown as plain whole numbers, unlike the percentages below.
            value = std::to_string(mx);
        } else {
            char buf[32];
            // The value is in hundredths of a percent: 250 is shown as "2.50%".
            std::snprintf(buf, sizeof buf, "%.2f%%", mx / 100.0);
            value = buf;
        }
        // The captions start at text 11 of "itemshowpanel", so property 1 reads 11 and property 22
        // reads 32.
        out += "<font size='22'>" + gs("itemshowpanel", k + 10) + " <font color='#74e60e'>" + value + "</font><br></font>";
    }
    return out;
}

void godfurnaceDialog::upgrade()
{
    // One upgrade per gap ("system" 241, in ms), answered or not.
    if (!actionGate()->enter("upgrade", gap_, false)) {
        // A tap inside the gap sends nothing and tells the player so.
        notice(gs("system", 240));
        return;
    }
    AttributeTrack::upgradeRequest(NAME, track_, track_);
}

void godfurnaceDialog::toggleShop()
{
    // Flipped before the move, so the target below is that of the new state.
    shopIn_ = !shopIn_;
    if (auto p = getPanel(SHOP)) p->moveTo(p->x(), shopIn_ ? kShopIn : kShopOut, 250);
}

void godfurnaceDialog::buy(int row)
{
    // The row indexes the five shop items and their pay digits, which fillShop has set from the
    // catalogue.
    if (row < 0 || row >= 5) return;
    AttributeTrack::quickBuy(*actionGate(), kShopItems[row], digits_[size_t(row)]);
    refreshMoney();
}

void godfurnaceDialog::refreshMoney()
{
    // Without a main player both amounts show 0.
    if (auto l = getLabel(YUANBAO)) l->setText(std::to_string(me() ? me()->m_dwMoney : 0));
    if (auto l = getLabel(BOUND_YUANBAO)) l->setText(std::to_string(me() ? me()->m_dwBindMoney : 0));
}

void godfurnaceDialog::topUp()
{
    // This dialog is closed before the top-up one is opened, and nothing after the close uses its
    // members.
    control::getme().ClosethisDialog(this);
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

void godfurnaceDialog::onClose()
{
    AttributeTrack::upgradableQuery("control", 13);
    // The item panel is a separate single instance, so it is hidden here or it could stay on
    // screen after the dialog has gone.
    if (itemshowpanel::instance && itemshowpanel::instance->isVisible()) itemshowpanel::instance->setVisible(false);
    control::getme().ClosethisDialog(this);
}

} // namespace client
