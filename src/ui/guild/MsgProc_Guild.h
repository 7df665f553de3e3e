#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "network/StructBase.h"
#include "ui/guild/StructDef/stGSALLGuild.h"

namespace client {

// The handler of the guild messages (command group 42). It decodes each
// reply, keeps the guild state that outlives the dialogs (the guild name
// table here, the own-guild cache in myguildTemData) and hands the rest to
// whichever guild dialog exists; no reply creates a dialog, and a reply whose
// dialog is missing is dropped, not queued.
class MsgProc_Guild {
public:
    // Guild id -> entry, read by every player's name tag. Only 42/43 changes
    // it; logging out keeps it until the server's next whole table.
    static inline std::unordered_map<uint32_t, std::unique_ptr<stGSALLGuild>> m_allGuildhash;

    // Routes the group to ProcessMsg and registers the guild dialogs' makers
    // with the script channel; reset() undoes the routing and empties the table.
    static void Init();
    static void reset();
    static void ProcessMsg(int ncmd, const Bytes& pbuf);

    // Writes a name into a 48-byte field as the server sent it when it came
    // in an invitation (a name filling all 48 bytes has no zero byte and
    // would not fit back as text), else as text.
    static void putName(StructBase& m, std::string_view field, const std::string& name);
    static void rememberName(const std::string& name, const Bytes& raw);

    // The guild invitation of the player menus (42/64 with the name). The
    // team window's member menu first needs a guild of the player's own.
    static void invite(const std::string& name);
    static void inviteFromTeam(const std::string& name);

private:
    static void onGuildTable(const Bytes& pbuf);
    static void onOwnGuild(const Bytes& pbuf);
    // Invitation names as received, by their text; the oldest go first.
    static inline std::map<std::string, Bytes> s_wireNames;
    static inline std::deque<std::string> s_wireOrder; // names of s_wireNames, oldest first
};

} // namespace client
