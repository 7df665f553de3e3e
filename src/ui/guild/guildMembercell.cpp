/*
 * Fills, recolours and clears list rows built from numbered child views, one row type for guild
 * members and one for join requests. A member row keeps the shared record it was given; setinfo
 * writes the fixed texts from it and leaves the power title, online text and colours to paint.
 * onPowerChange writes a new power into the same record and paints again. Both types hold the name
 * as text and as raw bytes until resetInfo empties and hides the row.
 */
#include "ui/guild/guildMembercell.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/guild/GuildWire.h"
#include "ui/guild/StructDef/stSingleGuildMemberInfo.h"
#include "ui/guild/StructDef/szAskJoinUserInfo.h"
#include "ui/guild/guildDialog.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

constexpr uint32_t kOffline = 0x999999;
constexpr uint32_t kOnline = 0x74E60E;

// Two pictures per job, told apart by sex: job 2 with sex 1 gives (2 - 1) * 2 + 1 = 3, so guild_3.
std::string headPicture(int job, int sex) { return "guild_" + std::to_string((job - 1) * 2 + sex); }

void setText(VzPanel& row, int id, const std::string& text)
{
    if (auto l = bits::find<VzLabel>(row, id)) l->setText(text);
}

} // namespace

void guildMembercell::setinfo(const std::shared_ptr<stSingleGuildMemberInfo>& member,
                              const std::vector<std::string>& powerNames)
{
    member_ = member;
    // A null member makes isEmpty true but leaves the old texts and visibility in place; resetInfo
    // is what clears a row.
    if (!member_) return;
    mbName = member_->GetString("szName");
    wireName = guildwire::rawText(*member_, "szName");
    mbPower = int(member_->GetInt("dwGuildPowerLvl"));
    const int job = int(member_->GetInt("btJob"));
    if (auto l = bits::find<VzLabel>(*this, 112)) {
        l->setHAlign("left");
        // Zone tags are cut from the shown text alone; mbName keeps them, because onPowerChange
        // compares it with the full name.
        l->setText(hud::stripZoneTags(mbName));
    }
    setText(*this, 111, std::to_string(member_->GetInt("dwLevel")));
    // Entries 0 and 1 are the sex texts of the join rows, so job 1 reads entry 2.
    setText(*this, 110, bits::text("system", job + 1));
    setText(*this, 113, std::to_string(member_->GetInt("dwGuildDedication")));
    if (auto head = bits::find<VzPanel>(*this, 412)) head->setBgImage(headPicture(job, int(member_->GetInt("btSex"))), "1");
    paint(powerNames);
    setVisible(true);
}

void guildMembercell::paint(const std::vector<std::string>& powerNames)
{
    const bool online = member_ && member_->GetBool("boOnline");
    // The power is an index into powerNames; one outside the list gives an empty title.
    setText(*this, 114, mbPower >= 0 && size_t(mbPower) < powerNames.size() ? powerNames[size_t(mbPower)] : std::string());
    if (auto l = bits::find<VzLabel>(*this, 298)) {
        l->setText(bits::text("system", online ? 145 : 146));
        l->setTextColor(online ? kOnline : kOffline);
    }
    // Offline wins over power. For an online member whose power is outside 0 to 3 no colour is
    // chosen, and the labels keep the one they have.
    std::optional<uint32_t> colour;
    if (!online) colour = kOffline;
    else if (mbPower == 0) colour = 0xEADF9D;
    else if (mbPower == 1 || mbPower == 2) colour = 0x6ACEFF;
    else if (mbPower == 3) colour = 0xD06DFE;
    if (colour)
        for (int id : {114, 112, 111, 110, 113})
            if (auto l = bits::find<VzLabel>(*this, id)) l->setTextColor(*colour);
}

void guildMembercell::resetInfo()
{
    member_.reset();
    mbName.clear();
    wireName.clear();
    mbPower = 0;
    for (int id : {114, 112, 111, 110, 113, 298}) setText(*this, id, "");
    setHighlighted(false);
    setVisible(false);
}

void guildMembercell::setHighlighted(bool on)
{
    if (auto h = bits::find<VzPanel>(*this, 315)) h->setVisible(on);
}

void guildMembercell::onPowerChange(const GuildPowerChange& change, const std::vector<std::string>& powerNames)
{
    // Empty rows and rows of other members ignore the change, so it can be offered to a whole
    // list.
    if (!member_ || mbName != change.p2) return;
    mbPower = change.p3;
    // The shared record changes too, so a later setinfo from it shows the new power.
    member_->SetValue("dwGuildPowerLvl", change.p3);
    paint(powerNames);
}

void guildjoinmembercell::setinfo(szAskJoinUserInfo& r)
{
    name = r.GetString("szName");
    wireName = guildwire::rawText(r, "szName");
    const int job = int(r.GetInt("btJob"));
    const int sex = int(r.GetInt("btSex"));
    if (auto l = bits::find<VzLabel>(*this, 232)) {
        l->setHAlign("left");
        l->setText(hud::stripZoneTags(name));
    }
    setText(*this, 233, bits::text("system", job + 1));
    setText(*this, 234, std::to_string(r.GetInt("dwLevel")));
    setText(*this, 235, bits::text("system", sex == 1 ? 1 : 0));
    if (auto head = bits::find<VzPanel>(*this, 411)) head->setBgImage(headPicture(job, sex), "1");
    for (int id : {231, 230})
        if (auto b = bits::find<VzButton>(*this, id)) b->setVisible(true);
    setVisible(true);
}

void guildjoinmembercell::resetInfo()
{
    name.clear();
    wireName.clear();
    for (int id : {232, 233, 234, 235}) setText(*this, id, "");
    for (int id : {231, 230})
        if (auto b = bits::find<VzButton>(*this, id)) b->setVisible(false);
    setVisible(false);
}

} // namespace client
