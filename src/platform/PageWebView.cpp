#include "platform/PageWebView.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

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
// larger answer is not parsed or drawn.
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

namespace {

// The display's markup of a page, written as its elements are entered and left.
class MarkupWriter {
public:
    void enter(const std::string& name) { mark(name, false); }
    void leave(const std::string& name) { mark(name, true); }

    void text(const char* t) {
        for (; *t; ++t) {
            const char c = *t;
            if (std::isspace(static_cast<unsigned char>(c))) {
                pendingSpace_ = true;
                continue;
            }
            if (pendingSpace_ && !lineStart_) out_ += ' ';
            pendingSpace_ = false;
            // The parser gave the text with its entities read: the markup's
            // own characters are written as entities again.
            if (c == '<') out_ += "&lt;";
            else if (c == '>') out_ += "&gt;";
            else if (c == '&') out_ += "&amp;";
            else out_ += c;
            lineStart_ = false;
        }
    }

    std::string finish() {
        while (out_.size() >= 4 && out_.compare(out_.size() - 4, 4, "<br>") == 0) out_.erase(out_.size() - 4);
        return std::move(out_);
    }

private:
    // A block (a heading, a paragraph, a list item) starts on a line of its own.
    void lineBreak() {
        pendingSpace_ = false;
        if (lineStart_) return;
        out_ += "<br>";
        lineStart_ = true;
    }

    void mark(const std::string& name, bool closing) {
        if (name == "h1" || name == "h2" || name == "h3") {
            if (closing) {
                out_ += "</b></font>";
                lineBreak();
            } else {
                lineBreak();
                out_ += "<font size='28'><b>";
            }
            return;
        }
        if (name == "h4" || name == "h5" || name == "h6" || name == "b" || name == "strong") {
            if (name[0] == 'h') lineBreak();
            out_ += closing ? "</b>" : "<b>";
            return;
        }
        if (name == "i" || name == "em") {
            out_ += closing ? "</i>" : "<i>";
            return;
        }
        if (name == "u") {
            out_ += closing ? "</u>" : "<u>";
            return;
        }
        if (name == "br") {
            // A line break of its own, even after another.
            if (closing) return;
            out_ += "<br>";
            lineStart_ = true;
            pendingSpace_ = false;
            return;
        }
        static const char* const blocks[] = {"p",     "div",     "li",   "tr",     "ul",     "ol",      "table", "section",
                                              "article", "header", "footer", "hr", "dl", "dt", "dd", "body", "nav", "main"};
        if (std::find_if(std::begin(blocks), std::end(blocks), [&](const char* b) { return name == b; }) != std::end(blocks)) {
            lineBreak();
            if (name == "li" && !closing) {
                out_ += "· ";
                lineStart_ = false;
            }
        }
    }

    std::string out_;
    // Whether out_ ends at the start of a line (so does an empty one).
    bool lineStart_ = true;
    bool pendingSpace_ = false;
};

// What a reader never sees.
bool unseen(const std::string& name) {
    return name == "script" || name == "style" || name == "noscript" || name == "template" || name == "svg" ||
           name == "title" || name == "head";
}

std::string nameOf(const xmlNode* n) { return lower(n->name ? reinterpret_cast<const char*>(n->name) : ""); }

} // namespace

std::string PageWebView::pageMarkup(const std::string& page)
{
    const size_t size = std::min(page.size(), kMaxPageBytes);
    if (size == 0) return {};
    xmlInitParser();
    // A page is read as UTF-8, as the client's texts are; a broken page is
    // read as far as the parser can make sense of it, and never fetches
    // anything of its own.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        htmlReadMemory(page.data(), int(size), nullptr, "UTF-8",
                       HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET),
        &xmlFreeDoc);
    if (!doc) return {};
    MarkupWriter out;
    // The tree is walked without recursion: a page may nest as deep as the
    // parser lets it.
    xmlNode* n = doc->children;
    while (n) {
        bool descend = false;
        if (n->type == XML_ELEMENT_NODE) {
            const std::string name = nameOf(n);
            if (!unseen(name)) {
                out.enter(name);
                descend = n->children != nullptr;
                if (!descend) out.leave(name);
            }
        } else if ((n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) && n->content) {
            out.text(reinterpret_cast<const char*>(n->content));
        }
        if (descend) {
            n = n->children;
            continue;
        }
        // On to the next node, leaving the elements whose last child this was.
        while (n && !n->next) {
            n = n->parent;
            if (!n || n->type != XML_ELEMENT_NODE) n = nullptr;
            else out.leave(nameOf(n));
        }
        if (n) n = n->next;
    }
    return out.finish();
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
