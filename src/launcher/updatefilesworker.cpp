/*
 * Compares the remote, packaged and installed manifests, fetches the files that differ and records
 * each one that arrives. Session::run takes commands: "base" sets the paths, "checkfile" fills
 * list_ through judge, and "download" opens the HTTP client. From then on run() polls, saves the
 * manifest and starts the next transfer until list_ and inflight_ are empty, and finishWork
 * reports the outcome. The installed version moves to the remote one only when no file failed, so
 * an interrupted or partly failed update is taken up again by the next check.
 */
#include "launcher/updatefilesworker.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "launcher/CRC32.h"
#include "launcher/FileManifest.h"
#include "platform/Files.h"
#include "platform/Http.h"
#include "platform/Log.h"
#include "platform/Worker.h"

namespace client::launcher {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr std::string_view kTag = "updatefilesworker";

bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }


// Each step of the path percent-encoded; "/" kept between them.
std::string encodedPath(const std::string& path) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = path.find('/', start);
        out += platform::urlEncode(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        out += '/';
        start = end + 1;
    }
    return out;
}

// A missing key and a value of another type both give an empty string, so callers need test only
// for empty.
std::string text(const json& h, const char* key) {
    auto it = h.find(key);
    return it != h.end() && it->is_string() ? it->get<std::string>() : std::string();
}

class Session {
public:
    explicit Session(platform::WorkerContext& ctx) : ctx_(ctx) {
        const json& p = ctx.properties();
        if (auto h = p.find("plainHttpHosts"); h != p.end() && h->is_array())
            for (const auto& host : *h)
                if (host.is_string()) plainHosts_.push_back(host.get<std::string>());
        // Held between one second and one hour: 500 becomes 1000.
        timeoutMs_ = int(std::clamp<int64_t>(p.value("timeoutMs", int64_t(60000)), 1000, 3600000));
    }

    void run() {
        send("init");
        while (true) {
            platform::WorkerMessage m;
            if (!downloading_) {
                // With no download running there is nothing to poll, so the session blocks here
                // until a command comes; false ends it.
                if (!ctx_.receive(m)) return;
                handle(m.header);
                continue;
            }
            while (downloading_ && ctx_.tryReceive(m)) handle(m.header);
            if (ctx_.stopRequested()) return;
            // A "checkfile" handled just above can end in finishWork, which destroys http_; going
            // on would use a null client.
            if (!downloading_) continue;
            const uint64_t before = activity_;
            http_->poll();
            // Straight after poll(), so the files that arrived in this round are on record before
            // the stop request is looked at again.
            flushManifest();
            startTransfers();
            if (downloading_ && list_.empty() && inflight_.empty()) {
                finishWork();
                continue;
            }
            // While bytes arrive the worker counts as working (a headless
            // frame waits for it); a round without any, as waiting outside.
            ctx_.setWaitingOutside(activity_ == before);
            http_->wait(20);
            ctx_.setWaitingOutside(false);
        }
    }

private:
    struct Job {
        std::string path;
        uint32_t crc = 0;
        uint64_t size = 0;
    };
    struct InFlight {
        Job job;
        uint64_t received = 0;
    };

