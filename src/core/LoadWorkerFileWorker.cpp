#include "core/LoadWorkerFileWorker.h"

#include <memory>

#include "worker/LoadWorker.h"
#include "worker/LoadWorkerEvent.h"
#include "worker/MessageVO.h"

namespace client {

bool LoadWorkerFileWorker::isWorking() const { return LoadWorker::getMe().isWorking(); }

bool LoadWorkerFileWorker::load(const std::string& path, ReadDone done) {
    if (!isWorking()) return false;
    auto vo = std::make_shared<MessageVO>();
    vo->filepath = path;
    // The request keeps itself alive until its reply; the listener then
    // drops the only reference to the callback.
    auto callback = std::make_shared<ReadDone>(std::move(done));
    vo->addEventListener(LoadWorkerEvent::LOADCOMPLETE, [callback](LoadWorkerEvent& e) {
        if (!*callback || !e.target) return;
        ReadDone fn = std::move(*callback);
        *callback = nullptr;
        const bool ok = e.target->result.is_object() && e.target->result.value("ok", false);
        if (ok) fn(std::move(e.target->data));
        else fn(std::nullopt);
    });
    LoadWorker::getMe().load(vo);
    return isWorking();
}

} // namespace client
