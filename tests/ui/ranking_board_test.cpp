// The ranking board: the request's bytes, pages from the cache, the paging
// buttons, rank pictures and zone tags, the row popup, and refused pages.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzButton.h"
#include "component/VzLabel.h"
#include "ui/bagsystem/GetOtherPlayerInfoEncoder.h"
#include "ui/top/stTopMsg.h"
#include "platform/Gb2312.h"

using namespace client;

namespace kit {
namespace {

// Plays the server's part against the ranking board and checks what the board asks for, caches and
// shows. Entries are packed into a reply by page(), handed to the message dispatcher by reply()
// and read back as drawn names by shownNames(), while asked() decodes the requests that went out.
// The first board() call builds the board, and building it sends a request, so that request is
// already on record when a case begins to reply. Entry places and rank values count from 0, and a
// page covers eight places.
struct E {
    std::string name;
    int rank = 0;
    std::string guild = "G";
    int l1 = 0, l2 = 0;
};

class Ranking : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        rankCenterDialog::Init();
    }
    // Builds one reply: type, total and page number, then the entry count and 245 bytes for each
    // entry. A negative count states the real number of entries. Any other value is stated as
    // given without adding bytes: run(8, 2) with 50 announces fifty entries and carries two. The
    // total and the page number go out as single bytes.
    static Bytes page(int type, int total, int pageNo, const std::vector<E>& entries, int count = -1) {
        Wire w = head(8214);
        w.i8(0).u32(type).i8(total).i8(pageNo).text("", 48).u32(count < 0 ? entries.size() : size_t(count));
        for (const E& e : entries) {
            // The name travels as GB2312 in a 48-byte field, so a case can only use names that
            // this encoding can hold; the guild is written as it stands.
            w.text(*platform::utf8ToGb2312(e.name), 48).i32(40).i8(2).zeros(8).text(e.guild, 48).zeros(48).zeros(12).i32(e.rank);
            // On the wire l2 comes before l1, the reverse of their order in the struct.
            w.zeros(69).i8(e.l2).i8(e.l1).i8(3);
        }
        return w.bytes();
    }
    // The n entries of positions from..from+n-1.
    static std::vector<E> run(int from, int n) {
        // run(24, 6) yields p24 to p29 with ranks 24 to 29, so a name tells which place its entry
        // belongs to.
        std::vector<E> out;
        for (int i = 0; i < n; ++i) out.push_back({"p" + std::to_string(from + i), from + i});
        return out;
    }
    // Goes through the dispatcher and not through board(), so a reply can also arrive while no
    // board exists.
    void reply(const Bytes& b) { MsgProc::ProcessMsg(8214, b); }
    rankCenterDialog& board() { return rankCenterDialog::getme(); }
    std::vector<std::pair<int, int>> asked() const { // (type, page) of each request
        std::vector<std::pair<int, int>> out;
        // The type is the four bytes from offset 9 and the page the byte at 13, which is offset 5
        // of the body behind the 8-byte head. The page is read as signed, as page numbers below 1
        // would otherwise come back as large ones.
        for (const Sent& s : sentOf(8214)) out.emplace_back(int(s.u32(9)), int(int8_t(s.bytes[13])));
        return out;
    }
    // Reads label 20 of the visible rows only. That label holds the name without its zone tag; the
    // untouched name is fullName().
    std::vector<std::string> shownNames() {
        std::vector<std::string> out;
        for (auto& r : board().rows())
            if (r->visible()) out.push_back(bits::find<VzLabel>(*r, 20)->text());
        return out;
    }
};

