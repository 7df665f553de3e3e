/*
 * Turns log entries and guild records into rows of the guild dialog's event pages. The two log
 * rows clone their children from a template when constructed, and setinfo then looks the labels up
 * by id, skipping those it does not find. Warehouse lines are built as markup with escaped names,
 * red-packet lines as three labels placed by their measured widths. The guild row takes its four
 * texts from guildinfo2cell::showGuild and adds the leader's picture.
 */
#include "ui/guild/guildTabCells.h"

#include <chrono>

#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/guild/MsgDef/GuildBagMessages.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/guild/guildinfo2cell.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

std::string hex(uint32_t v)
{
    // A 32-bit value needs at most eight digits and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", v);
    return buf;
}

// Labels laid out one after another from x 0, each sized to its text.
void chain(VzComponent& row, std::initializer_list<int> ids)
{
    // Widths are measured from the current texts, so the texts must be set first. Widths of 60, 30
    // and 40 give x 0, 60 and 90; a missing label takes no room.
    float x = 0;
    for (int id : ids)
        if (auto l = bits::find<VzLabel>(row, id)) {
            l->setX(x);
            x += l->gettextBounds().width;
        }
}

std::shared_ptr<VzLabel> leftLabel(VzComponent& row, int id)
{
    auto l = bits::find<VzLabel>(row, id);
    if (l) {
        l->setHVAlign("left");
        l->setAutoSize(platform::TextAutoSize::Horizontal);
    }
    return l;
}

} // namespace

guildlogcell::guildlogcell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setName("guildlogcell");
    setVisible(true);
}

guildlogcell::Date guildlogcell::dateOf(int64_t utcSeconds, int64_t offsetSeconds)
{
    using namespace std::chrono;
    // The offset is added before rounding down to a day, so the local date comes out: 82800 (23:00
    // on 1 January 1970) with an offset of 28800 gives 2 January. floor also puts times before
    // 1970 on the right day, where truncation would be one day late.
    const sys_days day = floor<days>(sys_seconds(seconds(utcSeconds + offsetSeconds)));
    const year_month_day ymd(day);
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::string guildlogcell::lineMarkup(const stDonateLog& log)
{
    std::string action;
    // Actions 0 to 2 map to entries 142 to 144; another value leaves the action text empty.
    if (log.btAction >= 0 && log.btAction <= 2) action = bits::text("system", 142 + log.btAction);
    std::string name, colour = "ffffff";
    // Without item data the line still appears, with empty brackets in white.
    if (log.item.ItemBase) {
        name = log.item.ItemBase->name;
        colour = hex(log.item.getShowColor());
    }
    return "<font color=\"#eadf9d\">" + hud::escapeHtml(log.szName) + "</font><font color=\"#ffffcc\">" +
           hud::escapeHtml(action) + "</font><font color=\"#" + colour + "\"><u>【" + hud::escapeHtml(name) +
           "】</u></font>";
}

void guildlogcell::setinfo(const stDonateLog& log, int64_t offset)
{
    const Date d = dateOf(int64_t(log.dwTime), offset);
    if (auto l = bits::find<VzLabel>(*this, 116))
        l->setText(std::to_string(d.year) + bits::text("system", 139) + std::to_string(d.month) + bits::text("system", 140) +
                   std::to_string(d.day) + bits::text("system", 141));
    if (auto l = leftLabel(*this, 117)) l->setHtmlText(lineMarkup(log));
}

guildHBinfocell::guildHBinfocell(const std::shared_ptr<VzComponent>& tmpl)
{
    if (tmpl) bits::cloneRow(*this, *tmpl);
    setName("guildHBinfocell");
    setVisible(true);
}

void guildHBinfocell::setinfo(const myguildTemData::RedPacketEntry& e)
{
    if (auto l = leftLabel(*this, 204)) l->setHtmlText(hud::escapeHtml(hud::stripZoneTags(e.Name)));
    if (auto l = leftLabel(*this, 203)) l->setText(bits::text("system", e.type == 1 ? 136 : 137));
    if (auto l = leftLabel(*this, 202)) l->setText(std::to_string(e.count) + bits::text("system", e.type == 1 ? 138 : 22));
    // Must follow the three setters above, whose texts decide the widths.
    chain(*this, {204, 203, 202});
}

void guildinfocell::setinfo(stSingleGuildinfo& r)
{
    cur_name = r.GetString("szName");
    // The order of the ids is fixed by showGuild: level, name, leader, member count.
    guildinfo2cell::showGuild(*this, r, {99, NAME, LEADER, 102});
    if (auto l = bits::find<VzLabel>(*this, LEADER)) l->setHVAlign("left");
    const int64_t job = r.GetInt("btMasterJob"), sex = r.GetInt("btMasterSex");
    // The member rows' numbering: job 3 with sex 0 gives guild_4.
    headPicture = "guild_" + std::to_string((job - 1) * 2 + sex);
    if (auto p = bits::find<VzPanel>(*this, 410)) {
        p->setBgImage(headPicture, "1");
        p->setVisible(true);
    }
    setVisible(true);
}

void guildinfocell::resetInfo()
{
    cur_name.clear();
    headPicture.clear();
    for (int id : {99, NAME, LEADER, 102})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText("");
    if (auto p = bits::find<VzPanel>(*this, 410)) p->setVisible(false);
    setVisible(false);
}

} // namespace client
