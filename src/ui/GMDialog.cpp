#include "ui/GMDialog.h"
#include "platform/display/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "component/VzButton.h"
#include "component/VzCheckBox.h"
#include "component/VzEdit.h"
#include "MsgDefines/ChatMessageEnDecoder.h"
#include "engine/StatsDisplay.h"
#include "platform/Log.h"
#include "ui/DialogBits.h"
#include "ui/chatsystem/ChatSend.h"
#include "ui/control.h"
#include "ui/lua/LuaScript.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

namespace {

constexpr const char* kName = "GMDialog";
constexpr int kMoneyBoxes[] = {87, 88, 89, 90};
constexpr int kMoneyTypes[] = {0, 2, 3, 4};
constexpr const char* kMoneyNames[] = {"金币", "元宝", "绑定元宝", "绑定金币"};
// The free-command bar over the panel's top: the line 30 high and 30 above
// the top, across the whole panel; its send button 58 above the top, 120 in
// from the right edge.
constexpr float kFreeLineHeight = 30, kFreeLineAbove = 30, kSendAbove = 58, kSendFromRight = 120;

void notice(const std::string& text) { setServerGlobalStringMsg(text, 6); }

std::string luaLine(const std::string& fn, const std::string& args)
{
    return "@dolua call=\"" + fn + "(" + args + ")\"";
}

} // namespace

GMDialog& GMDialog::getme()
{
    bits::makeSingle(instance, kName, "gm");
    return *instance;
}

std::string GMDialog::rateText(const std::string& f)
{
    char* end = nullptr;
    const double v = f.empty() ? 0 : std::strtod(f.c_str(), &end);
    // No number at all counts as 0; a number is cut to a whole one.
    const long whole = (f.empty() || end == f.c_str() || !std::isfinite(v)) ? 0 : long(std::trunc(v));
    if (whole <= 0) return "0";
    if (whole > 100) return "100";
    return std::to_string(whole);
}

bool GMDialog::sendMsg(const std::string& line)
{
    if (line.empty()) {
        notice("请输入文字后再发送!");
        return false;
    }
    if (platform::Utf8::count(line) > kMaxLine) {
        notice("聊天超出最大字数!");
        return false;
    }
    if (!sendChatLine(line, ChatMessageEnDecoder::CHAT_TYPE_LASTTIME)) {
        notice(kUnsentLineText);
        return false;
    }
    return true;
}

void GMDialog::LoadokInit()
{
    VzDialog::LoadokInit();
    needSpaceClose = false;
    if (auto p = getPanel(13)) p->setTouchable(false);
    for (int id : {47, 54, 61, 68, 75, 82, 103, 105, 107, 113, 118, 120, 129, 131})
        if (auto b = getButton(id)) b->addActionListener([this, id](platform::Event&) { action(id); });
    if (auto b = getButton(14)) b->addActionListener([this](platform::Event&) { onClose(); });
    for (int box : kMoneyBoxes)
        if (auto c = getCheckbox(box)) c->addEventListener(VzEvent::Triggered, [this, box](platform::Event&) { selectMoney(box); });
    selectMoney(87);
    // The free line and its send button (the look of button 47) stand over
    // the panel's top. The line wears the look of the panel's edit fields:
    // over the map a bare field cannot be seen.
    freeLine_ = std::make_shared<VzEdit>();
    addChild(freeLine_);
    if (auto look = getEdit(44)) {
        freeLine_->clone(*look);
        freeLine_->setID(0);
        freeLine_->setFontsize(look->fontsize());
        freeLine_->setTextColor(look->textColor());
    }
    freeSend_ = std::make_shared<VzButton>();
    addChild(freeSend_);
    if (auto look = getButton(47)) {
        freeSend_->clone(*look);
        freeSend_->setID(0);
    }
    freeSend_->setText("发送");
    freeLine_->setSize(width(), kFreeLineHeight);
    freeLine_->setPosition(0, -kFreeLineAbove);
    freeSend_->setPosition(width() - kSendFromRight, -kSendAbove);
    freeSend_->addActionListener([this](platform::Event&) { sendFreeLine(); });
}

std::string GMDialog::field(int id) const
{
    auto* self = const_cast<GMDialog*>(this);
    auto e = self->getEdit(id);
    return e ? e->text() : std::string();
}

void GMDialog::clear(std::initializer_list<int> ids)
{
    for (int id : ids)
        if (auto e = getEdit(id)) e->setText("");
}

