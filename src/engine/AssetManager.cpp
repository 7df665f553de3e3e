/*
 * Loads files into named stores of textures, atlases, XML, JSON and raw bytes, and frees them
 * again. Items queued with enqueue become a batch in loadQueue; pump, called through the poll
 * registry, starts its reads or downloads, and each result passes decodeFile and install before
 * finishTask counts it. Creature packs take a second way, loadSyncTexture, with their own cache
 * and idle release. The stores are changed without locks, so background functions only fill their
 * own result objects and leave the manager to the follow-up function. Callbacks and listeners may
 * destroy the manager, hence the weak alive_ tests after them.
 */
#include "engine/AssetManager.h"

#include <algorithm>
#include <unordered_set>
#include <cctype>

#include <zlib.h>

#include "engine/SystemUtil.h"
#include "platform/Gb2312.h"
#include "platform/Inflate.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Poll.h"
#include "platform/Worker.h"
#include "platform/gfx/ImageLoader.h"

namespace client {

namespace fs = std::filesystem;
using platform::Bytes;

namespace {

constexpr const char* kTag = "AssetManager";

std::unique_ptr<AssetManager>& instanceSlot() {
    static std::unique_ptr<AssetManager> manager;
    return manager;
}

// The manager whose destructor is running. What it owns (textures, listener
// closures) may hold the last reference to a dialog, whose destructor then
// asks for the manager to unregister from it: during that teardown there is
// no current manager. It matters most at exit, when the manager goes with the
// other statics.
AssetManager*& dyingManager() {
    static AssetManager* dying = nullptr;
    return dying;
}

std::string lower(std::string s) {
    // The cast to unsigned char is required: tolower has undefined behaviour for negative char
    // values.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

template <class Map>
void namesWithPrefix(const Map& map, const std::string& prefix, std::vector<std::string>& out) {
    // Names are appended to what the caller already has in out, and just the new part is sorted.
    // An empty prefix matches every name.
    const size_t first = out.size();
    for (const auto& [name, value] : map)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    std::sort(out.begin() + std::ptrdiff_t(first), out.end());
}

} // namespace

// Put directly in front of the relative path in download(), so a separator between them must
// already be part of it. While it is empty nothing is downloaded.
std::string AssetManager::szRemoteCDNUrl;

// Keeps the address of the clock, which must therefore outlive the manager. The fetch, worker and
// sound services are not set here.
AssetManager::Services AssetManager::Services::fromSystem(const SystemUtil& util, const platform::Clock& clock) {
    Services s;
    s.clock = &clock;
    s.applicationDir = util.applicationDirectory();
    s.userStorageDir = util.userStorageDirectory();
    s.storageDir = util.storageDirectory();
    s.platformFolder = "assets/" + util.platDir();
    return s;
}

AssetManager::AssetManager(Services services) : services_(std::move(services)) {
    pollId_ = platform::PollRegistry::add([this] { pump(); });
}

AssetManager::~AssetManager() {
    // Marked before the members are destroyed, because their destructors can call back into
    // current(). The poll entry captures this and has to go as well.
    dyingManager() = this;
    *alive_ = false;
    platform::PollRegistry::remove(pollId_);
}

AssetManager& AssetManager::create(Services services) {
    // The old manager is destroyed before the new one is built, so the two never exist side by
    // side. The new one may get the address of the old, and current() would then take it for the
    // dying one; that is why the mark is cleared afterwards.
    instanceSlot().reset();
    instanceSlot() = std::make_unique<AssetManager>(std::move(services));
    dyingManager() = nullptr;
    return *instanceSlot();
}

// Never creates a manager, unlike getme(). Teardown code should use this one and accept null.
AssetManager* AssetManager::current() {
    AssetManager* m = instanceSlot().get();
    return m == dyingManager() ? nullptr : m;
}

AssetManager& AssetManager::getme() {
    if (!instanceSlot()) {
        // Static because the services keep a pointer to it for the manager's whole life.
        static platform::SteadyClock realClock;
        create(Services::fromSystem(SystemUtil::getme(), realClock));
    }
    return *instanceSlot();
}

void AssetManager::reset() { instanceSlot().reset(); }

// Without a clock the time stays 0, so a release with a delay never comes due.
int64_t AssetManager::now() const { return services_.clock ? services_.clock->nowMs() : 0; }

// ---------------------------------------------------------------- resolution

bool AssetManager::safeRelative(const std::string& relative) const {
    // Accepts a path only if it cannot climb out of the folder it is joined to. The test goes by
    // path component: "a/../b" is refused, while "a..b/c" passes. The root name test also catches
    // a Windows path such as "C:x", which has a drive but is not absolute.
    if (relative.empty()) return false;
    const fs::path p(relative);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

// A downloaded file wins over the packaged one of the same relative path, and folders do not
// count. The path is not checked here: callers pass it through safeRelative first.
std::optional<fs::path> AssetManager::resolve(const std::string& relative) const {
    if (!services_.userStorageDir.empty()) {
        const fs::path downloaded = services_.userStorageDir / relative;
        if (platform::fileExists(downloaded) && !platform::isDirectory(downloaded)) return downloaded;
    }
    const fs::path packaged = services_.applicationDir / relative;
    if (platform::fileExists(packaged) && !platform::isDirectory(packaged)) return packaged;
    return std::nullopt;
}

// Turns one queued item into tasks. A location inside the application folder is handled as a
// relative path, a folder elsewhere gives one task per file, and any other location gives one
// task. Tasks with a location are read from exactly there; the others go through resolve() when
// they start.
void AssetManager::expandInto(const Item& item, std::vector<Task>& tasks) const {
    std::string relative;
    if (item.kind == Item::Kind::Location) {
        const fs::path location(item.path);
        std::error_code ec;
        const fs::path appRel = fs::relative(location, services_.applicationDir, ec);
        if (!ec && !appRel.empty() && platform::pathInside(services_.applicationDir, location) &&
            safeRelative(appRel.generic_string())) {
            relative = appRel.generic_string(); // a downloaded copy of it still wins
        } else if (platform::isDirectory(location)) {
            std::error_code walk;
            std::vector<fs::path> files;
            for (auto it = fs::recursive_directory_iterator(location, walk); !walk && it != fs::recursive_directory_iterator();
                 it.increment(walk))
                if (it->is_regular_file()) files.push_back(it->path());
            // Directory order is unspecified. Sorting fixes the order in which tasks are started,
            // which matters when two files share a stem and one replaces the other in the stores.
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) tasks.push_back(Task{f.string(), "", f, false});
            return;
        } else {
            tasks.push_back(Task{item.path, "", location, false});
            return;
        }
    } else {
        relative = item.path;
    }

    while (!relative.empty() && relative.back() == '/') relative.pop_back();
    // Trailing slashes are gone by now, so "/" has become empty and is refused here too.
    if (!safeRelative(relative)) {
        platform::logWarn(kTag, "refused path outside the installation: " + item.path);
        return;
    }
    // A folder: the union of its packaged and downloaded files, the download winning.
    const fs::path packagedDir = services_.applicationDir / relative;
    const fs::path downloadedDir = services_.userStorageDir.empty() ? fs::path() : services_.userStorageDir / relative;
    if (platform::isDirectory(packagedDir) || (!downloadedDir.empty() && platform::isDirectory(downloadedDir))) {
        std::vector<std::string> names;
        for (const fs::path& root : {packagedDir, downloadedDir}) {
            if (root.empty() || !platform::isDirectory(root)) continue;
            std::error_code walk;
            for (auto it = fs::recursive_directory_iterator(root, walk); !walk && it != fs::recursive_directory_iterator();
                 it.increment(walk)) {
                if (!it->is_regular_file()) continue;
                std::error_code rc;
                // The name is rebuilt relative to the installation: for the folder "ui", the file
                // a/b.png under either root becomes "ui/a/b.png". Equal names from both roots then
                // collapse into one task, and resolve() picks the copy.
                names.push_back((fs::path(relative) / fs::relative(it->path(), root, rc)).generic_string());
            }
        }
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        for (const std::string& n : names) tasks.push_back(Task{n, n, {}, false});
        return;
    }
    // Just an item queued as a relative path may be downloaded. If a location was mapped into the
    // application folder and its file is missing, it is logged and skipped.
    tasks.push_back(Task{relative, relative, {}, item.kind == Item::Kind::Relative});
}

// ---------------------------------------------------------------- the queue

void AssetManager::enqueue(std::initializer_list<Item> items) {
    for (const Item& i : items) pending_.push_back(i);
}

// Folders are listed now, so a file that appears in one later is not part of the batch. Nothing is
// read and no callback runs inside this call; even an empty batch completes in a later pump.
// Several batches may be open together and share the connection limit.
void AssetManager::loadQueue(Progress progress, Complete complete, Decode decode) {
    Batch b;
    b.decode = decode;
    for (const Item& item : pending_) expandInto(item, b.tasks);
    pending_.clear();
    b.progress = std::move(progress);
    b.complete = std::move(complete);
    batches_.emplace(nextBatch_++, std::move(b));
}

// Batches are found by id each time instead of keeping a pointer, because callbacks can complete,
// erase or add batches in between. Null means the batch is gone.
AssetManager::Batch* AssetManager::batch(uint64_t id) {
    auto it = batches_.find(id);
    return it == batches_.end() ? nullptr : &it->second;
}

void AssetManager::pump() {
    releaseUnusedAtlases();
    releaseIdleSyncPacks();

    // Each frame starts up to numConnections reads; downloads hold their
    // connection until they answer.
    int starts = std::max(1, numConnections) - busy_;
    // The ids are copied since events fired below may change batches_. A batch added meanwhile
    // waits for the next pump.
    std::vector<uint64_t> ids;
    for (auto& [id, b] : batches_) ids.push_back(id);
    std::weak_ptr<bool> alive = alive_;
    for (uint64_t id : ids) {
        // starts was worked out once: with numConnections 4 and one download outstanding, three
        // tasks start in this pump. A read that finishes at once does not make room for another
        // before the next pump, which bounds the work of one frame.
        for (size_t i = 0; starts > 0; ++i) {
            Batch* b = batch(id);
            if (!b || i >= b->tasks.size()) break;
            if (b->tasks[i].state != Task::State::Waiting) continue;
            --starts;
            startTask(id, i); // may finish at once, and its events may do anything
            // A listener destroyed the manager: return without touching any member.
            if (alive.expired()) return;
        }
    }

    for (uint64_t id : ids) {
        Batch* b = batch(id);
        if (!b) continue;
        // A batch without tasks counts as complete; the test also avoids 0 / 0.
        const double p = b->tasks.empty() ? 1.0 : double(b->done) / double(b->tasks.size());
        if (p < 1.0) {
            // Progress is reported when the fraction has changed, not on every frame.
            if (p != b->lastReported) {
                b->lastReported = p;
                if (b->progress) b->progress(p);
            }
            continue;
        }
        // Everything is available: report 1 once, then complete, after the
        // batch is gone (the callbacks may queue and load again).
        Progress progress = std::move(b->progress);
        Complete complete = std::move(b->complete);
        batches_.erase(id);
        if (progress) progress(1.0);
        if (alive.expired()) return;
        if (complete) complete();
        if (alive.expired()) return;
    }
}

// Takes a connection, which each way out of a task must give back through one finishTask call. The
// batch has to exist, as it is not tested here. Local copies come first, then the download; a
// missing file still counts as done, or the batch would never complete.
void AssetManager::startTask(uint64_t id, size_t index) {
    Task& t = batch(id)->tasks[index];
    t.state = Task::State::Busy;
    ++busy_;

    if (!t.location.empty()) {
        readLocal(id, index, t.location);
        return;
    }
    if (auto path = resolve(t.relative)) {
        readLocal(id, index, *path);
        return;
    }
    if (t.downloadable && services_.fetch && !szRemoteCDNUrl.empty()) {
        download(id, index);
        return;
    }
    platform::logWarn(kTag, "missing file, loading goes on without it: " + t.relative);
    finishTask(id, index);
}

void AssetManager::finishTask(uint64_t batchId, size_t index) {
    // Lowered before the batch is looked up, so the connection is returned even if the batch no
    // longer exists.
    --busy_;
    Batch* b = batch(batchId);
    if (!b || index >= b->tasks.size()) return;
    b->tasks[index].state = Task::State::Done;
    ++b->done;
}

bool AssetManager::decodesInBackground(uint64_t batchId) {
    const Batch* b = batch(batchId);
    return b && b->decode == Decode::InBackground;
}

// Reads through the load worker if one runs, else on a background thread if the batch asks for
// that, else right here. The path is held by value because callers pass a field of a task, and
// listeners may change the batches while it is still needed.
void AssetManager::readLocal(uint64_t batchId, size_t index, const fs::path pathRef) {
    const fs::path path = pathRef;
    const std::string name = batch(batchId)->tasks[index].name;
    if (services_.worker && services_.worker->isWorking()) {
        std::weak_ptr<bool> alive = alive_;
        const bool taken = services_.worker->load(path.string(), [this, alive, batchId, index, path](std::optional<Bytes> bytes) {
            if (alive.expired()) return;
            if (bytes && decodesInBackground(batchId)) {
                decodeInBackground(batchId, index, path, std::move(bytes));
                return;
            }
            if (bytes) {
                addFile(path.filename().string(), *bytes, path.string());
                if (alive.expired()) return;
            } else {
                platform::logWarn(kTag, "file could not be read, loading goes on without it: " + path.string());
            }
            finishTask(batchId, index);
        });
        // If the worker declined the request, its callback is not relied on and the read goes on
        // below.
        if (taken) return;
    }
    if (decodesInBackground(batchId)) {
        // No bytes are passed, so the background function reads the file as well as decoding it.
        decodeInBackground(batchId, index, path, std::nullopt);
        return;
    }
    std::string error;
    if (auto bytes = platform::readFile(path, &error)) {
        // Taken before addFile, because a listener called from it may destroy the manager together
        // with alive_.
        std::weak_ptr<bool> alive = alive_;
        addFile(path.filename().string(), *bytes, path.string());
        if (alive.expired()) return;
    } else {
        platform::logWarn(kTag, "file could not be read, loading goes on without it: " + name + " (" + error + ")");
    }
    finishTask(batchId, index);
}

void AssetManager::download(uint64_t batchId, size_t index) {
    const std::string relative = batch(batchId)->tasks[index].relative;
    const std::string url = szRemoteCDNUrl + relative;
    std::weak_ptr<bool> alive = alive_;
    // The answer may come much later, so it carries the batch id and index rather than pointers.
    // Failing to store the bytes is only logged: they are still loaded from memory, and the file
    // is fetched again another time.
    services_.fetch(url, [this, alive, batchId, index, relative](bool ok, Bytes bytes) {
        if (alive.expired()) return;
        if (!ok) {
            platform::logWarn(kTag, "download failed, loading goes on without it: " + relative);
        } else {
            const fs::path target = services_.userStorageDir / relative;
            if (services_.userStorageDir.empty() || !platform::pathInside(services_.userStorageDir, target)) {
                platform::logWarn(kTag, "download not stored, its path leaves the installation: " + relative);
            } else if (auto r = platform::writeFile(target, bytes); !r.ok) {
                platform::logWarn(kTag, "download could not be stored: " + relative + " (" + r.error + ")");
            }
            if (decodesInBackground(batchId)) {
                // relative is never opened as a file here because the bytes are present; it
                // supplies the extension, the stem and the text of messages.
                decodeInBackground(batchId, index, relative, std::move(bytes));
                return;
            }
            addFile(fileNameOf(relative), bytes, relative);
            if (alive.expired()) return;
        }
        finishTask(batchId, index);
    });
}

// Decodes away from the main thread. The first function touches nothing but work and path; the
// second runs after it and is the one that changes the manager. The shared work object carries the
// result between them and outlives the manager if need be.
void AssetManager::decodeInBackground(uint64_t batchId, size_t index, const fs::path& path, std::optional<Bytes> bytes) {
    struct Work {
        std::optional<Bytes> bytes;
        std::string readError;
        Decoded decoded;
    };
    auto work = std::make_shared<Work>();
    work->bytes = std::move(bytes);
    std::weak_ptr<bool> alive = alive_;
    platform::Worker::runInBackground(
        [work, path] {
            if (!work->bytes) work->bytes = platform::readFile(path, &work->readError);
            if (work->bytes) work->decoded = decodeFile(path.filename().string(), *work->bytes, path.string());
            // The encoded bytes are no longer needed, so their memory is not held until the second
            // function gets its turn.
            work->bytes.reset();
        },
        [this, alive, work, batchId, index, path] {
            if (alive.expired()) return;
            // Nothing without a warning means decoding never ran, so the read failed. A file that
            // was read but refused brings its own warning, which install logs.
            if (work->decoded.kind == Decoded::Kind::Nothing && work->decoded.warning.empty())
                platform::logWarn(kTag, "file could not be read, loading goes on without it: " + path.string() + " (" +
                                            work->readError + ")");
            install(std::move(work->decoded));
            if (alive.expired()) return;
            finishTask(batchId, index);
        });
}

// ---------------------------------------------------------------- decoding

void AssetManager::addFile(const std::string& fileName, const Bytes& bytes, const std::string& source) {
    install(decodeFile(fileName, bytes, source));
}

// Picks the decoder by extension, ignoring case, and stores under the bare stem: "ui/Main.PNG" is
// decoded as a picture called "Main". Files of one kind with the same stem in different folders
// therefore replace each other. It uses no manager state, which lets background threads call it.
AssetManager::Decoded AssetManager::decodeFile(const std::string& fileName, const Bytes& bytes, const std::string& source) {
    const fs::path p(fileName);
    const std::string ext = lower(p.extension().string());
    Decoded d;
    d.stem = p.stem().string();
    if (ext == ".vmpk") {
        std::string error;
        d.pack = platform::TexturePack::parse(bytes, source, &error);
        if (d.pack) d.kind = Decoded::Kind::Pack;
        else d.warning = "texture pack refused, loading goes on without it: " + source;
    } else if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
        d.texture = platform::decodeImage(bytes, d.stem, source);
        if (d.texture) d.kind = Decoded::Kind::Picture;
        else d.warning = "picture refused, loading goes on without it: " + source;
    } else if (ext == ".atf") {
        d.warning = "compressed GPU textures are not supported: " + source;
    } else if (ext == ".xml") {
        auto doc = std::make_shared<pugi::xml_document>();
        const pugi::xml_parse_result r = doc->load_buffer(bytes.data(), bytes.size());
        if (r) {
            d.xml = std::move(doc);
            d.kind = Decoded::Kind::Xml;
        } else {
            d.warning = "XML refused (" + std::string(r.description()) + " at byte " + std::to_string(r.offset) + "): " + source;
        }
    } else if (ext == ".json") {
        std::string why;
        auto json = platform::parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), &why);
        if (json.is_discarded()) {
            d.warning = "JSON refused (" + why + "): " + source;
        } else {
            d.json = std::make_shared<nlohmann::json>(std::move(json));
            d.kind = Decoded::Kind::Json;
        }
    } else {
        // Every other extension is kept as raw bytes for getByteArray.
        d.bytes = std::make_shared<Bytes>(bytes);
        d.kind = Decoded::Kind::Raw;
    }
    return d;
}

