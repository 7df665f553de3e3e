/*
 * Shows plain or markup text through an inner TextField that m_TextField() builds at first use
 * from the stored settings. Sizes travel both ways: setWidth() and setHeight() pass them to the
 * field, and a redraw of the field copies its bounds back to the label. setText() and
 * setHtmlText() attach the field when there is text and detach it when there is none. m_Text keeps
 * what clone() needs to repeat: the unfiltered plain text or the already scaled markup.
 */
#include "component/VzLabel.h"

#include <cmath>
#include <cstdlib>
#include <regex>

#include "component/VzAlign.h"
#include "platform/Runtime.h"

namespace client {

using platform::TextField;

VzLabel::VzLabel() = default;
VzLabel::~VzLabel() = default;

TextField& VzLabel::m_TextField() {
    if (!_m_TextField) {
        _m_TextField = TextField::create(width(), height());
        _m_TextField->setColor(m_uColor & 0xFFFFFF);
        _m_TextField->setFontSize(float(m_uFontSize));
        _m_TextField->setFontName(mFontName);
        _m_TextField->setHAlign(VzAlign::horizontal(m_hAlign));
        _m_TextField->setVAlign(VzAlign::vertical(m_vAlign));
        _m_TextField->setTouchable(false);
        redrawListener_ = _m_TextField->addEventListener(platform::EventType::TextRedrawn, [this](platform::Event&) {
            if (!_m_TextField || disposed()) return;
            // The base setters are called because the label's own would write the size back into
            // the field that has just been redrawn.
            VzComponent::setHeight(_m_TextField->height());
            VzComponent::setWidth(_m_TextField->width());
        });
    }
    return *_m_TextField;
}

VzComponent::ListenerId VzLabel::addEventListener(const std::string& type, Listener fn) {
    // The field is built untouchable; a Triggered listener is what makes it take touches.
    if (type == VzEvent::Triggered) m_TextField().setTouchable(true);
    return VzComponent::addEventListener(type, std::move(fn));
}

void VzLabel::setText(const std::string& value) {
    m_Text = value;
    TextField& f = m_TextField();
    if (value.empty()) {
        f.setText("");
        f.removeFromParent();
        return;
    }
    if (f.parent() != this) addSuperChild(_m_TextField);
    if (f.fontName().empty()) f.setFontName("msyh");
    // Clears the mode a former setHtmlText() left, so that plain text is not read as markup.
    f.setIsHtmlText(false);
    f.setText(m_boFilter ? applyFilterText(value) : value);
}

// Multiplies the numbers of quoted size attributes and rounds halves up: with factor 1.5 a size of
// '20' becomes '30', and '15' gives 22.5, then '23'. Values that are not wholly a finite number
// are copied as they are, as is the text between the matches.
std::string VzLabel::scaleMarkupSizes(const std::string& markup, float factor) {
    if (factor == 1.0f) return markup;
    static const std::regex sizeAttr(R"(size=(['"])([^'"]*)(['"]))");
    std::string out;
    auto begin = std::sregex_iterator(markup.begin(), markup.end(), sizeAttr);
    size_t last = 0;
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.append(markup, last, size_t(m.position(0)) - last);
        const std::string value = m[2].str();
        char* end = nullptr;
        const double n = std::strtod(value.c_str(), &end);
        if (!value.empty() && end && *end == '\0' && std::isfinite(n)) {
            const long long scaled = static_cast<long long>(std::floor(n * factor + 0.5));
            out += "size=" + m[1].str() + std::to_string(scaled) + m[3].str();
        } else {
            out += m[0].str();
        }
        last = size_t(m.position(0) + m.length(0));
    }
    // The rest after the last match; with no match, last is 0 and this copies the whole markup.
    out.append(markup, last, std::string::npos);
    return out;
}

void VzLabel::setHtmlText(const std::string& markupIn) {
    float factor = 1;
    if (platform::Runtime::installed()) factor = platform::Runtime::get().stage().contentScaleFactor();
    // A scale that is zero, negative or not finite would spoil the sizes, so 1 takes its place.
    if (!std::isfinite(factor) || factor <= 0) factor = 1;
    const std::string markup = scaleMarkupSizes(markupIn, factor);
    m_Text = markup;
    TextField& f = m_TextField();
    if (markup.empty()) {
        f.removeFromParent();
        return;
    }
    if (f.parent() != this) addSuperChild(_m_TextField);
    f.setIsHtmlText(true);
    f.setWordWrap(m_wordwrap);
    f.setMutiLine(true);
    f.setText(markup);
    // The field keeps its own bounds, so a centred markup text stays centred
    // in the label; only a field without a width takes the text's.
    if (!(f.width() > 0)) f.setWidth(f.textBounds().width);
}

