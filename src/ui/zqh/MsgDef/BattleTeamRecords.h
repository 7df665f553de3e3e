#pragma once
// The records of the battle-team messages, little-endian and packed.
#include "network/StructBase.h"

namespace client {

// The common part of a battle team (120 bytes).
class stMinGuildBase : public StructBase {
public:
    static constexpr int SIZE = 120;
    explicit stMinGuildBase(ReadData data = std::nullopt);
    static void addFields(StructBase& r);
};

// One battle team as listed and as shown in the own-team view (198 bytes):
// the common team part (id, name, level, leader id, creation time, member
// limit, alias) and then the counts, the leader's name, the record and the
// team's fight power.
class stSingleMinGuildinfo : public StructBase {
public:
    static constexpr int SIZE = 198;
    explicit stSingleMinGuildinfo(ReadData data = std::nullopt);
};

// One member of a battle team (116 bytes); byte 48 is the job, 49 the sex.
class stSingleMinGuildMemberInfo : public StructBase {
public:
    static constexpr int SIZE = 116;
    explicit stSingleMinGuildMemberInfo(ReadData data = std::nullopt);
};

// One applicant (63 bytes); unlike a member, byte 48 is the sex and 49 the job.
class szAskJoinMinUserInfo : public StructBase {
public:
    static constexpr int SIZE = 63;
    explicit szAskJoinMinUserInfo(ReadData data = std::nullopt);
};

} // namespace client
