/*
 * Shows achievements by category with their claim buttons on one tab, and medals, their upgrade
 * and a small shop on the other. Categories come from a definition text read in LoadokInit(), but
 * the state of the entries comes from the server: choosing a category or claiming sends a request,
 * and OnScriptMsg() passes the reply to the method that builds the rows. The medal tab is built on
 * its first visit, and medal replies before that are dropped. Claims, purchases and upgrades pass
 * through actionGate(), which holds back repeats. The wallet listener sits on control, not on this
 * dialog, so it has to be removed on closing.
 */
#include "ui/achievement/achievementdialog.h"

#include <algorithm>

#include "component/VzAnimation.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzProgressBar.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "component/VzUIManager.h"
#include "core/Game.h"
#include "core/mydb_gamecfg.h"
#include "engine/AssetManager.h"
#include "engine/moveto.h"
#include "ui/setting/stUserSettingsEndecoder.h"
#include "creatures/MainPlayer.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/TapsElsewhere.h"
#include "ui/alertdialogmanager.h"
#include "ui/character/AttributeTrack.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"
#include "ui/mall/MallAllDatas.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "achievementdialog";

template <class T = VzComponent> std::shared_ptr<T> in(const platform::DisplayObjectContainer& p, int id)
{
    return bits::find<T>(p, id);
}

// Takes null, so a lookup that found nothing can be passed straight in.
void show(const std::shared_ptr<VzComponent>& c, bool on)
{
    if (c) c->setVisible(on);
}

} // namespace

// Reads "label-id#entries" records joined by '^'. "Quest-7#A-B^Boss-8" gives Quest with id 7 and
// entries "A-B", then Boss with id 8 and no entries. The '-' is cut in the head alone, so the one
// between entries is left for orderEntries().
std::vector<AchievementCategory> parseAchievements(const std::string& text)
{
    std::vector<AchievementCategory> out;
    if (text.empty()) return out;
    for (const std::string& cat : bits::cut(text, '^')) {
        const auto parts = bits::cut(cat, '#');
        const auto head = bits::cut(parts[0], '-');
        AchievementCategory c;
        c.label = head[0];
        c.id = head.size() > 1 ? head[1] : std::string();
        c.entries = parts.size() > 1 ? parts[1] : std::string();
        out.push_back(std::move(c));
    }
    return out;
}

// The name is what stands before the first '&' and, within that, before the first '%':
// "Hunter%5&Kill five" gives "Hunter".
std::string AchievementEntry::name() const { return bits::cut(bits::cut(text, '&')[0], '%')[0]; }

