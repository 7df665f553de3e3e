#pragma once
#include <memory>
#include <string>
#include <vector>

#include "component/VzPanel.h"
#include "network/StructBase.h"

namespace client {

class stSingleGuildMemberInfo;
class szAskJoinUserInfo;
struct GuildPowerChange;

// One member of the guild window's member list: power, name, level, job,
// dedication, online state and head picture, in the colour of the member's
// power (grey while offline).
class guildMembercell : public VzPanel {
public:
    void setinfo(const std::shared_ptr<stSingleGuildMemberInfo>& member, const std::vector<std::string>& powerNames);
    void resetInfo();
    void setHighlighted(bool on);
    // A power change the server made for this row's member.
    void onPowerChange(const GuildPowerChange& change, const std::vector<std::string>& powerNames);
    bool isEmpty() const { return !member_; }

    std::string mbName;
    Bytes wireName;
    int mbPower = 0;

private:
    void paint(const std::vector<std::string>& powerNames);
    std::shared_ptr<stSingleGuildMemberInfo> member_;
};

// One join request of the members page: name, job, level, sex, head
// picture, and agree and refuse buttons.
class guildjoinmembercell : public VzPanel {
public:
    void setinfo(szAskJoinUserInfo& r);
    bool isEmpty() const { return name.empty(); }
    void resetInfo();
    std::string name;
    Bytes wireName;
};

} // namespace client
