/*
 * Runs map loads to their end on packages placed in a copy of the application assets, and checks
 * what they leave behind: the unpacked folder, the CRC mark and the grid held by gamemap. A test
 * ships a zip with a chosen CRC, calls load(), then reads unpacked() and fetches() from the
 * returned object. A matching CRC leaves a mark that lets the next entry skip unpacking; a wrong
 * or unlisted one still enters the map but leaves no mark. The gamemap singleton keeps its grid
 * between loads, so a test that loads twice clears it in between.
 */
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "../map/ZipWriter.h"
#include "../map/MapDataWriter.h"
#include "core/MapPackageLoad.h"
#include "creatures/MainPlayer.h"
#include "map/MapPackage.h"
#include "platform/Log.h"

using namespace client;
using namespace client::testing;

namespace {

// Loads map packages of a copy of the sample assets (the demo map 1000 is
// shipped with its mark), driving the asset manager with frames.
class MapPackageLoading : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        useApplicationCopy();
        make();
        Game::mainPlayer().m_nMapX = 40;
        Game::mainPlayer().m_nMapY = 40;
    }
    // Runs a load to its end (or until it waits on an alert).
    std::unique_ptr<MapPackageLoad> load(int fileId, int pw, int ph) {
        // heads is not cleared here, unlike done and values, so it gathers the titles of every
        // load in a test: front() is the first title of the test, back() the latest.
        done = false;
        values.clear();
        MapPackageLoad::Screen screen;
        screen.setText = [this](const std::string& t) { heads.push_back(t); };
        screen.setValue = [this](double v) { values.push_back(v); };
        auto l = std::make_unique<MapPackageLoad>(fileId, pw, ph, screen, [this] { done = true; });
        l->start();
        // An alert waits for a button that nobody presses here, so it has to end the wait too. In
        // that case done stays false, which is how a test tells the two endings apart.
        runUntil([&] { return done || alertdialogmanager::isOpen(); });
        return l;
    }
    std::filesystem::path folder(int id) const {
        return scratch / "storage" / ("assets/res_and/map/" + std::to_string(id));
    }
    // An ASSERT that fails here leaves only this helper, not the calling test. The CRC is written
    // as given and not compared with the zip, so a test can ship a mismatch.
    void ship(int id, const std::vector<uint8_t>& zip, uint32_t crc) {
        const auto dir = application / "assets/res_and/map";
        ASSERT_TRUE(platform::writeFile(dir / (std::to_string(id) + ".zip"), zip).ok);
        ASSERT_TRUE(MapPackage::writeMark(dir / (std::to_string(id) + ".crc.data"), crc));
    }
    bool done = false;
    std::vector<std::string> heads;
    std::vector<double> values;
};

} // namespace

TEST_F(MapPackageLoading, ShippedPackageIsUnpackedOnceAndItsFirstWindowDrawn) {
    // A first entry has no unpacked folder and no mark yet: nothing to warn about.
    std::vector<std::string> warnings;
    // The sink writes into a local vector by reference, so it is removed before that vector goes
    // away. Warnings that do not name the mark file are let through.
    const int sink = platform::addLogSink([&warnings](platform::LogLevel level, std::string_view, std::string_view m) {
        if (level >= platform::LogLevel::Warn && m.find(MapPackage::MARK_FILE) != std::string_view::npos) warnings.emplace_back(m);
    });
    auto first = load(1000, 4480, 3200);
    platform::removeLogSink(sink);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    ASSERT_TRUE(done);
    EXPECT_TRUE(first->unpacked());
    EXPECT_TRUE(std::filesystem::exists(folder(1000) / "crc.data"));
    EXPECT_TRUE(std::filesystem::exists(folder(1000) / "map_1000_nyx_00_00"));
    gamemap& m = gamemap::getme();
    ASSERT_TRUE(m.mapData());
    EXPECT_EQ(m.mapData()->width(), 80);
    EXPECT_EQ(m.tileLayer().numChildren(), 24) << "the first window is drawn whole";
    EXPECT_EQ(heads.back(), "加载地图资源:");
    ASSERT_FALSE(values.empty());
    EXPECT_DOUBLE_EQ(values.back(), 100);

    // The second entry finds the folder with a matching mark: nothing is unpacked.
    m.setMapData(nullptr);
    m.resetTiles();
    auto again = load(1000, 4480, 3200);
    ASSERT_TRUE(done);
    EXPECT_FALSE(again->unpacked());
    EXPECT_TRUE(m.mapData());
    EXPECT_EQ(AssetManager::getme().getByteArray("1000"), nullptr) << "the package was not even read";
}