// Joins entry texts and server states by position: fields[0] is the message number and fields[i +
// 1] belongs to text i. Claimable entries come first, then state 2, then state 3, each group by
// rising id. "A-B-C" with {"1", "12=3", "11=1", "10=2"} gives B, A, C.
std::vector<AchievementEntry> orderEntries(const std::string& entries, const std::vector<std::string>& fields)
{
    const auto texts = bits::cut(entries, '-');
    // With a count that does not fit, states would land on the wrong entries, so nothing is
    // returned.
    if (fields.size() != texts.size() + 1) return {};
    std::vector<AchievementEntry> a, b, c;
    for (size_t i = 0; i < texts.size(); ++i) {
        const auto pair = bits::cut(fields[i + 1], '=');
        AchievementEntry e;
        e.text = texts[i];
        e.id = bits::leadingInt(pair[0]);
        const std::string state = pair.size() > 1 ? pair[1] : std::string();
        // The numbers swap on the way in: the server's "3" becomes state 2 and its "2" becomes
        // state 3. Any other value, or none, counts as claimable.
        if (state == "3") e.state = 2, b.push_back(e);
        else if (state == "2") e.state = 3, c.push_back(e);
        else e.state = 1, a.push_back(e);
    }
    auto byId = [](const AchievementEntry& x, const AchievementEntry& y) { return x.id < y.id; };
    std::stable_sort(a.begin(), a.end(), byId);
    std::stable_sort(b.begin(), b.end(), byId);
    std::stable_sort(c.begin(), c.end(), byId);
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

// ---------------------------------------------------------------- rows

void achievementCell::setinfo(const AchievementCategory& c)
{
    if (auto b = in<VzButton>(*this, 33)) {
        b->setText(c.label);
        b->Selected(false);
    }
    // The dot stays off until onCounts() finds something for this category.
    setDot(false);
}

void achievementCell::setDot(bool on) { show(in<VzPanel>(*this, 92), on); }

bool achievementCell::dot() const
{
    auto d = in<VzPanel>(*this, 92);
    return d && d->visible();
}

void achievementParamCell::setinfo(const AchievementEntry& e, std::function<void(int entryId)> onClaim)
{
    // The entry text holds name, two further texts and the icon suffix, parted by '&'.
    // "Hunter&Kill five&10&3" puts "Kill five" in label 26, "10" in label 29 and uses the picture
    // "icon_3"; missing parts give empty text.
    const auto parts = bits::cut(e.text, '&');
    if (auto l = in<VzLabel>(*this, 24)) l->setText(e.name());
    if (auto l = in<VzLabel>(*this, 26)) l->setText(parts.size() > 1 ? parts[1] : "");
    if (auto l = in<VzLabel>(*this, 29)) l->setText(parts.size() > 2 ? parts[2] : "");
    if (auto icon = in<VzPanel>(*this, 23)) icon->setBgImage("icon_" + (parts.size() > 3 ? parts[3] : std::string()), "1");
    auto claim = in<VzButton>(*this, 89);
    // States 1, 2 and 3 each show one of these three controls and hide the other two.
    show(claim, e.state == 1);
    show(in<VzLabel>(*this, 124), e.state == 2);
    show(in<VzLabel>(*this, 123), e.state == 3);
    if (claim && onClaim) {
        // The id is copied because the listener outlives the entry reference.
        const int id = e.id;
        claim->addActionListener([onClaim = std::move(onClaim), id](platform::Event&) { onClaim(id); });
    }
}

void achievementItemscell::setinfo(const MedalRow& r, bool got)
{
    // Medal rows and shop rows are cloned from the same template, panel 80, so each kind hides the
    // controls it has no use for; here those of price and purchase.
    for (int id : {83, 84, 98, 99, 85, 86}) show(in(*this, id), false);
    if (auto holder = in<VzPanel>(*this, 81)) {
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        box->init();
        box->isShowOpera = false;
        box->setItemIdandCount(r.icon, 0);
        holder->addChild(box);
    }
    if (auto l = in<VzLabel>(*this, 82)) {
        l->setText(r.name);
        if (auto base = mydb_gamecfg::mydb_item_base_map_get(r.icon)) l->setTextColor(base->namecolor);
    }
    show(in(*this, 129), got);
}

std::shared_ptr<VzButton> achievementbuyitemcell::setinfo(int itemId, int costType, uint32_t price)
{
    for (int id : {83, 84, 98, 99, 129}) show(in(*this, id), false);
    // The ids do not follow the order of the cost types: 1 shows 83, 2 shows 98, 3 shows 84 and 4
    // shows 99. Another type shows no icon.
    const int icon = costType == 1 ? 83 : costType == 2 ? 98 : costType == 3 ? 84 : costType == 4 ? 99 : 0;
    if (icon) show(in(*this, icon), true);
    if (auto base = mydb_gamecfg::mydb_item_base_map_get(itemId))
        if (auto l = in<VzLabel>(*this, 82)) l->setText(base->showname()), l->setTextColor(base->namecolor);
    if (auto l = in<VzLabel>(*this, 85)) l->setText(std::to_string(price));
    if (auto holder = in<VzPanel>(*this, 81)) {
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
        box->init();
        box->isShowOpera = false;
        box->setItemIdandCount(itemId, 1);
        holder->addChild(box);
    }
    // May be null when the template has no such button; the caller tests it before adding the
    // purchase.
    return in<VzButton>(*this, 86);
}

// ---------------------------------------------------------------- the dialog

std::vector<MedalRow> achievementdialog::medalRows()
{
    if (useTestRows) return medalRowsForTest;
    std::vector<MedalRow> rows;
    for (const BdfRow& r : mydb_gamecfg::mydb_achievement_map.values())
        rows.push_back({int(r.getInt("id")), r.getText("name"), int(r.getInt("icon")), r.getText("shuxing")});
    // onMedal() works by position, taking the first rows and marking row k as owned when k < L, so
    // the rows must stand in id order.
    std::sort(rows.begin(), rows.end(), [](const MedalRow& x, const MedalRow& y) { return x.id < y.id; });
    return rows;
}

achievementdialog& achievementdialog::getme()
{
    if (!instance) {
        instance = std::make_shared<achievementdialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build(kName, instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

void achievementdialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    upgradeGap_ = bits::leadingInt(bits::text("system", 241));
    refusal_ = bits::text("system", 240);
    if (auto tab = getTab(5))
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto t = getTab(5)) onTabSelected(t->selectindex());
        });
    // Button 107 is left out because it toggles panel 137 itself; otherwise one tap would run both
    // the toggle and the hiding.
    hideOnTapsElsewhere(*this, [this] { return getButton(107); }, [this] {
        if (medalBuilt_) show(getPanel(137), false);
    });
    // Remembers which control object gets the listener, so that stopGoldListener() removes it from
    // that same object even if the instance has changed since.
    goldSource_ = control::instance;
    if (control::instance)
        goldListener_ = control::instance->addEventListener(control::GOLD_EVENT, [this](platform::Event&) { refreshWallet(); });
    cats_ = parseAchievements(definitionText ? definitionText() : bits::text("achievement", 0));
    auto tmpl = getPanel(32);
    auto sheet = getTouchSheet(15);
    auto holder = std::make_shared<VzPanel>();
    for (size_t i = 0; i < cats_.size(); ++i) {
        auto cell = std::make_shared<achievementCell>();
        // Without a template the cell stays empty; the lookups inside it are tested for null.
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        cell->setPosition(0, float(i) * 78);
        cell->setinfo(cats_[i]);
        // The index is captured, not the category. cats_ and catCells_ are filled in step and must
        // keep the same order, because selection and dots rely on it.
        if (auto b = in<VzButton>(*cell, 33)) b->addActionListener([this, i](platform::Event&) { selectCategory(i); });
        holder->addChild(cell);
        catCells_.push_back(cell);
    }
    // Hidden only now that the cells have been cloned; this is why each clone is set visible by
    // hand.
    if (tmpl) tmpl->setVisible(false);
    if (auto t = getPanel(121)) t->setVisible(false);
    if (sheet) sheet->addChild(holder);
    else addChild(holder);
    // Opens on the first category, which also sends the first request for entry states.
    if (!cats_.empty()) selectCategory(0);
    show(getPanel(96), false);
    // The counts are asked for twice: once for this dialog, where case 4 turns them into dots, and
    // once for control.
    LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "achievementdialog`4");
    LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "control`10");
}

