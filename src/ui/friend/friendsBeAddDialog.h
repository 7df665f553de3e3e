#pragma once
#include <memory>
#include <string>

#include "ui/guild/GuildTipBase.h"

namespace client {

// The friend-request tip: one request with agree and refuse. The HUD took
// the request off its queue to show it, so a tip closed without an answer
// (the back key, a state change) leaves it gone.
class friendsBeAddDialog : public GuildTipBase {
public:
    static inline std::shared_ptr<friendsBeAddDialog> instance;
    static friendsBeAddDialog& getme();
    static void registerMaker();

    void showinfo(const std::string& name);
    const std::string& name() const { return m_sname; }

protected:
    void onAccept() override { answer(true); }
    void onDecline() override { answer(false); }

private:
    void answer(bool agree);
    std::string m_sname;
};

} // namespace client
