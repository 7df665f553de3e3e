/*
 * Runs the consignment window: a market page to search and buy, a sell page to offer bag items,
 * and a shelf page for the player's own listings. The market page is built with the dialog, the
 * other two on their first visit. Requests go out as messages, and the answers come back through
 * showBuyCells and showShelfCells, which refill a fixed set of rows. Buying, selling and taking
 * off each pass through a confirmation box, and sets of ids already sent keep a second
 * confirmation from sending the same request until the matching refresh clears them.
 */
#include "ui/consignSales/ConsignSalesDialog.h"

#include <algorithm>
#include <charconv>

#include "component/VzButton.h"
#include "component/VzEdit.h"
#include "component/VzLabel.h"
#include "component/VzTab.h"
#include "component/VzTouchSheet.h"
#include "component/IVzTabableComponent.h"
#include "core/Game.h"
#include "creatures/MainPlayer.h"
#include "engine/Sprintf.h"
#include "engine/VzFilter.h"
#include "platform/display/TouchEvent.h"
#include "ui/DialogBits.h"
#include "ui/alertdialogmanager.h"
#include "ui/bag.h"
#include "ui/consignSales/MsgDef/ConsignMessages.h"
#include "ui/control.h"
#include "ui/hud/HudText.h"
#include "ui/item/itembox.h"
#include "ui/item/itemboxContainerPanel.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {


std::string text(int index) { return bits::text("consign", index); }
void notice(int index) { setServerGlobalStringMsg(text(index), 6); }

// An item's name colour as markup writes it: lower-case hexadecimal, no leading zeros.
std::string colourOf(const stItem& item) { return hud::colourHex(item.ItemBase ? item.ItemBase->namecolor : 0xFFFFFFu); }

