/*
 * Sends add requests and turns relation records into plain rows, then into the strings a row
 * shows. rowOf keeps the name as received, for later requests, while textsOf strips the zone tags
 * for display, so the two forms must not be swapped.
 */
#include "ui/friend/SocialBits.h"

#include "ui/friend/MsgDef/RelationMessages.h"
#include "ui/friend/StructDef/RelationRecords.h"
#include "ui/hud/HudText.h"

namespace client::social {

void askToAdd(int kind, const std::string& name)
{
    stRelationAdd m;
    m.SetValue("btType", kind);
    m.SetValue("szName", name);
    m.send();
    m.Clear();
}

RelationRow rowOf(const stRelationInfo& entry)
{
    RelationRow r;
    const auto id = entry.GetInt64("dwOnlyId");
    // The first byte is the lowest: bytes 42, 1, 0, 0 give 42 + 256 = 298. The upper four bytes of
    // the id are dropped.
    r.id = int32_t(uint32_t(id[0]) | uint32_t(id[1]) << 8 | uint32_t(id[2]) << 16 | uint32_t(id[3]) << 24);
    r.name = entry.GetString("szName");
    r.level = uint32_t(entry.GetInt("dwLevel"));
    r.job = int(entry.GetInt("btJob"));
    r.sex = int(entry.GetInt("btSex"));
    r.guild = entry.GetString("guildname");
    return r;
}

RowTexts textsOf(const RelationRow& row)
{
    RowTexts t;
    t.name = hud::stripZoneTags(row.name);
    t.level = "Lv." + std::to_string(row.level);
    // Jobs 1 to 3 map to system texts 2 to 4.
    t.job = row.job >= 1 && row.job <= 3 ? bits::text("system", row.job + 1) : std::string();
    t.guild = row.guild.empty() ? bits::text("system", 223) : row.guild;
    t.face = pairedFace("newf_", row.job, row.sex);
    return t;
}

std::vector<RelationRow> pageRows(const std::vector<std::shared_ptr<stRelationInfo>>& entries, int page)
{
    // A null entry becomes a blank row, so the rows after it keep their places.
    return pageRows(entries, page, [](const std::shared_ptr<stRelationInfo>& e) { return e ? rowOf(*e) : RelationRow{}; });
}

} // namespace client::social
