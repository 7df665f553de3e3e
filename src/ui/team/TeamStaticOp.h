#pragma once
#include <string>

namespace client {

// The invite rule every screen follows: without a team the name waits while
// a team is made (10241) and is invited (10250) once the server reports the
// team; with one it is invited at once. An empty name does nothing.
class TeamStaticOp {
public:
    static inline std::string _waitingLst;

    // One create at a time, from any screen: held (under the team window's
    // name, key kCreateAction) until the create result (10242) or the reply
    // timeout. False when one is still owed and nothing went out.
    static bool Createteam();
    static constexpr const char* kCreateAction = "create";
    // The create result came, whatever its code.
    static void createAnswered();
    // A successful create (10242 code 0): invites the waiting name, once.
    static void CreateHandle();
    static void invite(const std::string& name);
};

} // namespace client
