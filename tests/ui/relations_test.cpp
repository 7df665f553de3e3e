// The relations window, the add-friend window, the friend-request tip and
// the relation handler: pages of five, the pager's ends, the action panel of
// each list, a list reply applied only to its own tab, a delete result
// asking for the kind deleted from, names shown without their zone tag and
// sent whole, friend requests blocked or answered, recommendations.
#include <gtest/gtest.h>

#include "FriendsFixture.h"
#include <algorithm>

#include "component/VzEdit.h"

using namespace client;

namespace kit {
namespace {

class Relations : public FriendsTest {
protected:
    // The relations window as the HUD opens it (its button sits in a panel
    // the HUD keeps hidden).
    newfriendsDialog& openRelations() {
        hud().onRelation();
        EXPECT_TRUE(newfriendsDialog::instance);
        showWithPictures(newfriendsDialog::getme());
        return newfriendsDialog::getme();
    }
    static std::vector<Entry> entries(int n) {
        std::vector<Entry> out;
        for (int i = 0; i < n; ++i) out.push_back({uint64_t(0x100 + i), "友" + std::to_string(i), 40 + i, 1 + i % 3, 1 + i % 2, "行会"});
        return out;
    }
    static std::vector<std::string> shownNames(newfriendsDialog& d) {
        std::vector<std::string> out;
        for (auto& c : d.cells())
            if (c->visible()) out.push_back(bits::find<VzLabel>(*c, 16)->text());
        return out;
    }
    // The shown action buttons in the order of their places (rows, then columns).
    static std::vector<int> shownButtons(newfriendsDialog& d) {
        std::vector<std::pair<std::pair<float, float>, int>> placed;
        for (int id : newfriendsDialog::BTNS)
            if (auto b = d.getButton(id); b->visible()) placed.push_back({{b->y(), b->x()}, id});
        std::sort(placed.begin(), placed.end());
        std::vector<int> out;
        for (auto& p : placed) out.push_back(p.second);
        return out;
    }
    stRelationDelete lastDelete() { return stRelationDelete(ByteSpan(sentOf(2570).back().bytes)); }
};

TEST_F(Relations, SixEntriesMakeTwoPagesWithThePagersEndsGreyed)
{
    newfriendsDialog& d = openRelations();
    ASSERT_EQ(bodies(2561).size(), 1u);
    EXPECT_EQ(bodies(2561)[0], (Bytes{0, 0, 0, 0})) << "the friends tab asks when built";

    relationList(0, {});
    EXPECT_TRUE(shownNames(d).empty());
    EXPECT_EQ(d.getLabel(42)->text(), "1");
    EXPECT_EQ(d.getButton(40)->getImageURL(), "newf_prevPageG");
    EXPECT_EQ(d.getButton(43)->getImageURL(), "newf_nextPageG");

    auto six = entries(6);
    six[5].guild = "";
    relationList(0, six);
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_EQ(shownNames(d).size(), 5u);
    EXPECT_EQ(d.getButton(40)->getImageURL(), "newf_prevPageG");
    EXPECT_EQ(d.getButton(43)->getImageURL(), "newf_nextPage");
    EXPECT_FLOAT_EQ(d.cells()[4]->y(), 7 + 4 * 102);
    ASSERT_TRUE(tapButton(d.getButton(43)));
    EXPECT_EQ(shownNames(d), (std::vector<std::string>{"友5"}));
    EXPECT_EQ(d.getLabel(42)->text(), "2");
    EXPECT_EQ(d.getButton(40)->getImageURL(), "newf_prevPage");
    EXPECT_EQ(d.getButton(43)->getImageURL(), "newf_nextPageG");
    auto row = d.cells()[0];
    EXPECT_EQ(bits::find<VzLabel>(*row, 19)->text(), bits::text("system", 223)) << "no guild";
    EXPECT_EQ(bits::find<VzLabel>(*row, 17)->text(), "Lv.45");
    EXPECT_EQ(bits::find<VzLabel>(*row, 18)->text(), bits::text("system", 4)) << "job 3";
    EXPECT_EQ(bits::find<VzPanel>(*row, 39)->getImageURL(), "newf_6") << "(3 - 1) * 2 + 2";
    tapButton(d.getButton(43)); // greyed: a tap there may land on it or pass through
    EXPECT_EQ(d.page(), 2) << "no page past the last";
}

TEST_F(Relations, AZoneTaggedNameIsShownBareAndSentWhole)
{
    newfriendsDialog& d = openRelations();
    relationList(0, {{0xFFFFFFF0AABBCCDDull, "[12区]老友", 50, 2, 1, "龙门"}});
    EXPECT_EQ(shownNames(d), (std::vector<std::string>{"老友"}));
    ASSERT_TRUE(stageTap(d.cells()[0]));
    EXPECT_TRUE(d.getPanel(21)->visible());
    EXPECT_EQ(d.cells()[0]->getImageURL(), "newf_cd_d");
    ASSERT_TRUE(tapButton(d.getButton(26)));
    ASSERT_TRUE(alertdialogmanager::isOpen());
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    ASSERT_EQ(sentOf(2570).size(), 1u);
    stRelationDelete del = lastDelete();
    EXPECT_EQ(del.GetString("szName"), "[12区]老友");
    EXPECT_EQ(del.GetInt("btType"), 0);
    EXPECT_DOUBLE_EQ(del.GetDouble("dwOnlyId"), double(int32_t(0xAABBCCDD))) << "the low half as a signed number";
}

TEST_F(Relations, EachListHasItsActionsAndPanelHeight)
{
    newfriendsDialog& d = openRelations();
    struct Case {
        int tab, kind;
        std::vector<int> buttons;
        float height;
    };
    const std::vector<Case> cases = {
        {5, 0, {22, 23, 24, 26, 25}, 252},
        {6, 3, {22, 23, 12, 24, 25}, 252},
        {8, 1, {22, 12, 45}, 176},
        {7, 2, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tab " + std::to_string(c.tab));
        ASSERT_TRUE(tapButton(d.getButton(c.tab)));
        EXPECT_EQ(d.kindShown(), c.kind);
        EXPECT_EQ(shownButtons(d), c.buttons);
        if (c.height > 0) {
            EXPECT_FLOAT_EQ(d.getPanel(21)->height(), c.height);
        }
        EXPECT_EQ(d.getPanel(46)->visible(), c.kind == 0) << "the add box only on the friends tab";
        EXPECT_FLOAT_EQ(d.getButton(40)->x(), c.kind == 0 ? 217 : 433);
    }
    // In battle-team mode the friends tab's sixth place is the invitation.
    d.setType(newfriendsDialog::TYPE_BATTLE);
    ASSERT_TRUE(tapButton(d.getButton(5)));
    EXPECT_EQ(shownButtons(d), (std::vector<int>{22, 23, 24, 26, 25, 49}));
    EXPECT_FLOAT_EQ(d.getButton(49)->x(), 22 + 186);
    EXPECT_FLOAT_EQ(d.getButton(49)->y(), 20 + 2 * 76);
}

// A reply of another kind is dropped, where replacing the rows shown by
// whatever list arrives would let a row's actions (delete, block) act on the
// tab's list with an entry of another list: kept on purpose.
TEST_F(Relations, AListReplyFillsOnlyTheTabOfItsKind)
{
    newfriendsDialog& d = openRelations();
    relationList(0, entries(2));
    // The blacklist the HUD asks for when the scripts are ready arrives on the friends tab.
    relationList(1, {{7, "仇家"}});
    EXPECT_EQ(shownNames(d), (std::vector<std::string>{"友0", "友1"}));
    ASSERT_TRUE(tapButton(d.getButton(8)));
    relationList(0, entries(3)); // a late friends reply
    relationList(1, {{7, "黑名单甲"}});
    EXPECT_EQ(shownNames(d), (std::vector<std::string>{"黑名单甲"}));
    // Removing it from the blacklist deletes from the blacklist.
    ASSERT_TRUE(stageTap(d.cells()[0]));
    ASSERT_TRUE(tapButton(d.getButton(45)));
    EXPECT_EQ(lastDelete().GetInt("btType"), 1);
}

TEST_F(Relations, ADeleteResultAsksAgainForTheKindShown)
{
    newfriendsDialog& d = openRelations();
    relationList(0, entries(1));
    ASSERT_TRUE(stageTap(d.cells()[0]));
    ASSERT_TRUE(tapButton(d.getButton(26)));
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    ASSERT_TRUE(tapButton(d.getButton(6))); // the nearby tab before the answer
    sent.clear();
    reply(2571, Wire().i8(0).i32(0).text(gb("友0"), 48));
    ASSERT_EQ(bodies(2561).size(), 1u);
    EXPECT_EQ(bodies(2561)[0], (Bytes{3, 0, 0, 0})) << "the nearby tab's kind, shown when the answer came";
    // A failed delete shows its text and asks for nothing.
    sent.clear();
    reply(2571, Wire().i8(3).i32(0).text("", 48));
    EXPECT_TRUE(sentOf(2561).empty());
    EXPECT_TRUE(tipShows(bits::text("friendsystem", 3)));
}

TEST_F(Relations, BlacklistingAFriendAsksForTheFriendsAgainAndAddsByName)
{
    newfriendsDialog& d = openRelations();
    relationList(0, entries(1));
    ASSERT_TRUE(stageTap(d.cells()[0]));
    sent.clear();
    ASSERT_TRUE(tapButton(d.getButton(25)));
    showWithPictures(*alertdialogmanager::dialog);
    ASSERT_TRUE(tapButton(alertdialogmanager::firstButton()));
    ASSERT_EQ(sentOf(2563).size(), 1u);
    EXPECT_EQ(stRelationAdd(ByteSpan(sentOf(2563)[0].bytes)).GetInt("btType"), 1);
    EXPECT_EQ(bodies(2561).size(), 1u);
    sent.clear();
    d.getEdit(48)->setText("新朋友");
    ASSERT_TRUE(tapButton(d.getButton(47)));
    ASSERT_EQ(sentOf(2563).size(), 1u);
    EXPECT_EQ(stRelationAdd(ByteSpan(sentOf(2563)[0].bytes)).GetString("szName"), "新朋友");
    EXPECT_EQ(d.getEdit(48)->text(), "");
    // The same name again before the add result: asked again, adding holds nothing.
    d.getEdit(48)->setText("新朋友");
    ASSERT_TRUE(tapButton(d.getButton(47)));
    EXPECT_EQ(sentOf(2563).size(), 2u);
}

TEST_F(Relations, AListWithTooFewBytesShowsItsWholeEntries)
{
    newfriendsDialog& d = openRelations();
    Wire w;
    w.i32(0).u32(3);
    for (const Entry& e : entries(3)) entry(w, e);
    Bytes b = w.bytes();
    b.resize(8 + 188 * 2 + 94);
    MsgProc::ProcessMsg(2562, wiretest::received(2562, b));
    EXPECT_EQ(shownNames(d), (std::vector<std::string>{"友0", "友1"}));
    relationList(0, {}, -1);
    EXPECT_TRUE(shownNames(d).empty());
    relationList(0, entries(1));
    EXPECT_EQ(shownNames(d).size(), 1u) << "the window still works";
}

TEST_F(Relations, AListWhileTheWindowIsClosedIsDropped)
{
    relationList(1, entries(2));
    EXPECT_FALSE(newfriendsDialog::instance);
    // A delete result builds it hidden, which asks for friends twice.
    reply(2571, Wire().i8(0).i32(0).text("", 48));
    ASSERT_TRUE(newfriendsDialog::instance);
    EXPECT_FALSE(newfriendsDialog::instance->visible());
    EXPECT_EQ(bodies(2561).size(), 2u);
}

TEST_F(Relations, AFriendRequestIsBlockedOrAnsweredWithTheWholeName)
{
    stUserSettingsEndecoder::settinginfo.boBlockFriendinvitation(true);
    reply(2565, Wire().text(gb("[3区]求友"), 48).text("", 48));
    EXPECT_TRUE(hud().friendsinfos.empty()) << "no trace while friend requests are blocked";
    stUserSettingsEndecoder::settinginfo.boBlockFriendinvitation(false);
    reply(2565, Wire().text(gb("[3区]求友"), 48).text("", 48));
    ASSERT_EQ(hud().friendsinfos.size(), 1u);

    showWithPictures(hud());
    ASSERT_TRUE(stageTap(hud().button(199))) << "the friend request icon";
    ASSERT_TRUE(friendsBeAddDialog::instance);
    EXPECT_TRUE(hud().friendsinfos.empty());
    friendsBeAddDialog& tip = friendsBeAddDialog::getme();
    const std::string text = tip.getLabel(6)->text();
    EXPECT_NE(text.find("求友"), std::string::npos);
    EXPECT_EQ(text.find("[3区]"), std::string::npos);
    showWithPictures(tip);
    ASSERT_TRUE(tapButton(tip.getButton(7)));
    ASSERT_EQ(bodies(2566).size(), 1u);
    EXPECT_EQ(bodies(2566)[0].size(), 49u);
    stRelationAddAnswerQuery answer(ByteSpan(sentOf(2566)[0].bytes));
    EXPECT_EQ(answer.GetString("szName"), "[3区]求友");
    EXPECT_TRUE(answer.GetBool("boAgree"));
    EXPECT_EQ(bodies(2566)[0][48], 1);
    EXPECT_TRUE(tipShows(bits::text("addfriend", 4)));
    EXPECT_FALSE(friendsBeAddDialog::instance);
    EXPECT_TRUE(hud().friendsinfos.empty());
}

TEST_F(Relations, AFriendRequestTipClosedUnansweredLeavesTheRequestGone)
{
    reply(2565, Wire().text(gb("<b>访客</b>"), 48).text("", 48));
    showWithPictures(hud());
    ASSERT_TRUE(stageTap(hud().button(199))) << "the friend request icon";
    ASSERT_TRUE(friendsBeAddDialog::instance);
    EXPECT_NE(friendsBeAddDialog::getme().getLabel(6)->text().find("&lt;b&gt;访客&lt;/b&gt;"), std::string::npos)
        << "a name is text, not markup";
    // Closed by another step of the client (not by its buttons; a tap on
    // the cover does not close a tip): the tip takes the cover down with it.
    tap(2, 2);
    EXPECT_TRUE(friendsBeAddDialog::instance) << "a tip is not closed from outside";
    friendsBeAddDialog::instance->Close();
    EXPECT_FALSE(control::showBGPanel) << "no cover left over the HUD";
    EXPECT_TRUE(sentOf(2566).empty());
    EXPECT_TRUE(hud().friendsinfos.empty()) << "the HUD took it off its queue on opening the tip";
    // Refusing sends false and does not queue it again.
    reply(2565, Wire().text(gb("<b>访客</b>"), 48).text("", 48));
    ASSERT_TRUE(stageTap(hud().button(199))) << "the friend request icon";
    showWithPictures(friendsBeAddDialog::getme());
    ASSERT_TRUE(tapButton(friendsBeAddDialog::getme().getButton(8)));
    ASSERT_EQ(bodies(2566).size(), 1u);
    EXPECT_EQ(bodies(2566)[0][48], 0);
    EXPECT_TRUE(hud().friendsinfos.empty());
}

TEST_F(Relations, RecommendationsMakeFacesAndAddAll)
{
    // A successful add builds the window hidden, which asks for recommendations once.
    reply(2564, Wire().i8(0).i32(0).text("", 48));
    ASSERT_TRUE(addfriendsDialog::instance);
    EXPECT_EQ(sentOf(2599).size(), 1u);
    EXPECT_EQ(sentOf(2599)[0].bytes.size(), 8u) << "the head alone";
    reply(2564, Wire().i8(0).i32(0).text("", 48));
    EXPECT_EQ(sentOf(2599).size(), 1u);
    reply(2564, Wire().i8(2).i32(0).text("", 48));
    EXPECT_TRUE(tipShows(bits::text("friendsystem", 2)));

    addfriendsDialog& d = addfriendsDialog::getme();
    showWithPictures(d);
    sent.clear();
    ASSERT_TRUE(stageTap(d.getButton(9))) << "add all";
    EXPECT_TRUE(sentOf(2563).empty()) << "no recommendations, nothing to add";
    auto recommend = [&](const std::vector<std::tuple<std::string, int, int>>& list) {
        Wire w;
        w.u32(list.size());
        for (auto& [name, job, sex] : list) w.zeros(8).text(gb(name), 48).u32(60).i8(sex).i8(job);
        reply(2602, w);
    };
    recommend({{"[1区]甲", 1, 1}, {"乙", 2, 1}, {"丙", 3, 1}, {"丁", 1, 2}, {"戊", 2, 2}, {"己", 7, 1}});
    ASSERT_EQ(d.faces().size(), 6u);
    EXPECT_FLOAT_EQ(d.faces()[4]->x(), 4 * 343);
    EXPECT_FLOAT_EQ(d.faces()[5]->x(), 0);
    EXPECT_FLOAT_EQ(d.faces()[5]->y(), 120);
    EXPECT_EQ(bits::find<VzLabel>(*d.faces()[0], 13)->text(), "[1区]甲") << "a face shows the name as received";
    EXPECT_EQ(bits::find<VzPanel>(*d.faces()[4], 14)->getImageURL(), "friend_icon_5");
    EXPECT_FALSE(bits::find<VzPanel>(*d.faces()[5], 14)->visible()) << "job 7 has no picture";
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*d.faces()[1], 18)));
    ASSERT_EQ(sentOf(2563).size(), 1u);
    EXPECT_EQ(stRelationAdd(ByteSpan(sentOf(2563)[0].bytes)).GetString("szName"), "乙");
    recommend({{"庚", 1, 1}, {"辛", 1, 1}});
    sent.clear();
    ASSERT_TRUE(tapButton(d.getButton(9)));
    ASSERT_EQ(sentOf(2563).size(), 2u);
    EXPECT_EQ(stRelationAdd(ByteSpan(sentOf(2563)[1].bytes)).GetString("szName"), "辛");
    ASSERT_TRUE(tapButton(d.getButton(9)));
    EXPECT_EQ(sentOf(2563).size(), 4u) << "adding asks again at every tap: it spends and claims nothing";
    EXPECT_EQ(d.faces().size(), 2u);
    // A list announcing more than its bytes shows the whole entries.
    reply(2602, Wire().u32(5).zeros(8).text(gb("壬"), 48).u32(1).i8(1).i8(1).zeros(30));
    EXPECT_EQ(d.names(), (std::vector<std::string>{"壬"}));
}

