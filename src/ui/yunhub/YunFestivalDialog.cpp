/*
 * Runs the festival hub: a table ties kind ids to a server function, an opening text and reply
 * numbers, and the methods here pass control between that table, the page widgets and the server.
 * Selecting a kind goes through initCurCell, which wires its buttons, prepares its page and then
 * sends the opening call, unless the kind only leads elsewhere. Replies come back through
 * onKindMsg, which picks a handler by reply number, not by kind id. Kinds that leave are taken
 * down in removeUnusedActByKey, and clearAllKinds does the same for the whole hub. Closing the hub
 * ends the object, so code that runs after closeHub must not touch members.
 */
#include "ui/yunhub/YunFestivalDialog.h"

#include <algorithm>

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/mydb_gamecfg.h"
#include "ui/item/itembox.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/hud/HudDialogs.h"
#include "ui/lua/LuaScript.h"
#include "ui/treasure/treasure2dialog.h"
#include "ui/treasure/treasuredialog.h"

namespace client {

namespace {

// The same string is the spec's class name, the dialog name and the prefix of the HUD call.
// PEOPLE_FORMAT and RANK_FORMAT in the header spell it out again, so a rename must change them
// too.
constexpr const char* kName = "YunFestivalDialog";

HubSpec festivalSpec()
{
    HubSpec s;
    s.className = kName;
    s.layout = "festival";
    s.row = &mydb_gamecfg::mydb_yunFestival_get;
    s.table = &mydb_gamecfg::mydb_yunFestival_map;
    s.listFn = "JieRiHuoDongViewControl";
    s.timeFn = "jierihuodong_shijian";
    s.redFn = "jieriqingdian_kelingqujiangli";
    s.pictures = HubSpec::Pictures::Atlases;
    s.festivalFamily = true;
    s.cellButton = "festival_cellbtn";
    s.closesOnCover = true;
    s.outlinedLabels = {22, 23, 61, 62, 63, 64, 221};
    return s;
}

} // namespace

// Reply numbers are a numbering of their own: kind 5 is answered by 4, while kind 4 is answered by
// 6. Kinds 18, 20, 21 and 23 share reply 97, and 22, 24, 25 and 26 share 96, which is why their
// opening text carries the kind id.
const std::map<int, YunFestivalDialog::Kind>& YunFestivalDialog::kinds()
{
    static const std::map<int, Kind> t = {
        {2, {"jierishuaguai_enter", "", {}}},
        {3, {"QuanmingLibao", "3,0", {3}}},
        {4, {"jierihuodong_meirichongzhi", "6,0", {6}}},
        {5, {"duihuan_system", "4,0", {4}}},
        {6, {"jierishuaguai_enter", "", {}}},
        {7, {"jierishuaguai_enter", "", {}}},
        {8, {"jierishuaguai_enter", "", {}}},
        {9, {"zaixianhaoli", "5,0", {5}}},
        {10, {"xianshiqianggou", "7,0", {7}}},
        {11, {"JieRi_xunbao_dakai", "11,0", {11}}},
        {12, {"JieRi_gongchengzhan", "12,0", {12}}},
        {14, {"JieRishengmishangrenMove", "", {}}},
        {15, {"Whole_qianggou_dakai", "15,0", {15}}},
        {16, {"JieRi_LuckyBox_dakai", "16,0", {16}}},
        {17, {"jieirhaoli_dakai", "17,0", {17}}},
        {18, {"JieRi_Wholepeople", "97,0,%k", {97}}},
        {19, {"JieRi_meirichongzhi", "19,0", {19}}},
        {20, {"JieRi_Wholepeople", "97,0,%k", {97}}},
        {21, {"JieRi_Wholepeople", "97,0,%k", {97}}},
        {22, {"JieRi_Haoli", "96,0,%k", {96}}},
        {23, {"JieRi_Wholepeople", "97,0,%k", {97}}},
        {24, {"JieRi_Haoli", "96,0,%k", {96}}},
        {25, {"JieRi_Haoli", "96,0,%k", {96}}},
        {26, {"JieRi_Haoli", "96,0,%k", {96}}},
        {27, {"JieRi_huodong_shengmishangdian", "27,0", {27}}},
        {28, {"", "", {}}},
        {29, {"JieRi_zhuanpan_sys", "28,0", {28, 29}}},
        {30, {"JieRi_cailiaoduihuan", "30,0", {30}}},
    };
    return t;
}

YunFestivalDialog::YunFestivalDialog()
    : YunHubDialog(festivalSpec()),
      shop_(*this, {SHOP_SHEET, SHOP_TEMPLATE, SHOP_TIME, SHOP_AFTER, SHOP_DES},
            {{{"name", 111}, {"item", 112}, {"money", 114}, {"buyBtn", 115}}, "festival_btn1", "festival_btnGray1"})
{
}

// Builds the hub on first use and hands back the same one until the bound callback resets the
// pointer; the next call then builds a new hub. The definition cache and the shop goods are
// static, so they carry over.
YunFestivalDialog& YunFestivalDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<YunFestivalDialog>();
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("festival", instance);
    }
    return *instance;
}

