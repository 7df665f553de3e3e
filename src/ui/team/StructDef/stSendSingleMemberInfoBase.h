/*
 * Gives typed access to one team member's fields, which the constructor registers by name and
 * reads from the message bytes. The accessors look a value up by its property name at each call,
 * so the strings here must match the registered ones.
 */
#pragma once
#include <cstdint>
#include <string>

#include "StructDefines/stSimpleFeature.h"
#include "network/StructBase.h"

namespace client {

// One member of a team information reply: 173 bytes, the look record nested
// at 129.
class stSendSingleMemberInfoBase : public StructBase {
public:
    static constexpr int SIZE = 173;
    explicit stSendSingleMemberInfoBase(ReadData data = std::nullopt);

    std::string szName() const { return GetString("szName"); }
    int job() const { return int(GetInt("job")); }
    uint32_t lvl() const { return uint32_t(GetInt("lvl")); }
    uint32_t HP() const { return uint32_t(GetInt("HP")); }
    uint32_t MaxHP() const { return uint32_t(GetInt("MaxHP")); }
    uint32_t MP() const { return uint32_t(GetInt("MP")); }
    uint32_t MaxMP() const { return uint32_t(GetInt("MaxMP")); }
    std::string map() const { return GetString("map"); }
    void map(const std::string& name) { SetValue("map", name); }
    uint32_t shenjia() const { return uint32_t(GetInt("dwShenJia")); }
    uint32_t fabao() const { return uint32_t(GetInt("dwFaBao")); }
    // The low 32 bits of the member's id.
    uint32_t onlyid() const;
    // Read from the nested look record, while btSex() reads the record's own last byte; the own
    // team's cards use this one, the nearby rows the other.
    int sex() const { return int(feature.GetInt("sex")); }
    int btSex() const { return int(GetInt("btSex")); }

    stSimpleFeature feature;
};

} // namespace client