// Puts a decoded file into its store, replacing an entry of the same name. Must not run on a
// background thread, since it changes the stores and calls listeners.
void AssetManager::install(Decoded d) {
    if (!d.warning.empty()) platform::logWarn(kTag, d.warning);
    switch (d.kind) {
    case Decoded::Kind::Nothing: return;
    case Decoded::Kind::Pack: addPack(d.pack); return;
    case Decoded::Kind::Picture:
        // Stored before the event goes out, so a listener can already get the texture by name. The
        // empty atlas name marks a picture that stands alone.
        textures_[d.stem] = TextureEntry{d.texture, "", now()};
        dispatch(kSingleTextureLoaded, d.stem);
        return;
    case Decoded::Kind::Xml: xmls_[d.stem] = std::move(d.xml); return;
    case Decoded::Kind::Json: objects_[d.stem] = std::move(d.json); return;
    case Decoded::Kind::Raw: bytes_[d.stem] = std::move(d.bytes); return;
    }
}

void AssetManager::addPack(const std::shared_ptr<platform::TexturePack>& pack) {
    const int64_t t = now();
    for (const auto& atlas : pack->atlases()) {
        // A new version of an atlas drops the textures of the old one first.
        removeTextureAtlas(atlas->name());
        atlases_[atlas->name()] = AtlasEntry{atlas, t, false, {}};
        // Textures share one flat list of names: if two atlases both have a "close" texture,
        // getTexture gives the one added last, while getTextureInAtlas still reaches either.
        for (const std::string& name : atlas->names()) textures_[name] = TextureEntry{atlas->texture(name), atlas->name(), t};
    }
    // A second loop, so that every atlas of the pack is in place when the first listener runs.
    for (const auto& atlas : pack->atlases()) dispatch(kTextureAdded, atlas->name());
}

