#include "engine/RequestController.h"

#include <cctype>

#include "platform/Log.h"

namespace client {

namespace {

platform::HttpClient*& clientSlot() {
    static platform::HttpClient* client = nullptr;
    return client;
}

// Failures of the TLS layer (certificates, handshakes) are security errors;
// everything else is an I/O error.
bool isSecurityError(const std::string& error) {
    std::string e;
    for (char c : error) e += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e.find("ssl") != std::string::npos || e.find("certificate") != std::string::npos ||
           e.find("tls") != std::string::npos;
}

// The query and the body may carry tokens: logs name the address only.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

} // namespace

void RequestController::setHttpClient(platform::HttpClient* client) { clientSlot() = client; }
platform::HttpClient* RequestController::httpClient() { return clientSlot(); }

RequestController::RequestController(std::string contentType)
    : contentType_(std::move(contentType)), self_(std::make_shared<RequestController*>(this)) {}

RequestController::~RequestController() {
    *self_ = nullptr;
    dispose();
}

void RequestController::requestdata(const std::string& method, const std::string& url, const std::string& params) {
    cancelPending(); // a request again: the earlier answer is no longer wanted
    data_.reset();
    error_.clear();
    client_ = clientSlot();
    platform::HttpRequest req;
    req.url = url;
    if (method == "POST") {
        req.method = platform::HttpRequest::Method::Post;
        req.body = params;
    } else {
        req.method = platform::HttpRequest::Method::Get;
        if (!params.empty()) req.url += (url.find('?') == std::string::npos ? "?" : "&") + params;
    }
    if (!contentType_.empty()) req.headers["Content-Type"] = contentType_;
    if (!client_) {
        platform::logWarn("RequestController", "no HTTP client for " + withoutQuery(url));
        platform::HttpResponse failed;
        failed.error = "no HTTP client";
        active_ = true;
        finish(failed);
        return;
    }
    active_ = true;
    std::weak_ptr<RequestController*> self = self_;
    id_ = client_->request(std::move(req), [self](const platform::HttpResponse& response) {
        auto alive = self.lock();
        if (!alive || !*alive) return;
        (*alive)->finish(response);
    });
}

void RequestController::finish(const platform::HttpResponse& response) {
    if (!active_) return;
    active_ = false;
    id_ = 0;
    Handler* handler = nullptr;
    if (response.ok) {
        data_ = response.body;
        handler = &onComplete;
    } else {
        error_ = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        handler = response.securityError || isSecurityError(error_) ? &onSecurityError : &onIoError;
    }
    // The handler may dispose or destroy this object: it runs on a copy.
    if (Handler h = *handler) h(*this);
}

void RequestController::cancelPending() {
    if (active_ && client_ && id_ != 0) client_->cancel(id_);
    active_ = false;
    id_ = 0;
}

void RequestController::dispose() {
    cancelPending();
    onComplete = nullptr;
    onIoError = nullptr;
    onSecurityError = nullptr;
}

} // namespace client
