#pragma once
#include <string>

namespace client {

// The invite rule every screen follows: without a team the name waits while
// a team is made (10241) and is invited (10250) once the server reports the
// team; with one it is invited at once. An empty name does nothing.
class TeamStaticOp {
public:
    static inline std::string _waitingLst;

    // Asks for a team (10241); creating spends and claims nothing.
    static void Createteam();
    // A successful create (10242 code 0): invites the waiting name, once.
    static void CreateHandle();
    static void invite(const std::string& name);
};

} // namespace client
