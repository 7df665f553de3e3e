#pragma once
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Worker.h"
#include "worker/MessageVO.h"

namespace client {

// The main thread's side of the load worker: starts the built-in worker,
// sends one command per request and hands each reply to the requests that
// wait for it, on the main thread (replies arrive through the frame loop's
// poll of the worker channel).
//
// A request for a path that already has one pending is not sent again: when
// it is the same command it is attached to the pending one and its owner gets
// the same reply; a different command for that path waits and is sent once
// the pending reply is in, because replies are told apart by path alone.
class LoadWorker {
public:
    // The name the built-in worker is registered under (LoadWorkerModule).
    static constexpr const char* kModuleName = "loadworker";

    static LoadWorker& getMe();
    // Stops the worker and forgets everything (tests).
    static void resetForTest();

    // The roots sent to the worker: relative paths are read from the storage
    // folder first and the application folder second; writes and deletions
    // stay inside the storage folder.
    void setFolders(std::filesystem::path application, std::filesystem::path storage);
    // Which registered worker init() starts (default kModuleName).
    void setModuleName(std::string name) { moduleName_ = std::move(name); }
    const std::string& moduleName() const { return moduleName_; }

    // Starts the worker. When it runs already, `fun` is called at once and
    // nothing else happens; when it cannot start (no such worker), it stays
    // off, `fun` is never called, and every command does nothing.
    void init(std::function<void()> fun = nullptr);
    bool isWorking() const;

    void load(const std::shared_ptr<MessageVO>& vo);
    void splitvmpk(const std::shared_ptr<MessageVO>& vo);
    void deletefile(const std::shared_ptr<MessageVO>& vo);
    void deletefileasync(const std::shared_ptr<MessageVO>& vo);
    void extractsound(const std::shared_ptr<MessageVO>& vo);
    void extractdecodeCC(const std::shared_ptr<MessageVO>& vo);
    void rootpath();

    // Paths whose reply is awaited.
    size_t pendingCount() const { return pending_.size(); }
    // Commands sent to the worker since start (rootpath included).
    size_t commandsSent() const { return commandsSent_; }

private:
    struct Waiting {
        std::string command;
        std::shared_ptr<MessageVO> vo;
    };
    struct Pending {
        std::string command;
        std::vector<std::shared_ptr<MessageVO>> owners;
        std::deque<Waiting> later; // other commands for the same path, in order
    };

    void submit(const std::string& command, const std::shared_ptr<MessageVO>& vo);
    void post(const std::string& command, const MessageVO& vo);
    void onMessage(platform::WorkerMessage& msg);

    std::unique_ptr<platform::Worker> worker_;
    std::string moduleName_ = kModuleName;
    std::filesystem::path application_;
    std::filesystem::path storage_;
    std::unordered_map<std::string, Pending> pending_;
    size_t commandsSent_ = 0;
};

} // namespace client
