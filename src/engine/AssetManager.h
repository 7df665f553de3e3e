#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "engine/AssetFileWorker.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Sound.h"
#include "platform/Texture.h"
#include "platform/gfx/Atlas.h"
#include "platform/gfx/TexturePack.h"

namespace client {

class SystemUtil;

// Every picture, atlas, sound, layout, table and map archive is reached
// through the asset manager: callers queue files, load the queue, and take
// what was loaded by name.
//
// Names: a texture pack (".vmpk") gives each of its atlases under the
// atlas's name and each texture of those atlases under the texture's name; a
// picture (".png", ".jpg") a texture named by its file name without the
// extension; ".xml" an XML document and ".json" an object, both by base name;
// anything else (".zip", tables) bytes by base name. A folder gives everything
// in it (sub-folders included) by these rules.
//
// Files are looked up in the per-installation folder first and in the
// application folder second. A relative path found in neither is fetched from
// szRemoteCDNUrl + path and stored under the same path in the per-installation
// folder; the queue completes also when that fails. A file that cannot be
// read or decoded gives a log line and the queue goes on without it.
//
// All of it runs on the main thread, except what a load decoded in the
// background reads and decodes: the queue advances in pump(), which the
// manager registers with the runtime's poll registry.
class AssetManager {
public:
    using Progress = std::function<void(double)>;
    using Complete = std::function<void()>;
    using Listener = std::function<void(const std::string&)>;
    // A download: url, then done(ok, bytes) later on the main thread.
    using Fetch = std::function<void(const std::string& url, std::function<void(bool, platform::Bytes)> done)>;

    static constexpr const char* kTexturesRestored = "texturesRestored";
    static constexpr const char* kTextureAdded = "textureAdded";
    static constexpr const char* kSingleTextureLoaded = "singletextureloaded";

    struct Services {
        const platform::Clock* clock = nullptr;
        std::filesystem::path applicationDir; // holds assets/
        std::filesystem::path userStorageDir; // the per-installation folder
        std::filesystem::path storageDir;     // the application storage folder (unpacked maps)
        std::string platformFolder = "assets/res_and"; // where loadSyncTexture's packs lie
        Fetch fetch;                          // none: missing files stay missing
        platform::Sound* sound = nullptr;
        AssetFileWorker* worker = nullptr;

        // The folders of the system utilities.
        static Services fromSystem(const SystemUtil& util, const platform::Clock& clock);
    };

    // One queued item: a path relative to the application root ("logo.png",
    // "assets/res_and/textures/ui_base.vmpk", "assets/config/"), or a file or
    // folder location given as an absolute path.
    struct Item {
        enum class Kind { Relative, Location };
        Kind kind = Kind::Relative;
        std::string path;

        Item(std::string relative) : path(std::move(relative)) {}
        Item(const char* relative) : path(relative) {}
        Item(const std::filesystem::path& location) : kind(Kind::Location), path(location.string()) {}
    };

    explicit AssetManager(Services services);
    ~AssetManager();
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    static AssetManager& create(Services services);
    static AssetManager* current();
    // Makes one on the system utilities' folders when none was created.
    static AssetManager& getme();
    static void reset();

    static std::string szRemoteCDNUrl;

    // ---- loading
    void enqueue(std::initializer_list<Item> items);
    void enqueue(const Item& item) { enqueue({item}); }
    // Where the files of a load are read and decoded: on the background
    // thread of platform::Worker (a dialog's atlas or a map's packs then hold
    // no frame for their decoding), or on the main thread as they arrive.
    // Either way what a file gives is added on the main thread, from a
    // frame's poll.
    enum class Decode { OnMainThread, InBackground };
    // Loads everything queued so far. progress (may be empty) gets 0..1, and 1
    // exactly once, when everything is available; complete follows once.
    void loadQueue(Progress progress = nullptr, Complete complete = nullptr, Decode decode = Decode::InBackground);
    size_t queuedCount() const { return pending_.size(); }
    bool isLoading() const { return !batches_.empty(); }
    int numConnections = 3;

    // Advances the loading; called once per frame from the poll registry.
    void pump();

    // ---- lookup (nullptr when not loaded)
    std::shared_ptr<platform::Texture> getTexture(const std::string& name) const;
    std::shared_ptr<platform::Atlas> getTextureAtlas(const std::string& name) const;
    std::shared_ptr<platform::Texture> getTextureInAtlas(const std::string& atlas, const std::string& name) const;
    std::shared_ptr<pugi::xml_document> getXml(const std::string& name) const;
    std::shared_ptr<nlohmann::json> getObject(const std::string& name) const;
    std::shared_ptr<platform::Bytes> getByteArray(const std::string& name) const;
    // Append the names beginning with prefix (all for an empty prefix), sorted.
    void getTextureNames(const std::string& prefix, std::vector<std::string>& out) const;
    void getTextureAtlasNames(const std::string& prefix, std::vector<std::string>& out) const;
    void getObjectNames(const std::string& prefix, std::vector<std::string>& out) const;
    void getByteArrayNames(const std::string& prefix, std::vector<std::string>& out) const;
    void getXmlNames(const std::string& prefix, std::vector<std::string>& out) const;

