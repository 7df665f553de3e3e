#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/NativeExtensions.h"

namespace client::platform {

// A native extension for tests: each method answers with a fixed value or a
// handler, every call is recorded, and the test raises status reports with
// emit() as the real extension would.
class ScriptedExtension final : public NativeExtension {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& args)>;

    void on(const std::string& method, nlohmann::json answer) {
        handlers_[method] = [answer = std::move(answer)](const nlohmann::json&) { return answer; };
    }
    void on(const std::string& method, Handler handler) { handlers_[method] = std::move(handler); }

    nlohmann::json call(const std::string& method, const nlohmann::json& args) override {
        calls_.emplace_back(method, args);
        auto it = handlers_.find(method);
        return it == handlers_.end() ? nlohmann::json() : it->second(args);
    }
    void attach(Emit emit) override { emit_ = std::move(emit); }

    // Sends a status report through the registry (delivered at its next poll).
    void emit(const std::string& code, const std::string& level) {
        if (emit_) emit_(code, level);
    }

    const std::vector<std::pair<std::string, nlohmann::json>>& calls() const { return calls_; }
    size_t callCount(const std::string& method) const {
        size_t n = 0;
        for (const auto& c : calls_) n += c.first == method;
        return n;
    }

private:
    std::map<std::string, Handler> handlers_;
    std::vector<std::pair<std::string, nlohmann::json>> calls_;
    Emit emit_;
};

} // namespace client::platform
