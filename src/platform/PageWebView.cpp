#include "platform/PageWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace client::platform {

namespace {

constexpr const char* kTag = "webview";
constexpr float kMargin = 16;
constexpr float kTextSize = 22;
// What of a page is read: a page is a few screens of text; the rest of a
// larger answer is not drawn.
constexpr size_t kMaxPageBytes = 256 * 1024;

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Where the address's query begins: the signed query is not logged.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

} // namespace

PageWebView::PageWebView(ClientSource http) : http_(std::move(http)) {}

PageWebView::~PageWebView()
{
    if (request_ && requestedOn_ && http_ && http_() == requestedOn_) requestedOn_->cancel(request_);
    if (view_) view_->removeFromParent();
}

std::string PageWebView::pageMarkup(const std::string& page)
{
    const std::string html = page.substr(0, kMaxPageBytes);
    const std::string lowered = lower(html);
    std::string out;
    // Whether out ends at the start of a line (so does an empty one).
    bool lineStart = true;
    bool pendingSpace = false;
    // A block (a heading, a paragraph, a list item) starts on a line of its own.
    auto lineBreak = [&] {
        pendingSpace = false;
        if (lineStart) return;
        out += "<br>";
        lineStart = true;
    };
    auto text = [&](const std::string& t) {
        for (char c : t) {
            if (std::isspace(static_cast<unsigned char>(c))) {
                pendingSpace = true;
                continue;
            }
            if (pendingSpace && !lineStart) out += ' ';
            pendingSpace = false;
            // A stray ">" of the page's text stays text.
            if (c == '>') out += "&gt;";
            else out += c;
            lineStart = false;
        }
    };
    size_t i = 0;
    while (i < html.size()) {
        const size_t lt = html.find('<', i);
        text(html.substr(i, (lt == std::string::npos ? html.size() : lt) - i));
        if (lt == std::string::npos) break;
        if (html.compare(lt, 4, "<!--") == 0) {
            const size_t end = html.find("-->", lt + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const size_t gt = html.find('>', lt + 1);
        if (gt == std::string::npos) break;
        std::string body = html.substr(lt + 1, gt - lt - 1);
        i = gt + 1;
        const bool closing = !body.empty() && body[0] == '/';
        if (closing) body.erase(0, 1);
        size_t n = 0;
        while (n < body.size() && std::isalnum(static_cast<unsigned char>(body[n]))) ++n;
        const std::string name = lower(body.substr(0, n));
        if (name.empty()) continue; // a doctype or a stray mark
        // What a reader never sees: skipped up to its closing tag.
        if (!closing && (name == "script" || name == "style" || name == "noscript" || name == "template" || name == "svg" ||
                         name == "title")) {
            const size_t end = lowered.find("</" + name, i);
            if (end == std::string::npos) break;
            const size_t close = html.find('>', end);
            i = close == std::string::npos ? html.size() : close + 1;
            continue;
        }
        const bool heading = name == "h1" || name == "h2" || name == "h3";
        if (heading) {
            if (closing) {
                out += "</b></font>";
                lineBreak();
            } else {
                lineBreak();
                out += "<font size='28'><b>";
            }
            continue;
        }
        if (name == "h4" || name == "h5" || name == "h6" || name == "b" || name == "strong") {
            if (name[0] == 'h') lineBreak();
            out += closing ? "</b>" : "<b>";
            continue;
        }
        if (name == "i" || name == "em") {
            out += closing ? "</i>" : "<i>";
            continue;
        }
        if (name == "u") {
            out += closing ? "</u>" : "<u>";
            continue;
        }
        if (name == "br") {
            // A line break of its own, even after another.
            out += "<br>";
            lineStart = true;
            pendingSpace = false;
            continue;
        }
        static const char* const blocks[] = {"p",     "div",     "li",   "tr",     "ul",     "ol",      "table", "section",
                                              "article", "header", "footer", "hr", "dl", "dt", "dd", "body", "nav", "main"};
        if (std::find_if(std::begin(blocks), std::end(blocks), [&](const char* b) { return name == b; }) != std::end(blocks)) {
            lineBreak();
            if (name == "li" && !closing) {
                out += "· ";
                lineStart = false;
            }
        }
    }
    while (out.size() >= 4 && out.compare(out.size() - 4, 4, "<br>") == 0) out.erase(out.size() - 4);
    return out;
}

void PageWebView::doLoad(const std::string& url)
{
    if (disposed_) return;
    location_ = url;
    HttpClient* http = http_ ? http_() : nullptr;
    if (request_ && requestedOn_ && http == requestedOn_) requestedOn_->cancel(request_);
    request_ = 0;
    if (!http) {
        if (onError) onError("no connection to fetch the page with");
        return;
    }
    std::weak_ptr<PageWebView> self = weak_from_this();
    requestedOn_ = http;
    request_ = http->get(url, [self, url](const HttpResponse& r) {
        auto me = self.lock();
        if (!me || me->disposed_ || me->location_ != url) return;
        me->request_ = 0;
        if (!r.ok) {
            logInfo(kTag, "the page " + withoutQuery(url) + " did not load: " + r.error);
            if (me->onError) me->onError(r.error);
            return;
        }
        me->show(pageMarkup(r.text()));
        if (me->onLoadComplete) me->onLoadComplete();
    });
}

void PageWebView::show(const std::string& markup)
{
    place();
    if (text_) text_->setText(markup);
}

void PageWebView::setViewport(const Viewport& v)
{
    viewport_ = v;
    if (!disposed_) place();
}

void PageWebView::place()
{
    if (!Runtime::installed()) return;
    Stage& stage = Runtime::get().stage();
    if (!view_) {
        view_ = Sprite::create();
        plate_ = Quad::create(1, 1, 0xFFFFFFFF);
        text_ = TextField::create();
        text_->setIsHtmlText(true);
        text_->setMutiLine(true);
        text_->setWordWrap(true);
        text_->setHAlign(HAlign::Left);
        text_->setVAlign(VAlign::Top);
        text_->setFontSize(kTextSize);
        text_->setColor(0x202020);
        text_->setTouchable(false);
        view_->addChild(plate_);
        view_->addChild(text_);
    }
    // The viewport is in screen pixels; the stage's units are scaled by its
    // content factor.
    float k = stage.contentScaleFactor();
    if (!(k > 0)) k = 1;
    const float w = std::max(0.f, viewport_.width / k), h = std::max(0.f, viewport_.height / k);
    view_->setPosition(viewport_.x / k, viewport_.y / k);
    plate_->setSize(w, h);
    text_->setPosition(kMargin, kMargin);
    text_->setWidth(std::max(0.f, w - 2 * kMargin));
    text_->setHeight(std::max(0.f, h - 2 * kMargin));
    view_->setClipRect(Rectangle{0, 0, w, h});
    // Above the whole display tree, as an embedded browser is.
    if (view_->parent() != &stage || stage.getChildIndex(view_.get()) + 1 != stage.numChildren()) stage.addChild(view_);
}

void PageWebView::detach()
{
    if (view_) view_->removeFromParent();
}

void PageWebView::dispose()
{
    if (disposed_) return;
    disposed_ = true;
    HttpClient* http = http_ ? http_() : nullptr;
    if (request_ && requestedOn_ && http == requestedOn_) requestedOn_->cancel(request_);
    request_ = 0;
    if (view_) view_->removeFromParent();
    view_.reset();
    plate_.reset();
    text_.reset();
}

} // namespace client::platform
