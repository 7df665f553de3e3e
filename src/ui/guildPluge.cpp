#include "ui/guildPluge.h"

#include "core/StandInCalls.h"

namespace client {

guildPluge& guildPluge::Instance() {
    static guildPluge me;
    return me;
}

void guildPluge::Close() { StandInCalls::note("guildPluge.Close"); }

} // namespace client
