#include <gtest/gtest.h>

#include <set>

#include "ShellFixture.h"
#include "../engine/AssetFixture.h"
#include "core/gamemapimage.h"
#include "creatures/MainPlayer.h"
#include "engine/SystemUtil.h"
#include "platform/Files.h"
#include "platform/gfx/TextureData.h"

using namespace client;

namespace {

// The map view on a 1366 x 768 stage over tiles of map file 7 written into
// the application storage folder (one solid PNG per tile).
class GameMapView : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        make();
        m = &gamemap::getme();
    }
    void map(int pwidth, int pheight, const std::vector<std::pair<int, int>>& broken = {}) {
        const auto folder = scratch / "storage" / "assets/res_and/map/7";
        std::filesystem::create_directories(folder);
        // One encoded tile for all: encoding a thousand PNGs under the sanitizers takes a minute.
        static const assetfixture::Bytes good = assetfixture::solidPng(256, 256, 0x336633ff);
        for (int col = 0; col * 256 < pwidth; ++col)
            for (int row = 0; row * 256 < pheight; ++row) {
                const bool bad = std::find(broken.begin(), broken.end(), std::pair{col, row}) != broken.end();
                assetfixture::writeAll(folder / gamemap::tileName(7, row, col),
                                       bad ? assetfixture::Bytes{1, 2, 3} : good);
            }
        m->setMapFile(7, pwidth, pheight, "assets/res_and/map/7/");
        m->m_boReadyToDraw = true;
    }
    void standAt(int x, int y) {
        Game::mainPlayer().m_nMapX = x;
        Game::mainPlayer().m_nMapY = y;
    }
    // Scroll and the tile pass, as one frame of the game does.
    void frame(bool force = false) {
        m->UpdateMap(0);
        m->draw(force);
    }
    int tilesShown() const { return m->tileLayer().numChildren(); }
    gamemap* m = nullptr;
};

} // namespace

TEST(GameMapTiles, TileNames) {
    EXPECT_EQ(gamemap::tileName(7, 12, 3), "map_7_nyx_12_03");
    EXPECT_EQ(gamemap::tileName(1000, 0, 123), "map_1000_nyx_00_123");
}

TEST_F(GameMapView, WindowFollowsTheStageAndTheMapSize) {
    EXPECT_EQ(m->tilesAcross(), 5);
    EXPECT_EQ(m->tilesDown(), 3);
    map(4000, 4000);
    standAt(30, 40);
    frame(true);
    const auto w = m->tileWindow();
    EXPECT_EQ(w.lastCol - w.firstCol + 1, 6);
    EXPECT_EQ(w.lastRow - w.firstRow + 1, 4);
    EXPECT_EQ(tilesShown(), 24);
    EXPECT_EQ(m->scaleX(), 1.4f);

    map(1000, 700); // last tile column 3, last row 2
    standAt(8, 8);
    frame(true);
    EXPECT_EQ(m->tileWindow(), (gamemap::TileWindow{0, 3, 0, 2}));
}

TEST_F(GameMapView, ScrollKeepsThePlayerCentredWithinTheMap) {
    map(4000, 4000);
    standAt(0, 0);
    frame();
    EXPECT_EQ(m->x(), 0);
    EXPECT_EQ(m->y(), 0);
    standAt(40, 40); // cell centre at map pixel (2268, 1620)
    frame();
    EXPECT_FLOAT_EQ(m->x(), 683 - 1.4f * 2268);
    EXPECT_FLOAT_EQ(m->y(), 384 - 1.4f * 1620);
    standAt(71, 99); // at the far corner the map's edge stops the scroll
    frame();
    EXPECT_FLOAT_EQ(m->x(), 1366 - 5600);
    EXPECT_FLOAT_EQ(m->y(), 768 - 5600);

    map(800, 4000); // narrower than the stage: centred whatever the column
    for (int col : {0, 5, 13}) {
        standAt(col, 40);
        frame();
        EXPECT_EQ(m->x(), 123) << col;
    }
}

TEST_F(GameMapView, TilesLoadOnceWhileTheyStayInTheWindow) {
    map(8000, 8000);
    standAt(40, 40);
    frame(true);
    const int64_t first = m->tileLoads();
    EXPECT_EQ(first, 24);
    // Walking inside the same window origin moves the view and loads nothing.
    standAt(41, 41);
    frame();
    EXPECT_EQ(m->tileLoads(), first);
    // One tile column further: the column that fell out is unloaded, the new one loaded.
    standAt(46, 41);
    frame(true);
    EXPECT_EQ(m->tileLoads(), first + 4);
    EXPECT_EQ(tilesShown(), 24);
    int withTexture = 0;
    for (int i = 0; i < m->tileLayer().numChildren(); ++i)
        if (static_cast<gamemapimage*>(m->tileLayer().getChildAt(i).get())->texture()) ++withTexture;
    EXPECT_EQ(withTexture, 24);
}

