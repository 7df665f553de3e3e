#include "ui/chatsystem/chatDialog.h"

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

void chatDialog::SendChat(const std::string& text) {
    StandInCalls::note("chatDialog.SendChat");
    sent.push_back(text);
}

} // namespace client
