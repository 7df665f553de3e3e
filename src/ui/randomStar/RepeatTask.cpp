/*
 * Turns the texts of a repeatable quest into values for the panels that show it. A record is kept
 * in a string map as raw bytes, and one pair of functions converts it both ways. The reward and
 * target texts are scanned for fixed marks, and a text that doesn't fit gives an empty result
 * instead of an error. Nothing here keeps state between calls, so the functions may be called in
 * any order.
 */
#include "ui/randomStar/RepeatTask.h"

#include <vector>

#include "component/VzPanel.h"
#include "questMsg/NpcTalkDocument.h"
#include "questMsg/StructDef/stQuestInfo.h"
#include "questMsg/questpanel.h"
#include "ui/DialogBits.h"
#include "ui/item/itembox.h"

namespace client::repeat {

namespace {

// A whole number, optionally negative; nothing else (no sign "+", no spaces).
bool wholeNumber(const std::string& s, int& out) { return bits::exactInt(s, out); }

// The position in from works as a cursor between calls. In "co='5' co='20'" the first call returns
// "5" and leaves from at 5, the closing quote, so the next call finds "20". A count without a
// closing quote takes the rest of the text and sets from to npos, which ends the search.
std::string countAfter(const std::string& text, size_t& from)
{
    static constexpr std::string_view mark = "co='";
    const size_t at = text.find(mark, from);
    if (at == std::string::npos) {
        from = std::string::npos;
        return {};
    }
    const size_t start = at + mark.size();
    const size_t end = text.find('\'', start);
    from = end == std::string::npos ? std::string::npos : end;
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

} // namespace

std::string recordText(const stQuestInfo& q)
{
    const Bytes& b = q.GetData();
    return std::string(b.begin(), b.end());
}

std::shared_ptr<stQuestInfo> recordOf(const std::string& bytes)
{
    // The bytes are copied in as they are, so the length is the one test that they form a record.
    if (bytes.size() != size_t(stQuestInfo::SIZE)) return nullptr;
    auto q = std::make_shared<stQuestInfo>();
    q->clone(ByteSpan(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return q;
}

std::string infoText(const TaskInfo& info, const char* key)
{
    auto it = info.find(key);
    return it == info.end() ? std::string() : it->second;
}

std::string npcLine(const TaskInfo& info)
{
    const std::string name = infoText(info, "npcName");
    return name.empty() ? std::string() : name + "<br>";
}

std::pair<std::string, std::string> rewardCounts(const std::string& rewards)
{
    size_t from = 0;
    std::string first = countAfter(rewards, from);
    std::string second = from == std::string::npos ? std::string() : countAfter(rewards, from);
    return {std::move(first), std::move(second)};
}

std::optional<Point> ringTarget(const std::string& gotoText)
{
    static constexpr std::string_view mark = "xfxmove`";
    const size_t at = gotoText.find(mark);
    if (at == std::string::npos) return std::nullopt;
    const size_t start = at + mark.size();
    // The numbers end at a quote or at the ">" of the surrounding tag: "xfxmove`3,120,45'>" is cut
    // to "3,120,45" and gives map 3, x 120, y 45.
    const size_t end = gotoText.find_first_of("'\">", start);
    const std::vector<std::string> f =
        bits::cut(gotoText.substr(start, end == std::string::npos ? std::string::npos : end - start), ',');
    Point p;
    if (f.size() != 3 || !wholeNumber(f[0], p.map) || !wholeNumber(f[1], p.x) || !wholeNumber(f[2], p.y))
        return std::nullopt;
    return p;
}

std::string findpointCommand(const Point& p)
{
    return "findpoint`" + std::to_string(p.map) + "`" + std::to_string(p.x) + "`" + std::to_string(p.y);
}

std::optional<std::string> firstLinkCommand(const std::string& gotoText)
{
    const std::vector<std::string> commands = questpanel::commandsOf(gotoText);
    if (commands.empty()) return std::nullopt;
    return commands.front();
}

void fillRewardRow(VzPanel& panel, const std::string& rewards)
{
    // Earlier cells go first, so repeated calls don't stack rows; the new ones sit at x 0, 100,
    // 200 and so on.
    panel.removeChildren(0, -1, true);
    int at = 0;
    for (const RewardItem& item : NpcTalkDocument::readRewards(rewards)) {
        auto cell = std::make_shared<itembox>();
        cell->init();
        cell->isShowOpera = false;
        cell->setItemIdandCount(item.id, item.count);
        cell->setPosition(float(100 * at++), 0);
        panel.addChild(cell);
    }
}

} // namespace client::repeat