TEST_F(MapPackageLoading, AWrongCrcIsFetchedAgainThenUsedWithoutAMark) {
    const auto zip = storedZip({{"mapdata_7.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    ship(7, zip, MapPackage::crc32(zip) + 1);
    auto l = load(7, 560, 400);
    ASSERT_TRUE(done) << "the map change goes on";
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_EQ(l->fetches(), MapPackageLoad::MAX_FETCHES - 1) << "the first check plus two fetches";
    EXPECT_TRUE(l->unpacked());
    EXPECT_FALSE(std::filesystem::exists(folder(7) / "crc.data")) << "no mark: the next entry unpacks again";
    ASSERT_TRUE(gamemap::getme().mapData());
    EXPECT_EQ(gamemap::getme().mapData()->width(), 10);
}

TEST_F(MapPackageLoading, ANewVersionThatDoesNotMatchReplacesTheMapUnpackedBefore) {
    const auto good = storedZip({{"mapdata_7.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    ship(7, good, MapPackage::crc32(good));
    load(7, 560, 400);
    ASSERT_TRUE(done);
    ASSERT_TRUE(std::filesystem::exists(folder(7) / "crc.data"));
    gamemap::getme().setMapData(nullptr);

    const auto bad = storedZip({{"mapdata_7.bin", mapDataFile(12, 12, [](int, int) { return int16_t(1); })}});
    // XOR with a non-zero value cannot give the same CRC back. The grid is 12 wide instead of 10,
    // so the width at the end tells which package it came from.
    ship(7, bad, MapPackage::crc32(bad) ^ 0x55);
    auto l = load(7, 560, 400);
    ASSERT_TRUE(done);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_TRUE(l->unpacked());
    EXPECT_FALSE(std::filesystem::exists(folder(7) / "crc.data"));
    ASSERT_TRUE(gamemap::getme().mapData());
    EXPECT_EQ(gamemap::getme().mapData()->width(), 12);
}

// With no CRC listed for the package anywhere and nothing unpacked yet, the
// package is unpacked unchecked and the map entered; no mark is written, so
// the next entry unpacks it again.
TEST_F(MapPackageLoading, NoCrcListedAnywhereStillEntersTheMap) {
    const auto zip = storedZip({{"mapdata_8.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    // Written directly rather than through ship(), which would also put a .crc.data file beside
    // the zip.
    ASSERT_TRUE(platform::writeFile(application / "assets/res_and/map/8.zip", zip).ok);
    ASSERT_FALSE(std::filesystem::exists(folder(8)));
    auto l = load(8, 560, 400);
    ASSERT_TRUE(done);
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_EQ(l->fetches(), 0) << "nothing to compare with: no fetch again";
    EXPECT_TRUE(l->unpacked());
    ASSERT_TRUE(gamemap::getme().mapData());
    EXPECT_EQ(gamemap::getme().mapData()->width(), 10);
    EXPECT_FALSE(std::filesystem::exists(folder(8) / "crc.data"));

    gamemap::getme().setMapData(nullptr);
    auto again = load(8, 560, 400);
    ASSERT_TRUE(done);
    EXPECT_TRUE(again->unpacked());
}

// A load can finish with no grid at all: done is set while mapData() is null, so code that runs
// after a load cannot take the grid for granted.
TEST_F(MapPackageLoading, APackageWithoutBytesEntersTheMapWithoutAGrid) {
    ASSERT_TRUE(platform::writeFile(application / "assets/res_and/map/11.zip", platform::Bytes{}).ok);
    auto l = load(11, 560, 400);
    ASSERT_TRUE(done) << "the map change goes on";
    EXPECT_FALSE(alertdialogmanager::isOpen());
    EXPECT_FALSE(l->unpacked());
    EXPECT_FALSE(gamemap::getme().mapData());
}

// The load stops at the alert instead of calling its completion callback. A failed download is not
// repeated by itself: the count stays at 1, where a wrong CRC goes on to a further fetch.
TEST_F(MapPackageLoading, AFailedDownloadOffersARetry) {
    auto l = load(9, 560, 400); // no package anywhere and no content server
    EXPECT_FALSE(done);
    EXPECT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(heads.front(), "下载地图资源:");
    EXPECT_EQ(l->fetches(), 1);
}
