/*
 * Runs HTTP transfers on curl's multi interface and checks each address, first or redirected,
 * against an AddressRule before connecting. A request passes through open() into the active map;
 * poll() lets curl work, takes finished transfers out, and either restarts them for a redirect or
 * moves their answers to the ready queue. Completion callbacks run only off that queue, at the end
 * of poll(), so a refused request answers the same way as a served one. Frame-loop clients
 * register with PollRegistry and liveClients(); owner-polled ones do neither.
 */
#include "platform/Http.h"

#include <cctype>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <set>
#include <vector>

#include <curl/curl.h>

#include "platform/Log.h"
#include "platform/Poll.h"
#include "platform/Settings.h"
#include "platform/Uncaught.h"

namespace client::platform {

namespace {

constexpr std::string_view kTag = "http";

// Clients on worker threads may arrive here together with the main thread; call_once lets one
// initialise curl while the others wait.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The parts of an address as curl reads it, so that the rule judges the host
// the transfer would connect to. Empty parts when it does not parse.
struct UrlParts {
    std::string scheme, host, port;
    bool user = false;
};

// Scheme and host come back in lower case, so callers can compare them with plain equality.
UrlParts partsOf(const std::string& url)
{
    UrlParts p;
    CURLU* u = curl_url();
    if (!u) return p;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        auto get = [u](CURLUPart part, unsigned flags) {
            std::string out;
            char* v = nullptr;
            if (curl_url_get(u, part, &v, flags) == CURLUE_OK && v) {
                out = v;
                curl_free(v);
            }
            return out;
        };
        p.scheme = get(CURLUPART_SCHEME, 0);
        p.host = get(CURLUPART_HOST, 0);
        // A port that is not written out is filled in from the scheme: an https address without
        // one gives 443 and has the same origin as one that spells out :443.
        p.port = get(CURLUPART_PORT, CURLU_DEFAULT_PORT);
        p.user = !get(CURLUPART_USER, 0).empty() || !get(CURLUPART_PASSWORD, 0).empty();
    }
    curl_url_cleanup(u);
    for (std::string* s : {&p.scheme, &p.host})
        for (char& c : *s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return p;
}

// Scheme, host and port: where credentials and bodies were meant to go.
std::string originOf(const std::string& url)
{
    const UrlParts p = partsOf(url);
    return p.scheme + "://" + p.host + ":" + p.port;
}

std::string lower(std::string s)
{
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Query texts may carry tokens and signatures: logs name the address only.
std::string withoutQuery(const std::string& url) {
    // Cuts at whichever of ? and # comes first: "/list?id=7#top" is logged as "/list?...".
    size_t q = url.find_first_of("?#");
    return q == std::string::npos ? url : url.substr(0, q) + "?...";
}

} // namespace

// Lowered once here because allows() compares entries exactly with the lower-case host from
// partsOf().
AddressRule::AddressRule(std::vector<std::string> plainHttpHosts) : plainHttpHosts_(std::move(plainHttpHosts)) {
    for (std::string& h : plainHttpHosts_) h = lower(h);
}

// A null setting gives an empty list, so https only. A bad entry is logged and dropped without
// losing the others: ["a", 5, ""] leaves just "a".
AddressRule AddressRule::fromSettings(const Settings& settings) {
    std::vector<std::string> hosts;
    const nlohmann::json list = settings.get("http.plainHttpHosts");
    auto take = [&](const nlohmann::json& h) {
        if (h.is_string() && !h.get<std::string>().empty()) hosts.push_back(h.get<std::string>());
        else logWarn(kTag, "http.plainHttpHosts: " + h.dump() + " is not a host name; left out");
    };
    // One host given as it is typed (--set http.plainHttpHosts=127.0.0.1) is
    // a list of one.
    if (list.is_array())
        for (const auto& h : list) take(h);
    else if (!list.is_null())
        take(list);
    return AddressRule(std::move(hosts));
}

bool AddressRule::allows(const std::string& url) const {
    globalInit();
    // The scheme must be written out: "host/path" fails here, so curl never has to guess one.
    const std::string l = lower(url);
    const bool https = l.rfind("https://", 0) == 0;
    if (!https && l.rfind("http://", 0) != 0) return false;
    const UrlParts p = partsOf(url);
    if (p.host.empty() || p.user || p.scheme != (https ? "https" : "http")) return false;
    if (https) return true;
    // Only the host is compared, and as a whole: listing "localhost" opens every port on it, but
    // not "sub.localhost".
    return std::find(plainHttpHosts_.begin(), plainHttpHosts_.end(), p.host) != plainHttpHosts_.end();
}

struct HttpClient::Impl {
    // Curl holds raw pointers to this object, its errorText and its request.body while the
    // transfer runs. It therefore lives behind a unique_ptr: moving that between the map and a
    // local leaves the address unchanged.
    struct Transfer {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        HttpRequest request;
        HttpResponse response;
        Callback done;
        char errorText[CURL_ERROR_SIZE] = {};
        size_t reported = 0; // body bytes last given to onProgress
        size_t limit = 0;
        bool tooLarge = false;
        int hops = 0; // redirects taken
    };
    explicit Impl(AddressRule r) : rule(std::move(r)) {}
    AddressRule rule;
    size_t serviceLimit = kDefaultServiceBodyLimit;
    size_t contentLimit = kDefaultContentBodyLimit;

