#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/Files.h"

namespace client {

// What the asset manager asks of the load worker: file reads off the main
// thread. The load worker's proxy implements it; while no worker runs
// (isWorking() false) the manager reads files itself.
class AssetFileWorker {
public:
    using ReadDone = std::function<void(std::optional<platform::Bytes>)>;

    virtual ~AssetFileWorker() = default;
    virtual bool isWorking() const = 0;
    // Reads the file at the absolute path; done is called later on the main
    // thread with its bytes, or nullopt when it could not be read. False when
    // the request was not taken (the manager then reads the file itself).
    virtual bool load(const std::string& path, ReadDone done) = 0;
};

} // namespace client
