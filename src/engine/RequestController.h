#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Http.h"

namespace client {

// One HTTP request of the system (update check, server list, notice, orders).
// The answer arrives on the main thread as "complete" with its bytes in
// data(), or as "ioError" / "securityError" (data() then empty). dispose()
// stops listening; calling it twice, or from a handler, is harmless, and so
// is destroying the object from its own handler.
class RequestController {
public:
    using Handler = std::function<void(RequestController&)>;

    // The client every request goes through; the shell installs it (tests
    // install their own) and polls it each frame. Its address rule decides
    // which addresses and redirects are reached; a refusal arrives as
    // "securityError".
    // Installing another client (or none, at shutdown) drops the detached
    // requests still waiting, without an answer.
    static void setHttpClient(platform::HttpClient* client);
    static platform::HttpClient* httpClient();

    // Sends a request that nobody else holds: it lives until its answer has
    // been handled (unless a handler sends it again), then it is released.
    static void sendDetached(std::shared_ptr<RequestController> request, const std::string& method,
                             const std::string& url, const std::string& params);
    // Detached requests not yet answered.
    static size_t detachedCount();

    explicit RequestController(std::string contentType);
    ~RequestController();
    RequestController(const RequestController&) = delete;
    RequestController& operator=(const RequestController&) = delete;

    Handler onComplete;
    Handler onIoError;
    Handler onSecurityError;

    // "GET" with params as the query text (without "?"), or "POST" with
    // params as the body. Without an HTTP client the request fails at once
    // with "ioError".
    void requestdata(const std::string& method, const std::string& url, const std::string& params);

    // The answer's bytes, valid during the "complete" handling.
    const std::optional<platform::Bytes>& data() const { return data_; }
    std::string text() const { return data_ ? std::string(data_->begin(), data_->end()) : std::string(); }
    // What went wrong (for logs), empty after success.
    const std::string& error() const { return error_; }

    void dispose();

private:
    void finish(const platform::HttpResponse& response);
    void cancelPending();
    static void dropDetached();

    std::string contentType_;
    platform::HttpClient* client_ = nullptr;
    platform::HttpClient::Id id_ = 0;
    bool active_ = false;
    bool detached_ = false;
    std::optional<platform::Bytes> data_;
    std::string error_;
    std::shared_ptr<RequestController*> self_;
};

} // namespace client
