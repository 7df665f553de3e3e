#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/Http.h"
#include "platform/WebView.h"

namespace client::platform {

class Quad;
class Sprite;
class TextField;

// The desktop's embedded view. The desktop has no browser engine to embed,
// so the view fetches the page through the client's HTTP client (its address
// rule decides, as for every request) and draws what a reader sees of it:
// the headings and the paragraphs' text with their line breaks,
// in dark text on a white plate that fills the viewport, above the whole
// display tree. Scripts, styles, pictures and links are left out; a page
// longer than the viewport is cut at its bottom. A failed fetch raises the
// error event (the view keeps the address as its location); a fetched page
// raises load-complete.
class PageWebView : public WebView, public std::enable_shared_from_this<PageWebView> {
public:
    // The client to fetch with; null once it is gone (the view then fails).
    using ClientSource = std::function<HttpClient*()>;
    explicit PageWebView(ClientSource http);
    ~PageWebView() override;

    void setViewport(const Viewport& v) override;
    void detach() override;
    std::string location() const override { return location_; }
    void dispose() override;

    // The page's text as the display's markup (escaped, with line breaks).
    static std::string pageMarkup(const std::string& html);
    // What is drawn (null before the first viewport and after dispose).
    const std::shared_ptr<Sprite>& view() const { return view_; }
    const std::shared_ptr<TextField>& text() const { return text_; }

protected:
    void doLoad(const std::string& url) override;

private:
    void place();
    void show(const std::string& markup);

    ClientSource http_;
    HttpClient* requestedOn_ = nullptr;
    HttpClient::Id request_ = 0;
    std::string location_;
    Viewport viewport_;
    std::shared_ptr<Sprite> view_;
    std::shared_ptr<Quad> plate_;
    std::shared_ptr<TextField> text_;
    bool disposed_ = false;
};

} // namespace client::platform