// A whole number typed into an entry (an empty entry reads 0).
uint64_t typed(const std::shared_ptr<VzEdit>& e)
{
    // A missing entry also reads 0, which onSell refuses for both price and count.
    if (!e) return 0;
    const std::string t = e->text();
    uint64_t v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Fields of one entry of a table string, as whole numbers (a field that is
// not one reads 0).
std::vector<std::vector<uint32_t>> table(int index)
{
    // Entries are split by '+' and their fields by ',': "12,24,50+13,48,100" gives {12, 24, 50}
    // and {13, 48, 100}. An empty string gives no entries; callers check the number of fields
    // themselves before reading them.
    std::vector<std::vector<uint32_t>> out;
    const std::string s = text(index);
    if (s.empty()) return out;
    for (const std::string& entry : bits::cut(s, '+')) {
        std::vector<uint32_t> fields;
        for (const std::string& f : bits::cut(entry, ',')) {
            uint32_t v = 0;
            std::from_chars(f.data(), f.data() + f.size(), v);
            fields.push_back(v);
        }
        out.push_back(std::move(fields));
    }
    return out;
}

// For labels and panels, which are made touchable here to act as buttons. The event is stopped so
// that a tap does not also reach the handlers of the component's parents.
void tapEnded(const std::shared_ptr<VzComponent>& c, std::function<void()> fn)
{
    c->setTouchable(true);
    c->addEventListener(VzEvent::Triggered, [fn = std::move(fn)](platform::Event& e) {
        e.stopPropagation();
        fn();
    });
}

// A button the layout does not have is skipped without error.
void onTap(VzDialog& d, int id, std::function<void()> fn)
{
    if (auto b = d.getButton(id)) b->addActionListener([fn = std::move(fn)](platform::Event&) { fn(); });
}

void outline(VzDialog& d, std::initializer_list<int> ids)
{
    for (int id : ids)
        if (auto l = d.getLabel(id)) l->setNativeFilter({VzFilter::nameNativeFilter});
}

// The label wraps and grows downward with its text, so a help text of any length fits its width.
void helpText(VzDialog& d, int id, int index)
{
    if (auto l = d.getLabel(id)) {
        l->setWordWrap(true);
        l->setHVAlign("topleft");
        l->setAutoSize(platform::TextAutoSize::Vertical);
        l->setHtmlText(text(index));
    }
}

void confirm(const std::string& markup, std::function<void()> ok)
{
    // While another box is open no confirmation is shown.
    if (alertdialogmanager::isOpen()) return;
    // The action runs only later, when the player agrees. By then a row may show another listing
    // or the dialog may be gone, so callers pass copied keys or look the dialog up again.
    alertdialogmanager::setAlertDialog(nullptr, markup, bits::text("system", 8), std::move(ok), bits::text("system", 9));
}

} // namespace

// ---------------------------------------------------------------- rows

std::string consignFormatTime(uint32_t t, const ConsignTimeWords& w)
{
    // Once a larger unit is written the smaller ones follow even at zero, and seconds are dropped.
    // With the words "d", "h" and "m", 90061 gives "1d1h1m", 86400 gives "1d0h0m", 300 gives "5m"
    // and anything under 60 gives an empty string.
    std::string out;
    const uint32_t d = t / 86400;
    if (d) out += std::to_string(d) + w.day;
    t %= 86400;
    const uint32_t h = t / 3600;
    if (d || h) out += std::to_string(h) + w.hour;
    const uint32_t m = t % 3600 / 60;
    if (d || h || m) out += std::to_string(m) + w.minute;
    return out;
}

// Shared by the market and shelf rows. The two templates number their children differently, so the
// ids are passed in, and a child that is not found leaves its pointer null for setInfo to skip.
ConsignSalesRow::ConsignSalesRow(VzComponent& tmpl, Ids ids)
{
    bits::cloneRow(*this, tmpl);
    m_words = {bits::text("system", 252), bits::text("system", 253), bits::text("system", 254)};
    m_box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    m_box->init();
    m_box->isShowOpera = false;
    if (auto holder = bits::find<VzComponent>(*this, ids.holder)) holder->addChild(m_box);
    // The row's labels are found once: a page shows five rows at a time and
    // refills them on every search answer.
    m_name = bits::find<VzLabel>(*this, ids.name);
    m_count = bits::find<VzLabel>(*this, ids.count);
    m_price = bits::find<VzLabel>(*this, ids.price);
    m_time = bits::find<VzLabel>(*this, ids.time);
    if (m_name) {
        m_name->setHAlign("left");
        m_name->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    for (const auto& l : {m_name, m_count, m_price, m_time})
        if (l) l->setNativeFilter({VzFilter::nameNativeFilter});
}

// Replaces the whole content of the row, so the same row can serve one page after another. The
// listing's index is kept as text and is what buy and takeOff later send.
void ConsignSalesRow::setInfo(const stConsignItem& item)
{
    m_index = std::to_string(item.dwIndex);
    m_box->setitem(&item.st);
    if (m_name) {
        m_name->setText(item.st.ItemBase ? item.st.ItemBase->name : std::string());
        m_name->setTextColor(item.st.getShowColor());
    }
    if (m_count) m_count->setText(std::to_string(item.st.dwCount));
    if (m_price) m_price->setText(std::to_string(item.shownPrice()));
    if (m_time) m_time->setText(consignFormatTime(item.tLeftTime, m_words));
}

namespace {
std::string labelText(const std::shared_ptr<VzLabel>& l) { return l ? l->text() : std::string(); }
} // namespace

std::string ConsignSalesRow::nameText() const { return labelText(m_name); }
std::string ConsignSalesRow::priceText() const { return labelText(m_price); }
std::string ConsignSalesRow::countText() const { return labelText(m_count); }
std::string ConsignSalesRow::timeText() const { return labelText(m_time); }

void ConsignSalesRow::dispose()
{
    if (m_box) m_box->dispose();
    m_box.reset();
    VzPanel::dispose();
}

// The row reports a finished touch on itself to the dialog instead of changing its own look,
// because selecting one row must also deselect another.
ConsignSalesBuyCell::ConsignSalesBuyCell(VzComponent& tmpl, std::function<void(ConsignSalesBuyCell&)> touchHandler)
    : ConsignSalesRow(tmpl, {46, 47, 48, 49, 50}), m_handler(std::move(touchHandler))
{
    selected(false);
    addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* te = dynamic_cast<platform::TouchEvent*>(&e);
        if (!te) return;
        auto t = te->getTouch(this);
        if (t && t->phase == platform::TouchPhase::Ended && m_handler) m_handler(*this);
    });
}

// Changes only the flag and the border; which row counts as chosen is held by the dialog in
// m_cCurBuyCell.
void ConsignSalesBuyCell::selected(bool on)
{
    m_selected = on;
    setBgImage(on ? "consign_selBorder1_scale3" : "consign_border1_scale3", "#20,20,216,66");
}

void ConsignSalesBuyCell::buy()
{
    const stItem* it = m_box && m_box->hasItem() ? &m_box->getStitem() : nullptr;
    // The question quotes the texts the row shows, with white as the name colour when the row has
    // no item.
    const std::string markup =
        sprintf(text(12), priceText(), countText(), it ? colourOf(*it) : std::string("ffffff"), nameText());
    // Copied for the confirmation: a new search answer may refill this row while the box is open,
    // and the purchase must still be for the listing that was quoted.
    const std::string index = m_index;
    confirm(markup, [index] {
        if (index.empty() || !ConsignSalesDialog::instance) return;
        uint32_t key = 0;
        std::from_chars(index.data(), index.data() + index.size(), key);
        auto& sent = ConsignSalesDialog::instance->m_boughtIndexes;
        // insert reports false for an index already sent, so confirming the same listing twice
        // sends one message. showBuyCells empties the set with each new page.
        if (!sent.insert(key).second) return;
        stConsignBuyItem m;
        m.SetValue("dwIndex", key);
        m.send();
        m.Clear();
    });
}