TEST_F(Relations, TheServerShowsTheAddFriendWindowByItsClassNameAndItAsksOnce)
{
    useSampleAtlas();
    // As after an add by name: the add result builds the window hidden, then
    // the server shows it.
    reply(2564, Wire().i8(0).i32(0).text("", 48));
    ASSERT_TRUE(addfriendsDialog::instance);
    LuaScript::script("luaopendialog_plus`ui.friend.addfriendsDialog");
    ASSERT_TRUE(addfriendsDialog::instance);
    addfriendsDialog& d = addfriendsDialog::getme();
    untilShown(d);
    EXPECT_TRUE(d.visible());
    EXPECT_EQ(sentOf(2599).size(), 1u) << "one request for recommendations per window";
    // Its recommendations fill the shown window.
    reply(2602, Wire().u32(1).zeros(8).text(gb("推荐乙"), 48).u32(60).i8(1).i8(2));
    EXPECT_EQ(d.names(), (std::vector<std::string>{"推荐乙"}));
    EXPECT_TRUE(d.visible());

    // Closed, the class name builds and shows a new one, which asks again.
    ASSERT_TRUE(stageTap(d.getCloseBtn())) << "its close button";
    ASSERT_FALSE(addfriendsDialog::instance);
    LuaScript::script("luaopendialog_plus`ui.friend.addfriendsDialog");
    ASSERT_TRUE(addfriendsDialog::instance);
    untilShown(*addfriendsDialog::instance);
    EXPECT_TRUE(addfriendsDialog::instance->visible());
    EXPECT_EQ(sentOf(2599).size(), 2u);
}