    // Counts the decoded bytes, so a small compressed answer cannot grow past the limit either.
    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        Bytes& body = t->response.body;
        // The body never exceeds the limit, so this subtraction cannot wrap. With a limit of
        // 1048576 and 1048000 bytes held, a block of 576 still fits and one of 577 is refused.
        if (n > t->limit - body.size()) {
            t->tooLarge = true;
            return 0; // ends the transfer with a write error
        }
        body.insert(body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
        return n;
    }
    struct Finished {
        Id id;
        HttpResponse response;
        Callback done;
    };

    CURLM* multi = nullptr;
    Id next = 1;
    std::map<Id, std::unique_ptr<Transfer>> active;
    std::deque<Finished> ready; // finished, waiting for the callback
    int pollId = 0;
    // poll() copies this pointer before it runs handlers. The destructor sets the value to false,
    // and the copy outlives the client to tell poll() that the members are gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    // A second call does nothing because both pointers are reset; a failed open() followed by
    // fail() relies on that. The handle leaves the multi before its cleanup, and the header list
    // goes last because the handle refers to it until then.
    void release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
        }
        if (t.headers) curl_slist_free_all(t.headers);
        t.easy = nullptr;
        t.headers = nullptr;
    }

    // Must run while the easy handle still exists, since the status is read from it. A status
    // outside 2xx keeps its body for the caller; a transport error drops the partial one.
    void finish(Id id, Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        const char* method = t.request.method == HttpRequest::Method::Post ? "POST " : "GET ";
        if (code != CURLE_OK) {
            r.ok = false;
            r.securityError = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
                              code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE ||
                              code == CURLE_SSL_ISSUER_ERROR || code == CURLE_SSL_PINNEDPUBKEYNOTMATCH;
            r.error = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
            if (code == CURLE_OPERATION_TIMEDOUT) r.error = "timed out: " + r.error;
            // A stop by onBody() reaches this point as a plain write error, so the size text
            // replaces whatever was set above.
            if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
                r.error = "answer refused: larger than " + std::to_string(t.limit) + " bytes";
            r.body.clear();
        } else if (status < 200 || status >= 300) {
            r.ok = false;
            r.error = "HTTP " + std::to_string(status);
        } else {
            r.ok = true;
            r.error.clear();
        }
        if (!r.ok) logWarn(kTag, method + withoutQuery(t.request.url) + " failed: " + r.error);
        else logTrace(kTag, method + withoutQuery(t.request.url) + " " + std::to_string(status));
        Finished f{id, std::move(t.response), std::move(t.done)};
        release(t);
        ready.push_back(std::move(f));
    }

    // For failures decided by this client rather than reported by curl, such as a refused
    // redirect. The answer still goes through the queue.
    void fail(Id id, Transfer& t, const std::string& error, bool security) {
        HttpResponse& r = t.response;
        r.ok = false;
        r.securityError = security;
        r.error = error;
        r.body.clear();
        logWarn(kTag, withoutQuery(t.request.url) + " failed: " + error);
        Finished f{id, std::move(t.response), std::move(t.done)};
        release(t);
        ready.push_back(std::move(f));
    }

    // Creates the transfer's handle for its request and starts it; an error
    // text when it cannot start.
    std::string open(Id id, Transfer& t);

