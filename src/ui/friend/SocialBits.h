#pragma once
// What the team, relation and add-friend windows share: the face picture
// names (only jobs 1 to 3 and sexes 1 and 2 make one), and a row of the
// relation lists with the texts it shows.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/DialogBits.h"

namespace client {

class stRelationInfo;

namespace social {

inline bool knownLook(int job, int sex) { return job >= 1 && job <= 3 && (sex == 1 || sex == 2); }

// "<prefix>N" with N = (job - 1) * 2 + sex, or "" for a look outside the table.
inline std::string pairedFace(const char* prefix, int job, int sex)
{
    return knownLook(job, sex) ? prefix + std::to_string((job - 1) * 2 + sex) : std::string();
}

// "<prefix>N" with N = job + (sex - 1) * 3, or "".
inline std::string tripleFace(const char* prefix, int job, int sex)
{
    return knownLook(job, sex) ? prefix + std::to_string(job + (sex - 1) * 3) : std::string();
}

// One row of a relation list: an entry of a list reply or a player in sight.
struct RelationRow {
    int32_t id = -1; // the low 32 bits of the entry's id as a signed number; -1 for a player in sight
    std::string name; // as received, zone tag and all
    uint32_t level = 0;
    int job = 0, sex = 0;
    std::string guild;
};

RelationRow rowOf(const stRelationInfo& entry);

// The texts a row shows.
struct RowTexts {
    std::string name, level, job, guild, face;
};
RowTexts textsOf(const RelationRow& row);

// Pages of five rows (from 1) and their count (at least 1).
constexpr int PAGE_MAX = 5;
inline int pageCount(size_t n) { return n == 0 ? 1 : int((n + PAGE_MAX - 1) / PAGE_MAX); }

// The rows of one page of a list; only that page's entries are read.
template <class T, class F> std::vector<RelationRow> pageRows(const std::vector<T>& list, int page, F&& toRow)
{
    std::vector<RelationRow> out;
    const int p = std::clamp(page, 1, pageCount(list.size()));
    const size_t from = size_t(p - 1) * PAGE_MAX;
    for (size_t i = from; i < list.size() && i < from + PAGE_MAX; ++i) out.push_back(toRow(list[i]));
    return out;
}
std::vector<RelationRow> pageRows(const std::vector<std::shared_ptr<stRelationInfo>>& entries, int page);

// Asks the server to put the named player on a list (friends 0, blacklist 1,
// message 10/3), each time it is asked: adding spends and claims nothing.
void askToAdd(int kind, const std::string& name);

} // namespace social
} // namespace client
