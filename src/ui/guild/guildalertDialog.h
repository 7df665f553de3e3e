#pragma once
#include <memory>
#include <string>

#include "ui/guild/GuildTipBase.h"

namespace client {

// The invitation to join a guild: who invites, into which guild, with join
// and decline. The answer carries both names exactly as they were received.
class guildalertDialog : public GuildTipBase {
public:
    static inline std::shared_ptr<guildalertDialog> instance;
    static guildalertDialog& getme();
    static void registerMaker();

    void setinfo(const std::string& ivdName, const std::string& guildName);
    // The markup of the tip's text (names without zone tags, escaped).
    static std::string markup(const std::string& ivdName, const std::string& guildName);
    const std::string& inviter() const { return ivdName_; }
    const std::string& guild() const { return guildName_; }

private:
    void onAccept() override { answer(1); }
    void onDecline() override { answer(2); }
    void answer(int agree);
    std::string ivdName_, guildName_;
};

} // namespace client