    // A finished transfer: true when its answer was a redirect that has been
    // dealt with (followed under the same id, or refused).
    bool redirected(Id id, std::unique_ptr<Transfer>& t, CURLcode code) {
        if (code != CURLE_OK) return false;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        char* next = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &next);
        // A 3xx without a target, such as 304, is no redirect: false sends it on to finish(),
        // which reports "HTTP 304".
        if (status < 300 || status >= 400 || !next || !*next) return false;
        // Copied because curl owns the text behind next and frees it with the handle, which
        // release() destroys below.
        const std::string url = next;
        // Counts the whole chain: the fifth redirect is followed, the sixth refused.
        if (++t->hops > HttpRequest::kMaxRedirects) {
            fail(id, *t, "too many redirects", false);
            return true;
        }
        if (!rule.allows(url)) {
            fail(id, *t, "redirect to " + withoutQuery(url) + " refused: not an allowed address", true);
            return true;
        }
        const bool post = t->request.method == HttpRequest::Method::Post;
        // 307 and 308 ask for the same method and body again; after any other redirect status a
        // POST becomes a GET below.
        const bool keepsBody = post && (status == 307 || status == 308);
        // Scheme and port count too, so going from http to https on one host is also a change of
        // host. Must be worked out before request.url is overwritten.
        const bool otherHost = originOf(url) != originOf(t->request.url);
        if (keepsBody && otherHost) {
            fail(id, *t, "redirect to " + withoutQuery(url) + " refused: a POST is not sent again to another host", true);
            return true;
        }
        logTrace(kTag, withoutQuery(t->request.url) + " redirects to " + withoutQuery(url));
        // The old handle points into request.body and errorText, so it has to go before they
        // change.
        release(*t);
        // Credentials are for the host they were given to.
        if (otherHost)
            for (auto it = t->request.headers.begin(); it != t->request.headers.end();) {
                const std::string name = lower(it->first);
                if (name == "authorization" || name == "cookie" || name == "proxy-authorization") it = t->request.headers.erase(it);
                else ++it;
            }
        t->request.url = url;
        if (post && !keepsBody) {
            t->request.method = HttpRequest::Method::Get;
            t->request.body.clear();
            for (auto it = t->request.headers.begin(); it != t->request.headers.end();) {
                if (lower(it->first) == "content-type") it = t->request.headers.erase(it);
                else ++it;
            }
        }
        // Bytes left from the redirect's own answer would end up in front of the next body and
        // count against its limit. hops is kept, or the chain would never reach its maximum.
        t->response = HttpResponse{};
        t->errorText[0] = 0;
        t->reported = 0;
        t->tooLarge = false;
        if (const std::string error = open(id, *t); !error.empty()) {
            fail(id, *t, error, false);
            return true;
        }
        // poll() took the entry out before calling; putting it back under the same id lets the
        // caller's cancel() still find it after a redirect.
        active[id] = std::move(t);
        return true;
    }
};

namespace {
// The frame loop's clients alive, for waitSettled and anyPending (main
// thread only, like the clients). Never destroyed: a client held by a static
// (the services, the launcher) unregisters from its destructor at exit, which
// may come after this file's statics are gone.
std::set<HttpClient::Impl*>& liveClients() {
    static auto* s = new std::set<HttpClient::Impl*>;
    return *s;
}
} // namespace

// Without a multi handle the client still takes requests: open() returns an error text and poll()
// delivers it. It stays out of liveClients() because waitSettled() hands each multi straight to
// curl.
HttpClient::HttpClient(AddressRule rule) : impl_(std::make_unique<Impl>(std::move(rule))) {
    globalInit();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) logError(kTag, "cannot start the HTTP client");
    else liveClients().insert(impl_.get());
    impl_->pollId = PollRegistry::add([this] { poll(); });
}

// Not in liveMultis(): only its own thread may touch its transfers.
HttpClient::HttpClient(OwnerPolled, AddressRule rule) : impl_(std::make_unique<Impl>(std::move(rule))) {
    globalInit();
    impl_->multi = curl_multi_init();
    if (!impl_->multi) logError(kTag, "cannot start the HTTP client");
}

// Makes at least one pass, even when maxMs is 0 or negative. No callback runs here, and a redirect
// answer counts as settled although its next hop starts only in poll(). True therefore does not
// mean that every request is answered; anyPending() tells that.
bool HttpClient::waitSettled(int64_t maxMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<int64_t>(0, maxMs));
    for (;;) {
        bool busy = false;
        for (Impl* c : liveClients()) {
            int running = 0;
            curl_multi_perform(c->multi, &running); // finished transfers wait in the queue for poll()
            busy = busy || running > 0;
        }
        if (!busy) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // The clients wait in turn, up to 5 ms each: with three of them a round can take 15 ms and
        // overrun the deadline by about that much.
        for (Impl* c : liveClients()) curl_multi_poll(c->multi, nullptr, 0, 5, nullptr);
    }
}