// ---------------------------------------------------------------- lookup

std::shared_ptr<platform::Texture> AssetManager::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

std::shared_ptr<platform::Atlas> AssetManager::getTextureAtlas(const std::string& name) const {
    auto it = atlases_.find(name);
    return it == atlases_.end() ? nullptr : it->second.atlas;
}

std::shared_ptr<platform::Texture> AssetManager::getTextureInAtlas(const std::string& atlas, const std::string& name) const {
    auto a = getTextureAtlas(atlas);
    return a ? a->texture(name) : nullptr;
}

std::shared_ptr<pugi::xml_document> AssetManager::getXml(const std::string& name) const {
    auto it = xmls_.find(name);
    return it == xmls_.end() ? nullptr : it->second;
}

std::shared_ptr<nlohmann::json> AssetManager::getObject(const std::string& name) const {
    auto it = objects_.find(name);
    return it == objects_.end() ? nullptr : it->second;
}

std::shared_ptr<Bytes> AssetManager::getByteArray(const std::string& name) const {
    auto it = bytes_.find(name);
    return it == bytes_.end() ? nullptr : it->second;
}

void AssetManager::getTextureNames(const std::string& prefix, std::vector<std::string>& out) const { namesWithPrefix(textures_, prefix, out); }
void AssetManager::getTextureAtlasNames(const std::string& prefix, std::vector<std::string>& out) const { namesWithPrefix(atlases_, prefix, out); }
void AssetManager::getObjectNames(const std::string& prefix, std::vector<std::string>& out) const { namesWithPrefix(objects_, prefix, out); }
void AssetManager::getByteArrayNames(const std::string& prefix, std::vector<std::string>& out) const { namesWithPrefix(bytes_, prefix, out); }
void AssetManager::getXmlNames(const std::string& prefix, std::vector<std::string>& out) const { namesWithPrefix(xmls_, prefix, out); }