// Clears the old rows at once and asks for the new states; the rows appear when onEntryStates()
// gets the reply. The closing 0 stands where claim() sends an entry id. An index past the end does
// nothing.
void achievementdialog::selectCategory(size_t i)
{
    if (i >= cats_.size()) return;
    cur_achId = cats_[i].id;
    curEntries_ = cats_[i].entries;
    entries_.clear();
    for (auto& r : entryRows_) r->removeFromParent(true);
    entryRows_.clear();
    LuaScript::sendLuaPack("chengjiu_mianban", "achievementdialog`1," + cur_achId + ",0");
    for (size_t k = 0; k < catCells_.size(); ++k)
        if (auto b = in<VzButton>(*catCells_[k], 33)) b->Selected(k == i);
}

bool achievementdialog::categoryDot(size_t i) const
{
    return i < catCells_.size() && catCells_[i]->dot();
}

std::vector<std::shared_ptr<VzPanel>> achievementdialog::entryRows() const { return entryRows_; }

void achievementdialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // The first field holds the message number and its values, parted by '+': "4+7=2+8=0" reaches
    // onCounts() as {"4", "7=2", "8=0"}. Unknown numbers are ignored.
    const auto f = bits::cut(fields[0], '+');
    switch (bits::leadingInt(f[0])) {
    case 1:
        // Released by prefix, so one reply frees the claims of whichever entries were waiting.
        actionGate()->releaseMatching("claim:");
        onEntryStates(f);
        break;
    case 2: onMedal(f); break;
    case 3: {
        // An upgrade changes the page as well as the upgradable mark, so both are asked for again;
        // the replies come back through this switch.
        AttributeTrack::pageRequest(kName, 2, 7);
        AttributeTrack::upgradableQuery(kName, 5);
        if (auto a = getAnimation(100)) {
            // Keeps the effect from catching taps meant for the controls under it.
            a->setTouchable(false);
            a->start();
        }
        if (stUserSettingsEndecoder::settinginfo.boEfMusic())
            if (AssetManager* am = AssetManager::current()) am->PlayEffectSound("sound_sys_godfurnace");
        break;
    }
    case 4: onCounts(f); break;
    case 5: show(getPanel(101), AttributeTrack::listed(f, 7)); break;
    default: break;
    }
}

