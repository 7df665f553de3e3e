/*
 * Fills the pages of the server-merge event on top of the shared hub, which is told its layout,
 * tables and server functions by mergeSpec(). Opening a kind wires its buttons once and, for kinds
 * 3 to 6, asks the server for its state; the reply comes back through onKindMsg() to the handler
 * of the same number. Siege, shop and charge definitions are stored apart from the cells built
 * from them, so a reply that carries only states can rebuild a cleared page. Leaving a kind
 * removes its built cells but keeps those stores.
 */
#include "ui/yunhub/YunMergeSerDialog.h"

#include <cmath>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzTouchSheet.h"
#include "core/mydb_gamecfg.h"
#include "engine/StageEngine.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "YunMergeSerDialog";
constexpr int kShopSlot = 2;

int64_t nowMs()
{
    // Prefers the stage's clock and falls back to the platform's. With neither there it returns 0.
    if (auto* e = StageEngine::current()) return e->clock().nowMs();
    return platform::Runtime::installed() ? platform::Runtime::get().nowMs() : 0;
}

HubSpec mergeSpec()
{
    HubSpec s;
    s.className = kName;
    s.layout = "mergeSer";
    // The row and table readers are passed as function addresses, so no table is read while the
    // spec is being made.
    s.row = &mydb_gamecfg::mydb_yunMergeSer_get;
    s.table = &mydb_gamecfg::mydb_yunMergeSer_map;
    s.listFn = "hefuhuodong_tubiao";
    s.timeFn = "hefuhuodong_shijian";
    s.redFn = "hefuqingdian_kelingqujiangli";
    s.pictures = HubSpec::Pictures::Files;
    return s;
}

void lookOf(VzButton& b, bool usable, const char* can, const char* cant, int caption)
{
    yunhub::buttonLook(b, usable, can, cant);
    b.setText(bits::text("btnText", caption));
}

// Centres a panel in its parent.
void centre(VzComponent& row, float width)
{
    // The width is set first and then used for the position: a row 200 wide in a parent of 400
    // starts at x 100. A row wider than its parent gets a negative x and overhangs both sides
    // equally. Without a parent only the width changes.
    row.setWidth(width);
    if (auto* p = dynamic_cast<VzComponent*>(row.parent())) row.setPosition((p->width() - width) / 2, row.y());
}

} // namespace

// Server id to button, used when a reply styles the buttons. The map below is its inverse, used
// when a button is tapped, and the two must be changed together: a button missing there is wired
// but sends nothing.
const std::map<int, int> YunMergeSerDialog::ID_BTN = {{1, 47}, {2, 50}, {3, 51}, {4, 52}};
const std::map<int, int> YunMergeSerDialog::BTN_ID = {{47, 1}, {50, 2}, {51, 3}, {52, 4}};

// ---------------------------------------------------------------- cells

YunMergeSerZqhAward::YunMergeSerZqhAward(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    slot_ = award::makeSlot({});
    addChild(slot_);
}

void YunMergeSerZqhAward::setInfo(int id, int count, int binding)
{
    // A negative binding is raised to 0 before the cast, since -1 as an unsigned number would
    // become 4294967295.
    slot_->setItemIdandCount(id, count, 0, 0, uint32_t(std::max(0, binding)));
    // The name is read back from the slot once the item is set, so the order matters. Three of an
    // item named Ring show as "Ring*3"; an item without base data shows just "*3".
    const stItem& it = slot_->getStitem();
    if (auto l = getLabel(28)) l->setText((it.ItemBase ? it.ItemBase->name : std::string()) + "*" + std::to_string(count));
}

void YunMergeSerZqhAward::dispose()
{
    // The slot is taken out and released before the base class disposes the panel. setInfo() must
    // not be called afterwards, as it uses the slot without testing it.
    if (slot_) slot_->removeFromParent(true);
    slot_.reset();
    VzPanel::dispose();
}

