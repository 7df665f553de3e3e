#pragma once
// Helpers shared by the runtime-service tests: log capture, temporary
// folders and a bounded poll loop for loopback peers.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Poll.h"

namespace iotest {

// A loopback port that refuses connections: bound but not listening, and held
// for the object's life so that no other test's server can take it meanwhile.
class ClosedPort {
public:
    ClosedPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    uint16_t port() const { return port_; }

private:
    int fd_ = -1;
    uint16_t port_ = 0;
};


// Collects log lines while alive (workers log from their threads too).
class LogCapture {
public:
    struct Line {
        client::platform::LogLevel level;
        std::string tag, message;
    };
    LogCapture() {
        id_ = client::platform::addLogSink([this](client::platform::LogLevel l, std::string_view t, std::string_view m) {
            std::lock_guard lock(mutex_);
            lines_.push_back({l, std::string(t), std::string(m)});
        });
    }
    ~LogCapture() { client::platform::removeLogSink(id_); }
    std::vector<Line> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // True when some line at Warn or above mentions every given word.
    bool hasProblem(std::initializer_list<std::string> words) const {
        for (const auto& l : lines()) {
            if (l.level < client::platform::LogLevel::Warn) continue;
            std::string all = l.tag + ": " + l.message;
            bool every = true;
            for (const auto& w : words) every = every && all.find(w) != std::string::npos;
            if (every) return true;
        }
        return false;
    }
    bool mentions(const std::string& text) const {
        for (const auto& l : lines())
            if (l.message.find(text) != std::string::npos || l.tag.find(text) != std::string::npos) return true;
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_;
};

// A fresh folder under the build tree, removed afterwards.
class TempDir {
public:
    explicit TempDir(const std::string& name) {
        static std::atomic<int> n{0};
        path_ = std::filesystem::path(CLIENT_TEST_BINARY_DIR) / "tmp" /
                (name + "_" + std::to_string(getpid()) + "_" + std::to_string(n++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Runs the frame loop's first step until done() or the real deadline.
inline bool pollUntil(const std::function<bool()>& done, int deadlineMs = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client::platform::PollRegistry::pollAll();
        ::poll(nullptr, 0, 1);
    }
    return true;
}

} // namespace iotest
