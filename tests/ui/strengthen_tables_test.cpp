// The strengthen and soul-inject tables as read from the configuration, the
// bonus texts made from their rows, and the strengthening records.
#include <gtest/gtest.h>

#include "../engine/BdfTestWriter.h"
#include "core/mydb_gamecfg.h"
#include "engine/BdfManager.h"
#include "ui/porpertyAddVO.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "ui/strengthensystem/strengthenproperty.h"

using namespace client;
using namespace client::testing;

namespace {

using S = strengthenItemStruct;

// The loaded container and the parsed tables are static, so both are reset before and after each
// test; otherwise rows from one test could answer lookups in the next.
class StrengthenTables : public ::testing::Test {
protected:
    void SetUp() override
    {
        BdfManager::reset();
        S::reset();
    }
    void TearDown() override
    {
        S::reset();
        BdfManager::reset();
    }

    static std::vector<BdfTestWriter::Column> forgingColumns()
    {
        // The rows below are matched to these names by position, so the order counts: index 3 is
        // mindc, 9 is minac and 13 is success.
        std::vector<BdfTestWriter::Column> c;
        for (const char* n : {"job", "part", "level", "mindc", "maxdc", "minmc", "maxmc", "minsc", "maxsc", "minac",
                              "maxac", "minmac", "maxmac", "success", "usegold", "useyb", "increasegold", "increaseyb"})
            c.push_back(ICol(n));
        return c;
    }
    static std::vector<BdfRow> load(BdfTestWriter& w, const char* name)
    {
        // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so does not
        // compile in a function that returns one.
        EXPECT_TRUE(BdfManager::loadContainer("tables", w.build()));
        return BdfManager::ReadByteToObjectArrByName(name);
    }
};

TEST_F(StrengthenTables, RowsByJobPartAndLevelWithTheZeroRowForAnyMiss)
{
    BdfTestWriter w;
    // Two rows share the key 1/3/7 to settle which one answers, and the last row fills just the ac
    // pair of the ranges.
    w.table("clientdb_strengthen", forgingColumns(),
            {
                std::vector{N(1), N(3), N(7), N(10), N(20), E, E, E, E, E, E, E, E, N(60), N(5000), N(30), N(97), N(96)},
                std::nullopt, // an empty row takes no index
                std::vector{N(1), N(3), N(7), N(1), N(2), E, E, E, E, E, E, E, E, N(1), N(1), N(1), N(1), N(1)},
                std::vector{N(0), N(2), N(1), E, E, E, E, E, E, N(2), N(4), E, E, N(100), E, E, E, E},
            });
    std::vector<std::string> problems;
    S::readTable(load(w, "clientdb_strengthen"), false, S::m_cForStruct, &problems);
    EXPECT_TRUE(problems.empty());
    // Three of the four rows: a duplicate stays in the table and counts, the empty row does not.
    ASSERT_EQ(S::m_cForStruct.size(), 3u);
    const lvstrengstruct& r = S::m_cForStruct.getstruct(1, 3, 7);
    EXPECT_EQ(r.getminvalue(1), 10) << "the first of equal rows answers";
    EXPECT_EQ(r.getmaxvalue(1), 20);
    EXPECT_EQ(r.success, 60);
    EXPECT_EQ(r.needgold, 5000);
    EXPECT_EQ(r.perfacemoney, 30);
    EXPECT_EQ(r.increasegold, 97);
    EXPECT_EQ(r.increasemoney, 96);
    EXPECT_EQ(r.getmaxvalue(6), 0);
    // These keys miss by one part at a time: the job, the part, then the level. A miss hands back
    // a reference to a row of zeros, so callers can read the result without testing for it.
    for (auto [job, part, lv] : {std::tuple{2, 3, 7}, {1, 4, 7}, {1, 3, 8}}) {
        const lvstrengstruct& z = S::m_cForStruct.getstruct(job, part, lv);
        EXPECT_EQ(&z, &S::m_cForStruct.getstruct(9, 9, 9)) << "one shared zero row";
        EXPECT_EQ(z.success + z.needgold + z.getmaxvalue(1), 0);
    }
    EXPECT_EQ(S::m_cForStruct.getstruct(0, 2, 1).gettipsProp("ffc602"),
              "<font size=\"22\" color=\"#ffffcc\"><font color=\"#ffc602\">+(2-4)</font><br/></font>")
        << "a physical defence of 2-4 alone is one line";
}

TEST_F(StrengthenTables, InitBuildsBothTablesOnceAndABadRowIsNamedAndLeftOut)
{
    BdfTestWriter w;
    auto cols = forgingColumns();
    // A real-number column lets a cell hold 5e9, which is beyond the 32-bit limit of 2147483647.
    cols[3] = RCol("mindc");
    w.table("clientdb_strengthen", cols,
            {std::vector{N(1), N(3), N(1), R(2), N(4), E, E, E, E, E, E, E, E, N(100), N(10), N(1), N(1), N(1)},
             std::vector{N(1), N(3), N(2), R(5e9), N(4), E, E, E, E, E, E, E, E, N(100), N(10), N(1), N(1), N(1)}});
    // Of the five ranges this table has just the dc pair, and it keeps usesoul as text. Missing
    // columns are reported but do not stop the rows from loading.
    w.table("clientdb_zhuling",
            {ICol("job"), ICol("part"), ICol("level"), ICol("mindc"), ICol("maxdc"), TCol("usesoul"), ICol("recoverysoul")},
            {std::vector{N(1), N(3), N(1), N(1), N(3), T("100"), N(80)},
             std::vector{N(1), N(3), N(2), N(2), N(6), T("lots"), N(160)}});
    ASSERT_TRUE(BdfManager::loadContainer("tables", w.build()));
    mydb_gamecfg::mydb_forging_Array = BdfManager::ReadByteToObjectArrByName("clientdb_strengthen");
    mydb_gamecfg::mydb_InSoul_Array = BdfManager::ReadByteToObjectArrByName("clientdb_zhuling");

    std::vector<std::string> problems;
    S::readTable(mydb_gamecfg::mydb_InSoul_Array, true, S::m_cSoulStruct, &problems);
    // Eight range columns are missing, yet they make one message; the second is about a row. Rows
    // count from 0, so row 1 is the one with "lots".
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("no column minmc"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("row 1: usesoul \"lots\""), std::string::npos) << problems[1];
    EXPECT_EQ(S::m_cSoulStruct.getstruct(1, 3, 1).getusesoul(), 100) << "a number written as text is a number";
    EXPECT_EQ(S::m_cSoulStruct.getstruct(1, 3, 1).getrecoverysoul(), 80);
    EXPECT_EQ(S::m_cSoulStruct.getstruct(1, 3, 2).getrecoverysoul(), 0) << "the bad row is left out";
    // The direct read has filled the soul table already. Emptying it makes sure the sizes below
    // come from init().
    S::reset();

    S::init();
    EXPECT_EQ(S::m_cForStruct.size(), 1u) << "a value past 32 bits drops its row";
    EXPECT_EQ(S::m_cSoulStruct.size(), 1u);
    // With its source emptied, a second read would leave 0 rows, so a size that is still 1 shows
    // that init() did not read again.
    mydb_gamecfg::mydb_forging_Array.clear();
    S::init();
    EXPECT_EQ(S::m_cForStruct.size(), 1u) << "a second init changes nothing";
    // The fixture does not reset mydb_gamecfg, so the test has to.
    mydb_gamecfg::reset();
}

TEST(StrengthenTexts, SummedLinesAndThePropertyStringFillTheRecord)
{
    // Attribute 1 adds up to 2 + 1 and 4 + 3, giving 3-7; attribute 4 is set in a alone and keeps
    // 1-1. getAddProp takes the colour without a #, getLuaProp with one.
    lvstrengstruct a, b;
    a.set(1, 2, 4).set(4, 1, 1);
    b.set(1, 1, 3);
    porpertyAddVO vo;
    vo.hit = 7;
    const std::string t = S::getAddProp(a, b, "74e60e", &vo);
    EXPECT_EQ(t, "<font size=\"22\" color=\"#ffffcc\">物理攻击:<font color=\"#74e60e\">3-7</font><br/>"
                 "物理防御:<font color=\"#74e60e\">1-1</font><br/></font>");
    EXPECT_EQ(vo.mindc, 3);
    EXPECT_EQ(vo.maxdc, 7);
    EXPECT_EQ(vo.hit, 7);
    porpertyAddVO zero;
    zero.maxmac = 9;
    EXPECT_EQ(S::getAddProp(lvstrengstruct{}, lvstrengstruct{}, "00ff00", &zero), "<font size=\"22\" color=\"#ffffcc\"></font>");
    EXPECT_EQ(zero.maxmac, 0) << "all ten ranges are set, shown or not";

    porpertyAddVO p;
    p.minmc = p.maxmc = 5;
    // Pieces are separated by * and read key=value. Key 3 is the upper end of the dc range and key
    // 4 the lower, so the text shows them in the opposite order to the string. The mc range, which
    // the string does not mention, is set to 0.
    const std::string lua = S::getLuaProp("3=50*4=20", "#74e60e", &p);
    EXPECT_NE(lua.find(" 20 - 50 "), std::string::npos);
    EXPECT_EQ(p.mindc, 20);
    EXPECT_EQ(p.maxdc, 50);
    EXPECT_EQ(p.minmc + p.maxmc, 0);
    // Keys 1 and 15 make no line and leave a bare frame, whereas the string "0" gives no frame and
    // does not touch the record.
    EXPECT_EQ(S::getLuaProp("1=500*15=30"), "<font size=\"22\" color=\"#ffffcc\"></font>");
    porpertyAddVO untouched;
    untouched.maxdc = 3;
    EXPECT_EQ(S::getLuaProp("0", "#74e60e", &untouched), "");
    EXPECT_EQ(untouched.maxdc, 3);
    // For these keys the value is in hundredths of a percent: 250 / 100 = 2.5.
    EXPECT_NE(S::getLuaProp("13=250").find(" 2.5% "), std::string::npos);
    EXPECT_NE(S::getLuaProp("22=250").find(" 2.5% "), std::string::npos);
    // A number beyond 32 bits, a key that is no number, a missing value and a missing key, none of
    // which may throw.
    EXPECT_NO_THROW(S::getLuaProp("3=99999999999*x=1*=*4"));
}

TEST(StrengtheningRecords, AttributeLookupBySideAndTheRangeTexts)
{
    const strengthenproperty r(1, 5, "3=50*4=20");
    EXPECT_EQ(r.arrtoValue(1, "min"), 20);
    EXPECT_EQ(r.arrtoValue(1, "max"), 50);
    EXPECT_EQ(r.arrtoValue(1), 20) << "the lower end unless the upper is asked for";
    EXPECT_EQ(r.arrtoValue(2, "max"), 0);
    // The lookup numbers attributes differently from the string: key 1 answers as attribute 7, 17
    // as 6, 22 as 11 and 13 as 9. An attribute without a matching piece gives 0.
    const strengthenproperty s(0, 0, "1=300*17=2*17=9*x=1*22=3.7*13=abc");
    EXPECT_EQ(s.arrtoValue(7), 300);
    EXPECT_EQ(s.arrtoValue(6), 2) << "the first piece counts";
    EXPECT_EQ(s.arrtoValue(11), 3) << "a fraction dropped";
    EXPECT_EQ(s.arrtoValue(9), 0) << "a value that is no number";
    EXPECT_EQ(s.arrtoValue(23), 0);
    EXPECT_EQ(s.arrtoValue(0), 0);
    EXPECT_EQ(strengthenproperty().arrtoValue(1, "max"), 0);

    struct Case {
        const char* text;
        int mn, mx;
    };
    // The text must split at - into exactly two pieces, or the record stays as it was. An empty or
    // non-numeric piece counts as 0, so "-5" is the range 0-5 and not a negative number.
    for (const Case& c : {Case{"12-30", 12, 30}, Case{"12", 1, 2}, Case{"", 1, 2}, Case{"1-2-3", 1, 2},
                          Case{"-5", 0, 5}, Case{"a-7", 0, 7}, Case{" 3 - 9 ", 3, 9}, Case{"2.9-8.1", 2, 8}}) {
        porpertyAddVO vo;
        // The starting 1 and 2 tell an untouched record from one that was set to zeros.
        vo.minmac = 1, vo.maxmac = 2, vo.blood = 4;
        vo.setStringMac(c.text);
        EXPECT_EQ(vo.minmac, c.mn) << c.text;
        EXPECT_EQ(vo.maxmac, c.mx) << c.text;
        EXPECT_EQ(vo.blood, 4);
    }
    porpertyAddVO from, to;
    from.hit = 1, from.juk = 2, from.blood = 3, from.maxmac = 4;
    // clone copies from its argument into the object it is called on: 1 + 2 + 3 + 4 = 10 arrives
    // in to.
    to.clone(from);
    EXPECT_EQ(to.hit + to.juk + to.blood + to.maxmac, 10);
    EXPECT_EQ(from.hit, 1);
}

} // namespace
