#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "component/VzButton.h"
#include "component/VzDialog.h"

namespace client {

class stQuestInfo;
class VzPanel;

// What the ring, travel, weekly and mining panels share: the quest record as
// the HUD keeps it in a task state ("rtaskinfo"), the NPC line, the reward
// counts, and the walk commands made from the server's target texts.
namespace repeat {

using TaskInfo = std::map<std::string, std::string>;

// A record kept as text: its wire bytes. recordOf gives none for a text that
// is not one whole record.
std::string recordText(const stQuestInfo& q);
std::shared_ptr<stQuestInfo> recordOf(const std::string& bytes);

std::string infoText(const TaskInfo& info, const char* key);
// The stored NPC name followed by "<br>", "" without one.
std::string npcLine(const TaskInfo& info);

// The first two counts of a reward text ("co='N'"); a missing one is "".
std::pair<std::string, std::string> rewardCounts(const std::string& rewards);

// The ring's walk: the map, x and y after "xfxmove`" in its target text,
// each a whole number, or none.
struct Point {
    int map = 0, x = 0, y = 0;
};
std::optional<Point> ringTarget(const std::string& gotoText);
std::string findpointCommand(const Point& p);

// The command of a text's first target link, as the task rows read links;
// none without a link. The command runner checks what it runs.
std::optional<std::string> firstLinkCommand(const std::string& gotoText);

// Item slots in a row, 100 px apart, without item actions (a tap shows the
// tooltip only); the panel's earlier slots go.
void fillRewardRow(VzPanel& panel, const std::string& rewards);

// A button's action; the dialog lives until the action returns, even when
// the action closes it.
template <class Action> void onTap(VzDialog& d, int id, Action act)
{
    if (auto b = d.getButton(id))
        b->addActionListener([&d, act](platform::Event&) {
            auto keep = d.sharedFromThis();
            act();
        });
}

} // namespace repeat
} // namespace client