    // The texture of an atlas inside a pack, for callers that ask every frame
    // until it is there. packPath is relative to the platform folder
    // ("human/hum_3.vmpk"); an empty key searches every atlas of the pack.
    // Returns at once: nullptr while the pack loads (the first call starts
    // loading it). With readNow the pack is read before the call returns
    // (the background picture). The atlas is then also found as
    // "<pack file name>:<key>" ("hum_3.vmpk:hum_3_0_2").
    std::shared_ptr<platform::Texture> loadSyncTexture(const std::string& packPath, const std::string& key,
                                                       const std::string& name, bool readNow = false);
    // True while a pack that loadSyncTexture started is still being read and
    // decoded (not yet there, not failed).
    bool syncPackPending(const std::string& packPath) const;

    // ---- release
    void removeTexture(const std::string& name, bool dispose = false);
    void removeTextureAtlas(const std::string& name, bool dispose = false);
    void removeXml(const std::string& name, bool dispose = false);
    void removeObject(const std::string& name);
    void removeByteArray(const std::string& name, bool dispose = false);
    // Forgets the packs read for creatures and effects (file names beginning
    // "wing_", "weapon_", "hum_", "mon_", "magic_", "npc_"), so that removing
    // their atlases frees them.
    void ClearVNFs();

    // A pack read by loadSyncTexture (creatures, effects, animations, marks)
    // that nobody asked for in this long is let go: its atlases are forgotten
    // and the pack is read again on the next ask. Its textures stay alive for
    // whoever still shows one, so nothing drawn goes blank. A pack one of
    // whose atlases has a last use of 0 (a background) is kept.
    static constexpr int64_t kIdlePackReleaseMs = 60000;
    // How often the idle packs are looked for.
    static constexpr int64_t kIdleScanMs = 1000;
    // The packs loadSyncTexture holds read, for the memory they keep.
    size_t syncPackCount() const;

    // Time of last use (ms since start) of a texture or atlas; 0 keeps it for good.
    void setLastUseTime(const std::string& name, int64_t ms);
    std::optional<int64_t> lastUseTime(const std::string& name) const;

    // ---- dialog atlas use counts
    static void AddusingTextureAtlas(const std::string& name);
    // An atlas without users is removed delayMs later unless taken again before.
    static void RemoveusingTextureAtlas(const std::string& name, int delayMs);
    int usingCount(const std::string& atlas) const;

    // ---- the file manifest of the installed version
    // Reads "lastversion.json" of the per-installation folder (zlib-compressed
    // or plain, GB2312). False (and a log line) when it is missing or broken.
    bool loadFileVersion();
    // The most a manifest may inflate to: one line per file of the game is
    // far below this.
    static constexpr size_t kManifestMaxBytes = size_t(32) << 20;
    // The manifest object from the file's bytes, or nullopt and why.
    static std::optional<nlohmann::json> parseFileVersion(const platform::Bytes& raw, std::string* error = nullptr);
    nlohmann::json fileversion = nlohmann::json::object();
    // The manifest's CRC-32 of a relative path, when it has one.
    std::optional<uint32_t> manifestCrc(const std::string& relativePath) const;

    // ---- stored files and buffers
    // The bytes of a file under the application storage folder, into buffer
    // (its old content replaced) when given; false when there is no such file.
    static bool getStorageFileByte(const std::string& path, platform::Bytes& buffer);
    static std::optional<platform::Bytes> getStorageFileByte(const std::string& path);
    static platform::Bytes PopByteArray();
    static void PushByteArray(platform::Bytes buffer);
    // A file of the installation read at once (per-installation copy first).
    std::optional<platform::Bytes> loadBinaryFile(const std::string& relativePath) const;

    // ---- sound
    void PlayBGSound(const std::string& name, int loops = 0);
    // volumes: left and right from 0 to 1, or none for full volume. 0 when it
    // could not play.
    platform::Sound::Channel PlayEffectSound(const std::string& name, double start = 0,
                                             std::optional<std::pair<float, float>> volumes = std::nullopt,
                                             bool loop = false);
    void setBgSound(bool on, float volume);
    void changeOutSound();
    void removeAllSound();

