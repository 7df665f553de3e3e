#pragma once
#include "engine/AssetFileWorker.h"

namespace client {

// The asset manager's file reads through the load worker: each read becomes a
// "loadfile" request whose reply (its bytes, or nothing when the worker could
// not read the file) is handed back on the main thread.
class LoadWorkerFileWorker final : public AssetFileWorker {
public:
    bool isWorking() const override;
    bool load(const std::string& path, ReadDone done) override;
};

} // namespace client
