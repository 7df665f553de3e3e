/*
 * Runs one web request at a time and reports its outcome to a handler. request() and requestdata()
 * meet in send(), which drops any earlier request, and the answer arrives in finish(). The shared
 * client is borrowed, not owned. Callbacks hold a weak reference to alive_, which dispose()
 * replaces, so a late answer or timer finds it expired and does nothing.
 */
#include "launcher/LoadRequestController.h"

#include "launcher/Utils.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

namespace client::launcher {

namespace {
constexpr std::string_view kTag = "launcher";
platform::HttpClient*& sharedClient() {
    static platform::HttpClient* c = nullptr;
    return c;
}
} // namespace

void LoadRequestController::setHttpClient(platform::HttpClient* client) { sharedClient() = client; }
platform::HttpClient* LoadRequestController::httpClient() { return sharedClient(); }

LoadRequestController::LoadRequestController(std::string contentType) : contentType_(std::move(contentType)) {}

LoadRequestController::~LoadRequestController() { dispose(); }

void LoadRequestController::requestdata(const std::string& method, const std::string& address, const std::string& data) {
    send(method, address, data, true);
}

void LoadRequestController::request(const std::string& method, const std::string& address,
                                    const std::vector<std::pair<std::string, std::string>>& variables) {
    std::string data;
    for (const auto& [name, value] : variables) {
        if (!data.empty()) data += '&';
        // Encoding both parts keeps an & or = inside a value from being read as a separator.
        data += platform::urlEncode(name) + "=" + platform::urlEncode(value);
    }
    send(method, address, data, false);
}

void LoadRequestController::failLater(bool security, const std::string& why) {
    error_ = why;
    platform::logWarn(kTag, why);
    std::weak_ptr<bool> alive = alive_;
    // Goes through a timer, so the failure handler is not called directly from within request().
    timer_ = platform::Runtime::get().timers().after(0, [this, alive, security] {
        if (alive.expired()) return;
        timer_ = 0;
        // A copy, since the handler may destroy this object; no member is touched after it.
        Handler h = security ? onSecurityError : onIoError;
        try {
            if (h) h(*this);
        } catch (...) {
            platform::logWarn(kTag, "a request failure handler raised an error");
        }
    });
}

void LoadRequestController::send(const std::string& method, const std::string& address, const std::string& data,
                                 bool noCache) {
    dispose();
    alive_ = std::make_shared<bool>(true);
    // Anything but exactly "POST" is sent as GET.
    const bool get = method != "POST";
    std::string url = address;
    // A query already in the address is extended: "x?a=1" with "b=2" becomes "x?a=1&b=2".
    if (get && !data.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + data;
    lastAddress_ = url;
    // Remembered for this request, so that dispose() cancels with the same client even after
    // setHttpClient().
    client_ = sharedClient();
    if (!client_) return failLater(false, "no HTTP client for the launcher's request");
    platform::HttpRequest r;
    r.method = get ? platform::HttpRequest::Method::Get : platform::HttpRequest::Method::Post;
    r.url = url;
    r.kind = kind;
    if (!get) r.body = data;
    for (const auto& [name, value] : Utils::requestHeaders()) r.headers[name] = value;
    if (!contentType_.empty()) r.headers["Content-Type"] = contentType_;
    if (noCache) {
        r.headers["Cache-Control"] = "no-cache";
        r.headers["Pragma"] = "no-cache";
    }
    std::weak_ptr<bool> alive = alive_;
    id_ = client_->request(std::move(r), [this, alive](const platform::HttpResponse& resp) {
        if (alive.expired()) return;
        id_ = 0;
        finish(resp);
    });
}

void LoadRequestController::finish(const platform::HttpResponse& resp) {
    std::weak_ptr<bool> alive = alive_;
    try {
        if (resp.ok) {
            data_ = resp.body;
            if (onComplete) onComplete(*this);
            // Expired means the handler disposed or destroyed this object or began a new request,
            // which must not be disposed here.
            if (!alive.expired()) dispose();
        } else {
            error_ = resp.error;
            Handler h = resp.securityError ? onSecurityError : onIoError;
            // Cleared before the handler, which may start a new request that sets client_ again.
            client_ = nullptr;
            if (h) h(*this);
        }
    } catch (...) {
        platform::logWarn(kTag, "a request handler raised an error");
    }
}

void LoadRequestController::dispose() {
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
    // Cancelling needs the client, so client_ is cleared only afterwards.
    if (id_ && client_) client_->cancel(id_);
    id_ = 0;
    // The runtime may already be gone when the destructor gets here.
    if (timer_ && platform::Runtime::installed()) platform::Runtime::get().timers().cancel(timer_);
    timer_ = 0;
    client_ = nullptr;
    data_.clear();
}

} // namespace client::launcher