ConsignSalesShelfCell::ConsignSalesShelfCell(VzComponent& tmpl) : ConsignSalesRow(tmpl, {107, 108, 109, 110, 111})
{
    if (auto b = bits::find<VzButton>(*this, ConsignSalesDialog::TAKE_OFF))
        b->addActionListener([this](platform::Event&) { takeOff(); });
}

// Works as buy does, with its own set of sent indexes, which showShelf empties.
void ConsignSalesShelfCell::takeOff()
{
    stItem* it = m_box && m_box->hasItem() ? &m_box->getStitem() : nullptr;
    const std::string markup = sprintf(text(8), it ? colourOf(*it) : std::string("ffffff"), it ? it->name() : std::string());
    const std::string index = m_index;
    confirm(markup, [index] {
        if (index.empty() || !ConsignSalesDialog::instance) return;
        uint32_t key = 0;
        std::from_chars(index.data(), index.data() + index.size(), key);
        if (!ConsignSalesDialog::instance->m_takenIndexes.insert(key).second) return;
        stConsignTakeMyItem m;
        m.SetValue("dwIndex", key);
        m.SetValue("btType", 1);
        m.send();
        m.Clear();
    });
}

// ---------------------------------------------------------------- dialog

ConsignSalesDialog& ConsignSalesDialog::getme()
{
    // The window is made on first use and then shared through the static pointer. The callback
    // given to bindInstance drops that pointer, after which the next call builds a new one.
    if (!instance) {
        instance = std::make_shared<ConsignSalesDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(NAME);
        bits::build(LAYOUT, instance);
        instance->setDialogName(NAME);
    }
    return *instance;
}

void ConsignSalesDialog::registerMaker()
{
    // Lets scripts open the window by name; getme runs first so that instance is filled when it is
    // returned.
    LuaScript::registerDialog(NAME, []() -> std::shared_ptr<VzDialog> {
        getme();
        return instance;
    });
}

void ConsignSalesDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = true;
    if (auto tab = getTab(TAB)) {
        tab->addEventListener(VzTab::TabSelected, [this](platform::Event&) {
            if (auto t = getTab(TAB)) onTab(t->selectindex());
        });
    }
    // Every tap inside the dialog also closes an open help panel, unless it
    // was on that panel's own button.
    addEventListener(platform::EventType::Touch, [this](platform::Event& e) {
        auto* te = dynamic_cast<platform::TouchEvent*>(&e);
        if (!te || te->touches().empty() || te->touches()[0].phase != platform::TouchPhase::Began) return;
        int id = -1;
        // Walks up from the touched object, since the touch may land on a child of the button,
        // such as its text. An id of -1 means that neither help button was hit.
        for (auto* o = te->touches()[0].target.lock().get(); o; o = o->parent())
            if (auto* k = dynamic_cast<VzComponent*>(o); k && (k->ID() == HELP_BUY_BTN || k->ID() == HELP_SELL_BTN)) {
                id = k->ID();
                break;
            }
        closeHelps(id);
    });
    initBuy();
    for (int id : {2, 3, 4})
        if (auto b = getButton(id)) {
            b->setTextFieldXY(6, 0);
            b->setForcedSize();
        }
}

// The tapped button's own panel is left alone because the button toggles it; if it were hidden
// here first, the toggle would open it again. The sell help is considered only once that page has
// been built.
void ConsignSalesDialog::closeHelps(int tappedId)
{
    if (tappedId != HELP_BUY_BTN)
        if (auto p = getPanel(HELP_BUY)) p->setVisible(false);
    if (m_salesBuilt && tappedId != HELP_SELL_BTN)
        if (auto p = getPanel(HELP_SELL)) p->setVisible(false);
}