void achievementdialog::onEntryStates(const std::vector<std::string>& f)
{
    auto ordered = orderEntries(curEntries_, f);
    const size_t want = bits::cut(curEntries_, '-').size();
    // The count is tested again because an empty result from orderEntries() does not say why it is
    // empty. With four entries chosen the reply needs five fields; one with another count leaves
    // the rows as they are.
    if (f.size() == want + 1) {
        entries_ = std::move(ordered);
        for (auto& r : entryRows_) r->removeFromParent(true);
        entryRows_.clear();
        auto tmpl = getPanel(121);
        auto list = getComponent(16);
        // Falls back to 100 so that the rows do not pile up when the template is missing or has no
        // height.
        const float step = tmpl && tmpl->height() > 0 ? tmpl->height() : 100;
        for (size_t k = 0; k < entries_.size(); ++k) {
            auto row = std::make_shared<achievementParamCell>();
            if (tmpl) bits::cloneRow(*row, *tmpl);
            row->setVisible(true);
            row->setPosition(0, float(k) * step);
            // Each row gets the claim callback, though its button is visible in state 1 only.
            row->setinfo(entries_[k], [this](int id) { claim(id); });
            if (list) list->addChild(row);
            entryRows_.push_back(row);
        }
    }
    // Asked for after each reply, whether it fitted or not, because a claim can change the
    // category dots and the upgradable mark.
    LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "achievementdialog`4");
    AttributeTrack::upgradableQuery(kName, 5);
}

// One claim a tap: the entry's claim waits for the entry states it is
// answered with.
void achievementdialog::claim(int entryId)
{
    if (!actionGate()->enter("claim:" + std::to_string(entryId))) return;
    // The same request as in selectCategory(), with the entry id in place of 0, so its reply
    // rebuilds the list in onEntryStates().
    LuaScript::sendLuaPack("chengjiu_mianban", "achievementdialog`1," + cur_achId + "," + std::to_string(entryId));
}

void achievementdialog::onCounts(const std::vector<std::string>& f)
{
    // Cleared first, so a category the reply leaves out loses its dot.
    for (auto& c : catCells_) c->setDot(false);
    int sum = 0;
    // Starts at 1 to pass over the message number. {"4", "7=2", "8=0"} lights category 7, leaves 8
    // dark and gives the sum 2, which shows panel 96.
    for (size_t i = 1; i < f.size(); ++i) {
        const auto pair = bits::cut(f[i], '=');
        const int n = pair.size() > 1 ? bits::leadingInt(pair[1]) : 0;
        if (n <= 0) continue;
        for (size_t k = 0; k < cats_.size(); ++k)
            if (cats_[k].id == pair[0]) catCells_[k]->setDot(true);
        sum += n;
    }
    show(getPanel(96), sum > 0);
}

void achievementdialog::selectTab(int index)
{
    auto tab = getTab(5);
    if (tab && tab->selectindex() != index) {
        tab->setSelectIndex(index); // reports the selection back through onTabSelected
        return;
    }
    // The tab already stands on this index and no change would be reported, so the handler is
    // called directly.
    onTabSelected(index);
}

void achievementdialog::onTabSelected(int index)
{
    // A repeated selection is ignored, except that the medal tab goes through as long as it has
    // not been built.
    if (index == tab_ && (index == 0 || medalBuilt_)) return;
    tab_ = index;
    if (index == 1) {
        if (!medalBuilt_) buildMedalTab();
        setTitleNameImage("achievement_xzlbbt_1", 3);
        show(getPanel(137), false);
        show(getButton(107), true);
        // Sent after the build on purpose: onMedal() drops replies while medalBuilt_ is false.
        // Each move to this tab asks for fresh values.
        AttributeTrack::pageRequest(kName, 2, 7);
    } else if (index == 0) {
        show(getButton(107), false);
        setTitleNameImage("achievement_yxcj_1", 3);
    }
}

void achievementdialog::refreshWallet()
{
    // The labels belong to the medal tab, and the amounts need a main player, so the call does
    // nothing until both are there.
    if (!medalBuilt_ || !Game::hasMainPlayer()) return;
    if (auto l = getLabel(87)) l->setText(std::to_string(Game::mainPlayer().m_dwBindMoney));
    if (auto l = getLabel(88)) l->setText(std::to_string(Game::mainPlayer().m_dwMoney));
}

