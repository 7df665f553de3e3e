/*
 * Counts the bag's equipment in six bands, asks a server script to recycle one band at a time and
 * follows the answer through to a recount. A tap goes through recycle() to request(), which enters
 * the shared "recycle" gate, pauses the experience bar and sends the script line. OnScriptMsg()
 * later releases that gate, passes the gain on and starts a timed listener whose second call
 * recounts the bag. LoadokInit() has to save the button captions before RefBagtoERD() runs,
 * because the labels are rebuilt from them.
 */
#include "ui/EquipRecoveryDialog.h"

#include "StructDefines/stItem.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "engine/StageEngine.h"
#include "engine/StageListenerKey.h"
#include "ui/DialogBits.h"
#include "ui/bag.h"
#include "ui/control.h"
#include "ui/expaddedialog.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "EquipRecoveryDialog";
constexpr const char* kScript = "zhuangbeihuishousys";
constexpr int kRefreshKey = 1;
constexpr const char* kRecycle = "recycle";
constexpr int kRefreshMs = 500;

} // namespace

EquipRecoveryDialog& EquipRecoveryDialog::getme()
{
    if (!instance) {
        instance = std::make_shared<EquipRecoveryDialog>();
        // Once this callback has cleared the static pointer, the next getme() builds a new dialog.
        instance->bindInstance([] { instance.reset(); });
        instance->setDialogName(kName);
        bits::build("equiprev", instance);
        instance->setDialogName(kName);
    }
    return *instance;
}

// The refresh listener captures this, so it must be off the stage before the object goes.
EquipRecoveryDialog::~EquipRecoveryDialog() { stopRefresh(); }

int EquipRecoveryDialog::bandOf(const stItem& item)
{
    const auto& b = item.ItemBase;
    if (!b || b->type != stItem::ITEMTYPE_EQUIP) return 0;
    // Subtypes from EQUIP_HJ to EQUIP_DZ, both ends included, are in no band.
    if (b->subtype >= stItem::EQUIP_HJ && b->subtype <= stItem::EQUIP_DZ) return 0;
    const int wear = b->wearlvl, revive = b->m_nReviveLv;
    // From wear level 90 up, only revive levels 1 and 2 get past this line; below 90 the revive
    // level does not matter yet.
    if (!(wear < 90 || revive == 1 || revive == 2)) return 0;
    // Wear level decides first: wear 65 with revive 2 is band 2, not 6. Revive level counts only
    // from wear 80 up, so wear 85 with revive 0 is band 4, wear 95 with revive 1 is band 5, and
    // wear 85 with revive 3 falls through to 0.
    if (wear < 60) return 1;
    if (wear < 70) return 2;
    if (wear < 80) return 3;
    if (revive <= 0) return 4;
    if (revive == 1) return 5;
    if (revive == 2) return 6;
    return 0;
}

std::array<int, EquipRecoveryDialog::kBands> EquipRecoveryDialog::countBands()
{
    std::array<int, kBands> out{};
    // Null entries are skipped, and band b is counted in slot b - 1.
    for (const auto& it : bag::m_cAllItemMap.values())
        if (it)
            if (const int b = bandOf(*it)) ++out[size_t(b - 1)];
    return out;
}

void EquipRecoveryDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    for (int i = 0; i < kBands; ++i) {
        const int id = kFirstBandButton + i;
        auto b = getButton(id);
        if (!b) continue;
        // Saved before a count is ever appended, so that recounts cannot pile up suffixes such as
        // "(3)(5)".
        captions_[size_t(i)] = b->text();
        gateButton(b, kRecycle);
        b->addActionListener([this, id](platform::Event&) { recycle(id); });
    }
    const bool rebirth = control::instance && control::instance->IsOpen_zhuan_recEq;
    // Buttons 16 and 17 are bands 5 and 6 (12 + 4 and 12 + 5), the two reached through revive
    // levels.
    for (int id : {16, 17})
        if (auto b = getButton(id)) b->setVisible(rebirth);
    if (auto l = getLabel(55)) l->setVisible(!rebirth);
    // The ore recycling has no answer of its own: it is held for the gate's timeout.
    requestButton(getButton(28), "ore", [] { LuaScript::sendLuaPack("wakuanghuishou", "", 1, true); });
    gateButton(getButton(29), kRecycle);
    if (auto b = getButton(29)) b->addActionListener([this](platform::Event&) { recycle(29); });
    for (int id : {30, 31})
        if (auto l = getLabel(id)) l->setAutoSize(platform::TextAutoSize::Horizontal);
    if (auto l = getLabel(31)) l->setText("0");
    // Comes after the autosize and the text, because both labels are placed by their widths.
    centreExperience();
    changepanel(86);
    RefBagtoERD();
}

