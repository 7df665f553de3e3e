#pragma once
#include <memory>
#include <vector>

#include "StructDefines/stSkillLvl.h"
#include "network/Struct.h"

namespace client {

// Every learned skill: `nCount`, then that many 17-byte skill records. A
// count the bytes cannot hold refuses the whole message (StructError).
class AvatarAllSkillsDecoder : public Struct {
public:
    static constexpr int value = 675;

    explicit AvatarAllSkillsDecoder(ReadData data = std::nullopt);
    int read(ReadData data) override;
    void Clear() override;

    std::vector<std::unique_ptr<stSkillLvl>> skills;
};

} // namespace client
