/*
 * Shows the tower panel from a table row and turns its buttons into server calls. curData is the
 * row on show: setshow or a code 1 message replaces it, then RefShow redraws texts and rewards
 * from it. Server messages arrive in OnScriptMsg as fields joined by "+", the first being the
 * code, and they also drive the floor buttons, the count and the claim button.
 */
#include "ui/tongtiantar/tongtianTarDialog.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "core/mydb_gamecfg.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/control.h"
#include "ui/item/itembox.h"
#include "ui/lua/LuaScript.h"

namespace client {

namespace {

constexpr const char* kName = "tongtianTarDialog";
constexpr const char* kTag = "tower";

// Controls of the layout "tartongtianDialog".
enum : int { kClose = 9, kTitle1 = 10, kTitle2 = 11, kDesc = 12, kRewardRow = 13, kEnter = 14, kNext = 15, kLeave = 16,
             kReward = 17, kClaim = 18, kCount = 19, kText = 20, kStatus = 21 };

int intOf(const std::string& t)
{
    // Text that is no exact integer counts as 0, so a missing or malformed message field does not
    // stop the update.
    int v = 0;
    return bits::exactInt(t, v) ? v : 0;
}

} // namespace

tongtianTarDialog& tongtianTarDialog::getme()
{
    bits::makeSingle(instance, kName, "tartongtianDialog");
    return *instance;
}

tongtianTarDialog::~tongtianTarDialog() = default;

void tongtianTarDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    if (auto b = getButton(kClose)) b->addActionListener([this](platform::Event&) { onClose(); });
    if (auto b = getButton(kEnter)) b->addActionListener([this](platform::Event&) { onEnter(); });
    if (auto b = getButton(kNext)) b->addActionListener([this](platform::Event&) { onNext(); });
    if (auto b = getButton(kLeave)) b->addActionListener([this](platform::Event&) { onLeave(); });
    // Taking the experience gets no answer of its own (the dungeon is left);
    // the award claim is answered by code 3.
    bits::noReplyButton(*this, getButton(kReward), "reward", [this] { onReward(); });
    // The name "claim" must match the one released on code 3 in OnScriptMsg.
    requestButton(getButton(kClaim), "claim", [this] { onClaim(); });
    // Claiming stays hidden until a code 2 message reports something other than 0 in its third
    // field.
    if (auto b = getButton(kClaim)) b->setVisible(false);
    if (auto l = getLabel(kStatus)) l->setVisible(false);
    // The description wraps within the panel and is centred in its band by height.
    if (auto l = getLabel(kDesc)) {
        l->setWordWrap(true);
        l->setAutoSize(platform::TextAutoSize::Vertical);
    }
    // Sent last, once the controls have their listeners and starting state.
    LuaScript::sendLuaPack("wujingchiyan_xiaoxi", "tongtianTarDialog`2");
}

void tongtianTarDialog::setshow(int, int)
{
    // Both arguments are ignored: the panel starts from the row of the NPC itself, and code 1
    // switches it to a floor's row.
    curData = mydb_gamecfg::mydb_activenpc_get(HashKey(std::to_string(NPC_ID)));
    RefShow();
}

