/*
 * Shows one guild per row and turns the row's button into an application or a withdrawal. The flag
 * isshenqing holds the mode: true shows the apply caption and calls handle1, false shows the
 * applied caption and calls handle2. The mode is changed by events on the list panel, and tapping
 * the button leaves it alone. showGuild is static so that other row types can fill their own
 * labels with it.
 */
#include "ui/guild/guildinfo2cell.h"

#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/guild/GuildWire.h"
#include "ui/guild/StructDef/stSingleGuildinfo.h"
#include "ui/hud/HudText.h"

namespace client {

namespace {

constexpr const char* kApply = "申 请";
constexpr const char* kApplied = "已申请";

} // namespace

void guildinfo2cell::setinfo(stSingleGuildinfo& r)
{
    cur_name = r.GetString("szName");
    wireName = guildwire::rawText(r, "szName");
    // The button's mode and caption are not set here; they come from resetInfo or from the list's
    // events.
    showGuild(*this, r, {33, 34, 35, 36});
    if (auto b = bits::find<VzButton>(*this, 38)) b->setVisible(true);
    setVisible(true);
}

void guildinfo2cell::showGuild(VzComponent& row, stSingleGuildinfo& r, std::array<int, 4> ids)
{
    const std::string masters = r.GetString("szAllMasters");
    if (auto l = bits::find<VzLabel>(row, ids[0])) l->setText(std::to_string(r.GetInt("dwLevel")));
    if (auto l = bits::find<VzLabel>(row, ids[1])) l->setText(r.GetString("szName"));
    // The masters come as one comma-separated text, of which the first is shown: "Ann,Bob" gives
    // "Ann".
    if (auto l = bits::find<VzLabel>(row, ids[2])) l->setText(hud::stripZoneTags(bits::cut(masters, ',').front()));
    if (auto l = bits::find<VzLabel>(row, ids[3])) l->setText(std::to_string(r.GetInt("dwCurGuildPlayerCount")));
}

void guildinfo2cell::resetInfo()
{
    cur_name.clear();
    wireName.clear();
    for (int id : {33, 34, 35, 36})
        if (auto l = bits::find<VzLabel>(*this, id)) l->setText("");
    if (auto b = bits::find<VzButton>(*this, 38)) {
        b->setVisible(false);
        b->setText(kApply);
    }
    // A reused row starts in applying mode, matching the caption set above.
    isshenqing = true;
    setSelected(false);
    setVisible(false);
}

void guildinfo2cell::setSelected(bool on)
{
    selected_ = on;
    if (auto h = bits::find<VzPanel>(*this, 54)) h->setVisible(on);
}

void guildinfo2cell::addlistener(VzComponent& list)
{
    // The list's listeners hold the row weakly, so they do not keep it alive and do nothing once
    // it is gone. The row must already be owned by a shared_ptr for shared_from_this to work.
    std::weak_ptr<guildinfo2cell> weak = std::dynamic_pointer_cast<guildinfo2cell>(shared_from_this());
    // This event returns the listening rows to applying mode, so it has to come before the events
    // that name pending guilds; sent after them it would wipe their marks.
    list.addEventListener(UIEVENT_HSACIENSWASIdes, [weak](platform::Event&) {
        if (auto c = weak.lock()) c->markApplying();
    });
    list.addEventListener(UIEVENT_HSACIENSWASI, [weak](platform::Event& e) {
        if (auto c = weak.lock())
            if (auto name = e.dataAs<std::string>()) c->markWithdrawing(*name);
    });
}

void guildinfo2cell::markApplying()
{
    isshenqing = true;
    if (auto b = bits::find<VzButton>(*this, 38)) b->setText(kApply);
}

void guildinfo2cell::markWithdrawing(const std::string& guild)
{
    // The empty test keeps an unused row from matching an empty guild name.
    if (cur_name.empty() || guild != cur_name) return;
    isshenqing = false;
    if (auto b = bits::find<VzButton>(*this, 38)) b->setText(kApplied);
}

void guildinfo2cell::onButton()
{
    if (cur_name.empty()) return;
    // The caption follows the next list of pending applications, not the tap.
    if (isshenqing) {
        // The handlers get the name's raw bytes, not the decoded cur_name.
        if (handle1) handle1(wireName);
    } else if (handle2) {
        handle2(wireName);
    }
}

} // namespace client