void achievementdialog::buildMedalTab()
{
    // Set before anything else, because refreshWallet() on the next line returns while it is
    // false.
    medalBuilt_ = true;
    refreshWallet();
    if (auto p = getPanel(136)) p->setTouchable(false);
    // The drawer waits below the tab, which shows nothing past its own edges.
    if (auto p = getPanel(11)) p->setClipRect(platform::Rectangle{0, 0, p->width() + 2, p->height() + 8});
    if (auto b = getButton(69)) b->addActionListener([this](platform::Event&) { toggleDrawer(); });
    if (auto b = getButton(79)) b->addActionListener([this](platform::Event&) { topUp(); });
    if (auto b = getButton(107)) b->addActionListener([this](platform::Event&) {
        if (auto p = getPanel(137)) p->setVisible(!p->visible());
    });
    if (auto b = getButton(40)) b->addActionListener([this](platform::Event&) { upgrade(); });
    if (auto s = getTouchSheet(73)) s->setStyle(VzTouchSheet::TOUCH_STYLE_VERTICAL);
    if (auto a = getAnimation(100)) {
        // Stays hidden until an upgrade reply starts it in OnScriptMsg().
        a->setVisible(false);
        a->playOnce(true);
    }
    if (auto l = getLabel(109)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(bits::text("uidescript", 11));
    }
    if (auto bar = getProgressbar(91)) bar->setShowtext(false);
    auto tmpl = getPanel(80);
    auto sheet = getTouchSheet(73);
    size_t k = 0;
    for (const auto& e : MallAllDatas::getItemLst({26, 91})) {
        auto cell = std::make_shared<achievementbuyitemcell>();
        if (tmpl) bits::cloneRow(*cell, *tmpl);
        cell->setVisible(true);
        cell->setPosition(0, float(k++) * 112);
        if (auto b = cell->setinfo(e.dwItemid, e.btCostType, e.dwPrices)) {
            // Copied for the listener, which runs long after the loop's entry is gone.
            const int item = e.dwItemid, cost = e.btCostType;
            gateButton(b, AttributeTrack::quickBuyKey(item));
            b->addActionListener([this, item, cost](platform::Event&) {
                // A cost type without a pay digit sends no purchase.
                if (auto digit = AttributeTrack::payDigit(cost)) AttributeTrack::quickBuy(*actionGate(), item, *digit);
            });
        }
        if (sheet) sheet->addChild(cell);
        buys_.push_back(cell);
    }
    // Hidden rather than removed: onMedal() clones its medal rows from this same panel.
    if (tmpl) tmpl->setVisible(false);
    AttributeTrack::upgradableQuery(kName, 5);
}

