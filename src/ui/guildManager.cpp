#include "ui/guildManager.h"

#include "core/StandInCalls.h"

namespace client {

std::unique_ptr<guildManager> guildManager::self;

guildManager& guildManager::Instance() {
    if (!self) self = std::make_unique<guildManager>();
    return *self;
}

void guildManager::closeForceGuide() { StandInCalls::note("guildManager.closeForceGuide"); }

void guildManager::jjflyGuildnext() { StandInCalls::note("guildManager.jjflyGuildnext"); }

} // namespace client
