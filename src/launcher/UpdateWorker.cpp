/*
 * Runs the built-in worker named by a small text file and turns its JSON reports into listener
 * events. Commands belong in the order init(), setcdn(), checkfile(), download(): the worker
 * refuses a check before the base values and ignores a download while its list is empty. Reports
 * come in through worker_->onMessage, are translated by onReport and leave through emit. Callbacks
 * that may outlive the instance watch alive_, a token that dies with it.
 */
#include "launcher/UpdateWorker.h"

#include <cctype>

#include "launcher/Utils.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Worker.h"

namespace client::launcher {

using json = nlohmann::json;

namespace {

constexpr std::string_view kTag = "UpdateWorker";

std::unique_ptr<UpdateWorker>& slot() {
    static std::unique_ptr<UpdateWorker> w;
    return w;
}

// Strips both ends, so a module file that ends in a newline still gives a bare name. The casts are
// needed because std::isspace is undefined for negative char values.
std::string trimmed(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return s.substr(i);
}

// Reads "3/10" as {3, 10}. Without a slash the second number is 0, so "12" gives {12, 0}. A part
// that is no number, or does not fit long long, counts as 0: "x/5" gives {0, 5}.
std::pair<int64_t, int64_t> twoNumbers(const std::string& message) {
    const size_t slash = message.find('/');
    auto num = [](const std::string& t) -> int64_t {
        try {
            size_t used = 0;
            const long long v = std::stoll(t, &used);
            return used ? int64_t(v) : 0;
        } catch (...) {
            return 0;
        }
    };
    if (slash == std::string::npos) return {num(message), 0};
    return {num(message.substr(0, slash)), num(message.substr(slash + 1))};
}

} // namespace

UpdateWorker& UpdateWorker::getMe() {
    if (!slot()) slot().reset(new UpdateWorker());
    return *slot();
}

void UpdateWorker::reset() { slot().reset(); }

uint64_t UpdateWorker::addListener(Listener fn) {
    const uint64_t id = nextListener_++;
    listeners_[id] = std::move(fn);
    return id;
}

void UpdateWorker::removeListener(uint64_t id) { listeners_.erase(id); }

void UpdateWorker::emit(const std::string& event, int64_t a, int64_t b) {
    // A listener may remove others or call reset(), which destroys this object. So the loop walks
    // a copy, tests the token before touching a member and skips listeners removed meanwhile; one
    // added during the round first hears the next event.
    std::weak_ptr<bool> alive = alive_;
    auto copy = listeners_;
    for (auto& [id, fn] : copy) {
        if (alive.expired()) return;
        if (listeners_.count(id) && fn) fn(event, a, b);
    }
}

void UpdateWorker::init(json properties) {
    // A worker that ended by itself still fills worker_, so starting again needs stop() first.
    if (worker_) return;
    // The timer lets a caller that adds its listener right after init() still hear the error; the
    // token covers a reset() before the timer fires.
    auto failLater = [this](const std::string& why) {
        platform::logWarn(kTag, why);
        std::weak_ptr<bool> alive = alive_;
        platform::Runtime::get().timers().after(0, [this, alive] {
            if (!alive.expired()) emit("error");
        });
    };
    const auto file = Utils::applicationDirectory() / kModuleFile;
    auto text = platform::fileExists(file) ? platform::readTextFile(file) : std::nullopt;
    if (!text) return failLater(std::string("no update-worker module at ") + kModuleFile);
    const std::string name = trimmed(*text);
    // Only 1 to 64 letters, digits, "_" or "-" pass. A path such as "../x" fails at its first dot
    // and is not even looked up.
    bool plain = !name.empty() && name.size() <= 64;
    for (char c : name) plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-');
    if (!plain || !platform::workerRegistered(name))
        return failLater("the update-worker module names no built-in worker; refused");
    worker_ = platform::Worker::start(name, std::move(properties));
    if (!worker_) return failLater("the update worker cannot start");
    platform::logInfo(kTag, "update worker running");
    std::weak_ptr<bool> alive = alive_;
    worker_->onMessage = [this, alive](platform::WorkerMessage& m) {
        if (!alive.expired()) onReport(m.header);
    };
}

void UpdateWorker::onReport(const json& h) {
    if (!h.is_object() || h.empty()) return;
    auto type = h.find("type");
    if (type == h.end() || !type->is_string()) {
        // The worker stopped by an error: the update cannot go on.
        if (h.contains("error")) {
            platform::logWarn(kTag, "the update worker stopped by an error");
            emit("error");
        }
        return;
    }
    const std::string t = type->get<std::string>();
    const std::string message = h.value("message", std::string());
    if (t == "init") emit("init");
    else if (t == "fail") emit("error");
    else if (t == "begin" || t == "next" || t == "progress") {
        auto [a, b] = twoNumbers(message);
        emit(t, a, b);
    } else if (t == "finish") emit("complete");
}

void UpdateWorker::send(json message) {
    // Without a running worker the command is dropped and no event tells of it.
    if (!isWorking()) return;
    worker_->post({std::move(message), {}});
}

void UpdateWorker::setcdn(const std::string& address) {
    // Every desktop takes the PC files.
    const std::string plat = Utils::isWindows() || Utils::isDesktop() ? "pc" : Utils::isIOS() ? "ios" : "android";
    send(json{{"type", "base"},
              {"cdn", address},
              {"plat", plat},
              {"rootpath", Utils::userStoragePath()},
              {"documentspath", Utils::documentsDirectory().string()}});
}

void UpdateWorker::checkfile() {
    send(json{{"type", "checkfile"},
              {"filein", (Utils::applicationDirectory() / "filesversion.json").string()},
              {"fileout", (Utils::perInstallFolder() / "filesversion.json").string()},
              {"filelast", (Utils::perInstallFolder() / "lastversion.json").string()}});
}

void UpdateWorker::download() { send(json{{"type", "download"}}); }

void UpdateWorker::stop() {
    if (!worker_) return;
    worker_.reset();
    platform::logInfo(kTag, "update worker terminated");
}

bool UpdateWorker::isWorking() const { return worker_ && worker_->running(); }

} // namespace client::launcher