void VzLabel::setFontName(const std::string& n) {
    mFontName = n;
    m_TextField().setFontName(n);
}
void VzLabel::setFontsize(uint32_t s) {
    m_uFontSize = int32_t(s);
    m_TextField().setFontSize(float(s));
}
void VzLabel::setTextColor(uint32_t rgb) {
    m_uColor = rgb;
    m_TextField().setColor(rgb & 0xFFFFFF);
}
bool VzLabel::batchable() { return m_TextField().batchable(); }
void VzLabel::setBatchable(bool v) { m_TextField().setBatchable(v); }
void VzLabel::setNativeFilter(std::vector<platform::TextFilter> filters) { m_TextField().setNativeFilters(std::move(filters)); }
void VzLabel::setAutoSize(platform::TextAutoSize mode) { m_TextField().setAutoSize(mode); }

void VzLabel::setHVAlign(const std::string& word) {
    auto a = VzAlign::fromWord(word);
    // An unknown word leaves both alignments as they were.
    if (!a) return;
    m_hAlign = VzAlign::name(a->first);
    m_vAlign = VzAlign::name(a->second);
    TextField& f = m_TextField();
    if (f.hAlign() != a->first) f.setHAlign(a->first);
    if (f.vAlign() != a->second) f.setVAlign(a->second);
}

// Stored only; the features set these right after building or cloning a label.
void VzLabel::setHAlign(const std::string& n) {
    // A field that does not exist yet is not built for this; m_TextField() reads the stored name
    // when it builds one.
    m_hAlign = n;
    if (_m_TextField) _m_TextField->setHAlign(VzAlign::horizontal(n));
}
void VzLabel::setVAlign(const std::string& n) {
    m_vAlign = n;
    if (_m_TextField) _m_TextField->setVAlign(VzAlign::vertical(n));
}
platform::HAlign VzLabel::hAlign() const { return VzAlign::horizontal(m_hAlign); }
platform::VAlign VzLabel::vAlign() const { return VzAlign::vertical(m_vAlign); }

platform::Rectangle VzLabel::gettextBounds() { return m_TextField().textBounds(); }

void VzLabel::setWidth(float w) {
    VzComponent::setWidth(w);
    m_TextField().setWidth(w);
}

void VzLabel::setHeight(float h) {
    VzComponent::setHeight(h);
    m_TextField().setHeight(h);
}

void VzLabel::clone(VzComponent& tmpl) {
    VzComponent::clone(tmpl);
    // Runs before the type test, so a template that is not a label leaves this one without text.
    setText("");
    auto* other = dynamic_cast<VzLabel*>(&tmpl);
    if (!other) return;
    setFontsize(other->fontsize());
    setTextColor(other->textColor());
    // A clone aligns its text as the template does.
    setHAlign(other->m_hAlign);
    setVAlign(other->m_vAlign);
    if (other->m_Text.empty()) return;
    if (other->_m_TextField && other->_m_TextField->isHtmlText()) {
        // Taken over as the template shows it: its sizes were scaled already.
        m_Text = other->m_Text;
        TextField& f = m_TextField();
        if (f.parent() != this) addSuperChild(_m_TextField);
        f.setIsHtmlText(true);
        f.setWordWrap(other->m_wordwrap);
        f.setMutiLine(true);
        f.setText(m_Text);
        // Unlike setHtmlText(), this takes the text's width even if the field already has one.
        f.setWidth(f.textBounds().width);
    } else {
        // The template's m_Text is unfiltered, so setText() applies this label's own filter
        // setting.
        setText(other->m_Text);
    }
}

void VzLabel::dispose() {
    if (disposed()) return;
    if (_m_TextField) _m_TextField->dispose();
    VzComponent::dispose();
    // With the pointer empty, a later m_TextField() call builds a new field instead of returning
    // the disposed one.
    _m_TextField.reset();
    m_Text.clear();
}

} // namespace client