TEST_F(Ranking, RequestBytesAndThirtyEntriesInFourPages)
{
    board();
    ASSERT_EQ(sentOf(8214).size(), 1u) << "building the board asks for rank type 0, page 1";
    const Sent s = sentOf(8214)[0];
    ASSERT_EQ(s.bytes.size(), 8u + 59u);
    Bytes body(s.bytes.begin() + 8, s.bytes.end());
    // Rank type 0 is zero bytes as well, so the page number is the only byte of the 59 that is
    // set.
    Bytes want(59, 0);
    want[5] = 1; // nPage
    EXPECT_EQ(body, want);
    EXPECT_TRUE(board().waiting());

    reply(page(0, 30, 1, run(0, 8)));
    // 30 entries at eight a page need 4 pages, the last one holding 6.
    EXPECT_EQ(board().pageCount(0), 4);
    EXPECT_FALSE(board().waiting());
    board().nextPage();
    reply(page(0, 30, 2, run(8, 8)));
    board().nextPage();
    reply(page(0, 30, 3, run(16, 8)));
    board().nextPage();
    reply(page(0, 30, 4, run(24, 6)));
    EXPECT_EQ(board().currentPage(), 4);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"p24", "p25", "p26", "p27", "p28", "p29"}));
    EXPECT_FALSE(board().getButton(60)->touchable()) << "next takes no taps on the last page";
    EXPECT_EQ(board().getButton(60)->getImageURL(), "rank_nextPageG");
    EXPECT_EQ(board().getLabel(62)->text(), "4");

    sent.clear();
    board().prevPage();
    board().prevPage();
    board().prevPage();
    EXPECT_TRUE(sent.empty()) << "full pages already held are not asked again";
    EXPECT_EQ(shownNames().front(), "p0");
    board().nextPage();
    board().nextPage();
    board().nextPage();
    // Pages 2 and 3 have all eight places in the cache and cost no request. Page 4 holds 6 of 8,
    // which looks the same as a page not fully received, so it is asked for again.
    EXPECT_EQ(asked(), (std::vector<std::pair<int, int>>{{0, 4}})) << "the short last page is asked for each time";
    board().nextPage();
    EXPECT_EQ(sentOf(8214).size(), 1u);

    // These replies are for type 7 while type 0 was the one asked for, so the count is kept by
    // type. It rounds up: 8 entries fill 1 page, 9 need 2, 31 need 4, and 0 give none.
    for (auto [total, pages] : {std::pair{8, 1}, {9, 2}, {31, 4}, {0, 0}}) {
        reply(page(7, total, 1, run(0, std::min(total, 8))));
        EXPECT_EQ(board().pageCount(7), pages) << total;
    }
}

TEST_F(Ranking, NextIsIgnoredWhileWaitingPrevIsNot)
{
    board();
    reply(page(0, 30, 1, run(0, 8)));
    board().nextPage();
    reply(page(0, 30, 2, run(8, 8)));
    board().nextPage(); // asks page 3
    sent.clear();
    board().nextPage();
    EXPECT_TRUE(sent.empty()) << "next while a request waits";
    // The board still stands on page 2, because the page changes with the answer and not with the
    // request for page 3; one step back is therefore page 1.
    board().prevPage();
    EXPECT_EQ(board().currentPage(), 1) << "previous is served from the cache even while waiting";
    board().selectTab(70);
    EXPECT_EQ(board().currentType(), 22);
    EXPECT_TRUE(shownNames().empty()) << "the wing tab empties the rows at once";
    // Changing the tab sends its request even though the one for page 3 has not been answered.
    EXPECT_EQ(asked().back(), (std::pair{22, 1}));
}

TEST_F(Ranking, TabTapsAndTheReplyHandledLast)
{
    board();
    reply(page(0, 30, 1, run(0, 8)));
    showWithPictures(board());
    sent.clear();
    tapButton(board().getButton(25));
    EXPECT_TRUE(sent.empty()) << "the selected tab reports no taps";
    ASSERT_TRUE(stageTap(board().getButton(30)));
    ASSERT_TRUE(stageTap(board().getButton(28)));
    EXPECT_EQ(asked(), (std::vector<std::pair<int, int>>{{7, 1}, {8, 1}}));
    EXPECT_TRUE(board().getButton(28)->isSelected());
    EXPECT_FALSE(board().getButton(30)->isSelected());
    // The answers come back in the opposite order to the taps: type 8, whose button is selected,
    // first and type 7 after it.
    reply(page(8, 3, 1, {{"eight", 0}}));
    reply(page(7, 3, 1, {{"seven", 0}}));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"seven"})) << "the rows follow the reply handled last";
    EXPECT_EQ(board().currentType(), 7);
}

