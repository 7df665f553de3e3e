#include "engine/RequestController.h"

#include <cctype>
#include <unordered_map>

#include "platform/Log.h"

namespace client {

namespace {

platform::HttpClient*& clientSlot() {
    static platform::HttpClient* client = nullptr;
    return client;
}

// The detached requests: each holds itself here until its answer.
std::unordered_map<const RequestController*, std::shared_ptr<RequestController>>& detached() {
    static std::unordered_map<const RequestController*, std::shared_ptr<RequestController>> requests;
    return requests;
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

void RequestController::setHttpClient(platform::HttpClient* client) {
    if (client != clientSlot()) dropDetached();
    clientSlot() = client;
}
platform::HttpClient* RequestController::httpClient() { return clientSlot(); }

void RequestController::sendDetached(std::shared_ptr<RequestController> request, const std::string& method,
                                     const std::string& url, const std::string& params) {
    if (!request) return;
    request->detached_ = true;
    detached()[request.get()] = request;
    // The local reference keeps it through an answer that comes at once.
    request->requestdata(method, url, params);
}

size_t RequestController::detachedCount() { return detached().size(); }

void RequestController::dropDetached() {
    auto waiting = std::move(detached());
    detached().clear();
    for (auto& [key, request] : waiting) {
        request->detached_ = false;
        request->dispose();
    }
}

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
    // A detached request is released once handled, unless it was sent again;
    // it lives on to the end of this call.
    std::shared_ptr<RequestController> hold;
    if (auto it = detached().find(this); detached_ && it != detached().end()) hold = it->second;
    if (Handler h = *handler) h(*this);
    if (hold && detached_ && !active_) {
        detached_ = false;
        detached().erase(this);
    }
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