YunMergeSerShopCell::YunMergeSerShopCell(const std::shared_ptr<VzComponent>& tmpl,
                                         std::function<void(YunMergeSerShopCell&)> onBuy)
    : onBuy_(std::move(onBuy))
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    if (auto p = getPanel(38)) {
        slot_ = award::makeSlot({});
        p->addChild(slot_);
    }
    if (auto l = getLabel(39)) yunhub::outline(*l);
    if (auto l = getLabel(41)) l->setHVAlign("left");
    if (auto b = getButton(42))
        b->addActionListener([this](platform::Event&) {
            // Tested at the tap, not when wiring, because dispose() clears the callback.
            if (onBuy_) onBuy_(*this);
        });
}

void YunMergeSerShopCell::setInfo(const ShopGoods& row)
{
    // The goods are copied into the cell so that the buy callback can read their key through row()
    // when the player taps.
    row_ = row;
    std::string name;
    if (slot_) {
        slot_->setItemIdandCount(row.item.id, row.item.count, 0, 0, uint32_t(std::max(0, row.item.binding)));
        const stItem& it = slot_->getStitem();
        if (it.ItemBase) name = it.ItemBase->name;
    }
    if (auto l = getLabel(41)) l->setText(row.consume);
    if (auto l = getLabel(39)) l->setText(name);
}

void YunMergeSerShopCell::setState(int state)
{
    // State 0 is the one that can be bought; every other value greys the button and changes its
    // caption.
    if (auto b = getButton(42)) lookOf(*b, state == 0, "mergeSer_btn1", "mergeSer_btnGray1", state == 0 ? 2 : 3);
}

void YunMergeSerShopCell::dispose()
{
    // The callback made in buildShop() points at the hub, so it is dropped first and a disposed
    // cell can no longer call into it.
    onBuy_ = nullptr;
    if (slot_) slot_->removeFromParent(true);
    slot_.reset();
    VzPanel::dispose();
}

// ---------------------------------------------------------------- the hub

YunMergeSerDialog::YunMergeSerDialog() : YunHubDialog(mergeSpec()) {}

YunMergeSerDialog& YunMergeSerDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<YunMergeSerDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("mergeSer", instance);
    }
    return *instance;
}

void YunMergeSerDialog::registerCalls()
{
    hud::registerCall(std::string(kName) + ".showRedTip", [](const hud::Fields& f) {
        // The instance is looked up at each call, so a red-dot message that comes while no hub
        // exists is ignored, and the registration holds for hubs made later.
        if (instance) instance->showRedTip(f);
    });
}

void YunMergeSerDialog::resetStores()
{
    s_zqhData.clear();
    s_shopData = {};
    m_chargeGiftData.clear();
}

void YunMergeSerDialog::send(const std::string& fn, const std::string& subText, bool thenRedDots)
{
    // The red dots follow a call that went out.
    if (call(fn, subText) && thenRedDots) callRedDots();
}

void YunMergeSerDialog::wireOnce(int kind, const std::function<void()>& wire)
{
    // Kinds are opened again and again, and a second listener on the same button would send each
    // tap twice.
    if (wired_[kind]) return;
    wired_[kind] = true;
    wire();
}

bool YunMergeSerDialog::kindTakes(int kind, int sub) const { return kind == sub && isKindSub(sub); }

