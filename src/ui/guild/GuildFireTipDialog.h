#pragma once
#include <memory>

#include "ui/guild/GuildTipBase.h"

namespace client {

// The invitation to the guild bonfire: go (the server's script takes the
// player there) or decline.
class GuildFireTipDialog : public GuildTipBase {
public:
    static inline std::shared_ptr<GuildFireTipDialog> instance;
    static GuildFireTipDialog& getme();
    static void registerMaker();

private:
    void LoadokInit() override;
    void onAccept() override;
};

} // namespace client
