// The HUD's periphery models: the ticker and voice buttons, the marquee and
// tip queues with their link replacement, the top icons, the tip row and the
// invitations, buffs and countdowns, the frame-rate probe, the map HUD mode,
// the attack swipe, the PK choice and the popup timer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ChannelFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "component/VzListBox.h"
#include "component/VzUIManager.h"
#include "core/mydb_gamecfg.h"
#include "engine/Base64.h"
#include "engine/BdfManager.h"
#include "ui/hud/HudBuffs.h"
#include "ui/hud/HudIcons.h"
#include "ui/hud/HudModes.h"
#include "ui/hud/HudPeriphery.h"
#include "ui/hud/HudQueues.h"
#include "ui/hud/HudText.h"
#include "ui/hud/HudTicker.h"

namespace client {
namespace {

using namespace hud;

TEST(HudTicker, KeepsTwentyOneRowsAndEachItemTagItsOwnName) {
    ChatTicker t;
    size_t dropped = 0;
    for (int i = 1; i <= 25; ++i) dropped += t.add("line " + std::to_string(i));
    EXPECT_EQ(t.rows().size(), 21u);
    EXPECT_EQ(dropped, 4u);
    EXPECT_EQ(t.rows().front(), "line 5");
    // In an item tag the name ends at the comma and the data after it is not kept in the row. The
    // second tag comes in capitals and is written back in lower case, and the markup inside its
    // name is escaped so that it stays text.
    t.add("看<i>屠龙,QUJD</i>和<I>裁决<b>,REVG</I>");
    EXPECT_EQ(t.rows().back(), "看<i>屠龙</i>和<i>裁决&lt;b&gt;</i>");
    t.clear();
    EXPECT_TRUE(t.rows().empty());
}

// The limit is inclusive and holds for each axis on its own: a move of 10 still opens, 11 does
// not. Both halves of the loop use one ticker, so began must also forget the move of the press
// before it.
TEST(HudTicker, ATapMayMoveTenUnits) {
    const std::pair<float, bool> cases[] = {{10, true}, {11, false}, {-10, true}, {-11, false}};
    for (const auto& [move, opens] : cases) {
        ChatTicker t;
        t.began(100, 200);
        t.moved(100 + move, 200);
        EXPECT_EQ(t.ended(100 + move, 200), opens) << move;
        t.began(100, 200);
        t.moved(100, 200 + move);
        EXPECT_EQ(t.ended(100, 200 + move), opens) << move;
    }
    // Here the press ends exactly where it began. Comparing only the first and last points would
    // call it a tap, so the ticker has to remember that 30 units were passed on the way.
    ChatTicker t; // a move away and back does not make a tap again
    t.began(0, 0);
    t.moved(30, 0);
    t.moved(0, 0);
    EXPECT_FALSE(t.ended(0, 0));
}

// Writes every hook's call into one list, so a test can check the order across different hooks and
// not just that each was called. The lambdas capture this, so the log has to outlive the recording
// that holds them; the tests declare it first.
struct VoiceLog {
    std::vector<std::string> events;
    VoiceRecording::Hooks hooks(bool loggedIn = true) {
        VoiceRecording::Hooks h;
        h.loggedIn = loggedIn;
        h.tip = [this](const std::string& s) { events.push_back("tip " + s); };
        h.startRecord = [this](int c) { events.push_back("start " + std::to_string(c)); };
        h.stopRecord = [this] { events.push_back("stop"); };
        h.overlay = [this](bool on) { events.push_back(on ? "overlay" : "no overlay"); };
        h.countdown = [this](int n) { events.push_back(std::to_string(n)); };
        return h;
    }
};

TEST(HudVoice, RefusalsAndTheirButton) {
    VoiceLog log;
    VoiceRecording v(log.hooks());
    // The three values are guild membership, team membership and level. The second is false here,
    // which refuses button 409 for want of a team; further down the first refuses 408 and a level
    // of 79, one short of 80, refuses 410.
    v.began(409, {true, false, 90});
    EXPECT_FALSE(v.recording());
    // A refused press still counts as the last button, although no recording started and the only
    // hook called was the tip.
    EXPECT_EQ(v.lastButton(), 409);
    EXPECT_EQ(log.events, std::vector<std::string>{"tip 您当前没有队伍,无法使用组队聊天频道"});
    log.events.clear();
    v.began(410, {true, true, 79});
    v.began(408, {false, true, 90});
    EXPECT_EQ(log.events, (std::vector<std::string>{"tip 您未达到80级,无法使用世界聊天频道", "tip 您当前没有行会,无法使用行会聊天频道"}));
}

TEST(HudVoice, TheRecordingRunsUntilAnyRelease) {
    VoiceLog log;
    VoiceRecording v(log.hooks());
    v.began(408, {true, true, 90});
    ASSERT_TRUE(v.recording());
    // Button 408 records on channel 5 and, at the end of this test, 409 on channel 4. The
    // recording starts before the overlay appears, and the first number is shown by the press
    // itself, without a tick.
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 5", "overlay", "60"}));
    v.began(410, {true, true, 90}); // a second press while recording is ignored
    // Unlike a refused press, one made during a recording leaves the last button alone. Otherwise
    // the button would no longer match the channel being recorded.
    EXPECT_EQ(v.lastButton(), 408);
    // Since the press has already shown 60, 59 ticks bring the label down to 1.
    for (int i = 0; i < 59; ++i) v.tick();
    EXPECT_TRUE(v.recording());
    EXPECT_EQ(log.events.back(), "1");
    v.tick(); // past the countdown: still recording, the label stays
    EXPECT_TRUE(v.recording());
    EXPECT_EQ(log.events.back(), "1");
    v.released();
    EXPECT_FALSE(v.recording());
    EXPECT_EQ(log.events.back(), "no overlay");
    // The recording is stopped before the overlay is taken away, so the last two events come in
    // this order.
    EXPECT_EQ(log.events[log.events.size() - 2], "stop");

    // A release off the HUD (or a cancel) stops it as well.
    log.events.clear();
    v.began(409, {true, true, 90});
    // Hovering during a recording calls no hook: the list below holds only the events of the press
    // and of the release.
    v.hover();
    v.released();
    EXPECT_FALSE(v.recording());
    EXPECT_EQ(log.events, (std::vector<std::string>{"start 4", "overlay", "60", "stop", "no overlay"}));
}

TEST(HudText, ZoneTagsEscapingAndColours) {
    // A zone tag is a bracket with digits, or nothing, before the zone character. The one with a
    // letter in it is ordinary text and stays.
    EXPECT_EQ(stripZoneTags("[12区]甲[区]乙[a区]丙"), "甲乙[a区]丙");
    EXPECT_EQ(escapeHtml("<b a=\"x\">&'"), "&lt;b a=&quot;x&quot;&gt;&amp;&#39;");
    EXPECT_EQ(colourHex(0x00BDFF), "bdff") << "no leading zeros";
    EXPECT_EQ(colourHex(0x000001), "1");
    EXPECT_EQ(colourHex(0xFF00FF), "ff00ff");
    // The text is 140 bytes, and its last 40 are each a UTF-8 lead byte without the bytes that
    // should follow. The limit of 101 therefore falls inside malformed text, where the cut must
    // still end, at most three bytes over the limit.
    const std::string cut = trimForReport(std::string(100, 'a') + std::string(40, '\xE4') , 101);
    EXPECT_LE(cut.size(), 104u);
}

TEST(HudText, ANoticesLinksAreColouredUntilABadOneWhichIsReportedEachTime) {
    // The clock stays at 0 for the whole test, so the repeated reports below all come at the same
    // moment. A time limit between reports would make their count fail.
    int64_t now = 0;
    std::vector<std::string> reports;
    LinkReplacer r;
    r.now = [&] { return now; };
    r.report = [&](const std::string& title, const std::string& text) { reports.push_back(title + "|" + text); };
    // The lookup receives what stands after the name's comma. An empty result means the data names
    // no item, and the link cannot be replaced.
    r.colourOf = [](const std::string& data) -> std::optional<uint32_t> {
        if (data == "A") return 0x00BDFF;
        if (data == "B") return 0xFF0000;
        return std::nullopt;
    };
    // Besides the links, the asterisk before the count is turned into a plus in a notice. A
    // player's chat line, tested further down, keeps its asterisk.
    EXPECT_EQ(r.replace("得到<i>剑,A</i>与<i>盾,B</i>*1"),
              "得到<font color='#bdff'>剑</font>与<font color='#ff0000'>盾</font>+1")
        << "colours are written without leading zeros";
    // The name is escaped after it has been cut out of the link, so markup in it cannot become
    // part of the text's own tags.
    EXPECT_EQ(r.replace("<i><script>,A</i>"), "<font color='#bdff'>&lt;script&gt;</font>");
    EXPECT_TRUE(reports.empty());

    // A third piece: the conversion stops there; the links after it keep
    // their tags, and the text as it stands is reported and logged.
    EXPECT_EQ(r.replace("<i>盾,B</i>与<i>剑,A,x</i>与<i>盾,B</i>"),
              "<font color='#ff0000'>盾</font>与<i>剑,A,x</i>与<i>盾,B</i>");
    // The first link was already converted when the bad one was met, and the reported text shows
    // that half-converted state, the same string that replace returns.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "setTipstr while|<font color='#ff0000'>盾</font>与<i>剑,A,x</i>与<i>盾,B</i>");
    // Every such notice is reported, however soon after the last.
    r.replace("<i>剑,A,x</i>");
    r.replace("<i>剑,A,x</i>");
    EXPECT_EQ(reports.size(), 3u);

    // 200 links are replaced; the 201st round reports and stops.
    std::string many;
    // One link more than the limit, each of them good: the report comes from the count alone and
    // not from a bad link.
    for (int i = 0; i < 201; ++i) many += "<i>剑,A</i>";
    const std::string out = r.replace(many);
    EXPECT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports.back(), "setTipstr while|" + out) << "the whole text, however long";
    EXPECT_NE(out.find("</font><i>剑,A</i>"), std::string::npos);
    // The first tag still in the output starts exactly one link's length before the end, which
    // proves that 200 were converted and one was left.
    EXPECT_EQ(out.find("<i>"), out.size() - std::string("<i>剑,A</i>").size()) << "only the last link keeps its tags";
}

// A chat line's conversion stops at a bad link, which and all after it stay
// as they came; the whole line is reported, at most once a minute.
TEST(HudText, AChatLinesBadLinkEndsItsConversionAndIsReportedOnceAMinute) {
    // The first bad line arrives with the clock at 0 and must be reported, so a last report time
    // of 0 must not be read as a report just made.
    int64_t now = 0;
    int reports = 0;
    std::string reported;
    LinkReplacer r = LinkReplacer::forChat();
    r.now = [&] { return now; };
    r.report = [&](const std::string&, const std::string& text) { ++reports, reported = text; };
    r.colourOf = [](const std::string& data) -> std::optional<uint32_t> {
        if (data == "B") return 0xFF0000;
        return std::nullopt;
    };
    // The 300 extra characters make the line long enough that any shortening before the report
    // would show in the comparison.
    const std::string line = "<i>盾,B</i>与<i>剑,A,x</i>与<i>盾,B</i>" + std::string(300, 'x');
    const std::string shown = "<font color='#ff0000'>盾</font>与<i>剑,A,x</i>与<i>盾,B</i>" + std::string(300, 'x');
    EXPECT_EQ(r.replace(line), shown);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(reported, shown) << "the whole line, not cut";
    // The minute counts from the report at 0: at 59999 the next bad line stays silent, and at
    // 60000 it is reported again.
    now += 59999;
    r.replace("<i>剑,A,x</i>");
    EXPECT_EQ(reports, 1);
    now += 1;
    r.replace("<i>剑,A,x</i>");
    EXPECT_EQ(reports, 2);
}

TEST(HudText, AChatLinesLinksAreColouredAndThePlayersWordsStayText) {
    LinkReplacer links = LinkReplacer::forChat();
    std::vector<std::string> reports;
    links.report = [&](const std::string& title, const std::string&) { reports.push_back(title); };
    links.colourOf = [](const std::string& data) -> std::optional<uint32_t> {
        if (data == "A") return 0xFFFFFF;
        return std::nullopt;
    };
    // A line with everything a player might type: a zone tag, backticks and plus signs as in
    // script lines, a loose tag, one good link, and one with markup inside and a third piece.
    const std::string chat = "[3区]卖`opendialog`control`99+1+维护原因<b>*<i>剑,A</i><i><b>盾</b>,A,x</i>";
    // The second argument marks the line as a player's. What is not a good link is then escaped,
    // whereas the server line above kept its bad link's tags. Backticks, plus signs and the zone
    // tag pass through unchanged.
    const std::string text = links.replace(chat, true);
    EXPECT_EQ(text, "[3区]卖`opendialog`control`99+1+维护原因&lt;b&gt;*<font color='#ffffff'>剑</font>"
                    "&lt;i&gt;&lt;b&gt;盾&lt;/b&gt;,A,x&lt;/i&gt;")
        << "a link that cannot be replaced is plain text in a player's line";
    EXPECT_EQ(reports, std::vector<std::string>{"chat while"});
    // The zone tag is still there after the links are replaced and is removed in a step of its
    // own. Three bytes are one Chinese character in UTF-8.
    EXPECT_EQ(stripZoneTags(text).substr(0, 3), "卖");
    // A server's line keeps its base-id links for the chat to render, and
    // reports nothing; in a player's line such a link is text.
    EXPECT_EQ(links.replace("得到<i>铁剑,10004</i>"), "得到<i>铁剑,10004</i>");
    // The count is still the one from the player's line above, so leaving a base-id link in place
    // is not treated as a failure.
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(links.replace("<i>铁剑,10004</i>", true), "&lt;i&gt;铁剑,10004&lt;/i&gt;");
}

// The default lookup reads a chat item record (82 bytes and its extra
// properties): a base id the item table lacks is white; fewer bytes are no record.
TEST(HudText, TheDefaultColourComesFromTheChatItemRecord) {
    // No colourOf is set here, so the replacer's own lookup decodes the Base64 data.
    LinkReplacer notices;
    const std::string record = Base64::encodeBytes(platform::Bytes(82 + 6, 0));
    EXPECT_EQ(notices.replace("得到<i>剑," + record + "</i>"), "得到<font color='#ffffff'>剑</font>");
    // One byte short of a record: the link comes back with its tags, not coloured white as an
    // unknown item would be.
    const std::string cut = "<i>剑," + Base64::encodeBytes(platform::Bytes(81, 0)) + "</i>";
    EXPECT_EQ(notices.replace(cut), cut);
}

TEST(HudQueues, TheSecondMarqueeTextStartsWhenTheFirstHasLeft) {
    MarqueeQueue m;
    // With a window of 20 units and one unit per character, positions and tick counts can be
    // worked out by hand.
    m.windowWidth = 20;
    m.measure = [](const std::string& s) { return float(s.size()); };
    m.add("abcde");
    m.start();
    m.add("xy");
    EXPECT_EQ(m.shown(), "abcde");
    EXPECT_FLOAT_EQ(m.x(), 20);
    int ticks = 0;
    // The bound of 1000 ends the loop if the text never leaves, so a fault fails the count below
    // instead of hanging the run.
    while (m.shown() == "abcde" && ticks < 1000) {
        m.tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 26); // 25 one-unit steps to x = -5, then the next text
    EXPECT_EQ(m.shown(), "xy");
    EXPECT_FLOAT_EQ(m.x(), 20);
    // Dragged out to the left: it leaves on the first tick after the drag.
    m.beginDrag();
    m.dragBy(-30);
    // The text starts at 20 and is dragged by 30, to -10. It is two units wide and out of sight
    // from -2 on, so the next tick finds it gone and, with nothing queued, reports that the
    // marquee has stopped.
    EXPECT_FLOAT_EQ(m.x(), -10);
    m.endDrag();
    EXPECT_FALSE(m.tick());
    EXPECT_FALSE(m.running());
    EXPECT_EQ(m.shown(), "");
}

TEST(HudQueues, CentreAndBossTipsAndTheGainLog) {
    // The number is how many ticks a tip stays. The first tip shows as soon as it is added; the
    // second waits its turn and appears on the third tick.
    TimedTipQueue centre(3);
    centre.add("一");
    centre.add("二");
    centre.tick();
    centre.tick();
    EXPECT_EQ(centre.current(), "一");
    centre.tick();
    EXPECT_EQ(centre.current(), "二");
    for (int i = 0; i < 3; ++i) centre.tick();
    EXPECT_FALSE(centre.shown());

    TimedTipQueue boss(5);
    // Texts are filtered as they are added: a refused one never enters the queue, so nothing is
    // shown and the next accepted text appears at once.
    boss.accept = [](const std::string& s) { return s.find("$9$") == std::string::npos; };
    boss.add("无名$9$1");
    EXPECT_FALSE(boss.shown());
    boss.add("魔王$3$2");
    EXPECT_EQ(boss.current(), "魔王$3$2");

    GainLog log;
    for (const char* item : {"a x1", "b x1", "c x1", "d x1", "<e> x2"}) log.add(item);
    log.add("");
    // Only the last three gains are kept, so a and b are gone. The empty text added nothing and
    // pushed nothing out; otherwise the line for c would be missing too.
    EXPECT_EQ(log.html(), "获得c x1\r获得d x1\r获得&lt;e&gt; x2\r");
    // The log is still shown after three ticks and disappears as a whole on the fourth.
    for (int i = 0; i < 3; ++i) log.tick();
    EXPECT_TRUE(log.shown());
    log.tick();
    EXPECT_FALSE(log.shown());
}

TEST(HudIcons, RecordsAndTheBarLayout) {
    IconVO v;
    // A record has four parts split at equals signs: id, index, picture and script line. Asterisks
    // in the script line become backticks as it is read.
    ASSERT_TRUE(v.read("5=1=p=opendialog*malldialog"));
    EXPECT_EQ(v.lua, "opendialog`malldialog");
    IconVO bad;
    // Three parts are too few. A failed read leaves the object as it was constructed, not half
    // filled.
    EXPECT_FALSE(bad.read("1=2=3"));
    EXPECT_EQ(bad.id, 0);
    EXPECT_TRUE(bad.pic.empty());
    EXPECT_TRUE(v.read("x=1=p=q"));
    EXPECT_EQ(v.id, 0) << "a non-numeric id reads as 0";
    EXPECT_EQ(v.index, 1);

    std::vector<IconVO> icons;
    // Ids and positions run backwards here, so the expected places come out only if the layout
    // sorts by index. The rows take three, five and then the remaining icons, each going left in
    // steps of 90: 410, 320, 230 in the first, and 630 down to 270 in the second.
    for (int i = 10; i >= 1; --i) icons.push_back(IconVO{100 + i, i, "p", ""});
    auto at = layoutIcons(icons, IconGeometry{});
    const std::pair<int, Point> expected[] = {{101, {410, -8}}, {102, {320, -8}}, {103, {230, -8}}, {104, {630, 100}},
                                              {108, {270, 100}}, {109, {539, 209}}, {110, {449, 209}}};
    for (const auto& [id, p] : expected) {
        EXPECT_FLOAT_EQ(at[id].x, p.x) << id;
        EXPECT_FLOAT_EQ(at[id].y, p.y) << id;
    }
    IconGeometry g;
    // Six values do not replace the positions, so the first keeps its default of 90, while the row
    // size is taken over even then.
    g.apply({"1", "2", "3", "4", "5", "6"}, 2, 4);
    EXPECT_EQ(g.config[0], 90);
    EXPECT_EQ(g.row1, 2);
    // The dot sits 10 units in from the icon's right and top edges: 410 + 80 - 20 - 10 = 460 and
    // -8 + 10 = 2.
    Point dot = redDotPlace({410, -8}, 80, 20);
    EXPECT_FLOAT_EQ(dot.x, 460);
    EXPECT_FLOAT_EQ(dot.y, 2);
}

TEST(HudIcons, TipRowBlinkAndInvitations) {
    // The places follow tipOrder and not the order in which the shown tips are given. Each takes
    // 79 units, so three make a holder 237 wide, centred on the stage.
    TipRow row = layoutTips(tipOrder(), {441, 371, 375}, 1366);
    EXPECT_FLOAT_EQ(row.x[371], 0);
    EXPECT_FLOAT_EQ(row.x[375], 79);
    EXPECT_FLOAT_EQ(row.x[441], 158);
    EXPECT_FLOAT_EQ(row.holderWidth, 237);
    EXPECT_FLOAT_EQ(row.holderX, (1366 - 237) / 2.0f);
    EXPECT_FALSE(layoutTips(tipOrder(), {}, 1366).any());
    TipBlink b;
    int up = 0;
    while (b.rising && up < 100) b.step(), ++up;
    EXPECT_EQ(up, 35);

    InvitationLists inv;
    // With the third argument true the invitation is turned away and not stored; the size of 2
    // below counts only later ones.
    EXPECT_FALSE(inv.add(0, {"甲", ""}, true));
    inv.add(0, {"甲", ""});
    inv.add(0, {"乙", ""});
    // A repeated name in list 0 is not stored twice but moves to the end, as the newest.
    inv.add(0, {"甲", ""});
    ASSERT_EQ(inv.list(0).size(), 2u);
    EXPECT_EQ(inv.list(0).back().name1, "甲");
    for (const char* n : {"a", "b", "c"}) inv.add(2, {n, ""});
    EXPECT_TRUE(inv.add(3, {"申请人", ""}));
    // List 3 treats a repeat differently: it is refused and the earlier entry stays.
    EXPECT_FALSE(inv.add(3, {"申请人", ""}));
    EXPECT_TRUE(inv.list(2).empty()) << "an application drops the team invitations";
    EXPECT_EQ(inv.list(3).size(), 1u);
    inv.add(1, {"会长", "行会一"});
    // In list 1 both names identify an entry, so one person may invite for two guilds.
    inv.add(1, {"会长", "行会二"});
    EXPECT_EQ(inv.list(1).size(), 2u);
    inv.remove(1, 0);
    // Entries are removed by position, and a position past the end is ignored.
    inv.remove(1, 7);
    EXPECT_EQ(inv.list(1).front().name2, "行会二");
}

TEST(HudBuffs, RowsByTypeTimesAndCountdowns) {
    BuffList list;
    // The lookup gives a buff's type and whether it is listed. Ids 1 and 2 share a type, 3 is
    // known but not listed, and 9 has no display at all; the last two are both refused by add.
    list.lookup = [](int id) -> std::optional<BuffList::Display> {
        if (id == 1 || id == 2) return BuffList::Display{"exp", true};
        if (id == 3) return BuffList::Display{"hp", false};
        return std::nullopt;
    };
    EXPECT_TRUE(list.add(1, 60, 0));
    EXPECT_TRUE(list.add(2, 90, 0));
    EXPECT_FALSE(list.add(3, 60, 0));
    EXPECT_FALSE(list.add(9, 60, 0));
    ASSERT_EQ(list.rows().size(), 1u);
    EXPECT_EQ(list.rows().at("exp").buffId, 2);
    // Buff 2 has taken over the shared row, yet removing buff 1 clears it, because the row is
    // found by type and not by the id standing in it.
    EXPECT_TRUE(list.remove(1));
    EXPECT_TRUE(list.rows().empty());

    EXPECT_EQ(formatTime(754), "00:12:34");
    EXPECT_EQ(formatTime(125), "00:02:05");
    // Hours are not wrapped into days and may take three digits: 360000 seconds are 100 hours.
    EXPECT_EQ(formatTime(360000), "100:00:00");
    EXPECT_EQ(wineTime(-1, 5000), "--");
    EXPECT_EQ(wineTime(65, 0), "01:05");
    // The first value is in seconds, the second is the elapsed time in milliseconds. Exactly at
    // the end zero is still shown; only past it, or with a negative duration, do the dashes
    // appear.
    EXPECT_EQ(wineTime(65, 65000), "00:00");
    EXPECT_EQ(wineTime(10, 20000), "--");

    auto secs = countdownSeconds({"58", "125"});
    ASSERT_TRUE(secs);
    Countdown c;
    // Started at 1000 ms for 125 seconds, it ends at 126000. Part seconds are rounded up: at 1999
    // there are 124.001 left, still shown as 2:05, and at the end itself there is no text.
    c.start(1000, *secs);
    EXPECT_EQ(c.text(1000), "00:02:05");
    EXPECT_EQ(c.text(1999), "00:02:05");
    EXPECT_EQ(c.text(2000), "00:02:04");
    EXPECT_FALSE(c.text(126000));
    EXPECT_FALSE(countdownSeconds({"58"}));
    EXPECT_FALSE(countdownSeconds({"58", ""}));
    auto pair = [](int map, int monster) { return (map == 5 && monster == 77) || (map == 6 && monster == 88); };
    // Each field is monster, seconds and map. The first names a boss of map 6 and is passed over;
    // the second fits map 5 and gives 90. A boss with 0 seconds or a malformed field gives no
    // countdown.
    EXPECT_EQ(rebirthBossSeconds({"43", "88=30=6", "77=90=5"}, 5, pair), 90);
    EXPECT_FALSE(rebirthBossSeconds({"43", "77=0=5"}, 5, pair));
    EXPECT_FALSE(rebirthBossSeconds({"43", "bad", "77"}, 5, pair));
}

TEST(HudBuffs, TheFrameRateProbeSwitchesAboveHalfSlowFrames) {
    for (const auto& [slowFrames, switches] : {std::pair{151, true}, std::pair{150, false}}) {
        FpsProbe p;
        ASSERT_TRUE(p.start());
        EXPECT_FALSE(p.start());
        bool result = false;
        // Each call overwrites the result, so what counts is the answer of the 301st frame, which
        // also ends the probe. Half of 301 is 150.5: 151 slow frames are more than half, 150 are
        // not.
        for (int i = 0; i < 301; ++i) result = p.frame(i < slowFrames ? 0.1 : 0.016);
        EXPECT_EQ(result, switches) << slowFrames;
        EXPECT_FALSE(p.running());
    }
}

TEST(HudModes, MapHudRows) {
    MapHudRow guildMap;
    // Flags are numbered from 1 in the map table but indexed from 0 here, so these two are flags 1
    // and 17.
    guildMap.flags[0] = guildMap.flags[16] = true;
    MapHudState s = applyMapHud(&guildMap, false, true, 1366);
    EXPECT_TRUE(s.exitPanel);
    EXPECT_TRUE(s.allianceButton);
    EXPECT_FLOAT_EQ(s.panel79Width, 174);
    EXPECT_FLOAT_EQ(s.panel79X, 1366 - 442);
    // The same row outside a guild: without the alliance button panel 79 shrinks from 174 to 86.
    s = applyMapHud(&guildMap, false, false, 1366);
    EXPECT_FLOAT_EQ(s.panel79Width, 86);

    MapHudRow boss;
    boss.flags[8] = boss.flags[19] = true;
    // The last argument is the boss list's width. The list is placed 250 further left than its
    // width asks for: 1366 - (300 + 250) = 816.
    s = applyMapHud(&boss, false, false, 1366, 300);
    EXPECT_TRUE(s.bossList);
    EXPECT_FLOAT_EQ(s.bossListX, 1366 - 550);
    EXPECT_FLOAT_EQ(s.panel79X, 1237);
    EXPECT_FLOAT_EQ(s.panel79Y, 99);
    EXPECT_FALSE(s.topIcons);
    EXPECT_TRUE(s.topIconsButton);

    MapHudRow fire;
    fire.name = "炎魔三层";
    fire.flags[0] = true;
    EXPECT_TRUE(applyMapHud(&fire, false, false, 1366).isYMY);
    // Without a row the second argument decides: true leaves the HUD as it stands, false puts back
    // the plain one and closes the side panels.
    EXPECT_FALSE(applyMapHud(nullptr, true, false, 1366).changed);
    s = applyMapHud(nullptr, false, false, 1366);
    EXPECT_TRUE(s.closeSidePanels);
    EXPECT_TRUE(s.taskPanel);
}

TEST(HudModes, AttackSwipes) {
    // The distance has to be more than 62 either way: 63 upwards in value picks the next monster,
    // 63 downwards the next player, and anything shorter remains a tap.
    EXPECT_EQ(attackGesture(100, 163), AttackGesture::NextMonster);
    EXPECT_EQ(attackGesture(100, 162), AttackGesture::Tap);
    EXPECT_EQ(attackGesture(100, 37), AttackGesture::NextPlayer);
    EXPECT_EQ(attackGesture(100, 38), AttackGesture::Tap);
}

TEST(HudModes, BannersMapNameAndPkForcing) {
    BannerFrames b;
    b.start(0);
    for (int i = 0; i < 12; ++i) b.tick();
    b.start(1); // auto-attack while the walk counter stands at 12
    // Each banner counts its own frames. With one shared counter the auto-attack banner would
    // start at 13 instead of its first picture.
    EXPECT_EQ(b.tick(), 1);
    EXPECT_EQ(b.picture(1), "char_autoatt_1");

    // The size depends on characters, not bytes: the second name has five characters in 15 bytes
    // and still gets 25. From six characters on the size falls by two for each one more, down to
    // 17 for ten.
    const std::pair<const char*, int> names[] = {{"盟重", 25}, {"比奇城外围", 25}, {"一二三四五六", 23},
                                                 {"一二三四五六七", 21}, {"一二三四五六七八", 19}, {"一二三四五六七八九十", 17}};
    for (const auto& [n, size] : names) EXPECT_EQ(mapNameFontSize(n), size) << n;

    PkModeState pk;
    EXPECT_FALSE(pk.unbind());
    // Binding forces mode 6 and remembers 2, the mode to return to, which unbind hands back.
    // Unbinding without a bind, as above, gives nothing.
    EXPECT_EQ(pk.bind(6, 2), 6);
    EXPECT_TRUE(pk.forced());
    EXPECT_EQ(pk.unbind(), 2);
}

// The periphery on a small layout with the HUD's ids.
class HudPeripheryTest : public kit::ChannelTest {
protected:
    void SetUp() override {
        kit::ChannelTest::SetUp();
        writeLayout("hudtest", R"(<dialog rect="0,0,1366,768" atlas="ui_hudtest" noclosebtn="1"><controls>
            <item type="panel" id="155" rect="676,36,690,210"/>
            <item type="panel" id="280" parentid="155" rect="0,0,690,210"/>
            <item type="panel" id="368" parentid="155" rect="0,0,690,210"/>
            <item type="panel" id="195" rect="0,0,20,20" bgimageurl="dot" bgimageidx="1"/>
            <item type="panel" id="370" rect="0,420,1366,90"/>
            <item type="panel" id="196" rect="0,420,880,90"/>
            <item type="panel" id="371" parentid="196" rect="0,0,76,76"/>
            <item type="panel" id="333" parentid="371" rect="0,0,76,76"/>
            <item type="panel" id="375" parentid="196" rect="0,0,76,76"/>
            <item type="panel" id="441" parentid="196" rect="0,0,76,76"/>
            <item type="panel" id="242" rect="373,120,620,44"/>
            <item type="label" id="264" parentid="242" rect="0,8,600,30"/>
            <item type="panel" id="274" rect="360,618,560,140"/>
            <item type="listbox" id="411" parentid="274" rect="0,0,500,136"/>
            <item type="panel" id="413" parentid="274" rect="0,0,500,28"/>
            <item type="listbox" id="392" rect="436,140,300,300"/>
            <item type="panel" id="399" rect="583,170,200,40"/>
            <item type="label" id="401" parentid="399" rect="0,6,200,28"/>
        </controls></dialog>)");
        writeAtlas("ui_hudtest", {{"icon_1", 80, 80}, {"dot_1", 20, 20}});
        dialog = std::make_shared<VzDialog>();
        VzUIManager::createdialog("hudtest", dialog);
        dialog->setVisible(true);
        // The layout loads over several frames, and the periphery is built only once it is
        // complete, because it works on the layout's components. The bound keeps a failed load
        // from looping forever.
        for (int i = 0; i < 50 && !dialog->nComplete; ++i) frame();
        ASSERT_TRUE(dialog->nComplete);
        periphery = std::make_unique<HudPeriphery>(*dialog);
    }
    void TearDown() override {
        // The periphery was built on the dialog, so it goes first, and both go before the base
        // fixture takes down what they run on.
        periphery.reset();
        dialog.reset();
        kit::ChannelTest::TearDown();
    }
    std::shared_ptr<VzDialog> dialog;
    std::unique_ptr<HudPeriphery> periphery;
};

TEST_F(HudPeripheryTest, IconsRedDotsTipsTickerAndMarqueeOnTheLayout) {
    std::map<std::string, std::string> records;
    std::vector<std::string> code19 = {"19"};
    for (int i = 1; i <= 10; ++i) {
        records[std::to_string(i)] = std::to_string(i) + "=" + std::to_string(i) + "=icon=opendialog*malldialog";
        code19.push_back(std::to_string(i));
    }
    // A malformed record that is listed all the same: it must get no button and must not disturb
    // the places of the other ten.
    records["11"] = "1=2=3";
    code19.push_back("11");
    // The records come before the list, because the list names ids only, after its leading code,
    // and pictures and script lines are looked up by them.
    periphery->setIconData(records);
    periphery->updateIcons(code19);
    const std::pair<int, hud::Point> expected[] = {{1, {410, -8}}, {3, {230, -8}}, {4, {630, 100}}, {9, {539, 209}}, {10, {449, 209}}};
    for (const auto& [id, p] : expected) {
        auto b = periphery->getIcon(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_FLOAT_EQ(b->x(), p.x) << id;
        EXPECT_FLOAT_EQ(b->y(), p.y) << id;
    }
    EXPECT_EQ(periphery->getIcon(11), nullptr);
    // The red dot in the icon's top right corner; a hidden dot answers false.
    periphery->showBtnRedTip(1, true);
    periphery->showBtnRedTip(6, false);
    EXPECT_TRUE(periphery->isBtnShowRedTip(1));
    EXPECT_FALSE(periphery->isBtnShowRedTip(6));
    // A tap runs the record's script line.
    Brov_Main::ClientMapchangeComplete = false;
    // While the map change counts as unfinished, the tapped icon's script line is put in the delay
    // list instead of being run, and the test can read it there.
    periphery->getIcon(5)->callclick();
    ASSERT_FALSE(LuaScript::UIMsg_delayLst.empty());
    EXPECT_EQ(LuaScript::UIMsg_delayLst.back().text, "opendialog`malldialog");
    // Removed, then listed again: the button comes back from the pool.
    auto five = periphery->getIcon(5);
    periphery->deleticon({"5", "99"});
    EXPECT_EQ(periphery->getIcon(5), nullptr);
    periphery->updateIcons({"19", "5"});
    EXPECT_EQ(periphery->getIcon(5), five);

    periphery->setTipShown(371, true); // the friend tip follows its list only
    EXPECT_FALSE(dialog->getComponent(370)->visible());
    // With an entry in list 0 tip 371 appears by itself and takes the first place, which is why
    // the next two stand at 79 and 158.
    periphery->addAlerticon(0, {"甲", ""});
    periphery->setTipShown(375, true);
    periphery->setTipShown(441, true);
    EXPECT_FLOAT_EQ(dialog->getComponent(375)->x(), 79);
    EXPECT_FLOAT_EQ(dialog->getComponent(441)->x(), 158);
    EXPECT_FLOAT_EQ(dialog->getComponent(196)->width(), 237);
    EXPECT_TRUE(dialog->getComponent(370)->visible());

    for (int i = 1; i <= 25; ++i) periphery->onsetChatTip("line " + std::to_string(i));
    auto list = std::dynamic_pointer_cast<VzListBox>(dialog->getComponent(411));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->comCount(), 21);

    periphery->addMarquee("[12区]公告");
    periphery->addBannerChat("a`b+维护原因");
    EXPECT_EQ(periphery->marquee().queue().size(), 2u);
    EXPECT_TRUE(dialog->getComponent(242)->visible());
    // The chat banner carries the words for a maintenance reason, but text from chat must not set
    // the flag that stops reconnecting.
    EXPECT_FALSE(control::getme().wh_no_reconnect);
}

// Each new ticker line stands below the one before from the moment it comes,
// and the ticker shows the newest: in a window frames are drawn while the
// list's batched relayout is still pending, and the rows drawn then lay one
// over another at the top.
TEST_F(HudPeripheryTest, TickerLinesNeverOverlapAndTheNewestShows) {
    auto list = std::dynamic_pointer_cast<VzListBox>(dialog->getComponent(411));
    ASSERT_NE(list, nullptr);
    for (int i = 1; i <= 6; ++i) {
        periphery->onsetChatTip("line " + std::to_string(i));
        // Each line is checked twice: at once, with the list's relayout still pending, and 200 ms
        // later, when it has run.
        for (int wait : {0, 200}) {
            runFor(wait);
            std::vector<std::pair<float, float>> spans;
            for (const auto& row : list->getAllChild())
                if (row->parent()) spans.push_back({row->y(), row->y() + row->height()});
            // Once sorted by top edge, comparing each row with the one before it is enough to find
            // any overlap.
            std::sort(spans.begin(), spans.end());
            for (size_t k = 1; k < spans.size(); ++k)
                EXPECT_GE(spans[k].first, spans[k - 1].second) << "line " << i << " after " << wait << " ms";
            const auto& newest = list->getAllChild().back();
            // A row's position is relative to the scrolled contents, so their offset is added to
            // get its place in the visible window.
            const float top = newest->y() + list->getContents()->y();
            EXPECT_GE(top, 0) << "line " << i << " after " << wait << " ms";
            EXPECT_LE(top + newest->height(), list->height() + 0.5f) << "line " << i << " after " << wait << " ms";
        }
    }
}

TEST_F(HudPeripheryTest, BuffRowsAndTheCountdownOnTheLayout) {
    {   // the sample set's tables: the buff display rows
        std::ifstream in(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "assets/config/tables.bdf", std::ios::binary);
        platform::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        ASSERT_TRUE(BdfManager::loadContainer("tables", bytes, &error)) << error;
        mydb_gamecfg::Init_mydb_cfg("<worldmap/>");
    }
    auto list = std::dynamic_pointer_cast<VzListBox>(dialog->getComponent(392));
    ASSERT_NE(list, nullptr);
    periphery->addBuff(1, 60, 0);
    periphery->addBuff(4, 60, 0); // its display row is not listed
    periphery->addBuff(99, 60, 0); // no display row
    // Of the three buffs only the first gets a row; the other two are dropped without an error.
    EXPECT_EQ(list->comCount(), 1);
    periphery->removeBuff(1);
    EXPECT_EQ(list->comCount(), 0);

    periphery->showCountDown({"58", "125"});
    auto label = std::dynamic_pointer_cast<VzLabel>(dialog->getComponent(401));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(dialog->getComponent(399)->visible());
    // The label is written by a frame, not by the call that starts the countdown, so one has to
    // run before the text is read. With 1008 ms gone in all, the next check reads one second less.
    runFor(16);
    EXPECT_EQ(label->text(), "00:02:05");
    runFor(992);
    EXPECT_EQ(label->text(), "00:02:04");
    runFor(125000);
    EXPECT_FALSE(dialog->getComponent(399)->visible());
    periphery->showCountDown({"58"});
    EXPECT_FALSE(dialog->getComponent(399)->visible());
}

class HudChannel : public kit::ChannelTest {};

TEST_F(HudChannel, APkChoiceSends679AndALaterPopupKeepsItsOwnTimer) {
    // Two choices are made with no time between them: only the first is sent, and the packet's
    // last byte carries its mode.
    sendPkModel(3);
    sendPkModel(4);
    auto pk = sentOf(679);
    ASSERT_EQ(pk.size(), 1u);
    EXPECT_EQ(pk[0].bytes.back(), 3);

    int closed = 0;
    PopupTimer t;
    t.arm(5000, [&] { ++closed; });
    runFor(3000);
    // Arming again replaces the running timer. The first would have fired at 5000; at 5500 nothing
    // has closed yet, and the new one fires once at 8000, before the last check at 8500.
    t.arm(5000, [&] { ++closed; }); // the later popup
    runFor(2500);
    EXPECT_EQ(closed, 0);
    runFor(3000);
    EXPECT_EQ(closed, 1);
}

} // namespace
} // namespace client