void YunMergeSerDialog::initCurCell(int kind)
{
    switch (kind) {
    case 2:
    case 7:
    case 8:
    case 9: {
        // These four kinds differ only in their button. The tap sends the kind current at that
        // moment, and no state is asked for here.
        const int button = kind == 2 ? 24 : kind == 7 ? 55 : kind == 8 ? 57 : 58;
        wireOnce(kind, [this, button] {
            if (auto b = getButton(button))
                b->addActionListener([this](platform::Event&) { LuaScript::sendLuaPack("hefushuaguai_enter", currentKind()); });
        });
        break;
    }
    case 3:
        wireOnce(3, [this] {
            // In the arguments the first number is the kind and the second the action: "3,0" asks
            // for the siege state, "3,1" is sent by the button. The last argument, true, has the
            // red dots asked for again afterwards.
            if (auto b = getButton(29))
                b->addActionListener([this](platform::Event&) { send("hefuhuodong_gongchengzhan", "3,1", true); });
            for (int id : {30, 31})
                if (auto l = getLabel(id)) yunhub::outline(*l);
            if (auto l = getLabel(31)) l->setVAlign("top");
        });
        call("hefuhuodong_gongchengzhan", "3,0");
        break;
    case 4:
        wireOnce(4, [this] {
            if (auto b = getButton(36))
                b->addActionListener([this](platform::Event&) { send("shenmishangdian_shuaxin", "4,0", true); });
            if (auto s = getTouchSheet(32)) s->setCross(false);
            if (auto l = getLabel(45)) {
                // The countdown label takes the width of its text, which shopTick() relies on to
                // place the label that follows it.
                l->setHVAlign("left");
                l->setAutoSize(platform::TextAutoSize::Horizontal);
            }
            // The description wraps inside its box.
            if (auto l = getLabel(46)) {
                l->setWordWrap(true);
                l->setHVAlign("topleft");
            }
        });
        call("hefuhuodong_shengmishangdian", "4,0");
        break;
    case 5:
        if (!m_bTLHaveInited) {
            m_bTLHaveInited = true;
            for (const auto& entry : ID_BTN) {
                const int id = entry.second; // a plain name: clang cannot capture a structured binding
                if (auto b = getButton(id))
                    b->addActionListener([this, id](platform::Event&) {
                        auto it = BTN_ID.find(id);
                        // Button 50, for instance, sends "5,2", while the "5,0" below only asks
                        // for the state of the offers.
                        if (it != BTN_ID.end()) send("hefuhuodong_xianshiqianggou", "5," + std::to_string(it->second), true);
                    });
            }
        }
        call("hefuhuodong_xianshiqianggou", "5,0");
        break;
    case 6:
        wireOnce(6, [this] {
            if (auto b = getButton(54)) b->addActionListener([this](platform::Event&) { onChargeTap(); });
        });
        call("hequhuodong_meirichongzhi", "6,0");
        break;
    default: break;
    }
}

void YunMergeSerDialog::onKindMsg(int sub, const award::Fields& f)
{
    switch (sub) {
    case 3: onZqh(f); break;
    case 4: onShop(f); break;
    case 5: onLimit(f); break;
    case 6: onCharge(f); break;
    default: break;
    }
}

void YunMergeSerDialog::removeUnusedActByKey(int kind)
{
    // Just the kinds that build cells at run time need clearing; the buttons of the others belong
    // to the layout and stay wired.
    switch (kind) {
    case 3: siege_.clear(*this); break;
    case 4: clearShop(); break;
    case 6: clearCharge(); break;
    default: break;
    }
}

void YunMergeSerDialog::clearAllKinds()
{
    siege_.clear(*this);
    clearShop();
    clearCharge();
}

// ---------------------------------------------------------------- siege

void YunMergeSerDialog::onZqh(const award::Fields& f)
{
    // The template is the model for the award rows and must not show as a row itself.
    if (auto tmpl = getComponent(ZQH_TEMPLATE)) tmpl->setVisible(false);
    siege_.onReply(*this, f, s_zqhData, "3");
}

// ---------------------------------------------------------------- shop

