#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Files.h"

namespace client::platform {

class Settings;

// Which addresses the client's requests may reach: https everywhere, with the
// server's certificate verified; plain http only to the hosts listed (the
// local test server). Every HTTP client holds one and applies it to the first
// address of each request and to every redirect; nothing else decides it.
class AddressRule {
public:
    AddressRule() = default; // https only
    explicit AddressRule(std::vector<std::string> plainHttpHosts);
    // The setting "http.plainHttpHosts" (a list of host names).
    static AddressRule fromSettings(const Settings& settings);

    // An http or https address with a host and no user part; plain http
    // only to a listed host.
    bool allows(const std::string& url) const;
    const std::vector<std::string>& plainHttpHosts() const { return plainHttpHosts_; }

private:
    std::vector<std::string> plainHttpHosts_; // lower case
};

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
    std::string caFile;                        // extra trusted certificates (PEM); empty: the system's
    // Called from poll() while the body arrives: bytes so far and the length
    // the server announced (0 when it announced none).
    std::function<void(uint64_t received, uint64_t announced)> onProgress;
    // Redirects are followed (at most kMaxRedirects) only to an address the
    // client's rule allows, asked again on every hop. On a change of host
    // (scheme, host or port) the credential headers stay behind, and a POST
    // is never sent again there: a 307 or 308 that would carry its body to
    // another host is refused, a 301, 302 or 303 goes on as a GET without
    // the body.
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

    // A client polled by the frame loop (the main thread's). A request to an
    // address the rule does not allow is refused without a connection: it
    // answers from poll() as a security error.
    explicit HttpClient(AddressRule rule = {});
    // A client for a background worker's own thread: not in the frame loop;
    // its owner calls poll() and wait() on that thread.
    struct OwnerPolled {};
    explicit HttpClient(OwnerPolled, AddressRule rule = {});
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
    const AddressRule& addressRule() const;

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
