// The invitation list: rows every 85, answers by kind (one message each),
// the rebuilt list after an answer, closing without answers, and names kept
// as received but escaped in the row's markup.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/mainiconalertdialog.h"

using namespace client;

namespace kit {
namespace {

// Fixture for the dialog tests. Each test fills one of the hud's invitation vectors and calls
// setInfo with the matching kind (0 friends, 1 guild, 2 team invitations) to build the rows.
class Invitations : public SocialTest {
protected:
    void TearDown() override {
        // Runs before the base teardown. The check is needed because
        // ClosingDropsTheKindWithoutAnswers ends with a null instance.
        if (mainiconalertdialog::instance) mainiconalertdialog::instance->Close();
        SocialTest::TearDown();
    }
    mainiconalertdialog& list() { return mainiconalertdialog::getme(); }
    std::vector<float> rowYs() {
        std::vector<float> out;
        for (auto& r : list().rows()) out.push_back(r->y());
        return out;
    }
    // Reads up to the first zero byte, so the name at this offset must be terminated inside the
    // message.
    static std::string text(const Bytes& b, size_t at) { return std::string(reinterpret_cast<const char*>(&b[at])); }
};

TEST_F(Invitations, AcceptingTheMiddleGuildInvitationSendsOneAnswerAndRebuilds)
{
    hud().guildinfos = {{"甲", "青龙"}, {"乙", "白虎"}, {"丙", "朱雀"}};
    list().setInfo(1);
    showWithPictures(list());
    EXPECT_EQ(rowYs(), (std::vector<float>{0, 85, 170}));
    EXPECT_EQ(bits::find<VzButton>(*list().rows()[2], 9)->text(), "同意");
    EXPECT_EQ(bits::find<VzButton>(*list().rows()[2], 10)->text(), "拒绝");
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*list().rows()[1], 9)));
    auto s = sentOf(10817);
    ASSERT_EQ(s.size(), 1u);
    // After the 8-byte head come one answer byte and two 48-byte name fields: 1 + 48 + 48 = 97.
    // The names therefore start at 9 and 9 + 48 = 57.
    ASSERT_EQ(s[0].bytes.size(), 8u + 97u);
    EXPECT_EQ(s[0].bytes[8], 1) << "btAgree";
    EXPECT_EQ(platform::gb2312ToUtf8(text(s[0].bytes, 9)), "乙");
    EXPECT_EQ(platform::gb2312ToUtf8(text(s[0].bytes, 57)), "白虎");
    // The rows close up after an answer: two remain, at 0 and 85, not at 0 and 170.
    EXPECT_EQ(rowYs(), (std::vector<float>{0, 85}));
    ASSERT_EQ(hud().guildinfos.size(), 2u);
    EXPECT_EQ(hud().guildinfos[1].name1, "丙");

    // Rows are fetched again because the answer rebuilt them. Row 0 is still the first invitation,
    // whose guild is checked below.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*list().rows()[0], 10)));
    s = sentOf(10817);
    // The count includes the earlier acceptance, so the refusal is the second entry.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].bytes[8], 2) << "refusing a guild invitation answers it";
    EXPECT_EQ(platform::gb2312ToUtf8(text(s[1].bytes, 57)), "青龙");
}

TEST_F(Invitations, AnswersByKind)
{
    hud().friendsinfos = {{"友", ""}};
    list().setInfo(0);
    showWithPictures(list());
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*list().rows()[0], 9)));
    ASSERT_EQ(sentOf(2566).size(), 1u);
    // The answer follows a 48-byte field here, whereas in the guild message it comes first, at
    // byte 8.
    EXPECT_EQ(sentOf(2566)[0].bytes[8 + 48], 1) << "boAgree";
    hud().teaminviteinfos = {{"队长", ""}, {"队长2", ""}};
    list().setInfo(2);
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*list().rows()[0], 9)));
    auto t = sentOf(10251);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(platform::gb2312ToUtf8(text(t[0].bytes, 8)), "队长");
    // The second field, at 8 + 48 = 56, repeats the inviter's name although the entry's own second
    // string is empty.
    EXPECT_EQ(platform::gb2312ToUtf8(text(t[0].bytes, 56)), "队长");
    // Row 0 is now the second inviter, since accepting removed the first.
    ASSERT_TRUE(tapButton(bits::find<VzButton>(*list().rows()[0], 10)));
    EXPECT_EQ(sentOf(10251).size(), 1u) << "refusing a team invitation only drops it";
    EXPECT_TRUE(hud().teaminviteinfos.empty());
    EXPECT_TRUE(list().rows().empty()) << "answering the last row leaves the list open and empty";
}

// An application to the player's team voids the invitations into other
// teams: the list of team invitations shows none of them afterwards.
TEST_F(Invitations, AJoinApplicationEmptiesTheTeamInvitationList)
{
    hud().addAlerticon(2, {"队长", ""});
    hud().addAlerticon(2, {"队长2", ""});
    ASSERT_EQ(hud().teaminviteinfos.size(), 2u);
    // Kind 3 is stored in teamapplyinfos and clears teaminviteinfos as a side effect.
    hud().addAlerticon(3, {"申请者", ""});
    EXPECT_TRUE(hud().teaminviteinfos.empty());
    ASSERT_EQ(hud().teamapplyinfos.size(), 1u);
    list().setInfo(2);
    EXPECT_TRUE(list().rows().empty()) << "no stale invitation to answer";
}

TEST_F(Invitations, ClosingDropsTheKindWithoutAnswers)
{
    hud().teaminviteinfos = {{"a", ""}, {"b", ""}};
    list().setInfo(2);
    // Cleared after setInfo so that the check below sees only what closing sends.
    sent.clear();
    list().onClose();
    EXPECT_TRUE(hud().teaminviteinfos.empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(mainiconalertdialog::instance);
}

TEST_F(Invitations, NamesAreEscapedInTheRowMarkup)
{
    // The outer brackets belong to the template and the inner pair to the name, so square brackets
    // pass through unescaped.
    EXPECT_EQ(mainiconalertcell::textOf(0, {"甲[12区]", ""}), "[甲[12区]]添加你为好友！是否同意！") << "the server tag stays";
    EXPECT_EQ(mainiconalertcell::textOf(1, {"<b>x</b>", "\"g\"&"}),
              "<font size=\"22\" color=\"#00ff00\">&lt;b&gt;x&lt;/b&gt;</font>邀请您加入行会<font size=\"\" "
              "color=\"#ff0000\">【&quot;g&quot;&amp;】</font>");
    EXPECT_EQ(mainiconalertcell::textOf(2, {"<i>", ""}), "[&lt;i&gt;]邀请您加入队伍！");
}

} // namespace
} // namespace kit