// ---------------------------------------------------------------- synchronous pack textures

std::optional<std::filesystem::path> AssetManager::syncPackFile(const std::string& packPath, SyncPack& state) {
    const std::string relative = services_.platformFolder + "/" + packPath;
    auto path = safeRelative(relative) ? resolve(relative) : std::nullopt;
    if (!path) {
        platform::logWarn(kTag, "texture pack missing: " + relative);
        // Failed sticks: later requests get null at once instead of searching the disk and logging
        // on every frame.
        state.state = SyncPack::State::Failed;
    }
    return path;
}

void AssetManager::readSyncPack(const std::string& packPath, SyncPack& state) {
    auto path = syncPackFile(packPath, state);
    if (!path) return;
    std::string error;
    auto bytes = platform::readFile(*path, &error);
    auto pack = bytes ? platform::TexturePack::parse(*bytes, path->string(), &error) : nullptr;
    finishSyncPack(packPath, state, std::move(pack), error);
}

// Both the direct and the background read end here. lastUse is set on arrival, so the idle time
// counts from when the pack became ready, not from when it was asked for.
void AssetManager::finishSyncPack(const std::string& packPath, SyncPack& state,
                                  std::shared_ptr<platform::TexturePack> pack, const std::string& error) {
    if (!pack) {
        platform::logWarn(kTag, "texture pack refused: " + services_.platformFolder + "/" + packPath + " (" + error + ")");
        state.state = SyncPack::State::Failed;
        return;
    }
    state.pack = std::move(pack);
    state.state = SyncPack::State::Ready;
    state.lastUse = now();
}