// Wires the market page and sends the first search. The level and kind tables must be read before
// that search, since sendSearch takes its filters from them.
void ConsignSalesDialog::initBuy()
{
    if (auto p = getPanel(LEVEL_PANEL)) tapEnded(p, [this] { onLevelPanel(); });
    onTap(*this, HELP_BUY_BTN, [this] {
        if (auto p = getPanel(HELP_BUY)) p->setVisible(!p->visible());
    });
    onTap(*this, END_SEARCH, [this] { onEndSearch(); });
    onTap(*this, SEARCH, [this] { onSearch(); });
    onTap(*this, REFRESH, [this] { sendSearch(); });
    onTap(*this, BUY, [this] { onBuy(); });
    onTap(*this, PREV, [this] { onPage(true, false); });
    onTap(*this, NEXT, [this] { onPage(true, true); });
    helpText(*this, HELP_BUY_TEXT, 14);
    if (auto p = getPanel(HELP_BUY)) p->setVisible(false);
    if (auto e = getEdit(NAME_EDIT)) e->setMaxChar(9);

    auto holder = getPanel(BUY_ROWS);
    if (auto tmpl = getPanel(BUY_TEMPLATE)) {
        tmpl->setVisible(false);
        for (int i = 0; i < CELL_MAX; ++i) {
            // The rows are made once and start hidden; showBuyCells fills and shows as many as an
            // answer needs.
            auto row = std::make_shared<ConsignSalesBuyCell>(*tmpl, [this](ConsignSalesBuyCell& r) { onBuyRow(r); });
            row->setPosition(0, float(i * (CELL_HEIGHT + CELL_GAP)));
            row->setVisible(false);
            if (holder) holder->addChild(row);
            m_buyCells.push_back(row);
        }
    }

    // Each entry holds a label id, the lowest and highest wear level, and the lowest and highest
    // rebirth level. Short entries and those whose label is not in the layout are left out.
    for (const auto& f : table(9)) {
        if (f.size() < 5 || !getLabel(int(f[0]))) continue;
        m_levels.push_back({int(f[0]), f[1], f[2], f[3], f[4]});
        const int id = int(f[0]);
        tapEnded(getLabel(id), [this, id] { onLevelLabel(id); });
    }
    // The last range in the table is the one in force at the start, whereas the kinds below start
    // with their first.
    if (!m_levels.empty()) m_cCurLevelLabel = m_levels.back().id;
    if (auto list = getPanel(LEVEL_LIST)) list->setVisible(false);

    // Each entry pairs a button id with the item kind that its search asks for.
    for (const auto& f : table(10)) {
        if (f.size() < 2 || !getButton(int(f[0]))) continue;
        const int id = int(f[0]);
        m_kinds.emplace_back(id, int(f[1]));
        onTap(*this, id, [this, id] { onKindButton(id); });
    }
    if (!m_kinds.empty()) {
        m_cCurTypeBtn = m_kinds.front().first;
        if (auto b = getButton(m_cCurTypeBtn)) b->Selected(true);
    }
    sendSearch();
    outline(*this, {9, 24, 25, 26, 27, 35, 41, 42, 43, 44, 115});
}

// Builds the request from the current state, so any change of filter only has to update its field
// and call this. The name goes along only during a name search; a kind or level that is not in the
// tables adds no filter.
void ConsignSalesDialog::sendSearch()
{
    stConsignSearch m;
    if (m_bSearching)
        if (auto e = getEdit(NAME_EDIT)) m.SetValue("szName", e->text());
    for (const auto& [id, kind] : m_kinds)
        if (id == m_cCurTypeBtn) m.SetValue("wType", kind);
    for (const LevelRange& l : m_levels)
        if (l.id == m_cCurLevelLabel) {
            m.SetValue("dwMinWearLevel", l.minWear);
            m.SetValue("dwMaxWearLevel", l.maxWear);
            m.SetValue("dwMinZhuanShenLevel", l.minRebirth);
            m.SetValue("dwMaxZhuanShenLevel", l.maxRebirth);
        }
    m.SetValue("btSearchType", 1);
    m.SetValue("btBlur", 1);
    m.send();
    m.Clear();
}

void ConsignSalesDialog::onLevelPanel()
{
    m_levelListOpen = !m_levelListOpen;
    if (auto list = getPanel(LEVEL_LIST)) list->setVisible(m_levelListOpen);
    if (auto a = getPanel(LEVEL_ARROW)) a->setBgImage(m_levelListOpen ? "consign_up" : "consign_down", "1");
}

// Closes the list even when the range in force is tapped again, but searches only when the range
// really changes.
void ConsignSalesDialog::onLevelLabel(int id)
{
    m_levelListOpen = false;
    if (auto list = getPanel(LEVEL_LIST)) list->setVisible(false);
    if (auto a = getPanel(LEVEL_ARROW)) a->setBgImage("consign_down", "1");
    if (id == m_cCurLevelLabel) return;
    m_cCurLevelLabel = id;
    if (auto to = getLabel(LEVEL_LABEL))
        if (auto from = getLabel(id)) to->setText(from->text());
    sendSearch();
}

// The old button is released before the new one is pressed, so tapping the current kind leaves it
// pressed. Unlike a level, it searches again in that case.
void ConsignSalesDialog::onKindButton(int id)
{
    if (auto b = getButton(m_cCurTypeBtn)) b->Selected(false);
    m_cCurTypeBtn = id;
    if (auto b = getButton(id)) b->Selected(true);
    sendSearch();
}

