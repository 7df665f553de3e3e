#pragma once
#include <string>

#include "core/Brov_Main.h"
#include "network/StructBase.h"

namespace client {

// The login road's view of the entry class's session values: every field is
// the Brov_Main value of the same name, so what the road writes is what the
// rest of the client reads. The password and the role's id go through the
// entry class's accessors (their stores are kept apart so nothing dumps them).
// The password and the login token never go to a log line.
struct LoginSession {
    bool& isISP = Brov_Main::isISP;
    std::string& szAccount = Brov_Main::szAccount;
    std::string& szLoginTime = Brov_Main::szLoginTime;
    std::string& szISPCheckParams = Brov_Main::szISPCheckParams;
    std::string& nSvrZoneid = Brov_Main::nSvrZoneid;
    std::string& nTrueZoneid = Brov_Main::nTrueZoneid;
    std::string& szIp = Brov_Main::szIp;
    std::string& nPort = Brov_Main::nPort;
    std::string& szLastLoginIP = Brov_Main::szLastLoginIP;
    std::string& nLastLoginPort = Brov_Main::nLastLoginPort;
    int& nPlatformID = Brov_Main::nPlatformID;
    int& loginsvr_id_type = Brov_Main::loginsvr_id_type;
    int& gamesvr_id_type = Brov_Main::gamesvr_id_type;
    int& btSubline = Brov_Main::btSubline;
    int& nSvrIndex = Brov_Main::nSvrIndex;
    int& nFaction = Brov_Main::nFaction;
    int& nCountry = Brov_Main::nCountry;
    int& selectroleid = Brov_Main::selectroleid;
    std::string& selectrolename = Brov_Main::selectrolename;
    std::string& szName = Brov_Main::szName;
    int& tokencheck = Brov_Main::tokencheck;
    Bytes& logintoken = Brov_Main::logintoken;
    std::string& szCrossSvrAccount = Brov_Main::szCrossSvrAccount;
    bool& isReconnect = Brov_Main::isReconnect;
    bool& isForceKick = Brov_Main::isForceKick;
    bool& m_boChangeZone = Brov_Main::m_boChangeZone;

    const std::string& password() const { return Brov_Main::szPassword(); }
    void setPassword(std::string p) const { Brov_Main::setSzPassword(std::move(p)); }
    const Bytes& userOnlyId() const { return Brov_Main::dwUserOnlyId(); }
    void setUserOnlyId(const Bytes& id) const { Brov_Main::setDwUserOnlyId(id); }

    // The account text of every login message: account, "@", zone id.
    std::string getAccount() const { return Brov_Main::getAccount(); }

    // Puts the values back to their start values (tests, MsgProc_Login::reset).
    void clear() const
    {
        isISP = false;
        szAccount.clear();
        szLoginTime.clear();
        szISPCheckParams.clear();
        nSvrZoneid.clear();
        nTrueZoneid.clear();
        szIp.clear();
        nPort.clear();
        szLastLoginIP.clear();
        nLastLoginPort.clear();
        nPlatformID = 1;
        loginsvr_id_type = gamesvr_id_type = 0;
        btSubline = 1;
        nSvrIndex = nFaction = nCountry = 0;
        selectroleid = -1;
        selectrolename.clear();
        szName.clear();
        tokencheck = 0;
        logintoken.clear();
        szCrossSvrAccount.clear();
        isReconnect = isForceKick = m_boChangeZone = false;
        setPassword({});
        setUserOnlyId({});
    }
};

} // namespace client
