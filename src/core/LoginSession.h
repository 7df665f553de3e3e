#pragma once
#include <cstdint>
#include <string>

#include "network/StructBase.h"

namespace client {

// The session values of the login road: what the player chose on the login
// screens and what the login and game servers handed back. One object for the
// process (MsgProc_Login::session()); the entry class exposes these values to
// the rest of the client. Texts are UTF-8. The password and the login token
// never go to a log line.
struct LoginSession {
    // Account: typed, or the channel account after an SDK login (isISP).
    bool isISP = false;
    std::string szAccount;
    std::string szPassword; // typed password, or the channel signature
    std::string szLoginTime;
    std::string szISPCheckParams;

    // The chosen server (the server list fills these).
    std::string nSvrZoneid;
    std::string nTrueZoneid;
    std::string szIp, nPort;
    std::string szLastLoginIP, nLastLoginPort;
    int nPlatformID = 1;

    // From the login answer, the role selection and the token.
    int loginsvr_id_type = 0;
    int gamesvr_id_type = 0;
    int btSubline = 1;
    int nSvrIndex = 0, nFaction = 0, nCountry = 0;
    int selectroleid = -1;
    std::string selectrolename;
    std::string szName;
    int tokencheck = 0;
    Bytes logintoken;
    Bytes dwUserOnlyId;
    std::string szCrossSvrAccount;

    // Reconnection and server change.
    bool isReconnect = false;
    bool isForceKick = false;
    bool m_boChangeZone = false;

    // The account text of every login message: account, "@", zone id.
    std::string getAccount() const { return szAccount + "@" + nSvrZoneid; }
};

} // namespace client
