#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Http.h"

namespace client::launcher {

// One web request of the launcher (the update check, the remote manifest).
// It reports exactly one of completion, an input/output failure or a
// security refusal, on the main thread, and nothing after dispose(). On
// completion the answer is in data() while the handler runs; the wrapper then
// disposes itself, so data() is empty afterwards. The HTTP client's address
// rule refuses an address or a redirect that is neither https nor a plain-http
// host of the settings as a security failure, without sending it.
class LoadRequestController {
public:
    using Handler = std::function<void(LoadRequestController&)>;

    // The HTTP client the launcher's requests go through (the launcher
    // installs its own; tests theirs).
    static void setHttpClient(platform::HttpClient* client);
    static platform::HttpClient* httpClient();

    explicit LoadRequestController(std::string contentType = {});
    ~LoadRequestController();
    LoadRequestController(const LoadRequestController&) = delete;
    LoadRequestController& operator=(const LoadRequestController&) = delete;

    // The answer's kind, for its size limit (a service's answer unless set).
    platform::HttpRequest::Kind kind = platform::HttpRequest::Kind::Service;

    Handler onComplete;
    Handler onIoError;
    Handler onSecurityError;

    // method "GET" (data is the query of the address) or "POST" (data is the
    // body); the answer as raw bytes, past every cache.
    void requestdata(const std::string& method, const std::string& address, const std::string& data);
    // The same with name and value pairs, each percent-encoded.
    void request(const std::string& method, const std::string& address,
                 const std::vector<std::pair<std::string, std::string>>& variables);

    const platform::Bytes& data() const { return data_; }
    std::string text() const { return std::string(data_.begin(), data_.end()); }
    const std::string& error() const { return error_; }
    // The address last sent (tests and logs; never holds a secret here).
    const std::string& lastAddress() const { return lastAddress_; }
    bool pending() const { return id_ != 0; }

    // Stops listening and forgets the answer; again does nothing further.
    void dispose();

private:
    void send(const std::string& method, const std::string& address, const std::string& data, bool noCache);
    void finish(const platform::HttpResponse& response);
    void failLater(bool security, const std::string& why);

    std::string contentType_;
    platform::HttpClient* client_ = nullptr;
    platform::HttpClient::Id id_ = 0;
    uint64_t timer_ = 0;
    platform::Bytes data_;
    std::string error_, lastAddress_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace client::launcher
