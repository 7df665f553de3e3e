#pragma once
#include <memory>
#include <string>

namespace client {

// The newcomer guide's manager; `self` is absent until Instance() made it.
class guildManager {
public:
    static std::unique_ptr<guildManager> self;
    static guildManager& Instance();

    int count = 0;
    void closeForceGuide();
    void jjflyGuildnext();
    // The hooks on every dialog's opening and closing (the guide steps are
    // not built: nothing to attach or end yet).
    void openDialog(const std::string&) {}
    void closeDialog(const std::string&) {}
};

} // namespace client
