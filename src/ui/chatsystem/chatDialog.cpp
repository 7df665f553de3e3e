#include "ui/chatsystem/chatDialog.h"

#include "ui/control.h"
#include "ui/hud/HudText.h"

namespace client {

chatDialog::chatDialog() : StandInDialog("chatDialog") {
    // Send: a text of 1 to 60 characters goes out and the field empties.
    buttons_[3].onClickFn = [this] {
        if (!input_.text.empty() && input_.text.size() <= 60) SendChat(input_.text);
        input_.text.clear();
    };
    buttons_[1].onClickFn = [this] { setVisible(false); };
}

StandInControl* chatDialog::getButton(int id) {
    auto it = buttons_.find(id);
    return it == buttons_.end() ? nullptr : &it->second;
}

std::string chatDialog::tickerLine(int type, const std::string& sender, const std::string& text)
{
    const char* channel = type == 3 ? "系统" : type == 4 ? "队伍" : type == 5 ? "行会" : type == 8 ? "世界" : "附近";
    const char* colour = type == 3 ? "#ffcc00" : type == 4 ? "#66ccff" : type == 5 ? "#66ff66" : type == 8 ? "#ff9966" : "#ffffff";
    std::string line = std::string("<font color='") + colour + "'>[" + channel + "]</font>";
    // The text is markup already: the world handler escapes a player's words
    // and colours the item links; system lines are the server's own markup.
    if (type != 3 && !sender.empty()) line += hud::escapeHtml(sender) + ": ";
    return line + text;
}

void chatDialog::AddChat(int type, const std::string& sender, const std::string& text, const std::string& target)
{
    (void)target;
    StandInCalls::note("chatDialog.AddChat(" + std::to_string(type) + "," + text + ")");
    if (type != 14 && control::instance) control::instance->onsetChatTip(tickerLine(type, sender, text));
}

void chatDialog::SendChat(const std::string& text) {
    StandInCalls::note("chatDialog.SendChat");
    sent.push_back(text);
}

} // namespace client