    void send(const std::string& type, const std::string& message = {}, json extra = {}) {
        json h{{"type", type}};
        if (!message.empty()) h["message"] = message;
        if (extra.is_object()) h.update(extra);
        ctx_.send({std::move(h), {}});
    }
    static std::string pair(uint64_t a, uint64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

    void handle(const json& h) {
        if (!h.is_object()) return;
        const std::string type = text(h, "type");
        if (type == "base") {
            cdn_ = text(h, "cdn");
            plat_ = text(h, "plat");
            rootpath_ = text(h, "rootpath");
            documentsPath_ = text(h, "documentspath");
            haveBase_ = true;
        } else if (type == "checkfile") {
            checkfile(h);
        } else if (type == "download") {
            download();
        }
    }

    // Paths must have passed safeManifestPath, as judge makes sure: joining an absolute path with
    // "/" would throw away the folders to its left.
    fs::path placeOf(const std::string& path) const { return fs::path(documentsPath_) / rootpath_ / path; }

    static std::string fileFrom(const std::string& where) {
        // The packaged manifest may be given in address form.
        if (where.rfind("file://", 0) == 0) return where.substr(7);
        return where;
    }

    void checkfile(const json& h) {
        const fs::path filein = fileFrom(text(h, "filein"));
        const fs::path fileout = text(h, "fileout");
        lastPath_ = text(h, "filelast");
        if (!haveBase_ || lastPath_.empty()) {
            platform::logWarn(kTag, "checkfile before the base values; refused");
            send("fail");
            return;
        }
        if (!platform::fileExists(filein)) {
            platform::logWarn(kTag, "no packaged manifest at " + filein.string());
            send("fail");
            return;
        }
        std::string error;
        // No remote manifest is not an error: remote_ stays empty, nothing is judged and the check
        // ends in "finish" with the version unchanged. One that exists but cannot be read ends in
        // "fail".
        remote_.reset();
        if (platform::fileExists(fileout)) {
            remote_ = FileManifest::read(fileout, &error);
            if (!remote_) return refuse(error);
        }
        auto packaged = FileManifest::read(filein, &error);
        if (!packaged) return refuse(error);
        packaged_ = std::move(*packaged);
        if (platform::fileExists(lastPath_)) {
            auto installed = FileManifest::read(lastPath_, &error);
            if (!installed) return refuse(error);
            installed_ = std::move(*installed);
        } else {
            // First run: the packaged manifest, in its stored form, becomes the installed one.
            // When that copy cannot be written the final write below fails too
            // and the check ends in "fail".
            auto bytes = platform::readFile(filein);
            if (bytes && !platform::writeFile(lastPath_, *bytes).ok)
                platform::logWarn(kTag, "the installed manifest cannot be written");
            installed_ = packaged_;
        }
        allsize_ = downloadessize_ = 0;
        list_.clear();
        failed_ = 0;
        // Equal versions end the comparison here; single entries are not looked at, even if their
        // CRCs differ.
        if (remote_ && remote_->ver != installed_.ver) {
            for (const auto& [path, entry] : remote_->files) judge(path, entry);
        }
        // Only announces the work, for example "2/3145728" for two files of 3 MB together;
        // fetching waits for "download". Entries that judge has already adopted stay in memory
        // until the first flushManifest.
        if (!list_.empty()) {
            allfilecount_ = uint32_t(list_.size());
            platform::logInfo(kTag, "files to fetch: " + std::to_string(allfilecount_) + ", " +
                                        std::to_string(double(allsize_) / 1024 / 1024) + " MB");
            send("begin", pair(allfilecount_, allsize_));
            return;
        }
        finishWork();
    }

    void refuse(const std::string& why) {
        platform::logWarn(kTag, "manifest refused: " + why);
        send("fail");
    }

    // Decides for one remote entry whether it is skipped, adopted without a transfer or queued.
    // The order counts: the path is checked before it touches the disk, and the cheap CRC
    // comparisons come before a file is read.
    void judge(const std::string& path, const ManifestEntry& remote) {
        if (path == "ver") return;
        if (!safeManifestPath(path)) {
            platform::logWarn(kTag, "manifest path refused (it would leave the installation folder): " + path);
            return;
        }
        if ((plat_ == "android" || plat_ == "pc") && has(path, "res_ios")) return;
        if (plat_ == "ios" && has(path, "res_and")) return;
        const ManifestEntry* installed = installed_.find(path);
        if (installed && installed->crc == remote.crc) return;
        const fs::path copy = placeOf(path);
        // The package already holds this content, so nothing is fetched. With installed CRC 5 and
        // packaged and remote CRC 9, the older copy in the installation folder is removed and the
        // entry recorded as 9.
        if (const ManifestEntry* packaged = packaged_.find(path); packaged && packaged->crc == remote.crc) {
            if (platform::fileExists(copy)) platform::removePath(copy);
            installed_.files[path] = remote;
            manifestDirty_ = true;
            return;
        }
        const bool copyExists = platform::fileExists(copy);
        // A file known to neither the installed manifest nor the disk is fetched only from these
        // folders, matched anywhere in the path. Others get no entry, so they come up again when
        // the versions next differ.
        if (!installed && !copyExists) {
            const bool forced = has(path, "textures/") || has(path, "config/") || has(path, "minimap/") ||
                                has(path, "ui/") || (has(path, "workerswfs/") && plat_ != "ios");
            if (!forced) {
                platform::logInfo(kTag, "非强制更新,包内没有原本,忽略 " + path);
                return;
            }
        }
        // The file is there but not on record, as when the session ended before the manifest could
        // be written. A matching CRC adopts it; an unreadable or different copy is fetched anew.
        if (!installed && copyExists) {
            if (auto bytes = platform::readFile(copy)) {
                CRC32 crc;
                crc.update(*bytes);
                if (crc.getValue() == remote.crc) {
                    installed_.files[path] = remote;
                    manifestDirty_ = true;
                    return;
                }
            }
        }
        list_.push_back(Job{path, remote.crc, remote.size});
        allsize_ += remote.size;
    }

    void download() {
        // A second "download" during a running one is ignored, so the client and its transfer are
        // not replaced.
        if (list_.empty() || downloading_) return;
        downloading_ = true;
        http_ = std::make_unique<platform::HttpClient>(platform::HttpClient::OwnerPolled{}, platform::AddressRule(plainHosts_));
        lastNext_ = 0;
        sendNext();
    }

    size_t left() const { return list_.size() + inflight_.size(); }
    // The number of the file being fetched (of the next one once a file is
    // done); after the last file it is one above the count.
    void sendNext() {
        // With three files the reports are "1/3" before the first transfer, "2/3" and "3/3" as the
        // later ones start, and "4/3" at the end. begun is still 0 at the first call, hence the
        // max; lastNext_ holds back repeats.
        const uint32_t begun = allfilecount_ - uint32_t(list_.size());
        const uint32_t i = left() == 0 ? allfilecount_ + 1 : std::max(begun, 1u);
        if (i == lastNext_) return;
        lastNext_ = i;
        send("next", pair(i, allfilecount_));
    }

    void sendProgress() {
        uint64_t done = downloadessize_;
        for (const auto& [id, f] : inflight_) done += f.received;
        send("progress", pair(done, allsize_));
    }

    void startTransfers() {
        const size_t waiting = list_.size();
        startWaitingTransfers();
        if (list_.size() != waiting) sendNext();
    }

    void startWaitingTransfers() {
        // One transfer at a time: the next begins when the last has ended.
        while (downloading_ && !list_.empty() && inflight_.empty()) {
            Job job = std::move(list_.front());
            list_.pop_front();
            // Nothing is put between the two parts, so cdn_ has to bring its own closing "/". Path
            // "ui/a.png" with CRC 77 ends in "ui/a.png?77": new content gets a new address, which
            // keeps a cache from answering with the old file.
            const std::string url = cdn_ + encodedPath(job.path) + "?" + std::to_string(job.crc);
            // A refused address fails the waiting files one after another in this loop, without a
            // request. run() then finds both lists empty and ends in "fail".
            if (!http_->addressRule().allows(cdn_)) {
                platform::logWarn(kTag, "the content server is not an https address; nothing fetched");
                ++failed_;
                sendProgress();
                sendNext();
                continue;
            }
            platform::HttpRequest r;
            r.url = url;
            r.kind = platform::HttpRequest::Kind::Content;
            r.timeoutMs = timeoutMs_;
            // Both callbacks need the id that request() returns only after taking them, so they
            // share this holder, filled right after the call.
            auto key = std::make_shared<platform::HttpClient::Id>(0);
            r.onProgress = [this, key](uint64_t received, uint64_t) {
                ++activity_;
                auto it = inflight_.find(*key);
                if (it == inflight_.end()) return;
                // Replaced, not added: received is the running total of this transfer.
                it->second.received = received;
                sendProgress();
            };
            const auto id = http_->request(std::move(r), [this, key](const platform::HttpResponse& resp) {
                arrived(*key, resp);
            });
            *key = id;
            inflight_[id] = InFlight{std::move(job), 0};
        }
    }

    void arrived(platform::HttpClient::Id id, const platform::HttpResponse& resp) {
        ++activity_;
        auto it = inflight_.find(id);
        if (it == inflight_.end()) return;
        InFlight f = std::move(it->second);
        // Taken out before any report, or sendProgress would count its bytes twice: once as in
        // flight and once in downloadessize_.
        inflight_.erase(it);
        if (!resp.ok) {
            platform::logWarn(kTag, "更新下载失败: " + f.job.path + " (" + resp.error + ")");
            ++failed_;
            sendProgress();
            sendNext();
            return;
        }
        // Counts what really came, even if the CRC then fails, while allsize_ adds up the
        // manifest's sizes. The last progress report can therefore differ from the total.
        downloadessize_ += resp.body.size();
        sendProgress();
        CRC32 crc;
        crc.update(resp.body);
        // Checked while the body is still in memory, so a damaged file does not replace the one on
        // disk. It is not fetched again in this download.
        if (crc.getValue() != f.job.crc) {
            platform::logWarn(kTag, "更新校验失败:" + f.job.path);
            ++failed_;
        } else if (!platform::writeFile(placeOf(f.job.path), resp.body).ok) {
            // writeFile goes through a temporary file and a rename: the old
            // file stays whole when the write fails.
            platform::logWarn(kTag, "更新写入失败:" + f.job.path);
            ++failed_;
        } else {
            installed_.files[f.job.path] = ManifestEntry{f.job.crc, f.job.size};
            manifestDirty_ = true;
        }
        sendNext();
    }

    // The installed manifest after the files that arrived in this round; a
    // failed write is tried again with the next round. True when written.
    bool flushManifest() {
        // The flag is cleared only after a successful write, which is what brings about the retry.
        if (!manifestDirty_) return true;
        if (!installed_.write(lastPath_)) {
            platform::logWarn(kTag, "the installed manifest cannot be written");
            return false;
        }
        manifestDirty_ = false;
        return true;
    }

    // Say version 1 is installed, 2 is remote and one of three files failed: the two new entries
    // are saved, the version stays 1 and "fail" goes out. The next check still sees 1 against 2,
    // skips the two by their CRCs and queues the third.
    void finishWork() {
        downloading_ = false;
        // Destroys the client, so this must not be called from its callbacks; arrived only updates
        // the lists and leaves the ending to run().
        http_.reset();
        const std::string before = installed_.ver;
        bool complete = failed_ == 0;
        if (remote_ && complete) installed_.ver = remote_->ver;
        // Forces a write even when no entry changed, so that "finish" means the manifest on disk
        // is current.
        manifestDirty_ = true;
        if (!flushManifest()) {
            // What is on disk does not say what is installed: the update has
            // not completed, whatever arrived.
            complete = false;
            installed_.ver = before;
        }
        if (complete) {
            send("finish");
        } else {
            if (failed_ > 0)
                platform::logWarn(kTag, std::to_string(failed_) + " files did not arrive with their CRC; the version stays " +
                                            installed_.ver);
            send("fail");
        }
    }

    platform::WorkerContext& ctx_;
    uint64_t activity_ = 0; // progress notices and arrivals so far
    uint32_t lastNext_ = 0;
    std::vector<std::string> plainHosts_;
    int timeoutMs_ = 60000;
    bool haveBase_ = false;
    std::string cdn_, plat_, rootpath_, documentsPath_;
    fs::path lastPath_;
    std::optional<FileManifest> remote_;
    FileManifest packaged_, installed_;
    std::deque<Job> list_;
    // Fixed by checkfile while list_ shrinks; sendNext gets the current file number from the
    // difference.
    uint32_t allfilecount_ = 0;
    uint64_t allsize_ = 0, downloadessize_ = 0;
    int failed_ = 0;
    bool downloading_ = false, manifestDirty_ = false;
    std::unique_ptr<platform::HttpClient> http_;
    std::map<platform::HttpClient::Id, InFlight> inflight_;
};

} // namespace

// Has to run before UpdateWorker::init, which refuses a module file whose name is not registered.
void updatefilesworker::registerBuiltin() { platform::registerWorker(kName, &updatefilesworker::run); }

void updatefilesworker::run(platform::WorkerContext& ctx) {
    Session session(ctx);
    session.run();
}

} // namespace client::launcher
