#pragma once
// Runs tools/testserver/server.py with a scenario for one test: writes the
// scenario, starts the server, reads the ports it listens on, and at the end
// waits for its exit status and reads its record of what the client sent.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace e2e {

class TestServerRun {
public:
    // `name` makes the scratch folder unique per test; `extraArgs` go to the
    // server's command line as they stand (e.g. "--game-port 40000").
    TestServerRun(const std::string& name, const nlohmann::json& scenario, const std::string& extraArgs = "") {
        dir_ = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "e2e" / name;
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "scenario.json") << scenario.dump(1);
        std::string cmd = "python3 -B '" + std::string(CLIENT_TEST_SOURCE_DIR) +
                          "/tools/testserver/server.py' --scenario '" + (dir_ / "scenario.json").string() +
                          "' --record '" + (dir_ / "record.jsonl").string() + "' " + extraArgs;
        pipe_ = ::popen(cmd.c_str(), "r");
        if (!pipe_) return;
        char line[256];
        if (std::fgets(line, sizeof line, pipe_)) {
            auto ports = nlohmann::json::parse(line, nullptr, false);
            if (ports.is_object()) {
                gamePort_ = ports.value("game", 0);
                httpPort_ = ports.value("http", 0);
            }
        }
    }
    ~TestServerRun() { finish(); }
    TestServerRun(const TestServerRun&) = delete;
    TestServerRun& operator=(const TestServerRun&) = delete;

    bool started() const { return gamePort_ != 0; }
    uint16_t gamePort() const { return static_cast<uint16_t>(gamePort_); }
    uint16_t httpPort() const { return static_cast<uint16_t>(httpPort_); }

    // Waits for the server to end (its scenario's timeout bounds the wait) and
    // gives its exit status: 0 when every expectation came to pass.
    int finish() {
        if (pipe_) {
            int status = ::pclose(pipe_);
            pipe_ = nullptr;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        return exitCode_;
    }

    // The record's lines so far (the server writes each line at once, so a
    // test may read it while the server runs), or all of them after finish().
    std::vector<nlohmann::json> record() const {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir_ / "record.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_discarded()) out.push_back(std::move(j));
        }
        return out;
    }
    // Received messages of the record.
    std::vector<nlohmann::json> received() const {
        std::vector<nlohmann::json> out;
        for (auto& line : record())
            if (line.value("dir", "") == "in") out.push_back(line);
        return out;
    }

private:
    std::filesystem::path dir_;
    FILE* pipe_ = nullptr;
    int gamePort_ = 0, httpPort_ = 0;
    int exitCode_ = -1;
};

} // namespace e2e