// Lets a caller tell a null texture that may still come from one that will not: a failed pack and
// one never asked for both give false.
bool AssetManager::syncPackPending(const std::string& packPath) const {
    auto it = syncPacks_.find(packPath);
    return it != syncPacks_.end() && it->second.state == SyncPack::State::Loading;
}

std::shared_ptr<platform::Texture> AssetManager::loadSyncTexture(const std::string& packPath, const std::string& key,
                                                                 const std::string& name, bool readNow) {
    auto it = syncPacks_.find(packPath);
    if (it == syncPacks_.end()) {
        // The entry is made before the read starts. While it stands as Loading, further requests
        // for the pack return null and do not start a second read.
        it = syncPacks_.emplace(packPath, SyncPack{}).first;
        // readNow has an effect on the first request alone: if a background read is already under
        // way, the call returns null like any other.
        if (readNow) {
            readSyncPack(packPath, it->second);
        } else {
            // Read and decoded on a background thread: a frame asking for many
            // packs (the creatures and effects of a map just entered) stays
            // short, and the pack is there from the frame after it is decoded.
            auto file = syncPackFile(packPath, it->second);
            if (!file) return nullptr;
            struct Decoded {
                std::shared_ptr<platform::TexturePack> pack;
                std::string error;
            };
            auto decoded = std::make_shared<Decoded>();
            std::weak_ptr<bool> alive = alive_;
            platform::Worker::runInBackground(
                [decoded, file = *file] {
                    auto bytes = platform::readFile(file, &decoded->error);
                    if (bytes) decoded->pack = platform::TexturePack::parse(*bytes, file.string(), &decoded->error);
                },
                [this, alive, decoded, path = packPath] {
                    if (alive.expired()) return;
                    // Looked up again by path, since the map may have changed while the pack was
                    // being read.
                    auto found = syncPacks_.find(path);
                    if (found != syncPacks_.end() && found->second.state == SyncPack::State::Loading)
                        finishSyncPack(path, found->second, std::move(decoded->pack), decoded->error);
                });
            return nullptr;
        }
    }
    SyncPack& state = it->second;
    if (state.state != SyncPack::State::Ready) return nullptr;
    // Each request renews the pack, so one asked for regularly is not released as idle.
    state.lastUse = now();

    // The atlas is registered under the pack's file name and the key: "hum/hum_1.vmpk" with the
    // key "walk_3" gives "hum_1.vmpk:walk_3". The folder is left out, so pack file names must
    // differ between folders.
    const std::string atlasName = fileNameOf(packPath) + ":" + key;
    auto known = atlases_.find(atlasName);
    std::shared_ptr<platform::Atlas> atlas;
    if (known != atlases_.end()) {
        atlas = known->second.atlas;
        // An atlas kept for good (last use 0) stays so when asked again.
        if (known->second.lastUse != 0) known->second.lastUse = now();
    } else if (!key.empty()) {
        atlas = state.pack->atlas(key);
        // Marked as coming from this pack, so it is released along with it. Its textures are not
        // entered in textures_, and getTexture does not find them.
        if (atlas) atlases_[atlasName] = AtlasEntry{atlas, now(), true, packPath};
    }
    if (atlas) return atlas->texture(name);
    // Without a key the whole pack is searched for the name. A key the pack does not have gives
    // null instead.
    if (key.empty()) return state.pack->texture(name);
    return nullptr;
}