TEST_F(Ranking, RowsRankPicturesNamesAndGodEquipment)
{
    board();
    reply(page(23, 12, 1,
               {{"甲[12区]", 0, "", 3, 2}, {"[区]乙", 2, "G", 0, 2}, {"a[1区]b[22区]c", 9, "G", 0, 0}, {"d", -1}}));
    auto& rows = board().rows();
    // The picture shows the place, which is the rank value plus one: 0 gives the single digit 1,
    // while 9 gives 10 as two digits, drawn 18 apart at 9 and 27. A rank of -1 has no pictures.
    EXPECT_EQ(rows[0]->rankPictures(), (std::vector<std::pair<std::string, float>>{{"rank_num3_1", 0}}));
    EXPECT_EQ(rows[2]->rankPictures(), (std::vector<std::pair<std::string, float>>{{"rank_num1_1", 9}, {"rank_num1_0", 27}}));
    EXPECT_TRUE(rows[3]->rankPictures().empty());
    EXPECT_EQ(bits::find<VzLabel>(*rows[0], 20)->text(), "甲");
    EXPECT_EQ(bits::find<VzLabel>(*rows[1], 20)->text(), "乙");
    EXPECT_EQ(bits::find<VzLabel>(*rows[2], 20)->text(), "abc");
    EXPECT_EQ(rows[0]->fullName(), "甲[12区]") << "the full name stays the key";
    // An empty guild name is replaced by a fixed text.
    EXPECT_EQ(bits::find<VzLabel>(*rows[0], 48)->text(), bits::text("system", 182));
    auto icon = [&](int r, int id) { return bits::find<VzPanel>(*rows[size_t(r)], id); };
    EXPECT_TRUE(icon(0, 72)->visible());
    EXPECT_EQ(icon(0, 72)->getImageURL(), "rank_buff_icon_4");
    EXPECT_EQ(icon(0, 73)->getImageURL(), "rank_buff_icon_2");
    EXPECT_EQ(bits::find<VzLabel>(*rows[0], 74)->text(), "3");
    // The pictures close up to the left. Row 0 has both levels, so the picture for l2 stands in
    // 73; row 1 has l1 at 0, so the same picture moves to 72, and 73 and the number in 74 are
    // hidden.
    EXPECT_EQ(icon(1, 72)->getImageURL(), "rank_buff_icon_2");
    EXPECT_FALSE(icon(1, 73)->visible());
    EXPECT_FALSE(bits::find<VzLabel>(*rows[1], 74)->visible());
    EXPECT_FALSE(icon(2, 72)->visible());

    // A tap on a row: popup beside it, highlight, then the equipment view for the full name.
    showWithPictures(board());
    auto lit = [&](size_t r) { return bits::find<VzPanel>(*rows[r], 55)->visible(); };
    ASSERT_TRUE(stageTap(rows[1]));
    EXPECT_TRUE(lit(1));
    ASSERT_TRUE(stageTap(rows[0]));
    EXPECT_TRUE(board().getPanel(52)->visible());
    EXPECT_TRUE(lit(0));
    EXPECT_FALSE(lit(1)) << "a row of another name lets go of its highlight";
    EXPECT_FALSE(lit(2));
    EXPECT_EQ(board().rememberedName(), "甲[12区]");
    ASSERT_TRUE(stageTap(board().getButton(53)));
    ASSERT_EQ(sentOf(786).size(), 1u);
    {
        // The expected message is built with the encoder itself, so the comparison covers all of
        // its bytes. Sending the drawn name without its tag would fail here.
        GetOtherPlayerInfoEncoder asked;
        asked.SetValue("btType", 0);
        asked.SetValue("szName", "甲[12区]");
        EXPECT_EQ(sentOf(786)[0].bytes, asked.GetData()) << "asked by the full name";
    }
    EXPECT_FALSE(board().getPanel(52)->visible());
    EXPECT_FALSE(otherEqinfoDialog::getme().getButton(39)->visible());

    // The help button shows and hides its panel; any other tap in the board hides it.
    auto help = board().getPanel(50);
    ASSERT_TRUE(stageTap(board().getButton(49)));
    EXPECT_TRUE(help->visible());
    // The button's own tap must not count as a tap elsewhere, or the panel would be hidden first
    // and then shown again.
    ASSERT_TRUE(stageTap(board().getButton(49)));
    EXPECT_FALSE(help->visible());
    ASSERT_TRUE(stageTap(board().getButton(49)));
    ASSERT_TRUE(stageTap(board().getButton(30)));
    EXPECT_FALSE(help->visible());
}

