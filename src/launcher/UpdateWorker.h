#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace client::platform {
class Worker;
}

namespace client::launcher {

// The launcher's side of the update worker: starts the worker module, sends
// it commands and turns its reports into events. One instance (getMe()).
//
// Commands (launcher to worker), each a message whose "type" names it:
//   "base"      "cdn", "plat" ("pc", "ios", "android"), "rootpath" (the
//               per-installation path), "documentspath" (the documents folder)
//   "checkfile" "filein" (packaged manifest), "fileout" (remote manifest),
//               "filelast" (installed manifest)
//   "download"
// Reports (worker to launcher) and the events they become:
//   "init" -> "init"; "fail" -> "error"; "begin" "count/bytes" -> "begin";
//   "next" "i/n" -> "next"; "progress" "done/total" -> "progress";
//   "finish" -> "complete". Other types, and messages without one, are ignored.
//
// The worker module file "workerswfs/updatefilesworker.module" of the
// application folder names the built-in worker to run; nothing downloaded is
// ever run as code, and a file that names anything but a registered built-in
// worker is refused ("error").
class UpdateWorker {
public:
    static constexpr const char* kModuleFile = "workerswfs/updatefilesworker.module";

    using Listener = std::function<void(const std::string& event, int64_t first, int64_t second)>;

    static UpdateWorker& getMe();
    // Stops the worker and forgets the listeners (tests, the end of the launcher).
    static void reset();

    uint64_t addListener(Listener fn);
    void removeListener(uint64_t id);

    // Starts the worker; "error" (on the next timer round) when the module
    // file is missing or refused. properties go to the worker (see updatefilesworker).
    void init(nlohmann::json properties = nlohmann::json::object());
    void setcdn(const std::string& address);
    void checkfile();
    void download();
    // Terminates the worker when one runs.
    void stop();
    bool isWorking() const;

private:
    UpdateWorker() = default;
    void send(nlohmann::json message);
    void onReport(const nlohmann::json& header);
    void emit(const std::string& event, int64_t a = 0, int64_t b = 0);

    std::unique_ptr<platform::Worker> worker_;
    std::map<uint64_t, Listener> listeners_;
    uint64_t nextListener_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace client::launcher
