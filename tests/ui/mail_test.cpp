// The mail messages and the mailbox: the list with its unread count and the
// HUD's icon, reading, taking and deleting, the request bodies, the date
// text, a list longer than a page, clearing, a mail whose attachments were
// taken before it was read, a player's mail shown as text, and replies whose
// counts pass their bytes.
#include <gtest/gtest.h>

#include "component/ActionGate.h"

#include "FriendsFixture.h"
#include "ui/item/itembox.h"
#include "ui/mail/MsgDef/MailMessages.h"

using namespace client;

namespace kit {
namespace {

// Plays the server against the mailbox: list(), detail() and taken() build replies 2050, 2057 and
// 2060 and deliver them, and the tests then compare the dialog with the requests it sent. Requests
// carry an 8-byte head before their own fields; bodies() is compared without it, sentOf() with it.
class Mailbox : public FriendsTest {
protected:
    // The summary fields that vary between tests, in the order the braces fill them: {7, "系统",
    // "开服奖励", false, true} is an unread mail with attachments, and leaving out the last two means
    // unread without any.
    struct M {
        uint32_t id;
        std::string sender, title;
        bool read = false, accessory = false;
    };
    // The mailbox as the HUD opens it (its mail button sits in a panel the
    // HUD keeps hidden).
    mailDialog& openMail() {
        // The instance is checked before getme() is called, so the check speaks for the HUD's
        // handler alone.
        hud().onSystemmail();
        EXPECT_TRUE(mailDialog::instance);
        return mailDialog::getme();
    }
    // A given count replaces the number of records in the count field only. The records themselves
    // are still written, so a test can claim 9 mails and deliver 2.
    void list(const std::vector<M>& mails, int code = 0, std::optional<int> count = std::nullopt) {
        Wire w;
        w.i8(code).i32(count ? *count : int(mails.size()));
        for (const M& m : mails) summary(w, m.id, m.sender, m.title, m.read, m.accessory);
        reply(2050, w);
    }
    // A detail: the fixed 711 bytes, then the items.
    void detail(uint32_t id, const std::string& body, const std::vector<Bytes>& items, bool system = false,
                std::optional<int> count = std::nullopt) {
        // The leading byte is followed by 711 more, the last four being the item count. The system
        // flag decides whether the body is shown with its markup or as plain text, and count can
        // differ from the items really appended.
        Wire w;
        w.i8(0).u32(id).zeros(16).text("", 48).text("", 48).u32(0).text("", 64).text(gb(body), 512);
        w.u8(1).i8(0).u32(0).i16(0).u8(system).u8(0).u8(0).i32(count ? *count : int(items.size()));
        for (const Bytes& b : items) w.raw(b);
        reply(2057, w);
    }
    // The whole take result is 24 bytes: the code, the mail's id and 19 bytes that stay zero here.
    void taken(uint32_t id, int code = 0) { reply(2060, Wire().i8(code).u32(id).i16(0).i8(0).u32(0).zeros(8).i32(0)); }
    bool icon() { return hud().panel(375)->visible(); }
    // Within a row, 29 is the title, 31 the sender and 32 the date.
    static std::string label(mailpanel& row, int id) { return bits::find<VzLabel>(row, id)->text(); }
    static std::string state(mailpanel& row) { return bits::find<VzPanel>(row, mailDialog::ROW_STATE)->getImageURL(); }
};

TEST_F(Mailbox, TheListTheUnreadCountAndTheIcon)
{
    mailDialog& d = openMail();
    showWithPictures(d);
    // Opening the mailbox asks for the list by itself, and that request is the 8-byte head with no
    // body.
    ASSERT_EQ(sentOf(2049).size(), 1u);
    EXPECT_EQ(sentOf(2049)[0].bytes.size(), 8u);
    // No mail is open yet, so neither take (12) nor delete (47) is offered.
    EXPECT_FALSE(d.getButton(12)->visible());
    EXPECT_FALSE(d.getButton(47)->visible());

    // Mail 7 is unread with attachments and mail 9 is read without any, so the unread count must
    // be 1 and only 7 can be taken.
    list({{7, "系统", "开服奖励", false, true}, {9, "[2区]好友", "你好", true, false}});
    ASSERT_EQ(d.rows().size(), 2u);
    EXPECT_TRUE(icon());
    EXPECT_EQ(d.unreadCount(), 1);
    EXPECT_EQ(label(*d.rows()[0], 29), "开服奖励");
    EXPECT_EQ(label(*d.rows()[1], 31), "[2区]好友");
    EXPECT_EQ(label(*d.rows()[0], 32), "2016.3.7");
    EXPECT_EQ(state(*d.rows()[0]), "mail_state1");
    EXPECT_EQ(state(*d.rows()[1]), "mail_state2");
    EXPECT_FLOAT_EQ(d.rows()[1]->y(), 110);

    // A tap selects the row and asks for the mail, every time.
    ASSERT_TRUE(stageTap(d.rows()[0]));
    ASSERT_TRUE(stageTap(d.rows()[0]));
    ASSERT_EQ(bodies(2051).size(), 2u);
    // The body is the mail's id alone, low byte first.
    EXPECT_EQ(bodies(2051)[0], (Bytes{7, 0, 0, 0}));
    EXPECT_TRUE(d.rows()[0]->isSelected());
    EXPECT_TRUE(bits::find<VzPanel>(*d.rows()[0], 43)->visible());
    EXPECT_FALSE(bits::find<VzPanel>(*d.rows()[0], 42)->visible());

    // It is the detail reply, not the tap, that marks the mail read and takes the count from 1 to
    // 0.
    detail(7, "欢迎来到<font color='#ff0000'>本服</font>", {SocialTest::item(0x51, ROBE, 0), SocialTest::item(0x52, 9999, 0)}, true);
    EXPECT_EQ(d.unreadCount(), 0);
    EXPECT_EQ(state(*d.rows()[0]), "mail_state2");
    detail(7, "欢迎", {SocialTest::item(0x51, ROBE, 0)}, true);
    EXPECT_EQ(d.unreadCount(), 0) << "reading twice lowers the count once";
    EXPECT_EQ(d.openMailId(), 7u);
    // While attachments wait, take stands in for delete, so a mail cannot be deleted from here
    // before it is emptied.
    EXPECT_TRUE(d.getButton(12)->visible());
    EXPECT_FALSE(d.getButton(47)->visible());

    // Taking the open mail's attachments hides the strip and shows delete.
    ASSERT_TRUE(tapButton(d.getButton(12)));
    ASSERT_EQ(bodies(2055).size(), 1u);
    // The id is followed by eight zero bytes, 12 in all.
    EXPECT_EQ(bodies(2055)[0], (Bytes{7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Mail 9 is in the list but not open. The strip 49 belongs to mail 7, so a result must be
    // matched by id before it touches the open mail's controls.
    taken(9);
    EXPECT_TRUE(d.getPanel(49)->visible()) << "another mail's result leaves the open one";
    taken(7);
    EXPECT_FALSE(d.getPanel(49)->visible());
    EXPECT_FALSE(d.getButton(12)->visible());
    EXPECT_TRUE(d.getButton(47)->visible());
    // Drops the single take sent above, which the next check would otherwise count.
    sent.clear();
    ASSERT_TRUE(stageTap(d.getButton(10))) << "take all";
    EXPECT_TRUE(sentOf(2055).empty()) << "nothing left to take";

    // Deleting id 7: flag 0, the id first, nine zero ids.
    ASSERT_TRUE(tapButton(d.getButton(47)));
    ASSERT_EQ(bodies(2056).size(), 1u);
    Bytes expected{0, 7, 0, 0, 0};
    // 41 bytes are the flag and ten ids of four bytes: 1 + 10 * 4.
    expected.resize(41, 0);
    EXPECT_EQ(bodies(2056)[0], expected);

    // Closing sets the icon from the unread count.
    ASSERT_TRUE(stageTap(d.getCloseBtn()));
    EXPECT_FALSE(icon());
    EXPECT_FALSE(mailDialog::instance);
}

TEST_F(Mailbox, TheAttachmentStripSkipsItemsWithoutABaseRowButCountsThem)
{
    mailDialog& d = openMail();
    list({{3, "系统", "礼包", false, true}});
    // The middle item, 9999, has no base row, so no slot can be drawn for it.
    detail(3, "礼包", {SocialTest::item(0x51, ROBE, 0), SocialTest::item(0x52, 9999, 0), SocialTest::item(0x53, SWORD, 0)}, true);
    auto strip = d.getPanel(49);
    ASSERT_EQ(strip->numChildren(), 2);
    // The sword, third in the reply, stands at 102 and not at 204: a skipped item leaves no hole
    // between the slots.
    EXPECT_FLOAT_EQ(strip->getChildAt(1)->x(), 102);
    // The width still counts all three items: 3 * 102 - 20 = 286, each step being 102 wide and the
    // last one giving up its gap of 20. The strip is centred by that width, so the two drawn slots
    // sit left of the middle.
    EXPECT_FLOAT_EQ(strip->width(), 3 * 102 - 20);
    auto* parent = dynamic_cast<VzComponent*>(strip->parent());
    ASSERT_TRUE(parent);
    EXPECT_FLOAT_EQ(strip->x(), (parent->width() - strip->width()) / 2);
    auto slot = std::dynamic_pointer_cast<itembox>(strip->getChildAt(0));
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->getStitem().dwBaseID, ROBE);
}

TEST_F(Mailbox, NoMailAtAllEmptiesTheListAndHidesTheIcon)
{
    mailDialog& d = openMail();
    list({{1, "甲", "一", false, false}});
    EXPECT_TRUE(icon());
    // Code 15 is the one error code here that acts on the list: it means there is no mail, so the
    // rows, the count and the icon all go.
    list({}, 15);
    EXPECT_TRUE(d.rows().empty());
    EXPECT_EQ(d.unreadCount(), 0);
    EXPECT_FALSE(icon());
    // An error code shows its text and changes nothing.
    list({{1, "甲", "一", false, false}});
    quiet();
    // This reply also carries no records. With code 2 they must not be applied, or the row from
    // the list before would vanish.
    list({}, 2);
    EXPECT_EQ(d.rows().size(), 1u);
    EXPECT_TRUE(tipShows(bits::text("mailsystem", 2)));
}

TEST_F(Mailbox, NewMailShowsTheIconButAddsNoUnreadRow)
{
    mailDialog& d = openMail();
    list({{1, "甲", "一", true, false}});
    EXPECT_FALSE(icon());
    reply(2052, Wire().u32(0));
    EXPECT_FALSE(icon());
    // The notice carries a number of new mails and raises the icon when it is above zero. The list
    // is untouched, so its unread count stays 0 and closing, which goes by that count, hides the
    // icon again.
    reply(2052, Wire().u32(2));
    EXPECT_TRUE(icon());
    showWithPictures(d);
    ASSERT_TRUE(stageTap(d.getCloseBtn()));
    EXPECT_FALSE(icon()) << "no unread row in the list";
    // Replies to a closed mailbox change nothing and build nothing.
    list({{1, "甲", "一", false, false}});
    taken(1);
    EXPECT_FALSE(mailDialog::instance);
}

TEST_F(Mailbox, ALongListIsPagedAndTakeAllCoversEveryMail)
{
    mailDialog& d = openMail();
    std::vector<M> mails;
    // Every mail is read and the even ids have attachments, so 35 of the 70 can be taken.
    for (uint32_t i = 1; i <= 70; ++i) mails.push_back({i, "系统", "奖励" + std::to_string(i), true, i % 2 == 0});
    showWithPictures(d);
    list(mails);
    EXPECT_EQ(d.mailCount(), 70u);
    EXPECT_EQ(d.rows().size(), size_t(mailDialog::PAGE_ROWS));
    EXPECT_EQ(d.pageCount(), 2);
    EXPECT_EQ(label(*d.rows()[0], 29), "奖励1");
    ASSERT_TRUE(tapButton(d.getButton(mailDialog::BTN_NEXT)));
    // 70 mails make a page of 50 and one of 20, so the second page starts with mail 51.
    ASSERT_EQ(d.rows().size(), 20u);
    EXPECT_EQ(label(*d.rows()[0], 29), "奖励51");
    EXPECT_EQ(d.getLabel(mailDialog::PAGE_LABEL)->text(), "2/2");
    ASSERT_TRUE(tapButton(d.getButton(10)));
    // Page 2 is showing, yet the requests start with mail 2 from page 1: take all walks the whole
    // list, not the visible rows.
    ASSERT_EQ(bodies(2055).size(), 35u);
    EXPECT_EQ(bodies(2055)[0][0], 2);
    EXPECT_EQ(bodies(2055)[34][0], 70);
    // A second take all asks nothing of the mails still owed an answer.
    taken(2);
    sent.clear();
    ASSERT_TRUE(tapButton(d.getButton(10)));
    EXPECT_TRUE(bodies(2055).empty());
    // Without answers they come back after the timeout; a taken mail leaves
    // take all, on any page.
    runFor(ActionGate::kReplyTimeoutMs + 20);
    ASSERT_TRUE(tapButton(d.getButton(10)));
    // The first tap sends the 34 again and renews their claims, so this second one adds nothing
    // and the total stays at 34.
    ASSERT_TRUE(tapButton(d.getButton(10)));
    EXPECT_EQ(bodies(2055).size(), 34u);
}

TEST_F(Mailbox, ClearingSendsOneDeleteAllEachTapAndChangesNothingUntilTheList)
{
    mailDialog& d = openMail();
    showWithPictures(d);
    list({{1, "系统", "附件", true, true}, {2, "系统", "通知", true, false}});
    ASSERT_TRUE(tapButton(d.getButton(11)));
    EXPECT_FALSE(alertdialogmanager::isOpen()) << "no confirmation";
    ASSERT_EQ(bodies(2056).size(), 1u);
    // The flag 1 stands for every mail, so the ten id places stay zero.
    Bytes all{1};
    all.resize(41, 0);
    EXPECT_EQ(bodies(2056)[0], all);
    EXPECT_EQ(d.rows().size(), 2u) << "the list changes with the next list reply only";
    ASSERT_TRUE(tapButton(d.getButton(11)));
    EXPECT_EQ(bodies(2056).size(), 2u) << "deleting claims nothing: a second tap asks again";
}

TEST_F(Mailbox, ATakenMailLooksReadButCountsAsUnreadUntilItIsRead)
{
    mailDialog& d = openMail();
    showWithPictures(d);
    list({{5, "系统", "礼包", false, true}});
    ASSERT_EQ(d.unreadCount(), 1);
    ASSERT_TRUE(tapButton(d.getButton(10))) << "take all, unread";
    ASSERT_EQ(bodies(2055).size(), 1u);
    taken(5);
    // The row's picture changes once the attachments are gone, but the unread count is kept apart
    // from it and waits for the detail reply.
    EXPECT_EQ(state(*d.rows()[0]), "mail_state2");
    EXPECT_EQ(d.unreadCount(), 1);
    detail(5, "礼包", {}, true);
    EXPECT_EQ(d.unreadCount(), 0) << "reading it lowers the count";
    ASSERT_TRUE(stageTap(d.getCloseBtn()));
    EXPECT_FALSE(icon()) << "no unread mail left";
}

TEST_F(Mailbox, APlayersMailIsTextAndTheServersKeepsItsMarkup)
{
    mailDialog& d = openMail();
    list({{4, "玩家", "嗨", false, false}});
    // Without the system flag the angle brackets are escaped, so another player cannot put working
    // markup into the reader's label.
    detail(4, "<font color='#ff0000'>点我</font>", {}, false);
    EXPECT_NE(d.getLabel(25)->text().find("&lt;font"), std::string::npos) << "shown as typed";
    // With no attachments there is nothing to take first, so delete is offered at once and the
    // strip stays hidden.
    EXPECT_TRUE(d.getButton(47)->visible());
    EXPECT_FALSE(d.getPanel(49)->visible());
    detail(4, "<font color='#ff0000'>系统</font>", {}, true);
    EXPECT_EQ(d.getLabel(25)->text(), "<font color='#ff0000'>系统</font>");
}

TEST_F(Mailbox, RepliesWhoseCountsPassTheirBytesKeepTheWholeRecords)
{
    mailDialog& d = openMail();
    // The count claims 9 mails but the bytes hold 2. Reading must stop at the last whole record.
    list({{1, "甲", "一", false, true}, {2, "乙", "二", false, true}}, 0, 9);
    EXPECT_EQ(d.rows().size(), 2u);
    // A negative count is read as an empty list.
    list({}, 0, -3);
    EXPECT_TRUE(d.rows().empty());
    list({{1, "甲", "一", false, true}});
    detail(1, "四件", {SocialTest::item(0x51, ROBE, 0)}, true, 4);
    EXPECT_EQ(d.getPanel(49)->numChildren(), 1);
    // A detail cut inside its fixed part, a take result without its tail.
    MsgProc::ProcessMsg(2057, wiretest::received(2057, Bytes{0, 1, 0}));
    MsgProc::ProcessMsg(2060, wiretest::received(2060, Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9}));
    showWithPictures(d);
    ASSERT_TRUE(stageTap(d.rows()[0]));
    EXPECT_EQ(sentOf(2051).size(), 1u) << "the mailbox still works";
}

TEST(MailRecords, TheDecodedFieldsOfASummaryAndADetail)
{
    wiretest::Wire w;
    // The code is a signed byte: -2 must not come out as 254.
    w.i8(-2).i32(1);
    w.u32(42).text("abc", 48);
    Bytes title(64, 'T'); // a full field has no zero byte
    w.raw(title).u8(1).u8(1).u8(0).u32(1457352000).u8(1);
    stMailQueryRetDecoder m(ByteSpan(wiretest::received(2050, w.bytes())));
    EXPECT_EQ(m.GetInt("bterrorcode"), -2);
    ASSERT_EQ(m.mails.size(), 1u);
    EXPECT_EQ(m.mails[0]->dwMailID(), 42u);
    EXPECT_EQ(m.mails[0]->szSenderName(), "abc");
    // With no zero byte in the field, the reader has to stop at its 64-byte width; looking for a
    // terminator would run into the fields that follow.
    EXPECT_EQ(m.mails[0]->szTitle(), std::string(64, 'T'));
    EXPECT_TRUE(m.mails[0]->boAccessory());
    m.Clear();
    EXPECT_TRUE(m.mails.empty());
    // The value is noon UTC on that day, so the local date is the same in nearly every time zone.
    EXPECT_EQ(mailDialog::dateText(1457352000), "2016.3.7");
}

} // namespace
} // namespace kit
