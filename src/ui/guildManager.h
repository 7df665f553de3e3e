#pragma once
#include <memory>

namespace client {

// The newcomer guide's manager; `self` is absent until Instance() made it.
class guildManager {
public:
    static std::unique_ptr<guildManager> self;
    static guildManager& Instance();

    int count = 0;
    void closeForceGuide();
    void jjflyGuildnext();
};

} // namespace client