// Tiles that leave the window give their textures to the tiles that come;
// a tile file of the other header layout (byte 6 is 255) makes the spares go.
TEST_F(GameMapView, TexturesOfTilesThatLeaveAreRefilledForTheNewOnes) {
    map(8000, 8000);
    standAt(40, 40);
    frame(true);
    // The test holds the first textures, so a texture made later can never
    // take the address of one that was freed.
    std::set<std::shared_ptr<platform::Texture>> first;
    for (int i = 0; i < m->tileLayer().numChildren(); ++i)
        first.insert(static_cast<gamemapimage*>(m->tileLayer().getChildAt(i).get())->texture());
    ASSERT_EQ(first.size(), 24u);
    standAt(46, 41); // one column out, one in
    frame(true);
    EXPECT_EQ(m->spareTextures(), 0u) << "the four that left went to the four that came";
    for (int i = 0; i < m->tileLayer().numChildren(); ++i)
        EXPECT_TRUE(first.count(static_cast<gamemapimage*>(m->tileLayer().getChildAt(i).get())->texture()));

    // The next column's first tile is of the newer layout (and does not decode here).
    assetfixture::Bytes newer(64, 0);
    newer[6] = 255;
    assetfixture::writeAll(scratch / "storage" / "assets/res_and/map/7" / gamemap::tileName(7, 4, 13), newer);
    standAt(51, 41);
    frame(true);
    EXPECT_EQ(m->spareTextures(), 0u);
    int fresh = 0;
    for (int i = 0; i < m->tileLayer().numChildren(); ++i) {
        auto* tile = static_cast<gamemapimage*>(m->tileLayer().getChildAt(i).get());
        if (int(tile->x()) == 13 * 256) {
            EXPECT_FALSE(first.count(tile->texture())) << "made anew after the spares went";
            ++fresh;
        }
    }
    EXPECT_EQ(fresh, 3) << "the newer tile is a hole";
}

TEST_F(GameMapView, ABrokenTileLeavesAHoleAndIsTriedAgainWhenTheWindowMoves) {
    map(4000, 4000, {{1, 1}});
    standAt(10, 10);
    frame(true);
    EXPECT_EQ(tilesShown(), 23) << "a hole where the tile does not decode";
    auto fileLog = [] {
        SystemUtil* util = SystemUtil::current();
        if (!util) return std::string();
        auto bytes = platform::readFile(util->logFilePath());
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    };
    EXPECT_NE(fileLog().find("\terror\t1 map_7_nyx_01_01 "), std::string::npos) << fileLog();
    EXPECT_NE(fileLog().find("\tatf\tbytes 3 "), std::string::npos) << "the tile's bytes";
    const int64_t loads = m->tileLoads();
    frame(); // the pending load is worked once more, then dropped
    frame();
    EXPECT_EQ(m->tileLoads(), loads + 1);
    EXPECT_EQ(m->pendingTileLoads(), 0u);
    EXPECT_NE(fileLog().find("\terror\t2 "), std::string::npos) << "the pending load's failure";
    standAt(30, 30);
    frame(true);
    standAt(10, 10);
    frame(true);
    EXPECT_EQ(tilesShown(), 23);
    EXPECT_GT(m->tileLoads(), loads + 1) << "tried again after the window moved";
}

TEST_F(GameMapView, OverBudgetTilesWaitAndLoadOnePerPass) {
    map(4000, 4000);
    standAt(10, 10);
    // A frame that used up its budget already: nothing is read at once.
    StageEngine::getme().averageFrameTime = 0;
    StageEngine::getme().nThisFrameTimeBeginAt = -10;
    frame();
    EXPECT_EQ(tilesShown(), 0);
    EXPECT_EQ(m->pendingTileLoads(), 24u);
    frame();
    EXPECT_EQ(tilesShown(), 1);
    EXPECT_EQ(m->pendingTileLoads(), 23u);
    for (int i = 0; i < 23; ++i) frame();
    EXPECT_EQ(tilesShown(), 24);
    EXPECT_EQ(m->tileLoads(), 24);
}

TEST_F(GameMapView, AfterALostContextEachTileReadsItsFileAgainIntoItsTexture) {
    map(4000, 4000);
    standAt(10, 10);
    frame(true);
    ASSERT_EQ(tilesShown(), 24);
    auto* tile = static_cast<gamemapimage*>(m->tileLayer().getChildAt(0).get());
    const auto texture = tile->texture();
    const uint32_t version = texture->data()->version;
    // One tile's file was damaged since it was loaded: it keeps its picture.
    const auto folder = scratch / "storage" / "assets/res_and/map/7";
    auto* other = static_cast<gamemapimage*>(m->tileLayer().getChildAt(1).get());
    assetfixture::writeAll(folder / other->MapFile, assetfixture::Bytes{1, 2, 3});

    EXPECT_EQ(m->restoreTiles(), 23);
    EXPECT_EQ(tile->texture(), texture) << "refilled in place, not replaced";
    EXPECT_GT(texture->data()->version, version);
    EXPECT_NE(other->texture(), nullptr);
    EXPECT_TRUE(m->m_boRedrawAll);
    frame();
    EXPECT_EQ(tilesShown(), 24);
}