void YunMergeSerDialog::onShop(const award::Fields& f)
{
    // Field 2 holds the seconds to the next refresh, the fields from 3 up to begin the states of
    // the goods, and those from begin on their definitions. With begin at 5, fields 3 and 4 style
    // cells 0 and 1. Definitions are handled first, because a rebuild replaces the cells and the
    // states must land on the new ones.
    const size_t begin = award::getAwardBegin(f);
    if (m_shopCells.empty() && !s_shopData.empty()) buildShop();
    if (begin < f.size()) {
        const award::Fields defs(f.begin() + std::ptrdiff_t(begin), f.end());
        // Read into a fresh shop and moved over only when complete, so a malformed reply cannot
        // leave the stored shop half replaced.
        Shop fresh;
        if (readShopGoods(defs, fresh.rows, fresh.description)) {
            s_shopData = std::move(fresh);
            buildShop();
        } else {
            platform::logWarn(kName, "shop definitions of " + std::to_string(defs.size()) +
                                         " fields are not goods, prices and a description; the shop keeps its rows");
        }
    }
    for (size_t i = 3; i < begin; ++i) {
        const size_t j = i - 3;
        if (j >= m_shopCells.size()) break;
        const auto st = award::KeyedState::parse(f[i]);
        if (st.state) m_shopCells[j]->setState(*st.state);
    }
    // Comes after any rebuild, which stops the countdown as well. A reply without a readable time
    // leaves it stopped.
    stopShopCountdown();
    const auto seconds = f.size() > 2 ? award::real(f[2]) : std::nullopt;
    if (!seconds) return;
    m_shopResidueTime = *seconds;
    m_shopBeginTime = double(nowMs());
    if (auto* e = StageEngine::current()) e->addStageEnterFrameListener(StageListenerKey(this, kShopSlot), [this] { shopTick(); });
}

void YunMergeSerDialog::buildShop()
{
    clearShop();
    auto sheet = getTouchSheet(32);
    auto tmpl = getComponent(37);
    for (size_t i = 0; i < s_shopData.rows.size() && sheet; ++i) {
        auto cell = std::make_shared<YunMergeSerShopCell>(tmpl, [this](YunMergeSerShopCell& c) {
            send("hefuhuodong_shengmishangdian", "4," + c.row().key, true);
        });
        cell->setInfo(s_shopData.rows[i]);
        // Two cells a row: index 3 goes to column 1 of row 1.
        cell->setPosition(float(i % 2) * SHOP_CELL_WIDTH, float(i / 2) * SHOP_CELL_HEIGHT);
        sheet->addChild(cell);
        m_shopCells.push_back(cell);
    }
    if (tmpl) tmpl->setVisible(false);
    if (auto l = getLabel(46)) l->setHtmlText(s_shopData.description);
}

void YunMergeSerDialog::clearShop()
{
    stopShopCountdown();
    if (auto sheet = getTouchSheet(32)) sheet->Clear(true);
    // Cells the sheet has already disposed are skipped; the loop catches those that were not
    // removed with it.
    for (auto& c : m_shopCells)
        if (!c->isDisposed()) c->removeFromParent(true);
    m_shopCells.clear();
}

bool YunMergeSerDialog::shopCountdownRunning() const
{
    auto* e = StageEngine::current();
    return e && e->hasStageEnterFrameListener(StageListenerKey(this, kShopSlot));
}

void YunMergeSerDialog::stopShopCountdown()
{
    m_shopResidueTime = 0;
    m_shopBeginTime = 0;
    if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kShopSlot));
}

void YunMergeSerDialog::shopTick()
{
    // The time left is worked out from the start, not counted down, so slow or missed frames cause
    // no drift. With 90 seconds given, 2500 ms later floor(2.5) takes off 2 and 88 is shown; the
    // countdown ends when 90 full seconds have passed.
    const double left = m_shopResidueTime - std::floor((double(nowMs()) - m_shopBeginTime) / 1000);
    if (left <= 0) {
        stopShopCountdown();
        return;
    }
    auto l45 = getLabel(45);
    if (!l45) return;
    l45->setText(formatTime(int64_t(left)));
    // Placed after the text is set, since the first label's width changes with its text; the
    // second follows it at a gap of 6.
    if (auto l44 = getLabel(44)) l44->setPosition(l45->x() + l45->width() + 6, l44->y());
}

