#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/StandInDialog.h"

namespace client {

// The guild window, as far as the item tooltip talks to it: the tooltip's
// exchange and donate buttons dispatch an event carrying the item's id. A
// stand-in until the guild window is built: it keeps the events it got.
class guildDialog : public StandInDialog {
public:
    guildDialog() : StandInDialog("guildDialog") {}
    static inline std::shared_ptr<guildDialog> instance;
    static guildDialog& getme() { return getmeOf(instance); }

    static constexpr const char* TIPSEVENTGUILD1 = "TIPSEVENTGUILD1#FUCK";
    static constexpr const char* TIPSEVENTGUILD2 = "TIPSEVENTGUILD2#FUCK";

    // An event with its data's "64id".
    void dispatchEvent(const std::string& name, const std::string& id64)
    {
        events.emplace_back(name, id64);
        StandInCalls::note("guildDialog." + name + "(" + id64 + ")");
    }
    std::vector<std::pair<std::string, std::string>> events;
};

} // namespace client
