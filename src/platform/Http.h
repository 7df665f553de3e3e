#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Files.h"

namespace client::platform {

struct HttpRequest {
    enum class Method { Get, Post };
    // What the answer is, for its size limit: a service's answer (update
    // check, server list, notice, orders) or a file of the content server.
    enum class Kind { Service, Content };
    Method method = Method::Get;
    Kind kind = Kind::Service;
    // The most bytes of body (after any content decoding) taken; a larger
    // answer is refused with a clear error. 0: the client's limit for the kind.
    size_t maxBodyBytes = 0;
    std::string url;
    std::string body;                          // POST body
    std::map<std::string, std::string> headers; // e.g. Content-Type
    int timeoutMs = 15000;
    bool verifyTls = true;                     // a setting may turn it off for a test peer, never by default
    std::string caFile;                        // extra trusted certificates (PEM); empty: the system's
    // Called from poll() while the body arrives: bytes so far and the length
    // the server announced (0 when it announced none).
    std::function<void(uint64_t received, uint64_t announced)> onProgress;
    // When set, a redirect is followed only when this approves its address,
    // asked again on every hop (at most kMaxRedirects); a refused one ends
    // the request as a security refusal. When empty, redirects to http or
    // https addresses are followed without a check.
    std::function<bool(const std::string& url)> redirectAllowed;
    static constexpr int kMaxRedirects = 5;
};

struct HttpResponse {
    bool ok = false;        // transport succeeded and status is 2xx
    long status = 0;        // 0 when no answer arrived
    std::string error;      // transport error or "HTTP <status>"; empty when ok
    bool securityError = false; // the peer's certificate or the TLS handshake was refused
    Bytes body;
    std::string text() const { return std::string(body.begin(), body.end()); }
};

// HTTP client on libcurl's multi interface. Answers are delivered from poll()
// on the main thread; a request never blocks the frame.
class HttpClient {
public:
    using Id = uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    // A client polled by the frame loop (the main thread's).
    HttpClient();
    // A client for a background worker's own thread: not in the frame loop;
    // its owner calls poll() and wait() on that thread.
    struct OwnerPolled {};
    explicit HttpClient(OwnerPolled);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Id request(HttpRequest req, Callback done);
    Id get(const std::string& url, Callback done, int timeoutMs = 15000);
    Id post(const std::string& url, const std::string& body, const std::string& contentType, Callback done, int timeoutMs = 15000);
    // The callback is not called after cancel.
    void cancel(Id id);
    // Waits (real time, at most maxMs) until no transfer of any client is
    // still running, so that the answers are there for the next poll.
    // Headless runs call it between frames, as they wait for the workers: a
    // manual-clock frame takes microseconds, and without the wait the frames
    // would run away from a server that answers in real time. True when none
    // is left running.
    static bool waitSettled(int64_t maxMs);
    // Whether a frame loop's client has a request not yet answered.
    static bool anyPending();
    size_t pending() const;

    // Body limits by kind of request (defaults: 1 MiB for services, 64 MiB
    // for content); the shell takes them from settings.
    static constexpr size_t kDefaultServiceBodyLimit = size_t(1) << 20;
    static constexpr size_t kDefaultContentBodyLimit = size_t(64) << 20;
    void setBodyLimit(HttpRequest::Kind kind, size_t bytes);
    size_t bodyLimit(HttpRequest::Kind kind) const;

    // Drives transfers and calls the callbacks of finished ones.
    void poll();
    // Blocks at most maxMs (real time) until a transfer has something to do.
    void wait(int maxMs);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Percent-encodes a query value.
std::string urlEncode(const std::string& s);

} // namespace client::platform