// ---------------------------------------------------------------- limited purchases

void YunMergeSerDialog::onLimit(const award::Fields& f)
{
    // Each field pairs an offer's id with its state. A field without a state or with an id not in
    // the map is skipped, and a button the reply does not name keeps its look.
    for (size_t i = 1; i < f.size(); ++i) {
        const auto st = award::KeyedState::parse(f[i]);
        const auto n = award::int32(st.key);
        if (!n || !st.state) continue;
        auto it = ID_BTN.find(*n);
        if (it == ID_BTN.end()) continue;
        if (auto b = getButton(it->second))
            lookOf(*b, *st.state == LIMIT_CAN, "mergeSer_btn1", "mergeSer_btnGray1", *st.state == LIMIT_CAN ? 4 : 3);
    }
}

// ---------------------------------------------------------------- charge gift

void YunMergeSerDialog::onCharge(const award::Fields& f)
{
    if (m_chargeGiftItems.empty() && !m_chargeGiftData.empty()) buildCharge();
    // Field 3 lists the gifts, separated by '-'. A reply too short to have it keeps the stored
    // gifts, whereas an empty field 3 clears them.
    if (f.size() > 3) {
        m_chargeGiftData.clear();
        if (!f[3].empty())
            for (auto part : award::cut(f[3], '-')) m_chargeGiftData.push_back(award::AwardItem::parse(part));
        buildCharge();
    }
    // An absent or unreadable state becomes -1, which styleCharge() shows greyed unless it is one
    // of the known states.
    m_chargeGiftState = f.size() > 1 ? award::intOr(f[1], -1) : -1;
    styleCharge();
}

void YunMergeSerDialog::buildCharge()
{
    clearCharge();
    auto row = getPanel(53);
    for (size_t i = 0; i < m_chargeGiftData.size() && row; ++i) {
        auto slot = award::makeSlot(m_chargeGiftData[i]);
        slot->setPosition(float(i) * (ITEM_WIDTH + GIFT_ITEM_GAP), 0);
        row->addChild(slot);
        m_chargeGiftItems.push_back(slot);
    }
    const size_t n = m_chargeGiftItems.size();
    // Three gifts take three widths and two gaps. The test for n is needed because n - 1 is
    // unsigned and would wrap to a huge number at 0.
    if (row && n > 0) centre(*row, float(n * ITEM_WIDTH + (n - 1) * GIFT_ITEM_GAP));
}

void YunMergeSerDialog::clearCharge()
{
    for (auto& s : m_chargeGiftItems) s->removeFromParent(true);
    m_chargeGiftItems.clear();
}

void YunMergeSerDialog::styleCharge()
{
    auto b = getButton(54);
    if (!b) return;
    const int s = m_chargeGiftState;
    // A state the server has no caption for shows the claim caption, greyed.
    const bool known = s == GIFT_CAN || s == GIFT_GOT || s == GIFT_CONT;
    // The button stays usable in two states, claimable and GIFT_CONT; the latter has its own
    // caption because its tap opens the top-up instead of claiming.
    lookOf(*b, known && s != GIFT_GOT, "mergeSer_btn", "mergeSer_btnGray", s == GIFT_CONT ? 6 : s == GIFT_GOT ? 1 : 0);
}

void YunMergeSerDialog::onChargeTap()
{
    // The state is read before the hub closes, and the return keeps the code below from reading a
    // member of a hub that is gone. In any state other than these two a tap does nothing.
    if (m_chargeGiftState == GIFT_CONT) {
        closeHub(); // the hub is gone after this
        openTopUp();
        return;
    }
    if (m_chargeGiftState == GIFT_CAN) send("hequhuodong_meirichongzhi", "6,1", true);
}

} // namespace client