// Drops the creature and effect packs, recognised by how their file names begin. Failed entries go
// too, so a pack that was missing is looked for again at the next request.
void AssetManager::ClearVNFs() {
    static const char* const prefixes[] = {"wing_", "weapon_", "hum_", "mon_", "magic_", "npc_"};
    for (auto it = syncPacks_.begin(); it != syncPacks_.end();) {
        const std::string file = fileNameOf(it->first);
        const bool creature = std::any_of(std::begin(prefixes), std::end(prefixes),
                                          [&](const char* p) { return file.rfind(p, 0) == 0; });
        // A pack still being read stays: its reader looks for the entry.
        if (creature && it->second.state != SyncPack::State::Loading) it = syncPacks_.erase(it);
        else ++it;
    }
}

// ---------------------------------------------------------------- release

void AssetManager::removeTexture(const std::string& name, bool) { textures_.erase(name); }

void AssetManager::removeTextureAtlas(const std::string& name, bool) {
    auto it = atlases_.find(name);
    if (it == atlases_.end()) return;
    // Goes by the atlas recorded in each entry, not by texture name: a name that another atlas has
    // taken over since belongs to that one and stays.
    for (auto t = textures_.begin(); t != textures_.end();) {
        if (t->second.atlas == name) t = textures_.erase(t);
        else ++t;
    }
    // Dropping the last reference frees the pixels; the renderers' copies go
    // with their cache entries.
    atlases_.erase(it);
}

void AssetManager::removeXml(const std::string& name, bool) { xmls_.erase(name); }
void AssetManager::removeObject(const std::string& name) { objects_.erase(name); }
void AssetManager::removeByteArray(const std::string& name, bool) { bytes_.erase(name); }

// Sets both the texture and the atlas of that name, if present. For an atlas from a creature pack,
// 0 means keep: it holds the whole pack back from the idle release.
void AssetManager::setLastUseTime(const std::string& name, int64_t ms) {
    if (auto t = textures_.find(name); t != textures_.end()) t->second.lastUse = ms;
    if (auto a = atlases_.find(name); a != atlases_.end()) a->second.lastUse = ms;
}

std::optional<int64_t> AssetManager::lastUseTime(const std::string& name) const {
    if (auto t = textures_.find(name); t != textures_.end()) return t->second.lastUse;
    if (auto a = atlases_.find(name); a != atlases_.end()) return a->second.lastUse;
    return std::nullopt;
}

// ---------------------------------------------------------------- use counts

void AssetManager::AddusingTextureAtlas(const std::string& name) { getme().addUsing(name); }
void AssetManager::RemoveusingTextureAtlas(const std::string& name, int delayMs) {
    // A dialog released while the manager itself goes has nothing to give back.
    if (instanceSlot() && !current()) return;
    getme().removeUsing(name, delayMs);
}