void YunFestivalDialog::registerCalls()
{
    // Looks at instance instead of calling getme, so a red tip that arrives with no hub is dropped
    // and does not build one.
    hud::registerCall(std::string(kName) + ".showRedTip", [](const hud::Fields& f) {
        if (instance) instance->showRedTip(f);
    });
}

bool YunFestivalDialog::isKindSub(int sub) const
{
    for (const auto& [k, kind] : kinds())
        if (std::find(kind.replies.begin(), kind.replies.end(), sub) != kind.replies.end()) return true;
    return false;
}

// Unlike isKindSub, which asks whether some kind takes the reply, this asks about one kind. An id
// without a table row takes nothing.
bool YunFestivalDialog::kindTakes(int kind, int sub) const
{
    auto it = kinds().find(kind);
    return it != kinds().end() && std::find(it->second.replies.begin(), it->second.replies.end(), sub) != it->second.replies.end();
}

// Kinds 6, 7 and 8 share one button, so without the flag each of them would add a listener and one
// tap would act several times. The action is copied into the listener because the reference ends
// with this call.
void YunFestivalDialog::wireOnce(int button, const std::function<void()>& onTap)
{
    if (wired_[button]) return;
    wired_[button] = true;
    if (auto b = getButton(button)) b->addActionListener([onTap](platform::Event&) { onTap(); });
}

// Cases that return belong to kinds that only lead elsewhere and send nothing on selection. Cases
// that break go on to the table lookup at the end, so their page is prepared before the request
// goes out.
void YunFestivalDialog::initCurCell(int kind)
{
    switch (kind) {
    case 2: wireOnce(ENTER_BTN, [this] { enterMap(); }); return;
    case 6:
    case 7:
    case 8: wireOnce(ENTER_SHARED_BTN, [this] { enterMap(); }); return;
    case 14: wireOnce(MERCHANT_BTN, [this] { goToMerchant(); }); return;
    case 28: wireOnce(TREASURE_BTN, [this] { treasureLink(); }); return;
    case 29: openWheel(); break;
    case 27: openShop(); break;
    case 15: openPeople(); break;
    case 16: openLucky(); break;
    case 11: openRevelry(); break;
    case 3:
        wireOnce(BAG_BTN, [this] { call("QuanmingLibao", "3,1"); });
        for (int id : {BAG_GOT, BAG_CANT})
            if (auto l = getLabel(id)) yunhub::outline(*l);
        break;
    case 17:
        // The festival gift's page labels take the outline once per hub.
        if (!giftPageSetUp_) {
            giftPageSetUp_ = true;
            outlinePage();
            setUpGiftList();
        }
        break;
    case 4:
        // The state is read at the tap, not when the button is wired, so one listener serves every
        // later reply. In GIFT_GOT a tap does nothing.
        wireOnce(CHARGE_BTN, [this] {
            if (chargeState_ == GIFT_CAN) {
                call("jierihuodong_meirichongzhi", "6,1");
            } else if (chargeState_ == GIFT_CANT) {
                closeHub(); // the hub is gone after this
                openTopUp();
            }
        });
        break;
    case 12:
        wireOnce(ZQH_BTN, [this] { call("JieRi_gongchengzhan", "12,1"); });
        if (auto l = getLabel(ZQH_TEXT1)) {
            l->setWordWrap(true);
            l->setHVAlign("topleft");
            l->setAutoSize(platform::TextAutoSize::Vertical);
        }
        for (int id : {ZQH_TEXT1, ZQH_TEXT2})
            if (auto l = getLabel(id)) yunhub::outline(*l);
        break;
    default: break;
    }
    auto it = kinds().find(kind);
    if (it == kinds().end() || it->second.open.empty()) return;
    std::string sub = it->second.open;
    // For kind 22 the text "96,0,%k" becomes "96,0,22"; a text without the mark, such as "3,0", is
    // sent unchanged.
    if (const size_t k = sub.find("%k"); k != std::string::npos) sub.replace(k, 2, std::to_string(kind));
    call(it->second.fn, sub);
}

