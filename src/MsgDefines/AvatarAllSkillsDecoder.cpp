/*
 * Reads a fixed part holding `nCount`, then builds one owned skill record per count from the bytes
 * that follow.
 */
#include "MsgDefines/AvatarAllSkillsDecoder.h"

#include "network/WireReader.h"

namespace client {

AvatarAllSkillsDecoder::AvatarAllSkillsDecoder(ReadData data)
{
    AddProperty("nCount", TYPE_INT);
    read(data);
}

int AvatarAllSkillsDecoder::read(ReadData data)
{
    // Cleared before the data check, so a read without data also leaves no old skills.
    skills.clear();
    const int n = Struct::read(data);
    if (!data) return n;
    WireReader r(*data, static_cast<size_t>(n));
    const size_t count = r.checkCount(GetInt("nCount"), stSkillLvl::SIZE, "skills");
    skills.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto s = std::make_unique<stSkillLvl>(r.bytes(stSkillLvl::SIZE, "skill"));
        skills.push_back(std::move(s));
    }
    // This is the end of the fixed part, not of the skill records.
    return n;
}

void AvatarAllSkillsDecoder::Clear()
{
    for (auto& s : skills) s->Clear();
    skills.clear();
    Struct::Clear();
}

} // namespace client