void ConsignSalesDialog::onSearch()
{
    auto e = getEdit(NAME_EDIT);
    if (!e || e->text().empty()) {
        notice(11);
        return;
    }
    // Stays set after this search, so refreshing or changing a filter keeps the name until
    // onEndSearch.
    m_bSearching = true;
    sendSearch();
}

// The entry is cleared in either case, but a new search goes out only if the list was narrowed by
// a name.
void ConsignSalesDialog::onEndSearch()
{
    if (auto e = getEdit(NAME_EDIT)) e->setText("");
    if (!m_bSearching) return;
    m_bSearching = false;
    sendSearch();
}

// The kept page number counts from 1 and the message counts from 0. On page 3, which is 2 in the
// message, next sends 3 and previous sends 1. showPageButtons turns the previous button off on
// page 1, where the result would be -1.
void ConsignSalesDialog::onPage(bool market, bool next)
{
    const int page = market ? m_iBuyPage : m_iShelfPage;
    stConsignChangePage m;
    m.SetValue("nPage", next ? page : page - 2);
    m.SetValue("btType", market ? 0 : 1);
    m.send();
    m.Clear();
}

void ConsignSalesDialog::showPageButtons(int prevId, int nextId, int labelId, int page, int total)
{
    if (auto l = getLabel(labelId)) l->setText(std::to_string(page));
    // Rounds up to whole pages: at five rows a page, 11 listings give (11 + 4) / 5 = 3. The sum is
    // done in 64 bits so that a very large total cannot overflow, and a total of 0 or less gives
    // no pages, which turns next off.
    const int64_t pages = total <= 0 ? 0 : (int64_t(total) + CELL_MAX - 1) / CELL_MAX;
    if (auto b = getButton(prevId)) {
        const bool on = page > 1;
        b->setTouchable(on);
        b->setBgImage(on ? "consign_prevPage" : "consign_prevPageG", "1");
    }
    if (auto b = getButton(nextId)) {
        const bool on = page < pages;
        b->setTouchable(on);
        b->setBgImage(on ? "consign_nextPage" : "consign_nextPageG", "1");
    }
}

// Clears the page before filling it, so rows beyond a short answer stay hidden. The selection is
// dropped too, since the chosen row may now hold another listing. Items beyond the number of rows
// are ignored.
void ConsignSalesDialog::showBuyCells(stConsignSearchRet& ret)
{
    for (auto& r : m_buyCells) {
        r->setVisible(false);
        r->selected(false);
    }
    m_cCurBuyCell = nullptr;
    m_boughtIndexes.clear();
    m_iBuyPage = int(ret.GetInt("nCurPage")) + 1;
    showPageButtons(PREV, NEXT, PAGE, m_iBuyPage, int(ret.GetInt("nTotalSize")));
    for (size_t i = 0; i < ret.consignItems.size() && i < m_buyCells.size(); ++i) {
        m_buyCells[i]->setInfo(*ret.consignItems[i]);
        m_buyCells[i]->setVisible(true);
    }
}

// Keeps at most one row chosen; tapping the chosen row again does not deselect it.
void ConsignSalesDialog::onBuyRow(ConsignSalesBuyCell& row)
{
    if (m_cCurBuyCell == &row) return;
    if (m_cCurBuyCell) m_cCurBuyCell->selected(false);
    m_cCurBuyCell = &row;
    row.selected(true);
}

void ConsignSalesDialog::onBuy()
{
    if (!m_cCurBuyCell) {
        notice(13);
        return;
    }
    m_cCurBuyCell->buy();
}

// The market and the shelf ask for fresh data on each visit, the shelf from its first page. The
// sell page is only built, on the first visit, because it shows the bag and needs no request.
void ConsignSalesDialog::onTab(int page)
{
    if (page == 0) {
        sendSearch();
    } else if (page == 2) {
        if (!m_boinitGoodsSelf) initGoodsShelf();
        stConsignChangePage m;
        m.SetValue("nPage", 0);
        m.SetValue("btType", 1);
        m.send();
        m.Clear();
    } else if (page == 1 && !m_salesBuilt) {
        initSales();
    }
}

// ---------------------------------------------------------------- sell page

