#include "platform/WebView.h"

#include "platform/Log.h"

namespace client::platform {

namespace {

std::function<std::shared_ptr<WebView>()>& maker()
{
    static std::function<std::shared_ptr<WebView>()> m;
    return m;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

} // namespace

bool WebView::loadable(const std::string& url) { return startsWith(url, "https://") || startsWith(url, "http://"); }

bool WebView::load(const std::string& url)
{
    if (!loadable(url)) {
        const size_t colon = url.find(':');
        // Only the part before the colon is logged, not the whole address; without a colon the
        // scheme shows as empty.
        logWarn("webview", "an address of the scheme \"" + (colon == std::string::npos ? std::string() : url.substr(0, colon)) +
                               "\" is not loaded; only http and https are");
        return false;
    }
    doLoad(url);
    return true;
}

void StandInWebView::doLoad(const std::string& url)
{
    loads.push_back(url);
    m_location = url;
}

void StandInWebView::navigate(const std::string& location)
{
    // Set before the event, so a handler that asks for location() gets the new one.
    m_location = location;
    if (onLocationChanging) onLocationChanging(location);
}

void StandInWebView::fail(const std::string& location, const std::string& error)
{
    m_location = location;
    if (onError) onError(error);
}

void StandInWebView::complete()
{
    if (onLoadComplete) onLoadComplete();
}

std::shared_ptr<WebView> createWebView()
{
    if (maker()) return maker()();
    auto v = std::make_shared<StandInWebView>();
    // A weak reference: it does not keep the view alive once its owner drops it.
    StandInWebView::last = v;
    return v;
}

bool hasWebView() { return bool(maker()); }

void setWebViewMaker(std::function<std::shared_ptr<WebView>()> m) { maker() = std::move(m); }

} // namespace client::platform
