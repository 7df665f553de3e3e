// The refine attribute list view: parsing, order, values, the id text sent
// back, ticking one row at a time, clearing and the empty fill.
#include <gtest/gtest.h>

#include "SocialFixture.h"
#include "component/VzCheckBox.h"
#include "component/VzLabel.h"
#include "ui/DialogBits.h"
#include "ui/strengthensystem/XilianprotView.h"

using namespace client;

namespace kit {
namespace {

// Fixture for tests that drive XilianprotView directly: each fills a view from a list of id=value
// pairs joined by '-', then reads back its rows, its deOBj map and the id text from getdisSelc.
class RefineList : public SocialTest {
protected:
    // The keys of the rows, "" for an empty row.
    static std::vector<std::string> keys(const XilianprotView& v)
    {
        std::vector<std::string> out;
        for (const auto& r : v.rows()) out.push_back(r->key);
        return out;
    }
    // Builds the exact markup a filled row must hold, so a change in font size, colour or label
    // text fails the comparison. The colour is lower-case hex without '#'.
    static std::string row(const std::string& key, const std::string& value, const char* colour = "74e60e")
    {
        return bits::text("xilian_" + key, 2) + "<font size='24' color='#" + colour + "'>" + value + "</font>";
    }
};

TEST_F(RefineList, ParsesSortsAndShowsTheValues)
{
    XilianprotView v(5, nullptr);
    EXPECT_TRUE(v.m_bIsEmptry);
    // Ids 3 and 4 share the DC row: 4 gives the low end and 3 the high end, hence "80-120"
    // although 4 comes first. Id 25 counts hundredths of a percent, so 150 reads 1.5%.
    v.XilianDecodeProt("4=80-3=120-17=2-25=150-99=7");
    EXPECT_EQ(keys(v), (std::vector<std::string>{"DC", "XY", "RX", "", ""})) << "id 99 is skipped";
    EXPECT_EQ(v.rows()[0]->text(), row("DC", "80-120"));
    EXPECT_EQ(v.rows()[1]->text(), row("XY", "2"));
    EXPECT_EQ(v.rows()[2]->text(), row("RX", "1.5%"));
    EXPECT_FALSE(v.m_bIsEmptry);
    EXPECT_EQ(v.getdisSelc(true), "3+4+17+25");

    struct Case {
        const char* list;
        std::vector<std::string> keys;
    };
    // Rows follow a fixed attribute order, not the list's. The second list holds seven attributes
    // for five rows, so RX (id 25) gets none despite coming first.
    for (const Case& c : {Case{"9=30-10=20-3=5-4=1", {"DC", "SD", "", "", ""}},
                          Case{"25=100-24=5-23=1-22=2-17=1-11=1-12=1-5=1-6=1", {"MC", "SM", "XY", "BJ", "BK"}},
                          Case{"3=10-3=12-4=1", {"DC", "", "", "", ""}}}) {
        v.XilianDecodeProt(c.list);
        EXPECT_EQ(keys(v), c.keys) << c.list;
    }
    EXPECT_EQ(v.deOBj.at("DC").MAX, "12") << "a repeated id overwrites";
    v.XilianDecodeProt("25=5");
    EXPECT_EQ(v.deOBj.at("RX").MIN, "0.05%");
    v.XilianDecodeProt("25=100");
    EXPECT_EQ(v.deOBj.at("RX").MIN, "1%");

    XilianprotView current(5, nullptr, 0xFFFFCC);
    current.XilianDecodeProt("17=3");
    EXPECT_EQ(current.rows()[0]->text(), row("XY", "3", "ffffcc"));
}

TEST_F(RefineList, SevenAttributesShowFiveAndStillCount)
{
    XilianprotView v(5, nullptr);
    // Ids 3 to 12 form five pairs; 17 and 22 stand alone, which makes seven. The last two stay in
    // deOBj without a row.
    v.XilianDecodeProt("3=1-4=1-5=1-6=1-7=1-8=1-9=1-10=1-11=1-12=1-17=1-22=1");
    EXPECT_EQ(keys(v), (std::vector<std::string>{"DC", "MC", "AC", "SD", "SM"}));
    EXPECT_EQ(v.deOBj.size(), 7u);
    EXPECT_FALSE(v.m_bIsEmptry);
}

TEST_F(RefineList, OneTickAtATimeAndTheIdsOfTheTickedRow)
{
    XilianprotView v(5, nullptr);
    v.XilianDecodeProt("3=120-4=80-17=2");
    v.setType(xilianviewcell::TYPE_AUTO);
    v.showAllcheck(true);
    EXPECT_TRUE(v.rows()[0]->checkShown());
    {
        // With the check box the name starts at the box's x plus its width
        // less 4; in the plain layout at 24.
        auto box = bits::find<VzCheckBox>(*v.rows()[0], xilianviewcell::kCheck);
        auto name = bits::find<VzLabel>(*v.rows()[0], xilianviewcell::kLabel);
        // Stops the test here if either child is missing, since the lines below dereference both.
        ASSERT_TRUE(box && name);
        EXPECT_EQ(name->x(), box->x() + box->width() - 4);
        v.setType(xilianviewcell::TYEP_NOR);
        EXPECT_EQ(name->x(), 24);
        v.setType(xilianviewcell::TYPE_AUTO);
    }
    EXPECT_FALSE(v.rows()[2]->checkShown()) << "an empty row has no check box";
    EXPECT_EQ(v.getdisSelc(false), "");
    // Calls the row's handler directly instead of tapping. Row 1 is XY because ids 3 and 4 share
    // row 0.
    v.rows()[1]->onCheck(*v.rows()[1], true);
    EXPECT_EQ(v.getdisSelc(false), "17");
    v.rows()[0]->onCheck(*v.rows()[0], true);
    EXPECT_FALSE(v.rows()[1]->checked()) << "ticking a row unticks the other";
    EXPECT_EQ(v.getdisSelc(false), "3+4");
    v.rows()[0]->onCheck(*v.rows()[0], false);
    EXPECT_EQ(v.getdisSelc(false), "");
    v.showArrow("XY", 2);
    EXPECT_EQ(v.rows()[1]->arrow(), 2);
    // BJ is not in this list, so its arrow must land on no other row.
    v.showArrow("BJ", 1);
    EXPECT_EQ(v.rows()[0]->arrow(), 0);
}

TEST_F(RefineList, AClearOrAnEmptyFillDropsKeysAndTicksAndAFillKeepsTicksByKey)
{
    XilianprotView v(5, nullptr);
    v.XilianDecodeProt("3=120-4=80-17=2");
    v.showArrow("DC", 1);
    v.rows()[1]->onCheck(*v.rows()[1], true);
    v.cleanInfo();
    EXPECT_TRUE(v.m_bIsEmptry);
    EXPECT_EQ(v.rows()[0]->text(), "");
    EXPECT_EQ(v.rows()[0]->arrow(), 0);
    EXPECT_EQ(v.getdisSelc(true), "") << "no key outlives a clear";
    EXPECT_FALSE(v.rows()[1]->checked()) << "nor a tick";
    // Asking for check boxes after a clear must not bring them back on rows without a key.
    v.showAllcheck(true);
    EXPECT_FALSE(v.rows()[1]->checkShown());

    // Fills the view first, so that the empty list after it has something to clear.
    v.XilianDecodeProt("3=1-4=1");
    v.XilianDecodeProt("");
    EXPECT_TRUE(v.deOBj.empty());
    EXPECT_EQ(v.rows()[0]->text(), "") << "an empty fill is a clear";
    EXPECT_TRUE(v.m_bIsEmptry);
    EXPECT_EQ(v.getdisSelc(true), "");

    // A re-sorting fill: the tick stays with XY, not with its old row.
    v.XilianDecodeProt("17=2-22=1");
    v.rows()[0]->onCheck(*v.rows()[0], true);
    // DC now takes row 0 and pushes XY to row 1, so a tick kept by row index would report "3+4".
    v.XilianDecodeProt("3=5-4=6-17=3-22=1");
    EXPECT_EQ(v.getdisSelc(false), "17");
    EXPECT_TRUE(v.rows()[1]->checked());
    v.XilianDecodeProt("3=5-4=6-22=1");
    EXPECT_EQ(v.getdisSelc(false), "") << "the ticked attribute is gone";
}

TEST_F(RefineList, BadListsAreSkipped)
{
    XilianprotView v(5, nullptr);
    // '-' separates pairs, so "17=-2" splits into "17=" and "2", neither a full pair. The last
    // value exceeds a 32-bit int.
    for (const char* bad : {"9=abc", "=", "3=", "=5", "3=1=2", "---", "17=-2", "3=99999999999"}) {
        EXPECT_NO_FATAL_FAILURE(v.XilianDecodeProt(bad)) << bad;
        EXPECT_TRUE(v.deOBj.empty()) << bad;
    }
    std::string many;
    // Values run from 0 to 99 and the text ends in a spare '-', which must not disturb the last
    // pair.
    for (int i = 0; i < 100; ++i) many += "17=" + std::to_string(i) + "-";
    EXPECT_EQ(XilianprotView::parse(many).at("XY").MIN, "99") << "the last pair of an id counts, however long the list";
}

} // namespace
} // namespace kit
