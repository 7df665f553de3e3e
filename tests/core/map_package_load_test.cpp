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
        done = false;
        values.clear();
        MapPackageLoad::Screen screen;
        screen.setText = [this](const std::string& t) { heads.push_back(t); };
        screen.setValue = [this](double v) { values.push_back(v); };
        auto l = std::make_unique<MapPackageLoad>(fileId, pw, ph, screen, [this] { done = true; });
        l->start();
        runUntil([&] { return done || alertdialogmanager::isOpen(); });
        return l;
    }
    std::filesystem::path folder(int id) const {
        return scratch / "storage" / ("assets/res_and/map/" + std::to_string(id));
    }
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

TEST_F(MapPackageLoading, AWrongCrcIsFetchedAgainThenRefusedWithoutUnpacking) {
    const auto zip = storedZip({{"mapdata_7.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    ship(7, zip, MapPackage::crc32(zip) + 1);
    auto l = load(7, 560, 400);
    EXPECT_FALSE(done) << "the map change waits: no map is known";
    EXPECT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(l->fetches(), MapPackageLoad::MAX_FETCHES - 1) << "the first check plus two fetches";
    EXPECT_FALSE(l->unpacked());
    EXPECT_FALSE(std::filesystem::exists(folder(7)));
}

TEST_F(MapPackageLoading, AWrongCrcFallsBackOnTheMapUnpackedBefore) {
    const auto good = storedZip({{"mapdata_7.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    ship(7, good, MapPackage::crc32(good));
    load(7, 560, 400);
    ASSERT_TRUE(done);
    gamemap::getme().setMapData(nullptr);

    // A new version whose package does not match what is expected of it.
    const auto bad = storedZip({{"mapdata_7.bin", mapDataFile(12, 12, [](int, int) { return int16_t(1); })}});
    ship(7, bad, MapPackage::crc32(bad) ^ 0x55);
    auto l = load(7, 560, 400);
    runUntil([&] { return done; });
    EXPECT_TRUE(done) << "entered with the map known from before";
    EXPECT_TRUE(alertdialogmanager::isOpen());
    EXPECT_FALSE(l->unpacked());
    ASSERT_TRUE(gamemap::getme().mapData());
    EXPECT_EQ(gamemap::getme().mapData()->width(), 10);
}

TEST_F(MapPackageLoading, NoExpectedCrcCountsAsAMismatch) {
    const auto zip = storedZip({{"mapdata_8.bin", mapDataFile(10, 10, [](int, int) { return int16_t(1); })}});
    ASSERT_TRUE(platform::writeFile(application / "assets/res_and/map/8.zip", zip).ok);
    auto l = load(8, 560, 400);
    EXPECT_FALSE(done);
    EXPECT_FALSE(l->unpacked());
    EXPECT_TRUE(alertdialogmanager::isOpen());
}

TEST_F(MapPackageLoading, AFailedDownloadOffersARetry) {
    auto l = load(9, 560, 400); // no package anywhere and no content server
    EXPECT_FALSE(done);
    EXPECT_TRUE(alertdialogmanager::isOpen());
    EXPECT_EQ(heads.front(), "下载地图资源:");
    EXPECT_EQ(l->fetches(), 1);
}