void ConsignSalesDialog::initSales()
{
    // Set at the start because refreshBag, called near the end, does nothing without it.
    m_salesBuilt = true;
    // Remembered so that dispose can take the listener off the same object it was added to, if
    // that still exists.
    m_goldSource = control::instance;
    if (control::instance)
        m_goldListener = control::instance->addEventListener(control::GOLD_EVENT, [](platform::Event&) {
            if (instance) instance->showBalances();
        });
    showBalances();
    m_cSalesItem = std::make_shared<itembox>(itemboxContainerPanel::TYPE_RAPE);
    m_cSalesItem->init();
    m_cSalesItem->isShowOpera = false;
    if (auto p = getPanel(SALE_HOLDER)) p->addChild(m_cSalesItem);
    helpText(*this, HELP_SELL_TEXT, 15);
    if (auto p = getPanel(HELP_SELL)) p->setVisible(false);
    if (auto e = getEdit(PRICE_EDIT)) {
        e->setRestrict("0-9");
        e->setMaxChar(8);
        e->setTextAlign("center");
        // Typing in either entry recalculates the total through the Change listener.
        e->setIsTextChange(true);
        e->addEventListener(VzEdit::Change, [this](platform::Event&) { changeSalesTotal(); });
    }
    if (auto e = getEdit(COUNT_EDIT)) {
        e->setRestrict("0-9");
        e->setMaxChar(4);
        e->setTextAlign("center");
        e->setIsTextChange(true);
        e->addEventListener(VzEdit::Change, [this](platform::Event&) { changeSalesTotal(); });
    }
    onTap(*this, SELL, [this] { onSell(); });
    onTap(*this, CLEAR, [this] { resetScalesItem(); });
    onTap(*this, HELP_SELL_BTN, [this] {
        if (auto p = getPanel(HELP_SELL)) p->setVisible(!p->visible());
    });
    auto sheet = getTouchSheet(BAG_SHEET);
    const float pitch = float(itembox::ITEM_WIDTH + ITEM_GAP);
    m_items.reserve(size_t(bag::COUNT_MAX));
    // One box for each possible bag item, laid out ROW_MAX to a line: i % ROW_MAX gives the column
    // and i / ROW_MAX the line. refreshBag only fills and clears these boxes.
    for (int i = 0; i < bag::COUNT_MAX; ++i) {
        auto box = std::make_shared<itembox>(itemboxContainerPanel::TYPE_CONSIGN);
        box->init();
        box->isShowOpera = false;
        box->setdefaultbg();
        box->setPosition(float(i % ROW_MAX) * pitch, float(i / ROW_MAX) * pitch);
        if (sheet) sheet->addChild(box);
        m_items.push_back(box);
    }
    // Each entry holds a button id, a number of hours and the fee for it; the hours are also
    // written on the button.
    for (const auto& f : table(5)) {
        if (f.size() < 3 || !getButton(int(f[0]))) continue;
        const int id = int(f[0]);
        m_durations.push_back({id, int(f[1]), f[2]});
        onTap(*this, id, [this, id] { onDuration(id); });
        if (auto b = getButton(id)) b->setText(sprintf(text(4), int(f[1])));
    }
    if (!m_durations.empty()) {
        m_cFirstTimeTab = m_durations.front().id;
        onDuration(m_cFirstTimeTab);
    }
    // Comes after the boxes and durations exist, since it fills the former and, through
    // resetScalesItem, may select the first of the latter.
    refreshBag();
    outline(*this, {59, 61, 62, 65, 72, 74, 76, 78, 86, 89, 117});
}

void ConsignSalesDialog::showBalances()
{
    auto gold = getLabel(GOLD);
    auto money = getLabel(MONEY);
    if (!gold || !money) return;
    gold->setText(std::to_string(Game::mainPlayer().m_dwGold));
    money->setText(std::to_string(Game::mainPlayer().m_dwMoney));
}

const ConsignSalesDialog::Duration* ConsignSalesDialog::duration(int id) const
{
    for (const Duration& d : m_durations)
        if (d.id == id) return &d;
    return nullptr;
}

// In hours; 0 when no known duration is chosen.
int ConsignSalesDialog::chosenDuration() const
{
    const Duration* d = duration(m_cCurTiemTab);
    return d ? d->hours : 0;
}

// The fee label changes together with the button, and onSell reads the fee back from that label.
void ConsignSalesDialog::onDuration(int id)
{
    if (id == m_cCurTiemTab) return;
    if (auto b = getButton(m_cCurTiemTab)) b->Selected(false);
    m_cCurTiemTab = id;
    if (auto b = getButton(id)) b->Selected(true);
    if (auto l = getLabel(FEE))
        if (const Duration* d = duration(id)) l->setText(std::to_string(d->fee));
}

// Lays the bag out again and tries to keep the item on offer. Clearing m_soldItems lets an item
// that is still in the bag be offered again.
void ConsignSalesDialog::refreshBag()
{
    if (!m_salesBuilt) return;
    m_soldItems.clear();
    for (auto& box : m_items) {
        box->ClearImage();
        box->setdefaultbg();
        box->setisSelect(false);
    }
    // The item on offer is recognised by its id, not by its box, because the same item may land in
    // another box after the refresh.
    const std::string chosen = m_cSalesItem && m_cSalesItem->hasItem() ? m_cSalesItem->getStitem().getItemId() : std::string();
    itembox* match = nullptr;
    size_t next = 0;
    for (const auto& item : bag::m_cAllItemMap.values()) {
        if (next >= m_items.size()) break;
        // Bound items are skipped without using up a box: an unbound, a bound and another unbound
        // item fill boxes 0 and 1.
        if (!item || item->btBinding != 0) continue;
        itembox& box = *m_items[next++];
        box.setitem(item.get());
        if (!match && !chosen.empty() && item->getItemId() == chosen) match = &box;
    }
    // The highlights were all cleared above, so the old pointer is dropped before a box is chosen
    // again.
    m_cClickItem = nullptr;
    if (match) {
        addSalesItem(*match);
    } else {
        resetScalesItem();
    }
}