TEST_F(Ranking, OddPagesAreStoredWhereTheirPlacesSay)
{
    board();
    reply(page(0, 30, 1, run(0, 8)));
    // Entries of a page below 1 would go before the first place: they are dropped.
    for (int p : {0, 200 - 256, -1}) {
        reply(page(0, 30, p, run(0, 2)));
        // Page p starts at place (p - 1) * 8, so page 0 would start at -8 and page -1 at -16. The
        // length stays 8, and the reply still ends the waiting.
        EXPECT_EQ(board().cachedLength(0), 8u) << p;
        EXPECT_EQ(shownNames().front(), "p0") << p;
        EXPECT_FALSE(board().waiting()) << p;
    }
    // A page past the page count is stored and not shown.
    reply(page(0, 30, 5, run(32, 2)));
    // Page 5 starts at place 32 and brings two entries, so the cache is 34 long although places 8
    // to 31 are still empty.
    EXPECT_EQ(board().cachedLength(0), 34u);
    EXPECT_EQ(board().currentPage(), 1);
    EXPECT_EQ(shownNames().size(), 8u) << "page 1 still shows";
    // Nine entries for page 2: the ninth takes the first place of page 3.
    board().nextPage();
    reply(page(0, 30, 2, run(8, 9)));
    EXPECT_EQ(board().currentPage(), 2);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"p8", "p9", "p10", "p11", "p12", "p13", "p14", "p15"}));
    EXPECT_FALSE(board().waiting());
    sent.clear();
    board().nextPage();
    // Whether to ask depends on the cache's length and not on filled places: page 3 ends at place
    // 23, below 34. Only place 16 is filled there, by the ninth entry of the last reply, so one
    // row shows.
    EXPECT_TRUE(sent.empty()) << "the cache reaches past page 3";
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"p16"}));

    Bytes shortOne = page(0, 30, 2, run(8, 2), 50);
    EXPECT_NO_THROW(reply(shortOne)) << "the board drops a count its bytes cannot hold";
    EXPECT_EQ(board().cachedLength(0), 34u);
    // The parser itself throws on these bytes, so it is the board's handler that keeps the error
    // from reaching the dispatcher's caller.
    EXPECT_THROW(stTopMsg{ByteSpan(shortOne)}, StructError);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"p16"})) << "the page shown stays";
}

TEST_F(Ranking, AReplyAfterClosingBuildsAHiddenBoard)
{
    board().onClose();
    EXPECT_FALSE(rankCenterDialog::instance);
    reply(page(0, 3, 1, run(0, 3)));
    // The pointer is checked before board() is used, because board() would build a missing board
    // itself and the check would prove nothing.
    ASSERT_TRUE(rankCenterDialog::instance);
    EXPECT_FALSE(board().visible());
    EXPECT_EQ(shownNames().size(), 3u);
}

} // namespace
} // namespace kit