// Taking an atlas also cancels a release already scheduled, so a dialog reopened within the delay
// finds its atlas still loaded.
void AssetManager::addUsing(const std::string& name) {
    UseCount& u = useCounts_[name];
    ++u.count;
    u.releaseAt = -1;
}

void AssetManager::removeUsing(const std::string& name, int delayMs) {
    auto it = useCounts_.find(name);
    if (it == useCounts_.end() || it->second.count <= 0) {
        // One release too many: a bug of the caller, but no reason to free an
        // atlas that someone else may still show.
        platform::logWarn(kTag, "atlas released more often than taken: " + name);
        return;
    }
    // Just the last user starts the countdown: with the clock at 20000 and a delay of 5000 the
    // atlas goes at 25000, unless addUsing comes first. A negative delay counts as 0, which frees
    // it in the next pump.
    if (--it->second.count == 0) it->second.releaseAt = now() + std::max(delayMs, 0);
}

int AssetManager::usingCount(const std::string& atlas) const {
    auto it = useCounts_.find(atlas);
    return it == useCounts_.end() ? 0 : it->second.count;
}

// Frees the atlases whose countdown has run out. The release waits for a pump instead of happening
// inside removeUsing, which leaves time for another user to take the atlas over.
void AssetManager::releaseUnusedAtlases() {
    const int64_t t = now();
    for (auto it = useCounts_.begin(); it != useCounts_.end();) {
        if (it->second.count == 0 && it->second.releaseAt >= 0 && t >= it->second.releaseAt) {
            removeTextureAtlas(it->first, true);
            it = useCounts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Releases creature packs nobody has asked for in a while, along with the atlases cut from them.
// It goes through all packs, so nextIdleScan_ limits it to one pass per kIdleScanMs although pump
// calls it each time.
void AssetManager::releaseIdleSyncPacks() {
    const int64_t t = now();
    if (t < nextIdleScan_) return;
    nextIdleScan_ = t + kIdleScanMs;
    // One atlas kept for good is enough to spare its pack, and with it the pack's other atlases.
    std::unordered_set<std::string> kept;
    for (const auto& [name, a] : atlases_)
        if (a.fromSyncPack && a.lastUse == 0) kept.insert(a.syncPack);
    std::unordered_set<std::string> idle;
    for (const auto& [path, p] : syncPacks_) {
        // A pack still being read stays (its reader looks for the entry), and
        // a pack that failed stays failed rather than being looked for again.
        if (p.state == SyncPack::State::Ready && !kept.count(path) && t - p.lastUse >= kIdlePackReleaseMs)
            idle.insert(path);
    }
    if (idle.empty()) return;
    // Names are collected first because removeTextureAtlas erases from atlases_, which would break
    // the loop over it.
    std::vector<std::string> atlasNames;
    for (const auto& [name, a] : atlases_)
        if (a.fromSyncPack && idle.count(a.syncPack)) atlasNames.push_back(name);
    for (const auto& name : atlasNames) removeTextureAtlas(name, true);
    for (const auto& path : idle) syncPacks_.erase(path);
}

size_t AssetManager::syncPackCount() const {
    return size_t(std::count_if(syncPacks_.begin(), syncPacks_.end(),
                                [](const auto& p) { return p.second.state == SyncPack::State::Ready; }));
}

// ---------------------------------------------------------------- manifest

bool AssetManager::loadFileVersion() {
    const fs::path path = services_.userStorageDir / "lastversion.json";
    auto raw = platform::readFile(path);
    if (!raw) {
        platform::logInfo(kTag, "no file manifest: " + path.string());
        return false;
    }
    std::string why;
    auto json = parseFileVersion(*raw, &why);
    if (!json) {
        platform::logWarn(kTag, "file manifest refused (" + why + "): " + path.string());
        return false;
    }
    // Replaced only after a successful parse, so a missing or refused file leaves the manifest
    // already loaded as it was.
    fileversion = std::move(*json);
    return true;
}

std::optional<nlohmann::json> AssetManager::parseFileVersion(const Bytes& raw, std::string* error) {
    // The launcher writes it compressed; an older one may be plain.
    platform::Inflated inflated = platform::inflateBounded(raw, kManifestMaxBytes);
    // Exceeding the size limit refuses the manifest outright. Any other failure to inflate is
    // taken to mean plain text, and the raw bytes are parsed instead.
    if (inflated.status == platform::Inflated::Status::TooLarge) {
        if (error) *error = inflated.error;
        return std::nullopt;
    }
    const Bytes& bytes = inflated.ok() ? inflated.bytes : raw;
    // Converted before parsing because JSON text has to be UTF-8.
    const std::string text = platform::gb2312ToUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::string why;
    auto json = platform::parseJson(text, &why);
    if (json.is_discarded() || !json.is_object()) {
        if (error) *error = why.empty() ? std::string("not a JSON object") : why;
        return std::nullopt;
    }
    return json;
}

// Finds the checksum under "files", then the path, then "crc". The path must match the manifest's
// spelling exactly. Anything absent or of another type gives nullopt, so callers can tell that
// from a checksum of 0.
std::optional<uint32_t> AssetManager::manifestCrc(const std::string& relativePath) const {
    auto files = fileversion.find("files");
    if (files == fileversion.end() || !files->is_object()) return std::nullopt;
    auto entry = files->find(relativePath);
    if (entry == files->end() || !entry->is_object()) return std::nullopt;
    auto crc = entry->find("crc");
    if (crc == entry->end()) return std::nullopt;
    if (crc->is_number_unsigned()) return static_cast<uint32_t>(crc->get<uint64_t>());
    // A checksum written as a signed number is brought back to its 32 bits: -1 becomes 4294967295.
    if (crc->is_number_integer()) return static_cast<uint32_t>(crc->get<int64_t>());
    if (crc->is_string()) {
        // stoull throws on text without a leading number and on values too large; both count as no
        // checksum.
        try {
            return static_cast<uint32_t>(std::stoull(crc->get<std::string>()));
        } catch (...) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- stored files

bool AssetManager::getStorageFileByte(const std::string& path, Bytes& buffer) {
    AssetManager& m = getme();
    const fs::path full = m.services_.storageDir / path;
    // On every failure the caller's buffer is left untouched.
    if (!m.safeRelative(path) || !platform::fileExists(full)) return false;
    auto bytes = platform::readFile(full);
    if (!bytes) return false;
    // assign copies into the storage the buffer already has, which is what makes the pooled
    // buffers worthwhile.
    buffer.assign(bytes->begin(), bytes->end());
    return true;
}

// Works on a pooled buffer. On success it belongs to the caller, who can hand it back with
// PushByteArray; on failure it returns to the pool here.
std::optional<Bytes> AssetManager::getStorageFileByte(const std::string& path) {
    Bytes b = PopByteArray();
    if (!getStorageFileByte(path, b)) {
        PushByteArray(std::move(b));
        return std::nullopt;
    }
    return b;
}

// A buffer from here is empty but may have capacity from earlier use, since PushByteArray clears
// it on the way in.
Bytes AssetManager::PopByteArray() {
    AssetManager& m = getme();
    if (m.bufferPool_.empty()) return Bytes{};
    Bytes b = std::move(m.bufferPool_.back());
    m.bufferPool_.pop_back();
    return b;
}

void AssetManager::PushByteArray(Bytes buffer) {
    buffer.clear(); // keeps its capacity for the next user
    getme().bufferPool_.push_back(std::move(buffer));
}

// Reads at once on the calling thread and stores nothing in the manager. As in loading, a
// downloaded copy wins over the packaged one.
std::optional<Bytes> AssetManager::loadBinaryFile(const std::string& relativePath) const {
    if (!safeRelative(relativePath)) return std::nullopt;
    auto path = resolve(relativePath);
    if (!path) return std::nullopt;
    return platform::readFile(*path);
}

// ---------------------------------------------------------------- sound

void AssetManager::PlayBGSound(const std::string& name, int loops) {
    if (services_.sound) services_.sound->playMusic(name, std::max(loops, 0));
}

platform::Sound::Channel AssetManager::PlayEffectSound(const std::string& name, double, std::optional<std::pair<float, float>> volumes,
                                                       bool loop) {
    if (!services_.sound) return 0;
    // Each side is held to 0 to 1, so a pair of 1.5 and -0.2 plays at 1 and 0; without a pair both
    // sides are at full volume. The unnamed number argument has no effect.
    const float left = volumes ? std::clamp(volumes->first, 0.0f, 1.0f) : 1.0f;
    const float right = volumes ? std::clamp(volumes->second, 0.0f, 1.0f) : 1.0f;
    return services_.sound->playEffect(name, left, right, loop);
}

void AssetManager::setBgSound(bool on, float volume) {
    if (!services_.sound) return;
    // The volume is set even when the music is switched off, so it is right as soon as the music
    // is unmuted.
    services_.sound->setMusicVolume(std::clamp(volume, 0.0f, 1.0f));
    services_.sound->setMusicMuted(!on);
}

void AssetManager::changeOutSound() {
    if (services_.sound) services_.sound->pauseMusic();
}

void AssetManager::removeAllSound() {
    if (services_.sound) services_.sound->stopAll();
}

// ---------------------------------------------------------------- events

int AssetManager::addEventListener(const std::string& type, Listener listener) {
    // Ids count up and are not handed out again, so removing a listener twice cannot hit a newer
    // one.
    const int id = nextListener_++;
    // Held by shared_ptr so that dispatch's snapshot keeps a listener alive while it runs, even if
    // it removes itself.
    listeners_[id] = {type, std::make_shared<Listener>(std::move(listener))};
    return id;
}

void AssetManager::removeEventListener(int id) { listeners_.erase(id); }

void AssetManager::dispatch(const std::string& type, const std::string& data) {
    // A listener may add or remove listeners: call a snapshot, skipping removed ones.
    std::vector<std::pair<int, std::shared_ptr<Listener>>> snapshot;
    for (auto& [id, entry] : listeners_)
        if (entry.first == type) snapshot.emplace_back(id, entry.second);
    std::weak_ptr<bool> alive = alive_;
    for (auto& [id, fn] : snapshot) {
        // Tested before listeners_ is touched, because the previous listener may have destroyed
        // the manager. Listeners added during the dispatch are not in the snapshot and first hear
        // the next event.
        if (alive.expired()) return;
        if (listeners_.count(id)) (*fn)(data);
    }
}

} // namespace client