bool HttpClient::anyPending() {
    for (Impl* c : liveClients())
        if (!c->active.empty() || !c->ready.empty()) return true;
    return false;
}

HttpClient::~HttpClient() {
    // An owner-polled client never sets pollId, so it skips both registers.
    if (impl_->pollId) {
        liveClients().erase(impl_.get());
        PollRegistry::remove(impl_->pollId);
    }
    *impl_->alive = false;
    // Easy handles have to leave the multi before it is cleaned up. Requests still active or
    // queued end without their callback.
    for (auto& [id, t] : impl_->active) impl_->release(*t);
    impl_->active.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

// An empty return means the transfer is started. On failure no handle is left behind, and the
// caller has to queue the error as the answer.
std::string HttpClient::Impl::open(Id id, Transfer& t) {
    if (!multi) return "the HTTP client is not available";
    CURL* e = curl_easy_init();
    if (!e) return "cannot create an HTTP transfer";
    t.easy = e;
    const HttpRequest& r = t.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // The request's own limit wins over the client's. It is fixed at each open(), so
    // setBodyLimit() leaves running transfers alone but applies to the next hop of a redirect.
    t.limit = r.maxBodyBytes > 0 ? r.maxBodyBytes : (r.kind == HttpRequest::Kind::Content ? contentLimit : serviceLimit);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    // A declared length above the limit is refused before the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.limit));
    // Curl takes 0 as no time limit. The time counts per hop, as each has its own handle: 15000 ms
    // with five redirects can last up to 90 seconds.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeoutMs > 0 ? r.timeoutMs : 0));
    // Every hop is taken by poll() under the client's rule, never by curl.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Addresses come from settings and servers: nothing but the web.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // The first option checks the certificate chain, the second that the certificate names this
    // host; proving the peer takes both.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!r.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, r.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    if (r.method == HttpRequest::Method::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Curl keeps this pointer and does not copy the body, so request.body must stay unchanged
        // until release(). The explicit size above lets it contain zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
    for (const auto& [name, value] : r.headers) t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
    // No "Expect: 100-continue" round trip for POST bodies.
    if (r.method == HttpRequest::Method::Post) t.headers = curl_slist_append(t.headers, "Expect:");
    if (t.headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    // The id travels with the handle so that poll() can find the transfer in the active map.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        release(t);
        return "cannot start the HTTP transfer";
    }
    return {};
}

// Every outcome, refusals included, is left for poll(), so the caller has the id in hand before
// its callback can run.
HttpClient::Id HttpClient::request(HttpRequest req, Callback done) {
    Impl& d = *impl_;
    Id id = d.next++;
    auto t = std::make_unique<Impl::Transfer>();
    t->request = std::move(req);
    t->done = std::move(done);
    if (!d.rule.allows(t->request.url)) {
        // Refused before any connection; answered from poll() like any failure.
        const std::string error = "refused: not an allowed address (https, or plain http to a listed host)";
        logWarn(kTag, withoutQuery(t->request.url) + " failed: " + error);
        HttpResponse resp;
        resp.error = error;
        resp.securityError = true;
        d.ready.push_back({id, std::move(resp), std::move(t->done)});
        return id;
    }
    if (const std::string error = d.open(id, *t); !error.empty()) {
        // Even a request that cannot start answers from poll(), never from here.
        logWarn(kTag, withoutQuery(t->request.url) + " failed: " + error);
        HttpResponse resp;
        resp.error = error;
        d.ready.push_back({id, std::move(resp), std::move(t->done)});
        return id;
    }
    d.active[id] = std::move(t);
    return id;
}

HttpClient::Id HttpClient::get(const std::string& url, Callback done, int timeoutMs) {
    HttpRequest r;
    r.url = url;
    r.timeoutMs = timeoutMs;
    return request(std::move(r), std::move(done));
}

HttpClient::Id HttpClient::post(const std::string& url, const std::string& body, const std::string& contentType,
                                Callback done, int timeoutMs) {
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    r.url = url;
    r.body = body;
    if (!contentType.empty()) r.headers["Content-Type"] = contentType;
    r.timeoutMs = timeoutMs;
    return request(std::move(r), std::move(done));
}

// Looks in both places a request can be: running, or finished and waiting. An unknown or already
// answered id changes nothing, and so does a callback cancelling its own id, which poll() has
// taken off the queue by then.
void HttpClient::cancel(Id id) {
    Impl& d = *impl_;
    if (auto it = d.active.find(id); it != d.active.end()) {
        d.release(*it->second);
        d.active.erase(it);
    }
    for (auto it = d.ready.begin(); it != d.ready.end(); ++it) {
        if (it->id == id) {
            d.ready.erase(it);
            break;
        }
    }
}

void HttpClient::setBodyLimit(HttpRequest::Kind kind, size_t bytes) {
    // Zero does not mean unlimited here: as a limit it would make onBody() refuse the first byte.
    if (bytes == 0) return;
    (kind == HttpRequest::Kind::Content ? impl_->contentLimit : impl_->serviceLimit) = bytes;
}

size_t HttpClient::bodyLimit(HttpRequest::Kind kind) const {
    return kind == HttpRequest::Kind::Content ? impl_->contentLimit : impl_->serviceLimit;
}

size_t HttpClient::pending() const { return impl_->active.size() + impl_->ready.size(); }

const AddressRule& HttpClient::addressRule() const { return impl_->rule; }

void HttpClient::poll() {
    Impl& d = *impl_;
    if (d.multi && !d.active.empty()) {
        int running = 0;
        curl_multi_perform(d.multi, &running);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(d.multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &priv);
            Id id = static_cast<Id>(reinterpret_cast<uintptr_t>(priv));
            // Copied now because the message behind m is invalid once its handle leaves the multi,
            // which redirected() and finish() both bring about.
            CURLcode code = m->data.result;
            auto it = d.active.find(id);
            if (it == d.active.end()) continue;
            // Out of the map first, as redirected() may store the transfer again under the same
            // id.
            std::unique_ptr<Impl::Transfer> t = std::move(it->second);
            d.active.erase(it);
            if (!d.redirected(id, t, code)) d.finish(id, *t, code);
        }
        // Progress of the transfers still running, after the finished ones
        // left: a handler may start or cancel transfers.
        std::vector<std::pair<Id, std::pair<uint64_t, uint64_t>>> progress;
        // Gathered into a list first: a handler that starts or cancels a request changes the map
        // and would break this loop. A transfer that finished in this round gets no last progress
        // call.
        for (auto& [id, t] : d.active) {
            if (!t->request.onProgress || t->response.body.size() == t->reported) continue;
            t->reported = t->response.body.size();
            curl_off_t announced = -1;
            curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
            // received counts decoded bytes while announced is the length sent, so with a
            // compressed answer the first can exceed the second.
            progress.push_back({id, {t->reported, announced > 0 ? uint64_t(announced) : 0}});
        }
        std::shared_ptr<bool> alive = d.alive;
        for (auto& [id, p] : progress) {
            // Looked up again because an earlier handler may have cancelled this one.
            auto it = d.active.find(id);
            if (it == d.active.end()) continue;
            // A copy, so that a handler cancelling its own request does not destroy the function
            // it is running in.
            auto fn = it->second->request.onProgress;
            fn(p.first, p.second);
            // The handler destroyed the client: d and impl_ must not be touched any more.
            if (!*alive) return;
        }
    }
    // Callbacks run last, one at a time off the queue: one may cancel a
    // later answer, start requests, or destroy this client.
    std::shared_ptr<bool> alive = d.alive;
    // alive is tested first because impl_ is gone when it is false. Answers that callbacks add to
    // the queue, such as refused requests, are delivered in this same loop.
    while (*alive && !impl_->ready.empty()) {
        // Moved out and popped before the call, so a callback that cancels or destroys the client
        // cannot pull its own answer away.
        Impl::Finished f = std::move(impl_->ready.front());
        impl_->ready.pop_front();
        if (f.done) guardCall("http", [&] { f.done(f.response); });
    }
}

void HttpClient::wait(int maxMs) {
    Impl& d = *impl_;
    // Returns at once when answers are already queued, and also with nothing active, where curl
    // would just sleep for the full maxMs.
    if (!d.multi || d.active.empty() || !d.ready.empty()) return;
    int fds = 0;
    curl_multi_poll(d.multi, nullptr, 0, maxMs > 0 ? maxMs : 0, &fds);
}

// "a b&c" becomes "a%20b%26c". An empty result can also mean that curl failed.
std::string urlEncode(const std::string& s) {
    globalInit();
    char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
    if (!e) return {};
    std::string out(e);
    curl_free(e);
    return out;
}

} // namespace client::platform