void EquipRecoveryDialog::changepanel(int npcid)
{
    for (int id : {9, 27})
        if (auto p = getPanel(id)) p->setVisible(npcid == 86);
}

void EquipRecoveryDialog::setLuaMsg() { LuaScript::sendLuaPack(kScript, "0,EquipRecoveryDialog`1,0"); }

void EquipRecoveryDialog::RefBagtoERD()
{
    bands_ = countBands();
    for (int i = 0; i < kBands; ++i) {
        auto b = getButton(kFirstBandButton + i);
        if (!b) continue;
        const int n = bands_[size_t(i)];
        // A count of 3 gives the caption plus "(3)"; a count of 0 restores the bare caption and
        // makes the button untouchable.
        b->setText(n > 0 ? captions_[size_t(i)] + "(" + std::to_string(n) + ")" : captions_[size_t(i)]);
        b->setFontColor(n > 0 ? kGreen : kGrey);
        b->setTouchable(n > 0);
    }
}

void EquipRecoveryDialog::request(const std::string& argument)
{
    // Tested before the gate is entered, so a refusal here does not leave the gate held.
    if (expaddedialog::m_boRunning) {
        setServerGlobalStringMsg("装备回收中....", 6);
        return;
    }
    // One recycling at a time: the bag changes with each answer (2).
    if (!actionGate()->enter(kRecycle)) return;
    // The coming gain is poured into the bar by the orb, not shown at once.
    expaddedialog::pauseForRecycling();
    LuaScript::sendLuaPack(kScript, argument);
}

void EquipRecoveryDialog::recycle(int button)
{
    if (button == 29) {
        request("0,EquipRecoveryDialog`2,4");
        return;
    }
    if (button < kFirstBandButton || button >= kFirstBandButton + kBands) return;
    // Button 12 gives 12 - 11 = 1, so band 1 is sent as "1,EquipRecoveryDialog`2,0".
    request(std::to_string(button - (kFirstBandButton - 1)) + ",EquipRecoveryDialog`2,0");
}

void EquipRecoveryDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    // "2+1500" gives code 2 and value "1500". Without a '+' the value is empty, and codes 1 and 2
    // then blank the number.
    const auto f = bits::cut(fields[0], '+');
    const std::string value = f.size() > 1 ? f[1] : std::string();
    const int code = bits::leadingInt(f[0]);
    if (code == 1 || code == 2) {
        if (auto l = getLabel(31)) l->setText(value);
    }
    if (code == 2) {
        actionGate()->release(kRecycle);
        // Takes off a listener left by an earlier answer before the count restarts, so that two
        // refreshes do not overlap.
        stopRefresh();
        refreshCalls_ = 0;
        if (auto* e = StageEngine::current())
            e->addStageEnterFrameListener(StageListenerKey(this, kRefreshKey), [this](const StageTimerData&) {
                // The first call only counts; the second ends the refresh, recounts the bag and
                // asks for the number again.
                if (++refreshCalls_ < 2) return;
                stopRefresh();
                RefBagtoERD();
                setLuaMsg();
            }, kRefreshMs);
        int gain = 0;
        // A reply without a gain releases the bar's pause at once.
        expaddedialog::recyclingAnswer(bits::exactInt(value, gain) && gain > 0 ? gain : 0);
    }
    // The new number may be wider or narrower than the old one, so the pair is centred again.
    centreExperience();
}

void EquipRecoveryDialog::centreExperience()
{
    auto panel = getPanel(27);
    auto caption = getLabel(30);
    auto number = getLabel(31);
    if (!panel || !caption || !number) return;
    // Centres the two labels as one line: a panel of 300 with widths 80 and 40 gives x = 90, and
    // the number starts at 170.
    const float x = (panel->width() - caption->width() - number->width()) / 2;
    caption->setPosition(x, caption->y());
    number->setPosition(x + caption->width(), number->y());
}

void EquipRecoveryDialog::stopRefresh()
{
    // A value of -1 means that no refresh is pending, so repeated calls leave the engine alone.
    if (refreshCalls_ >= 0)
        if (auto* e = StageEngine::current()) e->removeStageEnterFrameListener(StageListenerKey(this, kRefreshKey));
    refreshCalls_ = -1;
}

void EquipRecoveryDialog::onClose()
{
    stopRefresh();
    // Read before this dialog closes, so that the bag's state at the time of the call decides
    // whether it closes too.
    const bool bagShown = bag::instance && bag::instance->visible();
    control::getme().ClosethisDialog(this);
    if (bagShown && bag::instance) bag::instance->onClose();
}

} // namespace client