TEST_F(Relations, TheSelectedTabShowsItsPictureFromTheSampleAtlas)
{
    useSampleAtlas();
    newfriendsDialog& d = openRelations();
    untilShown(d);
    ASSERT_TRUE(d.visible());
    auto picture = [&](int button) {
        const auto& up = d.getButton(button)->upState();
        return up ? up->name() : std::string("(none)");
    };
    const std::pair<int, int> tabs[] = {{5, 0}, {6, 3}, {7, 2}, {8, 1}};
    for (auto [chosen, kind] : tabs) {
        SCOPED_TRACE(chosen);
        ASSERT_TRUE(tapButton(d.getButton(chosen)));
        ASSERT_EQ(d.kindShown(), kind);
        for (auto [button, k] : tabs) EXPECT_EQ(picture(button), button == chosen ? "newf_tab_21" : "newf_tab_1") << button;
    }
}

TEST_F(Relations, NoticesOfTheOtherReplies)
{
    struct Case {
        int number;
        Bytes body;
        std::string notice;
    };
    Bytes location(121, 0);
    auto located = [&](int code) {
        Bytes b = location;
        b[0] = uint8_t(code);
        return b;
    };
    const std::vector<Case> cases = {
        {2566, Wire().text("", 48).u8(1).bytes(), bits::text("addfriend", 0)},
        {2566, Wire().text("", 48).u8(0).bytes(), bits::text("addfriend", 1)},
        {2585, located(1), bits::text("friendsystem", 1)},
        {2585, located(19), bits::text("friendsystem", 19)},
        {2585, located(2), ""},
        {2585, located(0), ""},
        {2590, Bytes{2, 0, 0, 0, 0}, bits::text("friendsystem", 2)},
        {2590, Bytes{0, 0, 0, 0, 0}, ""},
        {2583, Wire().i32(1000).raw(std::string("abc")).bytes(), ""},
        {2573, Wire().u32(9).zeros(70).bytes(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        quiet();
        MsgProc::ProcessMsg(c.number, wiretest::received(c.number, c.body));
        if (c.notice.empty()) {
            EXPECT_EQ(centreTip(), "");
        } else {
            EXPECT_TRUE(tipShows(c.notice)) << centreTip();
        }
    }
}

} // namespace
} // namespace kit
