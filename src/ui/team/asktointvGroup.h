#pragma once
#include <memory>
#include <string>

#include "ui/guild/GuildTipBase.h"

namespace client {

// The team tip: a join application (type 0, as captain) or an invitation
// (type 1) to accept, opened by the HUD from its team icon. Accepting answers
// the server; closing sends nothing, and the application or invitation, which
// the HUD took off its queue on opening the tip, is dropped.
class asktointvGroup : public GuildTipBase {
public:
    static inline std::shared_ptr<asktointvGroup> instance;
    static asktointvGroup& getme();
    static void registerMaker();

    void showInfo(const std::string& value, int type = 0);
    const std::string& name() const { return s_name; }
    int kind() const { return s_type; }

protected:
    void onAccept() override;
    void onDecline() override;

private:
    std::string s_name;
    int s_type = 0;
};

} // namespace client