void GMDialog::selectMoney(int box)
{
    moneyBox_ = box;
    for (int b : kMoneyBoxes)
        if (auto c = getCheckbox(b)) c->setSelected(b == box);
}

void GMDialog::sendFreeLine()
{
    if (!freeLine_) return;
    // The free line is the game master's own: sent as typed, unchecked; a
    // line that could not go out stays typed.
    if (!sendChatLine(freeLine_->text(), ChatMessageEnDecoder::CHAT_TYPE_LASTTIME)) {
        notice(kUnsentLineText);
        return;
    }
    freeLine_->setText("");
}

// Fields go into the lines as typed: the panel checks no rights and guards
// nothing, the server decides what it obeys (the free line sends any text).
// A notice that a request went, and the emptying of its fields, follow only
// a line that was really sent.
void GMDialog::action(int button)
{
    switch (button) {
    case 47:
    case 54: {
        const bool item = button == 47;
        const int idF = item ? 44 : 51, nameF = item ? 84 : 86, countF = item ? 46 : 53;
        const std::string id = field(idF), name = field(nameF), count = field(countF);
        if (id.empty() && name.empty()) {
            notice(item ? "请输入物品ID或者物品名称!" : "请输入怪物ID或者怪物名称!");
            return;
        }
        std::string line = std::string(item ? "@makeitem " : "@makemon ") + (id.empty() ? "name=" + name : (item ? "baseid=" : "id=") + id);
        if (!count.empty()) line += " count=" + count;
        if (!sendMsg(line)) return;
        clear({idF, nameF, countF});
        notice(item ? "请求添加物品" : "请求添加怪物");
        return;
    }
    case 61: {
        size_t k = 0;
        while (k < 3 && kMoneyBoxes[k] != moneyBox_) ++k;
        if (sendMsg("@gold gold=" + field(60) + " type=" + std::to_string(kMoneyTypes[k])))
            notice(std::string("请求添加") + kMoneyNames[k]);
        return;
    }
    case 68:
        if (sendMsg(luaLine("cesi_shuxingxitong", field(65)))) notice("请求设置功勋");
        return;
    case 75:
        if (sendMsg(luaLine("__a__zengjia_quest2", "1," + field(72)))) notice("请求调度任务");
        return;
    case 82:
        if (sendMsg(luaLine("qinallquest", ""))) notice("请求清除任务");
        return;
    case 103:
        if (sendMsg("@clearitem")) notice("已清空");
        return;
    case 105:
        // The flag is what was last asked for: a press whose line did not go
        // out asks for nothing.
        if (!sendMsg("@wd")) return;
        invincible = !invincible;
        notice(invincible ? "无敌开启" : "无敌关闭");
        return;
    case 107:
        if (sendMsg("@level lvl=" + field(109))) clear({109});
        return;
    case 113: {
        const std::string rate = rateText(field(112));
        if (!sendMsg("@ms rate=" + rate)) return;
        clear({112});
        notice(rate == "0" ? "秒杀关闭" : "秒杀开启");
        return;
    }
    case 118: {
        const std::string map = field(117);
        if (map.empty()) {
            notice("请输入底图ID");
            return;
        }
        const bool sent = sendMsg("@move mapid=" + map);
        // The walk to the cell is the client's own request: it follows the
        // line whether or not the line went out.
        const std::string x = field(133).empty() ? "0" : std::to_string(bits::leadingInt(field(133)));
        const std::string y = field(135).empty() ? "0" : std::to_string(bits::leadingInt(field(135)));
        LuaScript::excuteScript(std::vector<std::string>{"findpoint", std::to_string(bits::leadingInt(map)), x, y});
        if (sent) clear({117});
        return;
    }
    case 120: sendMsg(luaLine("__a__GM_taozhuanghuoqu", "1,1")); return;
    case 129: {
        const std::string type = field(126), value = field(123);
        if (type.empty()) {
            notice("请输入属性类型");
            return;
        }
        if (value.empty()) {
            notice("请输入属性值");
            return;
        }
        if (!sendMsg(luaLine("__a__GM_shuxingtianjia", "1," + type + "," + value))) return;
        clear({126, 123});
        notice("请求增加属性");
        return;
    }
    case 131: StatsDisplay::toggle(); return;
    default: return;
    }
}

void GMDialog::onClose()
{
    if (control::instance) control::instance->ClosethisDialog(this);
    else Close();
}

} // namespace client