void tongtianTarDialog::RefShow()
{
    // The old boxes are disposed before the row is checked, so a missing row leaves neither texts
    // nor rewards of the previous one.
    for (auto& r : rewards_) r->dispose();
    rewards_.clear();
    if (!curData) {
        platform::logWarn(kTag, "no tower NPC row to show");
        for (int id : {kTitle1, kTitle2, kDesc})
            if (auto l = getLabel(id)) l->setHtmlText("");
        return;
    }
    for (int id : {kTitle1, kTitle2})
        if (auto l = getLabel(id)) l->setHtmlText(curData.getText("des1"));
    if (auto l = getLabel(kDesc)) {
        l->setHtmlText(curData.getText("des2"));
        // Measured after the text is set. With a height of 100 the label stands at 230 + (326 -
        // 100) / 2 = 343; a text taller than the band starts above it.
        const float h = l->gettextBounds().height;
        l->setY(float(STAR_Y) + (float(END_Y - STAR_Y) - h) / 2);
    }
    const std::string reward = curData.getText("reward");
    if (reward.empty()) return;
    const std::vector<std::string> entries = bits::cut(reward, '+');
    auto row = getPanel(kRewardRow);
    for (const std::string& e : entries) {
        const std::vector<std::string> p = bits::cut(e, '#');
        int id = 0, count = 0;
        // Entries are "id#count"; one with a missing or non-numeric part is skipped without ending
        // the list.
        if (p.size() < 2 || !bits::exactInt(p[0], id) || !bits::exactInt(p[1], count)) continue;
        auto box = std::make_shared<itembox>();
        box->init();
        box->isShowOpera = false;
        box->bagSetIconBg("tark__tex_h");
        box->setItemIdandCount(id, count);
        // The place follows from the boxes already made, not from the entry's index, so skipped
        // entries leave no gap: "7#1+x#2+8#3" puts its two boxes at 0 and 88.
        box->setPosition(88 * float(rewards_.size()), 5);
        if (row) row->addChild(box);
        rewards_.push_back(box);
    }
}

void tongtianTarDialog::OnScriptMsg(const std::vector<std::string>& fields)
{
    if (fields.empty()) return;
    const std::vector<std::string> f = bits::cut(fields[0], '+');
    auto field = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    if (f[0] == "1") {
        // The floor number is appended to "5010" as text: floor 3 reads row 50103 and floor 10 row
        // 501010.
        curData = mydb_gamecfg::mydb_activenpc_get(HashKey("5010" + std::to_string(intOf(field(1)))));
        RefShow();
        // Floor 10 offers leaving in place of the next floor; the two buttons are never both
        // switched on here.
        const bool top = field(1) == "10";
        if (auto b = getButton(kLeave)) b->setVisible(top);
        if (auto b = getButton(kNext)) b->setVisible(!top);
        if (auto l = getLabel(kText)) l->setText(field(3));
        if (auto l = getLabel(kStatus)) l->setVisible(false);
    } else if (f[0] == "2") {
        // The difference is taken in 64 bits, as two int values can differ by more than an int
        // holds. "2+3+10+1" shows 7 and reveals the claim button.
        if (auto l = getLabel(kCount)) l->setText(std::to_string(int64_t(intOf(field(2))) - intOf(field(1))));
        if (auto b = getButton(kClaim)) b->setVisible(intOf(field(3)) != 0);
    } else if (f[0] == "3") {
        // The answer to a claim frees its button, then the panel state is asked for again so that
        // count and button catch up.
        actionGate()->release("claim");
        LuaScript::sendLuaPack("wujingchiyan_xiaoxi", "tongtianTarDialog`2");
    }
}

void tongtianTarDialog::onEnter()
{
    LuaScript::sendLuaPack("wujingchiyan_jinru");
    setVisible(false);
}

void tongtianTarDialog::onNext()
{
    LuaScript::sendLuaPack("wujingchiyan_jinruxiayiceng");
    LuaScript::sendLuaPack("wujingchiyan_npc", "control`14");
    setVisible(false);
}

void tongtianTarDialog::onLeave()
{
    LuaScript::sendLuaPack("wujingchiyan_likaifuben");
    setVisible(false);
}

// The same call as onLeave, but the panel is not hidden here.
void tongtianTarDialog::onReward() { LuaScript::sendLuaPack("wujingchiyan_likaifuben"); }

void tongtianTarDialog::onClaim() { LuaScript::sendLuaPack("wujingchiyan_jianglilingqu", "1,tongtianTarDialog`3"); }

void tongtianTarDialog::onClose() { setVisible(false); }

} // namespace client
