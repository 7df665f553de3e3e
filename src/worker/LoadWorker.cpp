/*
 * Turns file requests into messages for the worker and pairs each reply with its requests by file
 * path. submit() sends a request, joins it to a pending one or queues it; onMessage() fills the
 * owners, notifies them and submits what was queued. pending_ has at most one entry per path, and
 * its shared pointers keep the requests alive until the reply. setFolders() belongs before init(),
 * which sends the roots; commands given while no worker runs are logged and dropped.
 */
#include "worker/LoadWorker.h"

#include <algorithm>

#include "platform/Log.h"

namespace client {

namespace {

constexpr const char* kTag = "loadworker";

std::unique_ptr<LoadWorker>& instance() {
    static std::unique_ptr<LoadWorker> p;
    return p;
}

// Commands whose list carries the request's bytes and second path.
bool carriesData(const std::string& command) { return command == "splitvmpk" || command == "extractdecodeCC"; }

} // namespace

LoadWorker& LoadWorker::getMe() {
    auto& p = instance();
    if (!p) p.reset(new LoadWorker());
    return *p;
}

void LoadWorker::resetForTest() { instance().reset(); }

// Only stores the folders. A worker that is already running learns of a change when rootpath() is
// called again.
void LoadWorker::setFolders(std::filesystem::path application, std::filesystem::path storage) {
    application_ = std::move(application);
    storage_ = std::move(storage);
}

void LoadWorker::init(std::function<void()> fun) {
    if (isWorking()) {
        if (fun) fun();
        return;
    }
    // A worker that was started but no longer runs is kept and not replaced, and fun is not
    // called.
    if (worker_) {
        platform::logWarn(kTag, "the load worker has stopped; it is not started again");
        return;
    }
    worker_ = platform::Worker::start(moduleName_);
    if (!worker_) {
        platform::logWarn(kTag, "no load worker \"" + moduleName_ + "\"; file work stays on the main thread");
        return;
    }
    worker_->onMessage = [this](platform::WorkerMessage& m) { onMessage(m); };
    // Sent at once: the channel holds it until the worker reads its first command.
    rootpath();
    if (fun) fun();
}

bool LoadWorker::isWorking() const { return worker_ && worker_->running(); }

void LoadWorker::rootpath() {
    if (!isWorking()) {
        platform::logWarn(kTag, "load worker not running: rootpath not sent");
        return;
    }
    platform::WorkerMessage m;
    // The worker reads the application folder from slot 1 and the storage folder from slot 2. It
    // sends no reply to this command, so nothing is entered in pending_.
    m.header = nlohmann::json::array({"rootpath", application_.string(), storage_.string()});
    worker_->post(std::move(m));
    ++commandsSent_;
}

void LoadWorker::load(const std::shared_ptr<MessageVO>& vo) { submit("loadfile", vo); }
void LoadWorker::splitvmpk(const std::shared_ptr<MessageVO>& vo) { submit("splitvmpk", vo); }
void LoadWorker::deletefile(const std::shared_ptr<MessageVO>& vo) { submit("deletefile", vo); }
void LoadWorker::deletefileasync(const std::shared_ptr<MessageVO>& vo) { submit("deletefileasync", vo); }
void LoadWorker::extractsound(const std::shared_ptr<MessageVO>& vo) { submit("extractsound", vo); }
void LoadWorker::extractdecodeCC(const std::shared_ptr<MessageVO>& vo) { submit("extractdecodeCC", vo); }

void LoadWorker::submit(const std::string& command, const std::shared_ptr<MessageVO>& vo) {
    if (!vo) return;
    if (!isWorking()) {
        platform::logWarn(kTag, "load worker not running: " + command + " " + vo->filepath + " not sent");
        return;
    }
    auto it = pending_.find(vo->filepath);
    if (it == pending_.end()) {
        pending_.emplace(vo->filepath, Pending{command, {vo}, {}});
        post(command, *vo);
        return;
    }
    Pending& p = it->second;
    // Joining is allowed only while nothing is queued, which keeps the order of requests. With a
    // load pending and a delete queued, a second load must queue too, or it would receive the
    // contents from before the delete.
    if (p.command == command && p.later.empty()) {
        // The same object submitted twice is listed once, so its listeners hear of the reply once.
        if (std::find(p.owners.begin(), p.owners.end(), vo) == p.owners.end()) p.owners.push_back(vo);
        platform::logTrace(kTag, command + " " + vo->filepath + " joins the pending request");
        return;
    }
    p.later.push_back({command, vo});
    platform::logTrace(kTag, command + " " + vo->filepath + " waits for the pending " + p.command);
}

void LoadWorker::post(const std::string& command, const MessageVO& vo) {
    platform::WorkerMessage m;
    if (carriesData(command)) {
        // The null fills slot 2 so that resolvepath lands in slot 3, where the worker looks for
        // it. The payload is a copy; the owner keeps its bytes.
        m.header = nlohmann::json::array({command, vo.filepath, nullptr, vo.resolvepath});
        m.payload = vo.data;
    } else {
        m.header = nlohmann::json::array({command, vo.filepath});
    }
    worker_->post(std::move(m));
    ++commandsSent_;
}

void LoadWorker::onMessage(platform::WorkerMessage& msg) {
    std::optional<MessageVO> reply = MessageVO::fromMessage(msg);
    if (!reply) {
        if (msg.header.is_object() && msg.header.contains("error"))
            platform::logError(kTag, "the load worker reports: " + msg.header["error"].dump());
        else
            platform::logTrace(kTag, "a message that is no reply is ignored");
        return;
    }
    auto it = pending_.find(reply->filepath);
    if (it == pending_.end()) {
        platform::logWarn(kTag, "reply for " + reply->filepath + ", which nobody waits for, discarded");
        return;
    }
    // Taken out before the owners hear of it: an owner may ask again for the
    // same path from its listener.
    Pending p = std::move(it->second);
    pending_.erase(it);
    // All owners are filled before the first is notified, so a listener can read any of them. The
    // bytes are copied for each owner but the last, which takes them by move: of three owners, 0
    // and 1 get copies.
    for (size_t i = 0; i < p.owners.size(); ++i) {
        MessageVO& owner = *p.owners[i];
        owner.data = (i + 1 == p.owners.size()) ? std::move(reply->data) : reply->data;
        owner.result = reply->result;
    }
    for (const auto& owner : p.owners) {
        LoadWorkerEvent e(LoadWorkerEvent::LOADCOMPLETE);
        owner->dispatchEvent(e);
    }
    // Going through submit() again keeps the order: for a queued delete and load, the delete is
    // sent and opens a new entry, and the load waits behind it. If a listener has already asked
    // for this path, they line up behind that request.
    for (const Waiting& w : p.later) submit(w.command, w.vo);
}

} // namespace client