    // ---- events ("texturesRestored", "textureAdded", "singletextureloaded")
    int addEventListener(const std::string& type, Listener listener);
    void removeEventListener(int id);
    // Raised by the shell when the runtime reports that every texture was
    // uploaded again after a lost GPU context.
    void notifyTexturesRestored() { dispatch(kTexturesRestored, ""); }

    const Services& services() const { return services_; }

private:
    struct Task {
        std::string name;              // what logs call it
        std::string relative;          // relative path, empty for an outside location
        std::filesystem::path location; // an outside location (no per-installation lookup)
        bool downloadable = false;
        enum class State { Waiting, Busy, Done } state = State::Waiting;
    };
    struct Batch {
        std::vector<Task> tasks;
        Decode decode = Decode::OnMainThread;
        size_t done = 0;
        Progress progress;
        Complete complete;
        double lastReported = -1;
    };
    struct TextureEntry {
        std::shared_ptr<platform::Texture> texture;
        std::string atlas; // the atlas it came from, empty for a single picture
        int64_t lastUse = 0;
    };
    struct AtlasEntry {
        std::shared_ptr<platform::Atlas> atlas;
        int64_t lastUse = 0;
        bool fromSyncPack = false;
        std::string syncPack; // the pack path it was read from, for fromSyncPack
    };
    struct SyncPack {
        enum class State { Loading, Ready, Failed } state = State::Loading;
        std::shared_ptr<platform::TexturePack> pack;
        int64_t lastUse = 0; // the last ask for any of its textures
    };
    // What one file gives, decoded without touching the manager (on any
    // thread); install adds it on the main thread.
    struct Decoded {
        enum class Kind { Nothing, Pack, Picture, Xml, Json, Raw } kind = Kind::Nothing;
        std::string stem;
        std::string warning; // why nothing was decoded, for the log
        std::shared_ptr<platform::TexturePack> pack;
        std::shared_ptr<platform::Texture> texture;
        std::shared_ptr<pugi::xml_document> xml;
        std::shared_ptr<nlohmann::json> json;
        std::shared_ptr<platform::Bytes> bytes;
    };
    struct UseCount {
        int count = 0;
        int64_t releaseAt = -1;
    };

    int64_t now() const;
    std::optional<std::filesystem::path> resolve(const std::string& relative) const;
    bool safeRelative(const std::string& relative) const;
    void expandInto(const Item& item, std::vector<Task>& tasks) const;
    void startTask(uint64_t batchId, size_t index);
    void finishTask(uint64_t batchId, size_t index);
    void readLocal(uint64_t batchId, size_t index, const std::filesystem::path path);
    void download(uint64_t batchId, size_t index);
    void addFile(const std::string& fileName, const platform::Bytes& bytes, const std::string& source);
    static Decoded decodeFile(const std::string& fileName, const platform::Bytes& bytes, const std::string& source);
    void install(Decoded decoded);
    // Reads (when bytes is none) and decodes the task's file on the background
    // thread, then installs it and finishes the task from a frame's poll.
    void decodeInBackground(uint64_t batchId, size_t index, const std::filesystem::path& path,
                            std::optional<platform::Bytes> bytes);
    bool decodesInBackground(uint64_t batchId);
    void addPack(const std::shared_ptr<platform::TexturePack>& pack);
    void readSyncPack(const std::string& packPath, SyncPack& state);
    // The pack's file, or nullopt (and the state Failed) when there is none.
    std::optional<std::filesystem::path> syncPackFile(const std::string& packPath, SyncPack& state);
    void finishSyncPack(const std::string& packPath, SyncPack& state, std::shared_ptr<platform::TexturePack> pack,
                        const std::string& error);
    void releaseUnusedAtlases();
    void releaseIdleSyncPacks();
    void dispatch(const std::string& type, const std::string& data);
    Batch* batch(uint64_t id);
    void addUsing(const std::string& name);
    void removeUsing(const std::string& name, int delayMs);

    Services services_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int pollId_ = 0;

    std::vector<Item> pending_;
    std::map<uint64_t, Batch> batches_;
    uint64_t nextBatch_ = 1;
    int busy_ = 0;

    std::unordered_map<std::string, TextureEntry> textures_;
    std::unordered_map<std::string, AtlasEntry> atlases_;
    std::unordered_map<std::string, std::shared_ptr<pugi::xml_document>> xmls_;
    std::unordered_map<std::string, std::shared_ptr<nlohmann::json>> objects_;
    std::unordered_map<std::string, std::shared_ptr<platform::Bytes>> bytes_;
    std::unordered_map<std::string, SyncPack> syncPacks_;
    int64_t nextIdleScan_ = 0;
    std::map<std::string, UseCount> useCounts_;
    std::vector<platform::Bytes> bufferPool_;

    std::map<int, std::pair<std::string, std::shared_ptr<Listener>>> listeners_;
    int nextListener_ = 1;
};

} // namespace client
