/*
 * Checks the map data reader against files made by the separate writer in MapDataWriter.h. Tests
 * build the plain bytes, in places change or cut them, deflate them and hand the result to
 * stMapData::fromFile. That gives a grid, or no grid and an error text saying why.
 */
#include <gtest/gtest.h>

#include "map/stMapData.h"
#include "MapDataWriter.h"

using namespace client;
using namespace client::testing;

TEST(MapDataFile, CellsAreStoredColumnByColumn) {
    // 3 x 2: the word at byte 48 + 2 * (2 * 2 + 1) = 58 belongs to cell (2, 1).
    auto plain = mapDataInflated(3, 2, [](int x, int y) { return int16_t(x * 10 + y); });
    ASSERT_EQ(plain.size(), 60u);
    // The writer put 21 here for cell (2, 1), so reading 17 shows that this very word was used.
    plain[58] = 0x11; // walkable and shaded
    plain[59] = 0;
    std::string error;
    auto grid = stMapData::fromFile(deflateBytes(plain), &error);
    ASSERT_TRUE(grid) << error;
    EXPECT_EQ(grid->width(), 3);
    EXPECT_EQ(grid->height(), 2);
    EXPECT_EQ(grid->GetInt("wWidth"), 3);
    EXPECT_EQ(grid->node(2, 1)->chflag, 17);
    // Cells (1, 0) and (0, 1) hold 10 and 1; a reader going row by row would not find them there.
    EXPECT_EQ(grid->node(1, 0)->chflag, 10);
    EXPECT_EQ(grid->node(0, 1)->chflag, 1);
    EXPECT_EQ(grid->node(2, 1)->getKey(), "2_1");
    EXPECT_EQ(grid->node(3, 0), nullptr);
    EXPECT_EQ(grid->node(0, -1), nullptr);
}

TEST(MapDataFile, PassabilityFollowsTheWalkBitOnly) {
    // Odd values have the walk bit and give go 0, even ones give 1. The negative flags check the
    // sign: -1 has the bit, -2 does not.
    const int16_t flags[] = {0, 1, 8, 16, 17, 9, -1, -2};
    auto grid = stMapData::fromFile(mapDataFile(8, 1, [&](int x, int) { return flags[x]; }));
    ASSERT_TRUE(grid);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(grid->node(x, 0)->go, (flags[x] & 1) ? 0 : 1) << "flag " << flags[x];
}

TEST(MapDataFile, RefusedFilesGiveNoGridAndSayWhy) {
    auto walk = [](int, int) { return int16_t(1); };
    auto badHeader = mapDataInflated(4, 4, walk);
    badHeader.resize(30);
    // A header that asks for 30000 x 30000 cells followed by none.
    std::vector<uint8_t> head(48, 0);
    // 30000 is 0x7530, stored low byte first.
    head[42] = 0x30, head[43] = 0x75, head[44] = 0x30, head[45] = 0x75;
    const auto hugeHeader = deflateBytes(head);
    // A 4 x 4 grid needs 48 + 16 * 2 = 80 bytes, and the first case has 78. For a width of -4 or a
    // height of 0 the writer adds no cells, so those files are bare headers.
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* says;
    } cases[] = {
        {"short by one cell", mapDataFile(4, 4, walk, -2), "needs 80"},
        {"negative width", mapDataFile(-4, 4, walk), "-4 x 4"},
        {"zero height", mapDataFile(4, 0, walk), "4 x 0"},
        {"huge size, few bytes", hugeHeader, "30000 x 30000"},
        {"header cut", deflateBytes(badHeader), "less than its 48-byte header"},
        {"not zlib", std::vector<uint8_t>{1, 2, 3, 4, 5}, "not a zlib stream"},
        {"stream cut", [&] {
             // Cuts the compressed bytes, so inflating ends early, unlike the first case where the
             // stream is whole but holds too little.
             auto f = mapDataFile(4, 4, walk);
             f.resize(f.size() / 2);
             return f;
         }(), "cut short"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_EQ(stMapData::fromFile(c.file, &error), nullptr) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

// Exactly the grid's words are read: bytes after them, a few or a stream
// far larger than any grid, are left alone (and never inflated).
TEST(MapDataFile, AFileLongerThanItsGridIsReadAndItsTailLeftAlone) {
    auto walk = [](int, int) { return int16_t(1); };
    std::string error;
    auto over = stMapData::fromFile(mapDataFile(4, 4, walk, 1), &error);
    ASSERT_TRUE(over) << error;
    EXPECT_EQ(over->node(3, 3)->chflag, 1);

    // Longer than the largest grid the reader accepts, by 4096 bytes.
    std::vector<uint8_t> zeros(48 + 2 * size_t(stMapData::MAX_CELLS) + 4096, 0);
    zeros[42] = 0x10; // width 16, height 16: far fewer bytes than the stream holds
    zeros[44] = 0x10;
    // Word 15 * 16 + 15 = 255 is the last cell of the grid, so reading it shows that the grid was
    // read to its end.
    zeros[48 + 2 * (15 * 16 + 15)] = 0x11;
    auto bomb = stMapData::fromFile(deflateBytes(zeros), &error);
    ASSERT_TRUE(bomb) << error;
    EXPECT_EQ(bomb->width(), 16);
    EXPECT_EQ(bomb->node(15, 15)->chflag, 17);
}