// One handler serves kinds 2, 6, 7 and 8, since it sends whichever kind is selected at the tap.
void YunFestivalDialog::enterMap()
{
    // The call first: the hub is gone once it closes.
    LuaScript::sendLuaPack("jierishuaguai_enter", currentKind());
    closeHub();
}

void YunFestivalDialog::goToMerchant()
{
    closeHub();
    // Only literals are used here, so the call does not depend on the closed hub.
    LuaScript::sendLuaPack("JieRishengmishangrenMove", "");
}

// The caller has already tried to open the other dialog; on false the hub simply stays open.
bool YunFestivalDialog::followLink(bool opened)
{
    if (!opened) return false;
    closeHub(); // the hub is gone after this
    control::getme().setBGpanelVisible(true);
    return true;
}

bool YunFestivalDialog::treasureLink() { return followLink(treasuredialog::checkOpen()); }

bool YunFestivalDialog::exchangeLink() { return followLink(treasure2dialog::checkOpen()); }

void YunFestivalDialog::onKindMsg(int sub, const award::Fields& f)
{
    // The castle siege, the lucky box, the mystery shop and the wheel keep
    // their own data; every other reply feeds the cache of the selected kind.
    if (sub != 12 && sub != 16 && sub != 27 && sub != 29) setActData(f, s_actDatas);
    // Handlers for lists take the kind id, so the reply number is translated here: 4 fills kind
    // 5's rows and 7 fills kind 10's, while 17 and 30 are the same in both.
    switch (sub) {
    case 3: onGiftBag(f); break;
    case 4: onTradeList(5, f); break;
    case 5:
    case 19:
    case 97: onGiftList(f); break;
    case 6: onCharge(f); break;
    case 7: onTradeList(10, f); break;
    case 11: onRevelry(f); break;
    case 12: onSiege(f); break;
    case 15: onPeople(f); break;
    case 16: onLucky(f); break;
    case 17: onTradeList(17, f); break;
    case 27:
        // The goods go into the static store, and a purchase sends the cell's key after the reply
        // number: key 5 gives "27,5".
        shop_.onReply(f, s_shopData,
                      [this](YunMysteryShopCell& c) { call("JieRi_huodong_shengmishangdian", "27," + std::to_string(c.getKey())); },
                      true);
        break;
    // Both replies reach the wheel, but only 28 has also gone through the definition cache above.
    case 28:
    case 29: onWheel(sub, f); break;
    case 30: onTradeList(30, f); break;
    case 96: onRankList(f); break;
    default: break;
    }
}

void YunFestivalDialog::clearWheelSlots()
{
    for (auto& s : sectorSlots_) s->removeFromParent(true);
    sectorSlots_.clear();
}

void YunFestivalDialog::removeUnusedActByKey(int kind)
{
    switch (kind) {
    case 3:
    case 4:
        clearKindSlots(kind);
        // The flag falls together with the slots, so it does not claim a filled page once they are
        // gone.
        if (kind == 3) bagFilled_ = false;
        if (kind == 4) chargeFilled_ = false;
        break;
    case 12: siege_.clear(*this); break;
    case 5:
    case 10:
    case 17:
    case 30: clearTradeRows(kind); break;
    case 11: ladder_.clear(); break;
    case 15: clearPeople(); break;
    case 16:
        if (luckySlot_) luckySlot_->removeFromParent(true);
        luckySlot_.reset();
        break;
    case 27: shop_.clear(); break;
    case 29:
        // The wheel stops where it is and takes the next bet; a win still
        // pending is announced now.
        if (wheel_) wheel_->clear();
        showPendingWin(false);
        clearWheelSlots();
        break;
    default: break;
    }
}

// The ids must match the cases of removeUnusedActByKey, so a new case there needs its id here. The
// wheel is released after the loop because kind 29's case still uses it. Gift and rank rows are
// shared by several kinds, so they are not dropped when one kind leaves but here.
void YunFestivalDialog::clearAllKinds()
{
    for (int k : {3, 4, 5, 10, 11, 12, 15, 16, 17, 27, 29, 30}) removeUnusedActByKey(k);
    wheel_.reset();
    gifts_.clear();
    ranks_.clear();
}

} // namespace client
