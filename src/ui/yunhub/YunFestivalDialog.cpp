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

YunFestivalDialog::YunFestivalDialog() : YunHubDialog(festivalSpec()) {}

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

bool YunFestivalDialog::kindTakes(int kind, int sub) const
{
    auto it = kinds().find(kind);
    return it != kinds().end() && std::find(it->second.replies.begin(), it->second.replies.end(), sub) != it->second.replies.end();
}

void YunFestivalDialog::wireOnce(int button, const std::function<void()>& onTap)
{
    if (wired_[button]) return;
    wired_[button] = true;
    if (auto b = getButton(button)) b->addActionListener([onTap](platform::Event&) { onTap(); });
}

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
    default: break;
    }
    auto it = kinds().find(kind);
    if (it == kinds().end() || it->second.open.empty()) return;
    std::string sub = it->second.open;
    if (const size_t k = sub.find("%k"); k != std::string::npos) sub.replace(k, 2, std::to_string(kind));
    call(it->second.fn, sub);
}

void YunFestivalDialog::enterMap()
{
    // The call first: the hub is gone once it closes.
    LuaScript::sendLuaPack("jierishuaguai_enter", currentKind());
    closeHub();
}

void YunFestivalDialog::goToMerchant()
{
    closeHub();
    LuaScript::sendLuaPack("JieRishengmishangrenMove", "");
}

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
    if (sub == 28 || sub == 29) {
        // The wheel's replies need the wheel of this hub.
        if (!wheel_) return;
        if (auto l = getLabel(WHEEL_CHANCES)) l->setText(f.size() > (sub == 28 ? 2u : 1u) ? f[sub == 28 ? 2 : 1] : "");
        if (sub == 29) {
            if (f.size() > 4)
                if (const auto sector = award::int32(f[4])) wheel_->startRotate(*sector);
            return;
        }
        const size_t begin = award::getAwardBegin(f);
        if (begin < f.size()) {
            const auto items = award::cut(f[begin], '-');
            for (size_t k = 0; k < sectorSlots_.size(); ++k) {
                const auto a = k < items.size() ? award::AwardItem::parse(items[k]) : award::AwardItem{};
                sectorSlots_[k]->setItemIdandCount(a.id, a.count, 0, 0, uint32_t(std::max(0, a.binding)));
            }
        }
    }
    // The castle siege, the lucky box, the mystery shop and the wheel's bet
    // result keep their own data; every other reply feeds the cache of the
    // selected kind.
    if (sub == 12 || sub == 16 || sub == 27 || sub == 29) return;
    setActData(f, s_actDatas);
}

void YunFestivalDialog::openWheel()
{
    if (!wheel_) {
        wheel_ = std::make_unique<Turntable>(getPanel(WHEEL_POINTER), TURNTABLE_SCORES, nullptr, TURNTABLE_PIVOT_X,
                                             TURNTABLE_PIVOT_Y);
        if (auto b = getButton(WHEEL_BET_BTN))
            b->addActionListener([this](platform::Event&) {
                if (wheel_ && !wheel_->isRuning()) call("JieRi_zhuanpan_sys", "29,1");
            });
    }
    if (!sectorSlots_.empty()) return;
    for (int k = 0; k < TURNTABLE_SCORES; ++k) {
        auto panel = getPanel(WHEEL_SECTOR_FIRST + k);
        if (!panel) continue;
        auto slot = award::makeSlot({});
        slot->setScale(60.0f / float(itembox::ITEM_WIDTH));
        panel->addChild(slot);
        sectorSlots_.push_back(slot);
    }
}

void YunFestivalDialog::clearWheelSlots()
{
    for (auto& s : sectorSlots_) s->removeFromParent(true);
    sectorSlots_.clear();
}

void YunFestivalDialog::removeUnusedActByKey(int kind)
{
    if (kind != 29) return;
    // The wheel stops where it is and takes the next bet.
    if (wheel_) wheel_->clear();
    clearWheelSlots();
}

void YunFestivalDialog::clearAllKinds()
{
    wheel_.reset();
    clearWheelSlots();
}

} // namespace client
