#pragma once
// The rows of the guild dialog's event pages: a warehouse log line, a
// red-packet log line and a guild of the list of all guilds.
#include <cstdint>
#include <memory>
#include <string>

#include "component/VzPanel.h"
#include "ui/guild/myguildTemData.h"

namespace client {

class stDonateLog;
class stSingleGuildinfo;

// One warehouse log line, cloned from the template 115: the local date (116)
// and who did what with which item (117, markup).
class guildlogcell : public VzPanel {
public:
    explicit guildlogcell(const std::shared_ptr<VzComponent>& tmpl = nullptr);
    void setinfo(const stDonateLog& log, int64_t localOffsetSeconds);
    // Year, month (1 to 12) and day of a time in seconds since 1970 moved by an offset.
    struct Date {
        int year, month, day;
    };
    static Date dateOf(int64_t utcSeconds, int64_t offsetSeconds);
    // The markup of label 117 (names escaped).
    static std::string lineMarkup(const stDonateLog& log);
};

// One red-packet log line (template 201): name (204), verb (203), amount
// (202), laid out one after another.
class guildHBinfocell : public VzPanel {
public:
    explicit guildHBinfocell(const std::shared_ptr<VzComponent>& tmpl = nullptr);
    void setinfo(const myguildTemData::RedPacketEntry& e);
};

// A guild of the list of all guilds (template 98): level (99), name, first
// leader, member count (102) and the leader's head picture (410). Rows take
// no taps. The name and leader labels have ids of their own: 100 and 101 are
// the members page's views in the same layout.
class guildinfocell : public VzPanel {
public:
    static constexpr int NAME = 610, LEADER = 611;
    void setinfo(stSingleGuildinfo& r);
    void resetInfo();
    std::string cur_name;
    std::string headPicture;
};

} // namespace client
