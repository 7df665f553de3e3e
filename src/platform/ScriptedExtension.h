#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/NativeExtensions.h"

namespace client::platform {

// A scripted native extension, for tests and for running the phone editions'
// branches on a desktop: each method answers with a fixed value or a
// handler, every call is recorded with its arguments, a method may be made
// to fail (the registry then logs and gives null), a call may be followed by
// status reports, and a test raises reports with emit() as the real
// extension would.
//
// From JSON (the client's "extensions" setting, one script per extension name):
//   {"answers": {"getChannelLabel": "abc"},
//    "fail":    ["exit"],
//    "after":   {"login": [["login_success", "{\"userID\":\"1\"}"]]}}
class ScriptedExtension final : public NativeExtension {
public:
    using Handler = std::function<nlohmann::json(const nlohmann::json& args)>;

    void on(const std::string& method, nlohmann::json answer) {
        handlers_[method] = [answer = std::move(answer)](const nlohmann::json&) { return answer; };
    }
    void on(const std::string& method, Handler handler) { handlers_[method] = std::move(handler); }

    // The method throws (a failing native call).
    void fail(const std::string& method) {
        handlers_[method] = [method](const nlohmann::json&) -> nlohmann::json {
            throw std::runtime_error("scripted failure of " + method);
        };
    }
    // After each call of the method the report follows (at the next poll).
    void emitAfter(const std::string& method, std::string code, std::string level) {
        after_[method].emplace_back(std::move(code), std::move(level));
    }

    nlohmann::json call(const std::string& method, const nlohmann::json& args) override {
        calls_.emplace_back(method, args);
        for (const auto& [code, level] : after_[method]) emit(code, level);
        auto it = handlers_.find(method);
        return it == handlers_.end() ? nlohmann::json() : it->second(args);
    }

    // A script as above; null with the reason in error when it is malformed.
    static std::shared_ptr<ScriptedExtension> fromJson(const nlohmann::json& script, std::string* error) {
        auto bad = [error](const std::string& why) {
            if (error) *error = why;
            return std::shared_ptr<ScriptedExtension>();
        };
        if (!script.is_object()) return bad("a script is an object");
        auto ext = std::make_shared<ScriptedExtension>();
        if (auto a = script.find("answers"); a != script.end()) {
            if (!a->is_object()) return bad("\"answers\" is an object");
            for (const auto& [m, v] : a->items()) ext->on(m, v);
        }
        if (auto f = script.find("fail"); f != script.end()) {
            if (!f->is_array()) return bad("\"fail\" is a list of method names");
            for (const auto& m : *f) {
                if (!m.is_string()) return bad("\"fail\" is a list of method names");
                ext->fail(m.get<std::string>());
            }
        }
        if (auto af = script.find("after"); af != script.end()) {
            if (!af->is_object()) return bad("\"after\" is an object");
            for (const auto& [m, list] : af->items()) {
                if (!list.is_array()) return bad("\"after\"." + m + " is a list of [code, level]");
                for (const auto& r : list) {
                    if (!r.is_array() || r.size() != 2 || !r[0].is_string() || !r[1].is_string())
                        return bad("\"after\"." + m + " is a list of [code, level]");
                    ext->emitAfter(m, r[0].get<std::string>(), r[1].get<std::string>());
                }
            }
        }
        return ext;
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
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> after_;
    std::vector<std::pair<std::string, nlohmann::json>> calls_;
    Emit emit_;
};

} // namespace client::platform
