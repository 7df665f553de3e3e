#pragma once

namespace client {

class TcpSock;

namespace platform {
class Runtime;
class Settings;
} // namespace platform

// What start-up puts on the connection once the services run, in one place:
// the pump on the socket, the login road, and every feature's message
// handlers with the dialogs they register by name (the table of
// registerClientDialogs() and the features that register their own: the
// guild, team, relation, mail, chat, trade, top-up and NPC dialogs), with the
// calls the HUD makes on them. The client and the tests that build the
// client's dialogs take the same list.
void installGameServices(platform::Runtime& runtime, const platform::Settings& settings, TcpSock& sock);
// Takes it all off again (tests, between runs): the handlers, the login
// road, the HUD's calls on the features, the features' state and the pump's;
// the dialog makers go with LuaScript::reset().
void resetGameServices();

} // namespace client
