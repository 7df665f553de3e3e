/*
 * Carries one map from lookup to its first drawn window as a chain of asynchronous steps. The
 * chain starts with a look for the package file, may download it, compares CRC marks to decide on
 * unpacking, and ends with the preview and the done callback. Each step is started by the one
 * before it, mostly from a load queue's completion callback. Those callbacks share a flag with the
 * object and return early once it is cancelled or gone. The fetch counter, shared by download,
 * unpack and refetch, ends the loop for a package whose CRC keeps failing.
 */
#include "core/MapPackageLoad.h"

#include "core/gamemap.h"
#include "engine/AssetManager.h"
#include "engine/SystemUtil.h"
#include "map/MapPackage.h"
#include "platform/Log.h"
#include "platform/Worker.h"
#include "ui/alertdialogmanager.h"

namespace client {

namespace fs = std::filesystem;

namespace {
constexpr const char* kTag = "mappackage";
}

MapPackageLoad::MapPackageLoad(int fileId, int pwidth, int pheight, Screen screen, std::function<void()> done)
    : fileId_(fileId), pwidth_(pwidth), pheight_(pheight), screen_(std::move(screen)), done_(std::move(done)) {}

MapPackageLoad::~MapPackageLoad() { cancel(); }

// Clears the flag that the callbacks test before they touch this object. Background unpacking
// already under way is not interrupted: it still writes the folder and, for a verified package,
// the mark.
void MapPackageLoad::cancel() { *alive_ = false; }

std::string MapPackageLoad::packagePath() const {
    return "assets/" + SystemUtil::getme().platDir() + "/map/" + std::to_string(fileId_) + ".zip";
}
std::string MapPackageLoad::folderPath() const {
    return "assets/" + SystemUtil::getme().platDir() + "/map/" + std::to_string(fileId_) + "/";
}
std::string MapPackageLoad::shippedMarkPath() const {
    return "assets/" + SystemUtil::getme().platDir() + "/map/" + std::to_string(fileId_) + ".crc.data";
}
fs::path MapPackageLoad::storageFolder() const { return SystemUtil::getme().storageDirectory() / folderPath(); }

std::optional<uint32_t> MapPackageLoad::expectedCrc() const {
    // The manifest wins over the shipped mark. With neither there is no value, which makes check()
    // unpack on every entry.
    if (auto crc = AssetManager::getme().manifestCrc(packagePath())) return crc;
    const fs::path shipped = SystemUtil::getme().applicationDirectory() / packagePath();
    if (platform::fileExists(shipped))
        return MapPackage::readMark(SystemUtil::getme().applicationDirectory() / shippedMarkPath());
    return std::nullopt;
}

void MapPackageLoad::value(double v) {
    if (screen_.setValue) screen_.setValue(v);
}

void MapPackageLoad::start() { locate(); }

void MapPackageLoad::locate() {
    const SystemUtil& util = SystemUtil::getme();
    // Only presence is tested here; the content is judged later by check() and unpack().
    const bool shipped = platform::fileExists(util.applicationDirectory() / packagePath());
    const bool downloaded = platform::fileExists(util.userStorageDirectory() / packagePath());
    if (!shipped && !downloaded)
        download();
    else
        check();
}

void MapPackageLoad::download() {
    // Counted before the request, so a retry from the alert counts as well.
    ++fetches_;
    AssetManager& assets = AssetManager::getme();
    assets.enqueue(packagePath());
    if (screen_.setText) screen_.setText("下载地图资源:");
    if (screen_.setMaxValue) screen_.setMaxValue(100);
    value(0);
    // A weak copy: once the object is destroyed the flag expires, so the callbacks can tell
    // without keeping anything alive.
    std::weak_ptr<bool> alive = alive_;
    assets.loadQueue(
        [this, alive](double rate) {
            if (alive.expired() || !*alive.lock()) return;
            // The bar is full at a rate of 0.72: 0.36 / 0.9 / 0.8 * 100 gives 50, 0.72 gives 100,
            // and anything above is held at 100.
            value(std::min(100.0, rate / 0.9 / 0.8 * 100));
        },
        [this, alive] {
            if (alive.expired() || !*alive.lock()) return;
            const SystemUtil& util = SystemUtil::getme();
            // A shipped package asked for again is read from the application
            // folder once more (it is checked again, and the tries stay bounded).
            if (platform::fileExists(util.userStorageDirectory() / packagePath()) ||
                platform::fileExists(util.applicationDirectory() / packagePath())) {
                check();
                return;
            }
            alertdialogmanager::setAlertDialog(nullptr, "地图下载失败,请点击重试", "确 定", [this, alive] {
                // The dialog can outlive the map change, so the flag is tested again when the
                // button is pressed.
                if (!alive.expired() && *alive.lock()) download();
            });
        });
}

void MapPackageLoad::check() {
    AssetManager& assets = AssetManager::getme();
    assets.numConnections = 20;
    if (screen_.setText) screen_.setText("加载地图资源:");
    // A map never unpacked here has no folder and no mark yet: no file to
    // complain about, it is unpacked below.
    const fs::path markFile = storageFolder() / MapPackage::MARK_FILE;
    const auto mark = platform::fileExists(markFile) ? MapPackage::readMark(markFile) : std::nullopt;
    const auto expected = expectedCrc();
    // The folder is reused only when both values exist and agree. A missing mark, a missing
    // expected CRC or a difference all lead to unpacking.
    mustUnpack_ = !(mark && expected && *mark == *expected);
    const std::string plat = "assets/" + SystemUtil::getme().platDir() + "/";
    assets.enqueue({plat + "grounditem.vmpk", plat + "itemicons.vmpk", "assets/icon/creature_atlas.vmpk"});
    if (mustUnpack_) {
        // Bytes left under this name by an earlier try are dropped first, so that unpack() reads
        // those of this load.
        assets.removeByteArray(std::to_string(fileId_));
        assets.enqueue(packagePath());
    }
    std::weak_ptr<bool> alive = alive_;
    assets.loadQueue(nullptr, [this, alive] {
        if (alive.expired() || !*alive.lock()) return;
        if (mustUnpack_)
            unpack();
        else
            preview();
    });
}

void MapPackageLoad::unpack() {
    AssetManager& assets = AssetManager::getme();
    const std::string name = std::to_string(fileId_);
    // The shared pointer is also captured by the background job, so the bytes outlive their
    // removal from the asset manager.
    std::shared_ptr<platform::Bytes> bytes = assets.getByteArray(name);
    if (!bytes || bytes->empty()) {
        // Nothing to unpack: the map is entered with what its folder holds
        // (without a grid when it holds no map data).
        platform::logError(kTag, packagePath() + " gave no bytes; the map is entered without unpacking it");
        assets.removeByteArray(name, true);
        preview();
        return;
    }
    const uint32_t crc = MapPackage::crc32(*bytes);
    const auto expected = expectedCrc();
    // Three cases follow: a match is unpacked and marked, a mismatch is fetched again or finally
    // unpacked without a mark, and an unlisted package is unpacked without a mark.
    const bool verified = expected && crc == *expected;
    if (expected && !verified) {
        const std::string why = "its CRC " + std::to_string(crc) + " is not the expected " + std::to_string(*expected);
        // For a package already present at the start, fetches_ is 0, 1 and 2 at successive
        // mismatches: 0 + 1 and 1 + 1 are below 3 and fetch again, 2 + 1 is not, so the third copy
        // is unpacked.
        if (fetches_ + 1 < MAX_FETCHES) return refetch(why);
        platform::logError(kTag, packagePath() + ": " + why + " after " + std::to_string(MAX_FETCHES) +
                                     " fetches; unpacked all the same, without a mark");
    } else if (!expected) {
        platform::logWarn(kTag, packagePath() + ": no CRC is listed for it; unpacked without a mark");
    }

    // The archive is read and its files written on the background thread:
    // a map of a few hundred tiles would hold the frame for tens of
    // milliseconds. What it gives is taken on a later frame's poll.
    struct Work {
        MapPackage::Result result;
    };
    // Shared by both callbacks: the background one fills the result, the completion one reads it
    // afterwards.
    auto work = std::make_shared<Work>();
    const fs::path folder = storageFolder();
    std::weak_ptr<bool> alive = alive_;
    // The background part captures values only and never this object, which may be destroyed while
    // it runs. That is why the folder path is worked out beforehand.
    platform::Worker::runInBackground(
        [work, bytes, folder, verified, crc] {
            std::error_code ec;
            // The old mark goes with the old folder and the new one is written last, so an
            // unpacking cut short leaves no mark and is repeated on the next entry.
            fs::remove_all(folder, ec);
            work->result = MapPackage::unpack(*bytes, folder);
            // Only a package that matches what is listed for it is marked, so
            // an unchecked or mismatching one is unpacked again on the next entry.
            if (work->result.ok && verified) MapPackage::writeMark(folder / MapPackage::MARK_FILE, crc);
        },
        [this, alive, work, name] {
            if (alive.expired() || !*alive.lock()) return;
            const MapPackage::Result& r = work->result;
            for (const std::string& why : r.refused) platform::logWarn(kTag, packagePath() + ": entry " + why);
            // The preview takes the bar on from 98 to 100.
            value(98);
            AssetManager::getme().removeByteArray(name, true);
            if (!r.ok)
                platform::logError(kTag, packagePath() + " is not a readable archive: " + r.error);
            else
                unpacked_ = true;
            // Reached after a failed unpacking too, so the map change still completes.
            preview();
        });
}

void MapPackageLoad::refetch(const std::string& why) {
    platform::logWarn(kTag, packagePath() + " refused (fetch " + std::to_string(fetches_ + 1) + " of " +
                                std::to_string(MAX_FETCHES) + "): " + why);
    AssetManager::getme().removeByteArray(std::to_string(fileId_), true);
    // Drop the downloaded copy so the content server is asked again.
    std::error_code ec;
    // Only the copy in the user storage folder is removed; a shipped package stays where it is. A
    // failure to delete is ignored through ec.
    fs::remove(SystemUtil::getme().userStorageDirectory() / packagePath(), ec);
    download();
}

void MapPackageLoad::preview() {
    AssetManager& assets = AssetManager::getme();
    const std::string previewName = "map_minimap_" + std::to_string(fileId_);
    assets.enqueue("assets/icon/minimap/" + previewName + ".jpg");
    std::weak_ptr<bool> alive = alive_;
    assets.loadQueue(
        [this, alive](double rate) {
            if (alive.expired() || !*alive.lock()) return;
            // A rate of 0.5 shows 99, a rate of 1 shows 100.
            value(98 + rate * 2);
        },
        [this, alive, previewName] {
            if (alive.expired() || !*alive.lock()) return;
            gamemap& map = gamemap::getme();
            map.setMapFile(fileId_, pwidth_, pheight_, folderPath());
            const std::string dataName = "mapdata_" + std::to_string(fileId_);
            // The data file is read only when the map holds no data after setMapFile, which
            // therefore has to come first.
            if (!map.mapData()) {
                platform::Bytes data;
                if (AssetManager::getStorageFileByte(folderPath() + dataName, data))
                    map.loadMapData(data, folderPath() + dataName);
                else
                    platform::logWarn(kTag, "map " + std::to_string(fileId_) + " has no map data file: no grid");
            }
            map.setPreview(AssetManager::getme().getTexture(previewName));
            map.m_boNeedToDraw = map.m_boRedrawAll = true;
            map.m_boReadyToDraw = true;
            map.UpdateMap(0);
            map.draw(true);
            // Set before the callback so that it finds finished() true. Nothing of this object is
            // used after done_ returns.
            finished_ = true;
            if (done_) done_();
        });
}

} // namespace client