// Puts a bag box's item on offer and moves the highlight to that box. A box without an item or
// without base data is ignored.
void ConsignSalesDialog::addSalesItem(itembox& box)
{
    if (!box.hasItem() || !box.getStitem().ItemBase || !m_cSalesItem) return;
    if (m_cClickItem) m_cClickItem->setisSelect(false);
    m_cClickItem = &box;
    box.setisSelect(true);
    stItem& item = box.getStitem();
    // Compared before setitem replaces the offered item. When the item is the same, as after a bag
    // refresh, the price and count already typed are kept.
    const bool same = m_cSalesItem->hasItem() && m_cSalesItem->getStitem().getItemId() == item.getItemId();
    m_cSalesItem->setitem(&item);
    if (same) return;
    if (auto l = getLabel(SALE_NAME)) {
        l->setText(item.ItemBase->name);
        l->setTextColor(item.getShowColor());
    }
    if (auto e = getEdit(PRICE_EDIT)) {
        // A new item starts at price 0, which onSell refuses, so the player has to type a price.
        e->setText("0");
        e->setEditable(true);
        e->setTouchable(true);
    }
    if (auto e = getEdit(COUNT_EDIT)) {
        e->setText(std::to_string(item.dwCount));
        // Equipment is offered with the count it has; for other types the player may lower the
        // count.
        const bool editable = item.ItemBase->type != stItem::ITEMTYPE_EQUIP;
        e->setEditable(editable);
        e->setTouchable(editable);
    }
    changeSalesTotal();
}

void ConsignSalesDialog::changeSalesTotal()
{
    // Multiplied in 64 bits: the longest entries, 99999999 and 9999, give 999899990001, which
    // would not fit in 32.
    const uint64_t total = typed(getEdit(PRICE_EDIT)) * typed(getEdit(COUNT_EDIT));
    if (auto l = getLabel(TOTAL)) l->setText(std::to_string(total));
}

std::string ConsignSalesDialog::totalText() const
{
    auto l = const_cast<ConsignSalesDialog*>(this)->getLabel(TOTAL);
    return l ? l->text() : std::string();
}

// Returns the page to having nothing on offer: both entries are zeroed and locked until
// addSalesItem opens them again, and the duration goes back to the first one with its fee.
void ConsignSalesDialog::resetScalesItem()
{
    if (m_cSalesItem) m_cSalesItem->ClearImage();
    if (auto l = getLabel(SALE_NAME)) l->setText("");
    for (int id : {PRICE_EDIT, COUNT_EDIT})
        if (auto e = getEdit(id)) {
            e->setText("0");
            e->setEditable(false);
            e->setTouchable(false);
        }
    if (auto l = getLabel(TOTAL)) l->setText("0");
    onDuration(m_cFirstTimeTab);
    if (m_cClickItem) m_cClickItem->setisSelect(false);
    m_cClickItem = nullptr;
}

// Checks in order the item, the price, the count, the stock and the gold for the fee; the first
// that fails shows its notice and ends the attempt. Nothing is sent before the player confirms.
void ConsignSalesDialog::onSell()
{
    if (!m_cSalesItem || !m_cSalesItem->hasItem()) return notice(0);
    const uint64_t price = typed(getEdit(PRICE_EDIT));
    const uint64_t count = typed(getEdit(COUNT_EDIT));
    if (price == 0) return notice(1);
    if (count == 0) return notice(2);
    stItem& item = m_cSalesItem->getStitem();
    // A negative count is raised to 0 before the cast; otherwise it would become a huge unsigned
    // number and let any amount pass.
    if (count > uint64_t(std::max(item.dwCount, 0))) return notice(6);
    uint64_t fee = 0;
    if (auto l = getLabel(FEE)) {
        // Taken from the label, so the fee checked is the one the player sees. Without a label it
        // stays 0.
        const std::string& t = l->text();
        std::from_chars(t.data(), t.data() + t.size(), fee);
    }
    if (fee > Game::mainPlayer().m_dwGold) return notice(7);
    // An entry still being typed in has not reported its text yet: the
    // confirmation quotes the total of what will be sent.
    changeSalesTotal();
    const std::string countText = getEdit(COUNT_EDIT) ? getEdit(COUNT_EDIT)->text() : std::string();
    const std::string markup = sprintf(text(3), countText, colourOf(item), item.name(), totalText(), chosenDuration());
    // Finds the dialog again through the static pointer, so confirming after it has gone does
    // nothing.
    confirm(markup, [] {
        if (instance) instance->sendSales();
    });
}