// Fills the medal page from seven fields: L medals owned, the current item C, the next item N, the
// amount needed, the amount held and the top level M. "2+3+501+502+100+40+12" means three owned,
// 501 now, 502 next and 40 of 100 towards it.
void achievementdialog::onMedal(const std::vector<std::string>& f)
{
    if (!medalBuilt_ || f.size() < 7) return;
    const int L = bits::leadingInt(f[1]);
    const int C = bits::leadingInt(f[2]);
    int N = bits::leadingInt(f[3]);
    const std::string need = f[4];
    const int have = bits::leadingInt(f[5]);
    const int M = bits::leadingInt(f[6]);
    const auto rows = medalRows();
    // Bounded by the table as well as by M, so the row loop never runs past the end of rows.
    const int shown = std::min(int(rows.size()), M);
    // The title names the next medal, kept within 0 and shown: with ten shown, L = 3 picks id 4,
    // while L = 10 stays at 10. If no row has that id, the label keeps its text.
    int titleId = L + 1;
    if (titleId < 0) titleId = 0;
    if (titleId > shown) titleId = shown;
    for (const auto& r : rows)
        if (r.id == titleId)
            if (auto l = getLabel(128)) l->setText(r.name);
    // At the top there is no next medal, so both attribute columns and the slot show the current
    // one.
    if (L == M) N = C;
    auto panel50 = getPanel(50);
    // The rows are rebuilt only when the next item changes; a reply that merely moves the progress
    // skips that and updates the bar and labels below.
    const bool sameItem = medalSlot_ && medalItem_ == N;
    if (!sameItem) {
        if (!medalSlot_) {
            medalSlot_ = std::make_shared<itembox>(itemboxContainerPanel::TYPE_NOTIP);
            medalSlot_->init();
            if (panel50) panel50->addChild(medalSlot_);
        }
        medalSlot_->setItemIdandCount(N, 0);
        medalItem_ = N;
        for (auto& m : medals_) m->removeFromParent(true);
        medals_.clear();
        auto tmpl = getPanel(80);
        auto list = getTouchSheet(38);
        for (int k = 0; k < shown; ++k) {
            const MedalRow& r = rows[size_t(k)];
            auto row = std::make_shared<achievementItemscell>();
            if (tmpl) bits::cloneRow(*row, *tmpl);
            row->setVisible(true);
            row->setPosition(0, float(k) * 112);
            // The first L rows count as owned: L = 3 marks rows 0, 1 and 2.
            row->setinfo(r, k < L);
            const auto sx = bits::cut(r.shuxing, '#');
            // Writes up to three attributes from the given label on. "5 - 8#2 - 4" with first = 61
            // fills 61 and 62 and empties 63, so nothing of an earlier medal remains.
            auto put = [&](int first) {
                for (int i = 0; i < 3; ++i)
                    if (auto l = getLabel(first + i)) l->setText(size_t(i) < sx.size() ? sx[size_t(i)] : "");
            };
            if (r.icon == C) put(61);
            if (r.icon == N) put(64);
            if (list) list->addChild(row);
            medals_.push_back(row);
        }
    }
    medalSlot_->isShowTip = false;
    if (auto bar = getProgressbar(91)) {
        // The bar gets its maximum before its value, so the value is set against the new range.
        bar->setMaxValue(bits::leadingInt(need));
        bar->setValue(have);
    }
    if (auto l = getLabel(102)) l->setText(std::to_string(have) + "/" + (need.empty() ? "0" : need));
    if (auto l = getLabel(52)) l->setText(std::to_string(have));
    // Item 0 means there is no medal on this side, so its three labels get a zero range. This
    // follows the row loop and therefore has the last word.
    if (C == 0)
        for (int id : {61, 62, 63})
            if (auto l = getLabel(id)) l->setText("0 - 0");
    if (N == 0)
        for (int id : {64, 65, 66})
            if (auto l = getLabel(id)) l->setText("0 - 0");
    const bool top = L == M;
    // At the top there is nothing left to pay: the progress controls go, panel 115 appears and
    // panel 48 is centred, for example at x 200 when it is 200 wide in a parent of 600.
    if (top) {
        show(getPanel(45), false), show(getPanel(47), false);
        show(getLabel(52), false), show(getLabel(131), false);
        show(getPanel(115), true);
        if (auto p48 = getPanel(48); p48 && p48->parent())
            p48->setPosition((p48->parent()->width() - p48->width()) / 2, p48->y());
    } else {
        show(getLabel(52), true), show(getLabel(131), true);
    }
}

void achievementdialog::upgrade()
{
    // One upgrade per gap ("system" 241, in ms), answered or not.
    if (!actionGate()->enter("upgrade", upgradeGap_, false)) {
        // A tap inside the gap sends nothing and tells the player so.
        setServerGlobalStringMsg(refusal_, 6);
        return;
    }
    // Nothing on the page changes here; the reply, case 3 in OnScriptMsg(), plays the effect and
    // asks for the new values.
    AttributeTrack::upgradeRequest(kName, 3, 7);
}

void achievementdialog::toggleDrawer()
{
    auto p = getPanel(133);
    auto b = getButton(69);
    // drawer_ is true while the drawer is open. Panel 133 then slides from y 63 down to 668, out
    // of the clipped area, and the button moves with it by 8.
    if (drawer_) {
        if (p) moveto(*p, 643, 668);
        if (b) moveto(*b, 58, -66);
    } else {
        if (p) moveto(*p, 643, 63);
        if (b) moveto(*b, 58, -58);
    }
    drawer_ = !drawer_;
}

void achievementdialog::topUp()
{
    // This dialog closes before the top-up dialog is asked for, so the two do not stand on top of
    // each other.
    control::getme().ClosethisDialog(this);
    LuaScript::openOrAlert("opendialog`ChongZhiDialog");
}

achievementdialog::~achievementdialog() { stopGoldListener(); }

void achievementdialog::stopGoldListener()
{
    // The lock fails when the control is already gone, and its listener with it. Clearing both
    // members lets onClose() and the destructor each call this without a second removal.
    if (auto c = goldSource_.lock(); c && goldListener_) c->removeEventListener(control::GOLD_EVENT, goldListener_);
    goldListener_ = 0;
    goldSource_.reset();
}

void achievementdialog::onClose()
{
    stopGoldListener();
    // Claims and upgrades made here can change the marks outside this dialog, so control's counts
    // and upgradable mark are asked for again on the way out.
    LuaScript::sendLuaPack("chengjiu_huoqusuoyou", "control`10");
    AttributeTrack::upgradableQuery("control", 13);
    control::getme().ClosethisDialog(this);
}

} // namespace client
