/*
 * Fills the shared hub frame with the pages of one event: charge tiers, a fight ranking, a shop, a
 * siege, a reward ladder and two pages that lead to other screens. The frame calls initCurCell
 * when a tab opens, which wires the page's buttons once and sends its query; the reply returns
 * through onKindMsg to the matching page. Definitions may come with a reply or be missing, so
 * pages draw them from s_actDatas. Clearing a kind drops its contents but keeps its button
 * listeners, and the set-up flags tell a later opening or reply what to build again.
 */
#include "ui/yunhub/YunHundredSerDialog.h"

#include <algorithm>
#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTouchSheet.h"
#include "core/mydb_gamecfg.h"
#include "engine/Sprintf.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"
#include "ui/yunhub/Turntable.h"

namespace client {

namespace {

constexpr const char* kName = "YunHundredSerDialog";

const yunhub::WidgetTable SHOP_TBL{{{"name", 111}, {"item", 112}, {"money", 114}, {"buyBtn", 115}}, "hundredSer_btn1",
                                   "hundredSer_btnGray1"};

// Fields not set here keep the defaults of HubSpec: list 5 with template 7, countdown label 23,
// and a time written with unit words instead of as a clock.
HubSpec hundredSpec()
{
    HubSpec s;
    s.className = kName;
    s.layout = "hundredSer";
    s.row = &mydb_gamecfg::mydb_yunHundredSer_get;
    s.table = &mydb_gamecfg::mydb_yunHundredSer_map;
    s.listFn = "BaiFuHuoDongViewControl";
    s.timeFn = "BaiFuhuodong_shijian";
    s.redFn = "BaiFuqingdian_kelingqujiangli";
    s.pictures = HubSpec::Pictures::Atlases;
    s.festivalFamily = true;
    s.cellButton = "hundredSer_cellbtn";
    s.closesOnCover = false;
    s.outlinedLabels = {22, 23, 61, 62, 63, 64};
    return s;
}

// The hub's own claim buttons: bright or grey, with a caption.
void claimLook(VzButton& b, bool bright, int caption)
{
    // The caption is an index into the "btnText" texts, chosen by the caller apart from the look,
    // so a bright button can carry different captions.
    yunhub::buttonLook(b, bright, "hundredSer_btn2", "hundredSer_btnGray2", YunHundredSerDialog::COLOR_WHITE);
    b.setText(bits::text("btnText", caption));
}

} // namespace

YunHundredSerDialog::YunHundredSerDialog()
    : YunHubDialog(hundredSpec()), shop_(*this, {SHOP_SHEET, SHOP_TEMPLATE, SHOP_TIME, SHOP_AFTER, SHOP_DES}, SHOP_TBL)
{
}

bool YunHundredSerDialog::shopCountdownRunning() const { return shop_.countdownRunning(); }

YunHundredSerDialog& YunHundredSerDialog::getme()
{
    bits::makeSingle(instance, kName, "hundredSer");
    return *instance;
}

void YunHundredSerDialog::registerCalls()
{
    hud::registerCall(std::string(kName) + ".showRedTip", [](const hud::Fields& f) {
        // Looks the instance up at each call, since the message can come while the hub is closed;
        // it is then dropped.
        if (instance) instance->showRedTip(f);
    });
}

// Pages open many times, and a listener added on each opening would make one tap send several
// calls. The result is true on the first call for an id, even if the button does not exist, so
// callers also hang their other one-time set-up on it.
bool YunHundredSerDialog::wireOnce(int id, const std::function<void()>& onTap)
{
    if (wired_[id]) return false;
    wired_[id] = true;
    if (auto b = getButton(id)) b->addActionListener([onTap](platform::Event&) { onTap(); });
    return true;
}

// The argument is evaluated before this runs, so the other dialog has already been checked or
// opened by the time the hub closes. When it reports false, the hub stays open.
bool YunHundredSerDialog::leaveFor(bool opened)
{
    if (!opened) return false;
    closeHub(); // the hub is gone after this
    control::getme().setBGpanelVisible(true);
    return true;
}

// Runs on every selection and refresh, not only the first. In the texts sent here, the number
// before the comma is the kind; 0 after it is the query sent on opening.
void YunHundredSerDialog::initCurCell(int kind)
{
    switch (kind) {
    case 1: initChargeGift(); break;
    case 2:
        // Goes through instance instead of capturing this, and reads the current kind before
        // closeHub ends the selection.
        wireOnce(ENTER_BTN, [] {
            if (!instance) return;
            LuaScript::sendLuaPack("BaiFushuaguai_enter", instance->currentKind());
            instance->closeHub();
        });
        break;
    case 3:
        // The first opening wires the button and builds the reward slot. A later one only rebuilds
        // the slot if clearing the kind has dropped it, as the wiring is still in place.
        if (wireOnce(RANK_BTN, [this] { call("BaiFuFightRank", "3,1"); })) {
            if (auto p = getPanel(RANK_AWARD)) {
                rankSlot_ = award::makeSlot({});
                p->addChild(rankSlot_);
            }
            if (auto p = getComponent(RANK_STILL)) p->setTouchable(false);
            for (int id : {RANK_TEXT, NAME_TBL[0], NAME_TBL[1], NAME_TBL[2]})
                if (auto l = getLabel(id)) yunhub::outline(*l);
        } else if (!rankSlot_) {
            if (auto p = getPanel(RANK_AWARD)) {
                rankSlot_ = award::makeSlot({});
                p->addChild(rankSlot_);
            }
        }
        call("BaiFuFightRank", "3,0");
        break;
    // Sends no query: the page only leads elsewhere.
    case 5: wireOnce(TREASURE_BTN, [this] { leaveFor(treasuredialog::checkOpen()); }); break;
    case 6: initShop(); break;
    case 8:
        if (wireOnce(SIEGE_BTN, [this] { call("BaiFu_gongchengzhan", "8,1"); })) {
            if (auto l = getLabel(SIEGE_DES)) {
                l->setHVAlign("topleft");
                l->setWordWrap(true);
                l->setAutoSize(platform::TextAutoSize::Vertical);
                yunhub::outline(*l);
            }
            if (auto l = getLabel(SIEGE_TEXT)) yunhub::outline(*l);
        }
        call("BaiFu_gongchengzhan", "8,0");
        break;
    case 9: initRevelry(); break;
    default: break;
    }
}

void YunHundredSerDialog::onKindMsg(int sub, const award::Fields& f)
{
    switch (sub) {
    case 1: showChargeGift(f); break;
    case 3: onRank(f); break;
    case 6:
        // The buy callback sends the key of the tapped cell, so "6,12" names the item with key 12.
        shop_.onReply(f, s_shopData,
                      [this](YunMysteryShopCell& c) { call("BaiFu_huodong_shengmishangdian", "6," + std::to_string(c.getKey())); },
                      false);
        break;
    case 8: onSiege(f); break;
    case 9: showRevelry(f); break;
    default: break;
    }
}

// Builds one slot for each non-empty part between "-" and centres the row in its parent. Three
// parts give a width of three slots and two gaps.
void YunHundredSerDialog::fillCentred(VzPanel& panel, std::string_view items, float gap)
{
    yunhub::emptyPanel(panel);
    size_t n = 0;
    award::forEachPart(items, '-', [&](std::string_view p) {
        if (p.empty()) return;
        auto slot = award::makeSlot(award::AwardItem::parse(p));
        slot->setPosition(float(n++) * (SLOT_WIDTH + gap), 0);
        panel.addChild(slot);
    });
    // The empty case is split off because n is unsigned: n - 1 would wrap to a huge number at 0.
    const float w = n == 0 ? 0 : float(n) * SLOT_WIDTH + float(n - 1) * gap;
    panel.setWidth(w);
    if (auto* p = dynamic_cast<VzComponent*>(panel.parent())) panel.setPosition((p->width() - w) / 2, panel.y());
}

// ---------------------------------------------------------------- bars

double YunHundredSerDialog::chargeProgress(double amount, const std::vector<int>& thresholds, const std::vector<float>& xs,
                                           float width)
{
    // Finds the first threshold not yet reached, then interpolates between the marks on either
    // side of it. With thresholds 100 and 300, marks at 50 and 150 and a bar 200 wide, an amount
    // of 200 lies halfway, at 100, which gives 50 percent. An amount equal to a threshold counts
    // as reached, and past the last one the bar is full.
    size_t t = 0;
    while (t < thresholds.size() && thresholds[t] <= amount) ++t;
    if (t == thresholds.size() || t >= xs.size() || width <= 0) return 100;
    const double x0 = t == 0 ? 0 : xs[t - 1], x1 = xs[t];
    const double m0 = t == 0 ? 0 : thresholds[t - 1], m1 = thresholds[t];
    if (m1 <= m0) return 100; // the server sends rising thresholds
    return (x0 + (amount - m0) / (m1 - m0) * (x1 - x0)) / width * 100;
}

// ---------------------------------------------------------------- charge tiers

void YunHundredSerDialog::initChargeGift()
{
    // True for the first opening and again after clearCharge. The flag itself is set only in
    // initChargeInfo, once definitions exist.
    if (!chargeSetUp_) {
        if (auto bar = getProgressbar(CHARGE_BAR)) {
            bar->setMaxValue(100);
            bar->setValue(0);
        }
        if (auto p = getComponent(CHARGE_STILL)) p->setTouchable(false);
        if (auto c = currentCell())
            if (auto page = getComponent(c->getPanelId())) yunhub::outlineLabels(*page);
        // A tier's page shows while its tab is selected.
        for (const auto& row : CHARGE_TBL)
            if (auto p = getComponent(row.panel)) p->setVisible(false);
        // 0 stands for no selected tab, so the next selectTier has no old page to hide.
        curTierTab_ = 0;
    }
    call("BaiFu_meirichongzhi", "1,0");
}

void YunHundredSerDialog::showChargeGift(const award::Fields& f)
{
    // The fields are the sub-command, the charged amount, one button state per row, and from b on
    // the definitions, if any.
    const size_t b = award::getAwardBegin(f);
    setActData(f, s_actDatas);
    // Rebuilds when new definitions came, and also when the page was cleared and has to be filled
    // from the cached ones.
    if (b < f.size() || !chargeSetUp_) initChargeInfo();
    for (size_t j = 2; j < b && j - 2 < CHARGE_TBL.size(); ++j) showChargeGetBtn(j - 2, award::intOr(f[j], -1));
    // Comes after initChargeInfo, which sets the thresholds the bar is computed from.
    setChargeProgress(f.size() > 1 ? award::intOr(f[1]) : 0);
}

void YunHundredSerDialog::initChargeInfo()
{
    const auto defs = s_actDatas.get("1");
    if (defs.empty()) return;
    chargeSetUp_ = true;
    // Kept apart from chargeSetUp_, which clearCharge resets: the page can be refilled many times,
    // but its listeners are added once.
    if (!chargeWired_) {
        chargeWired_ = true;
        for (size_t r = 0; r < CHARGE_TBL.size(); ++r) {
            const int tab = CHARGE_TBL[r].tab;
            if (auto t = getButton(tab)) t->addActionListener([this, tab](platform::Event&) { selectTier(tab); });
            else if (auto p = getComponent(tab)) p->addEventListener(VzEvent::Triggered, [this, tab](platform::Event&) { selectTier(tab); });
            if (auto btn = getButton(CHARGE_TBL[r].btn)) btn->addActionListener([this, r](platform::Event&) { onChargeBtn(r); });
        }
    }
    // The first half of the definitions holds tier and items, the second half the thresholds in
    // the same order. With 6 entries, row 1 reads entries 1 and 4, and a text "2-a-b" there means
    // tier 2 with the items a and b.
    const size_t half = defs.size() / 2;
    for (size_t r = 0; r < CHARGE_TBL.size() && r < half; ++r) {
        const auto& row = CHARGE_TBL[r];
        auto tab = getComponent(row.tab);
        auto awards = getPanel(row.awards);
        auto label = getLabel(row.label);
        if (!tab || !awards || !label || !getButton(row.btn)) continue;
        const std::string_view def = defs[r];
        const size_t dash = def.find('-');
        tierOfTab_[r] = award::intOr(def.substr(0, dash));
        threshold_[r] = half + r < defs.size() ? award::intOr(defs[half + r]) : 0;
        label->setText(client::sprintf(bits::text("active", 17), std::to_string(threshold_[r])));
        fillCentred(*awards, dash == std::string_view::npos ? std::string_view() : def.substr(dash + 1), CHARGE_ITEM_GAP);
    }
    // Opens the tab that carries tier 1, whichever row that is.
    for (size_t r = 0; r < CHARGE_TBL.size(); ++r)
        if (tierOfTab_[r] == 1) {
            // Without this, selectTier would return early for a tab already selected, and its page
            // would not be shown again.
            if (curTierTab_ == CHARGE_TBL[r].tab) curTierTab_ = 0; // selected again
            selectTier(CHARGE_TBL[r].tab);
            break;
        }
}

int YunHundredSerDialog::currentTier() const
{
    // Translates the selected tab into the tier the server gave it; 0 when no tab is selected.
    for (size_t r = 0; r < CHARGE_TBL.size(); ++r)
        if (CHARGE_TBL[r].tab == curTierTab_) return tierOfTab_[r];
    return 0;
}

void YunHundredSerDialog::selectTier(int tab)
{
    if (tab == curTierTab_) return;
    auto page = [this](int tabId, bool on) {
        for (size_t r = 0; r < CHARGE_TBL.size(); ++r) {
            if (CHARGE_TBL[r].tab != tabId) continue;
            const int tier = tierOfTab_[r];
            // The page is found by tier, not by the tab's row: a tab in row 0 with tier 3 shows
            // the panel of row 2. A tier outside the table shows nothing, which also keeps the
            // index in range.
            if (tier >= 1 && size_t(tier) <= CHARGE_TBL.size()) {
                if (auto p = getComponent(CHARGE_TBL[size_t(tier) - 1].panel)) p->setVisible(on);
                if (auto t = getComponent(tabId)) t->setBgImage(on ? "hundredSer_awardIcon2" : "hundredSer_awardIcon", "1");
            }
        }
    };
    if (curTierTab_) page(curTierTab_, false);
    curTierTab_ = tab;
    page(tab, true);
}

void YunHundredSerDialog::showChargeGetBtn(size_t row, int state)
{
    auto b = getButton(CHARGE_TBL[row].btn);
    if (!b) return;
    btnState_[row] = state;
    // Only a claimed reward turns grey. The button of an unreached tier stays bright because
    // tapping it leads to the top-up dialog.
    claimLook(*b, state != CHARGE_STATE_GOT, state == CHARGE_STATE_CANT ? 6 : state == CHARGE_STATE_GOT ? 1 : 0);
}

void YunHundredSerDialog::onChargeBtn(size_t row)
{
    if (!curTierTab_) return;
    if (btnState_[row] == CHARGE_STATE_CAN) {
        // The button's state is looked up by row, while the claim names the tier of the selected
        // tab.
        call("BaiFu_meirichongzhi", "1," + std::to_string(currentTier()));
    } else if (btnState_[row] == CHARGE_STATE_CANT) {
        // Works in this order because openTopUp is static and uses no member of the closed hub.
        closeHub(); // the hub is gone after this
        openTopUp();
    }
}

void YunHundredSerDialog::setChargeProgress(int amount)
{
    auto bar = getProgressbar(CHARGE_BAR);
    if (!bar) return;
    std::vector<int> thresholds;
    std::vector<float> xs;
    for (size_t r = 0; r < CHARGE_TBL.size(); ++r) {
        thresholds.push_back(threshold_[r]);
        xs.push_back(CHARGE_TBL[r].x);
    }
    // The marks are divided by the bar's own width, so they have to be positions along this bar.
    bar->setValue(chargeProgress(amount, thresholds, xs, bar->width()));
}

void YunHundredSerDialog::clearCharge()
{
    // Removes only the reward slots. Resetting the flag makes the next opening hide the tier pages
    // and the next reply fill them again.
    for (const auto& row : CHARGE_TBL)
        if (auto p = getPanel(row.awards)) yunhub::emptyPanel(*p);
    chargeSetUp_ = false;
}

// ---------------------------------------------------------------- revelry ladder

void YunHundredSerDialog::initRevelry()
{
    // Read before open, so that the labels are outlined on the first opening only.
    const bool first = !ladder_.wired();
    ladder_.open(*this, [this] { leaveFor(treasuredialog::checkOpen()); }, [this] { leaveFor(treasure2dialog::checkOpen()); });
    if (first) // the page's labels take the usual outline
        if (auto c = currentCell())
            if (auto page = getComponent(c->getPanelId())) yunhub::outlineLabels(*page);
    call("BaiFu_xunbao_dakai", "9,0");
}

void YunHundredSerDialog::showRevelry(const award::Fields& f)
{
    // Runs first, so that the ladder below already gets definitions that arrived with this reply.
    setActData(f, s_actDatas);
    ladder_.onReply(*this, f, s_actDatas.get("9"), [this](int step) { call("BaiFu_xunbao_dakai", "9," + std::to_string(step)); });
}

// ---------------------------------------------------------------- fight rank and siege

void YunHundredSerDialog::onRank(const award::Fields& f)
{
    // Fields 1 to 4 are the button state and the three leading places; definitions start at 5,
    // with the award first and its text second.
    if (f.size() > 5) s_actDatas.store("3", f, 5);
    auto text = getLabel(RANK_TEXT);
    // An empty label marks a page not filled yet or cleared since, which then takes its award from
    // the cache.
    if (f.size() <= 5 || (text && text->text().empty())) {
        const auto cache = s_actDatas.get("3");
        if (!cache.empty() && rankSlot_) {
            const auto a = award::AwardItem::parse(cache[0]);
            // A negative binding is raised to 0 before the cast, as -1 would otherwise become
            // 4294967295.
            rankSlot_->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
            if (text) text->setHtmlText(cache.size() > 1 ? cache[1] : std::string());
        }
    }
    for (size_t i = 0; i < 3; ++i) {
        auto l = getLabel(NAME_TBL[i]);
        if (!l) continue;
        // A place reads "key=name", so "1=Ann" shows Ann. A missing place, or one without "=",
        // leaves the name empty and shows the placeholder text.
        const std::string_view place = f.size() > 2 + i ? std::string_view(f[2 + i]) : std::string_view();
        const size_t eq = place.find('=');
        const std::string name(eq == std::string_view::npos ? std::string_view() : place.substr(eq + 1));
        // A player's name: zone tags off, then escaped, so it adds no markup.
        const std::string shown = recordName(name);
        l->setHtmlText(shown.empty() ? bits::text("system", 242) : shown);
    }
    const int state = f.size() > 1 ? award::intOr(f[1], -1) : -1;
    // Bright only when the reward can be claimed; both not reached and already claimed are grey
    // and differ in the caption.
    if (auto b = getButton(RANK_BTN)) claimLook(*b, state == RANK_STATE_CAN, state == RANK_STATE_GOT ? 1 : 0);
}

void YunHundredSerDialog::onSiege(const award::Fields& f) { siege_.onReply(*this, f, s_actDatas, "8"); }

// ---------------------------------------------------------------- shop

void YunHundredSerDialog::initShop()
{
    // The refresh button and the opening send the same "6,0", but to different server functions.
    // The shop's one-time set-up is tied to the first wiring.
    if (wireOnce(SHOP_REFRESH, [this] { call("BaiFu_shenmishangdian_shuaxin", "6,0"); })) shop_.setUp();
    call("BaiFu_huodong_shengmishangdian", "6,0");
}

// ---------------------------------------------------------------- clearing

void YunHundredSerDialog::removeUnusedActByKey(int kind)
{
    // Also called for kinds that never opened, so each step must accept a page that was not built.
    // Kinds without a case, such as 2 and 5, build nothing that needs clearing.
    switch (kind) {
    case 1: clearCharge(); break;
    case 3:
        if (rankSlot_) rankSlot_->removeFromParent(true);
        rankSlot_.reset();
        // The emptied label is what makes onRank fill the page again later.
        if (auto l = getLabel(RANK_TEXT)) l->setText("");
        break;
    case 6: shop_.clear(); break;
    case 8: siege_.clear(*this); break;
    case 9: ladder_.clear(); break;
    default: break;
    }
}

void YunHundredSerDialog::clearAllKinds()
{
    // Lists exactly the kinds that have a case above; a new case there needs its number here, or
    // its contents are not cleared when the hub is disposed.
    for (int k : {1, 3, 6, 8, 9}) removeUnusedActByKey(k);
}

} // namespace client
