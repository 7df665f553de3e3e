#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace client {

// Loading one map's package for the map change: found in the application
// folder or downloaded from the content server, checked against the CRC the
// installation expects, unpacked into the map's folder of the application
// storage folder (reused while its mark file matches), then the map data
// read, the preview picture put under the tiles and the first tile window
// drawn whole.
//
// The expected CRC is the file manifest's for the package; without a
// manifest entry, a package shipped in the application folder is checked
// against the mark shipped beside it ("<N>.crc.data", the mark file's form).
// A package whose CRC does not match is fetched again, up to MAX_FETCHES
// times in all; the last one is unpacked and used all the same. Only a
// matching package gets a mark, so one that did not match, or for which no
// CRC is listed, is unpacked again on the next entry. A package that gives no
// bytes is not unpacked: the map is entered with what its folder holds. The
// map change always goes on.
class MapPackageLoad {
public:
    static constexpr int MAX_FETCHES = 3;

    // What the loading screen is told.
    struct Screen {
        std::function<void(const std::string&)> setText;
        std::function<void(int)> setMaxValue;
        std::function<void(double)> setValue;
    };

    // pwidth, pheight: the map's size in map pixels; done runs once the first
    // window is drawn.
    MapPackageLoad(int fileId, int pwidth, int pheight, Screen screen, std::function<void()> done);
    ~MapPackageLoad();
    MapPackageLoad(const MapPackageLoad&) = delete;
    MapPackageLoad& operator=(const MapPackageLoad&) = delete;

    void start();
    // Nothing more happens (a superseded change); loads in flight are ignored.
    void cancel();
    bool finished() const { return finished_; }

    // Paths, relative to their folders.
    std::string packagePath() const;  // assets/P/map/N.zip
    std::string folderPath() const;   // assets/P/map/N/
    std::string shippedMarkPath() const; // assets/P/map/N.crc.data
    std::optional<uint32_t> expectedCrc() const;
    int fetches() const { return fetches_; }
    bool unpacked() const { return unpacked_; }

private:
    void locate();
    void download();
    void check();
    void unpack();
    void refetch(const std::string& why);
    void preview();
    void value(double v);
    std::filesystem::path storageFolder() const;

    int fileId_;
    int pwidth_, pheight_;
    Screen screen_;
    std::function<void()> done_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool mustUnpack_ = false;
    bool unpacked_ = false;
    bool finished_ = false;
    int fetches_ = 0;
};

} // namespace client
