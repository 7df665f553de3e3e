/*
 * A command loop on the worker's thread: it takes JSON lists, does the file work and sends back
 * one MessageVO per command, except for "rootpath", which only sets the folders used by later
 * commands. readPath() and writePath() turn a path into a place on disk or refuse it, and
 * readInto() and storeAt() do the transfer. A reply starts out as ok, and whichever step goes
 * wrong turns it into a failure through fail(). Roots lives inside the loop, so no other thread
 * touches it.
 */
#include "worker/LoadWorkerModule.h"

#include <filesystem>

#include "engine/BdfManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Worker.h"
#include "platform/gfx/TexturePack.h"
#include "worker/LoadWorker.h"
#include "worker/MessageVO.h"

namespace client {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kTag = "loadworker";

struct Roots {
    fs::path application;
    fs::path storage;
};

// A slot that is absent, null or not a string reads as empty. So ["loadfile", "a.bin"] gives an
// empty resolvepath from slot 3.
std::string arg(const json& list, size_t i) {
    return i < list.size() && list[i].is_string() ? list[i].get<std::string>() : std::string();
}

// Where to read a file; empty when the path climbs out of both roots.
fs::path readPath(const Roots& roots, const std::string& path) {
    fs::path p(path);
    if (p.is_absolute()) return p;
    // Storage comes first, so a stored file hides the application's file of the same relative
    // path.
    for (const fs::path& root : {roots.storage, roots.application}) {
        if (root.empty() || !platform::pathInside(root, p)) continue;
        if (platform::fileExists(root / p)) return root / p;
    }
    // The file was found in neither folder. Returning the application path lets the read itself
    // fail and report its reason, instead of the message for a path outside the folders.
    if (!roots.application.empty() && platform::pathInside(roots.application, p)) return roots.application / p;
    return {};
}

// Where to write or delete; empty when outside the storage folder.
fs::path writePath(const Roots& roots, const std::string& path) {
    // An empty path would resolve to the storage folder itself, which a delete would then be aimed
    // at.
    if (roots.storage.empty() || path.empty()) return {};
    fs::path p(path);
    if (!platform::pathInside(roots.storage, p)) return {};
    return p.is_absolute() ? p : roots.storage / p;
}

MessageVO replyTo(const std::string& filepath, const std::string& resolvepath) {
    MessageVO vo;
    vo.filepath = filepath;
    vo.resolvepath = resolvepath;
    vo.result = json{{"ok", true}};
    return vo;
}

// Replaces the whole result, including any atlas names already added, and drops the bytes, so a
// failed reply carries no partial data.
void fail(MessageVO& vo, const std::string& why) {
    vo.result = json{{"ok", false}, {"error", why}};
    vo.data.clear();
}

bool readInto(const Roots& roots, const std::string& path, MessageVO& vo) {
    const fs::path p = readPath(roots, path);
    if (p.empty()) {
        fail(vo, "path outside the application's folders");
        return false;
    }
    std::string why;
    auto bytes = platform::readFile(p, &why);
    if (!bytes) {
        fail(vo, why.empty() ? "cannot read" : why);
        return false;
    }
    vo.data = std::move(*bytes);
    return true;
}

// On success vo is left as it is. The callers pass vo.data as bytes, and fail() clears it, so
// bytes must not be read after a failure.
bool storeAt(const Roots& roots, const std::string& path, const platform::Bytes& bytes, MessageVO& vo) {
    const fs::path p = writePath(roots, path);
    if (p.empty()) {
        fail(vo, "refused to write outside the storage folder: " + path);
        return false;
    }
    const platform::FileResult r = platform::writeFile(p, bytes);
    if (!r.ok) {
        fail(vo, r.error);
        return false;
    }
    return true;
}

void run(platform::WorkerContext& ctx) {
    Roots roots;
    platform::WorkerMessage msg;
    // Before the first "rootpath" both roots are empty, and relative paths are refused for reading
    // and writing alike.
    while (ctx.receive(msg)) {
        const json& h = msg.header;
        // With no usable command there is no path to answer for, so no reply is sent.
        if (!h.is_array() || h.empty() || !h[0].is_string()) {
            platform::logWarn(kTag, "a command that is not a list is ignored");
            continue;
        }
        const std::string command = h[0].get<std::string>();
        if (command == "rootpath") {
            roots.application = arg(h, 1);
            roots.storage = arg(h, 2);
            continue;
        }
        const std::string filepath = arg(h, 1);
        const std::string resolvepath = arg(h, 3);
        MessageVO vo = replyTo(filepath, resolvepath);

        if (command == "loadfile" || command == "extractsound") {
            readInto(roots, filepath, vo);
        } else if (command == "splitvmpk") {
            platform::Bytes bytes = std::move(msg.payload);
            // Bytes sent with the command take precedence and the file is then not read. When the
            // read fails, vo already holds the error and the rest is skipped.
            if (!bytes.empty() || readInto(roots, filepath, vo)) {
                if (!bytes.empty()) vo.data = std::move(bytes);
                std::string why;
                auto pack = platform::TexturePack::parse(vo.data, filepath, &why);
                if (!pack) {
                    fail(vo, why);
                } else {
                    // The reply keeps the bytes of the whole pack in data and adds only the atlas
                    // names to the result.
                    json names = json::array();
                    for (const auto& a : pack->atlases()) names.push_back(a->name());
                    vo.result["atlases"] = std::move(names);
                    if (!resolvepath.empty()) storeAt(roots, resolvepath, vo.data, vo);
                }
            }
        } else if (command == "deletefile" || command == "deletefileasync") {
            const fs::path p = writePath(roots, filepath);
            if (p.empty()) fail(vo, "refused to delete outside the storage folder: " + filepath);
            else if (!platform::removePath(p)) fail(vo, "could not delete");
        } else if (command == "extractdecodeCC") {
            platform::Bytes bytes = std::move(msg.payload);
            bool have = !bytes.empty();
            if (!have && readInto(roots, filepath, vo)) {
                // The encoded bytes are moved out of the reply because vo.data is to hold the
                // decoded ones, which are also what gets stored under resolvepath.
                bytes = std::move(vo.data);
                have = true;
            }
            if (have) {
                std::string why;
                auto plain = BdfManager::decodeBDF(bytes, &why);
                if (!plain) {
                    fail(vo, filepath + ": " + why);
                } else {
                    vo.data = std::move(*plain);
                    if (!resolvepath.empty()) storeAt(roots, resolvepath, vo.data, vo);
                }
            }
        } else {
            // Even an unknown command is answered: without a reply the path would stay pending on
            // the main thread, and later requests for it would join or queue without end.
            fail(vo, "unknown command " + command);
        }
        ctx.send(vo.toMessage());
    }
}

} // namespace

void LoadWorkerModule::registerBuiltin() { platform::registerWorker(LoadWorker::kModuleName, run); }

} // namespace client
