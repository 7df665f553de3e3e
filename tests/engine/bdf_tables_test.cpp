#include <gtest/gtest.h>

#include "engine/BdfManager.h"
#include "BdfTestWriter.h"

using namespace client;
using namespace client::testing;

namespace {

class Tables : public ::testing::Test {
protected:
    void SetUp() override { BdfManager::reset(); }
    void TearDown() override { BdfManager::reset(); }
};

platform::Bytes monsters(const std::string& firstName) {
    BdfTestWriter w;
    w.table("mon", {ICol("id"), TCol("name"), RCol("rate"), TCol("namecolor")},
            {
                std::vector{N(1), T(firstName), R(0.25), T("4")},
                std::nullopt, // an empty row keeps its place
                std::vector{N(3), T("半兽人_精英"), E, E},
                std::vector{E, T("12abc"), R(-2), T("007")},
            });
    return w.build();
}

} // namespace

TEST_F(Tables, RowsComeInTableOrderWithNullForAnEmptyRow) {
    ASSERT_TRUE(BdfManager::loadContainer("tables", monsters("稻草人")));
    const std::vector<BdfRow> rows = BdfManager::ReadByteToObjectArrByName("mon");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_TRUE(rows[0]);
    EXPECT_FALSE(rows[1]);
    EXPECT_EQ(rows[2].getInt("id"), 3);
    EXPECT_EQ(rows[3].getText("name"), "12abc");

    EXPECT_EQ(rows[0].getText("name"), "稻草人") << "GB2312 on disk, UTF-8 in memory";
    EXPECT_EQ(rows[0].get("rate").asReal(), 0.25);
    EXPECT_EQ(rows[0].getText("rate"), "0.25");
    EXPECT_EQ(rows[0].get("namecolor").kind(), BdfValue::Kind::Text) << "text columns stay texts";
    EXPECT_TRUE(rows[0].get("namecolor").equalsNumber(4));
    EXPECT_EQ(rows[2].getText("name"), "半兽人_精英");
    // Empty cells and unknown columns read as empty: 0 and "".
    EXPECT_TRUE(rows[2].get("rate").isEmpty());
    EXPECT_TRUE(rows[3].get("id").isEmpty());
    EXPECT_EQ(rows[3].getInt("id"), 0);
    EXPECT_TRUE(rows[0].get("nosuch").isEmpty());
    EXPECT_FALSE(rows[0].has("nosuch"));
    // Integer conversion of texts and reals, as the users convert them.
    EXPECT_EQ(rows[3].getInt("name"), 12);
    EXPECT_EQ(rows[3].getInt("namecolor"), 7);
    EXPECT_EQ(rows[3].getInt("rate"), -2);
    EXPECT_TRUE(rows[3].get("namecolor").equalsNumber(7)) << "a text equals the number it reads as";
    EXPECT_FALSE(rows[3].get("name").equalsNumber(12)) << "but not when only its start is a number";
}

TEST_F(Tables, MissingTableGivesAnEmptyArrayAndEachReadIsFresh) {
    EXPECT_TRUE(BdfManager::ReadByteToObjectArrByName("mon").empty());
    ASSERT_TRUE(BdfManager::loadContainer("tables", monsters("稻草人")));
    EXPECT_TRUE(BdfManager::ReadByteToObjectArrByName("nosuch").empty());
    std::vector<BdfRow> a = BdfManager::ReadByteToObjectArrByName("mon");
    a.erase(a.begin());
    EXPECT_EQ(BdfManager::ReadByteToObjectArrByName("mon").size(), 4u) << "the caller owns its array";
}

TEST_F(Tables, LaterContainerReplacesTablesAndRowsOutliveReset) {
    ASSERT_TRUE(BdfManager::loadContainer("tables", monsters("old")));
    ASSERT_TRUE(BdfManager::loadContainer("update", monsters("new")));
    BdfRow first = BdfManager::ReadByteToObjectArrByName("mon")[0];
    EXPECT_EQ(first.getText("name"), "new");
    // Loading a container again under its name replaces it.
    ASSERT_TRUE(BdfManager::loadContainer("update", monsters("newer")));
    EXPECT_EQ(BdfManager::ReadByteToObjectArrByName("mon")[0].getText("name"), "newer");
    BdfManager::reset();
    EXPECT_EQ(first.getText("name"), "new") << "a row keeps its container";
    EXPECT_TRUE(BdfManager::ReadByteToObjectArrByName("mon").empty());
}

TEST_F(Tables, SampleAssetsHoldEveryTableTheDatabaseReads) {
    ASSERT_TRUE(BdfManager::loadFolder(std::string(CLIENT_TEST_SOURCE_DIR) + "/assets/config"));
    for (const char* t : {"mydb_item_base_tbl", "clientdb_honourRank_tbl", "mydb_smallmapdoor_tbl"}) {
        EXPECT_FALSE(BdfManager::ReadByteToObjectArrByName(t).empty()) << t;
    }
    const auto items = BdfManager::ReadByteToObjectArrByName("mydb_item_base_tbl");
    EXPECT_EQ(items[0].getText("name"), "木剑");
}