// Checks the item again, since a bag refresh may have removed it while the confirmation was open.
// Price, count and duration are read now, not carried over from onSell.
void ConsignSalesDialog::sendSales()
{
    if (!m_cSalesItem || !m_cSalesItem->hasItem()) return;
    stItem& item = m_cSalesItem->getStitem();
    // An item id is sent once until refreshBag empties the set, so a repeated confirmation does
    // not offer the item twice.
    if (!m_soldItems.insert(item.getItemId()).second) return;
    stConsignSellItem m;
    m.SetValue("i64Id", item.i64ItemID);
    m.SetValue("dwCount", uint32_t(typed(getEdit(COUNT_EDIT))));
    // The duration is kept in hours and sent in minutes: 24 becomes 1440.
    m.SetValue("Minute", uint32_t(chosenDuration() * 60));
    m.SetValue("dwPrice", uint32_t(typed(getEdit(PRICE_EDIT))));
    m.send();
    m.Clear();
}

// ---------------------------------------------------------------- shelf page

void ConsignSalesDialog::initGoodsShelf()
{
    auto holder = getPanel(SHELF_ROWS);
    if (auto tmpl = getPanel(SHELF_TEMPLATE)) {
        tmpl->setVisible(false);
        for (int i = 0; i < CELL_MAX; ++i) {
            auto row = std::make_shared<ConsignSalesShelfCell>(*tmpl);
            row->setPosition(0, float(i * (CELL_HEIGHT + CELL_GAP)));
            row->setVisible(false);
            if (holder) holder->addChild(row);
            m_shelfCells.push_back(row);
        }
    }
    onTap(*this, SHELF_PREV, [this] { onPage(false, false); });
    onTap(*this, SHELF_NEXT, [this] { onPage(false, true); });
    outline(*this, {94, 95, 96, 97, 98, 105});
    m_boinitGoodsSelf = true;
    if (mSavedMsg) {
        // Moved out of the member first, so an answer that arrived before the page was built is
        // shown once and then freed.
        auto held = std::move(mSavedMsg);
        showShelf(*held);
    }
}

// Takes ownership of the answer. Before the page has been built there are no rows to fill, so the
// answer is held, and a newer one replaces it.
void ConsignSalesDialog::showShelfCells(std::unique_ptr<stConsignSearchRet> ret)
{
    if (!ret) return;
    if (!m_boinitGoodsSelf) {
        mSavedMsg = std::move(ret);
        return;
    }
    showShelf(*ret);
}

// Fills the shelf as showBuyCells fills the market, and allows listings to be taken off again by
// emptying m_takenIndexes.
void ConsignSalesDialog::showShelf(stConsignSearchRet& ret)
{
    for (auto& r : m_shelfCells) r->setVisible(false);
    m_takenIndexes.clear();
    m_iShelfPage = int(ret.GetInt("nCurPage")) + 1;
    showPageButtons(SHELF_PREV, SHELF_NEXT, SHELF_PAGE, m_iShelfPage, int(ret.GetInt("nTotalSize")));
    for (size_t i = 0; i < ret.consignItems.size() && i < m_shelfCells.size(); ++i) {
        m_shelfCells[i]->setInfo(*ret.consignItems[i]);
        m_shelfCells[i]->setVisible(true);
    }
}

// ---------------------------------------------------------------- closing

void ConsignSalesDialog::onClose()
{
    // The close goes through control when it exists; otherwise the dialog closes itself.
    if (control::instance) {
        control::instance->ClosethisDialog(this);
    } else {
        Close();
    }
}

void ConsignSalesDialog::dispose()
{
    for (auto& r : m_buyCells) r->dispose();
    m_buyCells.clear();
    // m_cCurBuyCell and m_cClickItem are plain pointers into the lists emptied here, so they are
    // cleared with them.
    m_cCurBuyCell = nullptr;
    for (auto& b : m_items) b->dispose();
    m_items.clear();
    m_cClickItem = nullptr;
    if (m_cSalesItem) m_cSalesItem->dispose();
    m_cSalesItem.reset();
    for (auto& r : m_shelfCells) r->dispose();
    m_shelfCells.clear();
    mSavedMsg.reset();
    // The listener is removed only if the object it was added to is still alive. Zeroing the
    // handle afterwards keeps a second dispose from removing it again.
    if (auto c = m_goldSource.lock(); c && m_goldListener) c->removeEventListener(control::GOLD_EVENT, m_goldListener);
    m_goldListener = 0;
    VzDialog::dispose();
}

} // namespace client
