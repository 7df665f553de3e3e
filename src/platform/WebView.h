#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace client::platform {

// An embedded web view laid over the display tree on the native stage: a
// viewport in screen pixels, address loading, its current location and its
// error, location-changing and load-complete events (delivered between
// frames on the logic thread). Only http and https addresses are loaded;
// another scheme ("javascript:", "file:") is refused and logged.
class WebView {
public:
    struct Viewport {
        float x = 0, y = 0, width = 0, height = 0;
    };
    virtual ~WebView() = default;

    virtual void setViewport(const Viewport& v) = 0;
    // Takes the view off the stage (it draws nothing more).
    virtual void detach() = 0;
    // Loads the address; false (and nothing loaded) for any other scheme.
    bool load(const std::string& url);
    virtual std::string location() const = 0;
    virtual void dispose() = 0;

    std::function<void(const std::string& error)> onError;
    std::function<void(const std::string& location)> onLocationChanging;
    std::function<void()> onLoadComplete;

    static bool loadable(const std::string& url);

protected:
    virtual void doLoad(const std::string& url) = 0;
};

// The desktop's view: no page is drawn; it records its viewport, the
// addresses it loaded and its location, and raises the events it is told to
// (tests and the play road stand in for the page with it).
class StandInWebView : public WebView {
public:
    void setViewport(const Viewport& v) override { viewport = v; }
    void detach() override { attached = false; }
    std::string location() const override { return m_location; }
    void dispose() override {
        disposed = true;
        attached = false;
    }

    // The page moved on (a link, a redirect): the location-changing event.
    void navigate(const std::string& location);
    // A load failed at the given location.
    void fail(const std::string& location, const std::string& error);
    void complete();

    Viewport viewport;
    bool attached = true;
    bool disposed = false;
    std::vector<std::string> loads;
    // The last one made (tests reach the view a dialog made).
    static inline std::weak_ptr<StandInWebView> last;

protected:
    void doLoad(const std::string& url) override;

private:
    std::string m_location;
};

// The view the backend makes (the desktop stand-in unless one was set).
std::shared_ptr<WebView> createWebView();
// True when the backend set a maker of embedded views; the desktop has none,
// and a page it would embed goes to the system browser instead.
bool hasWebView();
void setWebViewMaker(std::function<std::shared_ptr<WebView>()> maker);

} // namespace client::platform
