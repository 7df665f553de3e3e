/*
 * Lays styled text out in lines and parses the simple markup into such styled pieces. build cuts
 * the pieces into unbreakable units, fills lines with them up to the wrap width, joins neighbours
 * of one style into runs, and finally aligns everything in the box. parseHtmlText keeps a stack of
 * open tags, each with its complete style, and emits a piece where the style changes. Units and
 * lines point at the styles inside the pieces, so the pieces must stay unchanged during a build.
 */
#include "platform/display/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/display/Utf8.h"

namespace client::platform {

namespace {

// One unbreakable piece of a line: a word, a run of spaces, one CJK
// character, or a line break.
struct Unit {
    std::string text;
    // Borrowed from the piece; splitUnits compares it by address to tell whether two units come
    // from the same piece.
    const TextStyle* style;
    float width = 0;
    bool space = false;
    bool lineBreak = false;
};

// The fallback engine's idea of a wide character decides this, whichever engine measures the text.
bool breaksAnywhere(char32_t cp) { return FallbackFontEngine::isWide(cp); }

// Punctuation that closes what comes before it: a line never starts with it
// (a lone "？" under a question), so the unit before it moves down with it.
bool closesLine(const std::string& unit) {
    static const std::u32string marks = U"，。、；：？！）」』》〉】〕…—%,.;:?!)]}";
    size_t pos = 0;
    if (unit.empty()) return false;
    // Only the first character counts, so a word such as ".5" is treated as closing too.
    const char32_t first = Utf8::next(unit, pos);
    return marks.find(first) != std::u32string::npos;
}

// The text's own marks against a break: a word joiner (U+2060, drawn as
// nothing) keeps its neighbours on one line, so a two-character word such as
// 小时 is not split; a no-break space (U+00A0, drawn as a space) keeps a
// number with its unit. joinNext carries a joiner over to the next piece.
void splitUnits(const TextLayout::Piece& piece, std::vector<Unit>& out, bool& joinNext) {
    const std::string& s = piece.text;
    size_t pos = 0;
    Unit cur{{}, &piece.style};
    auto flush = [&] {
        if (!cur.text.empty()) out.push_back(cur);
        cur = Unit{{}, &piece.style};
    };
    while (pos < s.size()) {
        char32_t cp = Utf8::next(s, pos);
        // Skipped without ending the current unit, so "\r\n" gives one line break.
        if (cp == '\r') continue;
        if (cp == 0x2060) {
            joinNext = true;
            continue;
        }
        if (cp == '\n') {
            flush();
            joinNext = false;
            Unit br{{}, &piece.style};
            br.lineBreak = true;
            out.push_back(br);
            continue;
        }
        if (cp == '\t') cp = ' ';
        // The character becomes an ordinary space but is not flagged as one, so it stays inside a
        // word: it neither allows a break nor gets trimmed. "5", U+00A0, "km" ends up as the
        // single unit "5 km".
        const bool noBreakSpace = cp == 0xA0;
        if (noBreakSpace) cp = ' ';
        bool space = !noBreakSpace && (cp == ' ' || cp == 0x3000);
        // A real space after a joiner fails this test and cancels the joiner further down.
        if ((joinNext || noBreakSpace) && !space) {
            // A no-break space binds on both sides, so it passes the join on to the next
            // character; a joiner is used up here.
            joinNext = noBreakSpace;
            // Onto the unit before it, when that one is a word of this style.
            if (cur.text.empty() && !out.empty() && !out.back().space && !out.back().lineBreak &&
                out.back().style == &piece.style) {
                // A wide character was already flushed as its own unit, so it is taken back to be
                // extended. For 小, U+2060, 时 the unit 小 is popped, 时 is appended, and one unit of
                // two characters goes out.
                cur = out.back();
                out.pop_back();
            }
            if (!cur.text.empty() && cur.space) flush();
            cur.space = false;
            Utf8::append(cur.text, cp);
            if (breaksAnywhere(cp)) flush(); // a break after it stays allowed
            continue;
        }
        joinNext = false;
        if (breaksAnywhere(cp) && !space) {
            flush();
            Unit u{{}, &piece.style};
            Utf8::append(u.text, cp);
            out.push_back(u);
            continue;
        }
        // Words and runs of spaces alternate: "ab  cd" gives "ab", two spaces, and "cd".
        if (!cur.text.empty() && cur.space != space) flush();
        cur.space = space;
        Utf8::append(cur.text, cp);
    }
    flush();
}

float measureUnit(FontEngine& e, const std::string& text, const TextStyle& st) {
    return e.measure(text, st.font, st.size, st.bold);
}

// endStyle also tells how the line ended: set means a line break in the text, null means it was
// wrapped or is the last line. build relies on this to decide whether leading spaces are dropped.
struct WorkLine {
    std::vector<Unit> units;
    float width = 0;
    const TextStyle* endStyle = nullptr; // style of the line break (for an empty line's height)
};

void trimTrailingSpaces(WorkLine& l) {
    // The width is reduced along with the units because the wrap test reads it.
    while (!l.units.empty() && l.units.back().space) {
        l.width -= l.units.back().width;
        l.units.pop_back();
    }
}

} // namespace

TextLayout TextLayout::build(const std::vector<Piece>& pieces, FontEngine& engine, float wrapWidth, float boxW,
                             float boxH, HAlign h, VAlign v, float leading) {
    TextLayout out;
    std::vector<Unit> units;
    bool joinNext = false;
    for (const Piece& p : pieces) splitUnits(p, units, joinNext);
    if (units.empty()) return out;
    for (Unit& u : units)
        if (!u.lineBreak) u.width = measureUnit(engine, u.text, *u.style);

    std::vector<WorkLine> lines(1);
    auto newLine = [&] { lines.emplace_back(); };
    for (size_t i = 0; i < units.size(); ++i) {
        Unit u = units[i];
        // Fetched again after each newLine(), since growing the vector may move the lines.
        WorkLine* line = &lines.back();
        if (u.lineBreak) {
            line->endStyle = u.style;
            newLine();
            continue;
        }
        bool wrap = wrapWidth > 0;
        // Spaces never cause a wrap; they may run past the edge and are trimmed later. An empty
        // line accepts a unit of any width, so no blank line is opened before a long word.
        if (wrap && !u.space && line->width + u.width > wrapWidth && !line->units.empty()) {
            trimTrailingSpaces(*line);
            // A line that held nothing but spaces is empty after the trim, and the word then goes
            // on that line.
            if (!line->units.empty()) {
                std::optional<Unit> carried;
                // When "？" doesn't fit after 吗, 吗 moves down with it. Nothing is carried if that
                // would empty the old line, or if the unit before is itself a closing mark.
                if (closesLine(u.text) && line->units.size() > 1 && !closesLine(line->units.back().text)) {
                    carried = line->units.back();
                    line->units.pop_back();
                    line->width -= carried->width;
                    trimTrailingSpaces(*line);
                }
                newLine();
                line = &lines.back();
                if (carried) {
                    line->units.push_back(*carried);
                    line->width += carried->width;
                }
            }
        }
        // After a line break in the text, and on the first line, leading spaces stay, so an indent
        // written there is kept.
        if (wrap && u.space && line->units.empty() && lines.size() > 1 && !lines[lines.size() - 2].endStyle)
            continue; // spaces at the start of a wrapped line
        if (wrap && !u.space && u.width > wrapWidth) {
            // A word longer than a line: break it between characters.
            size_t pos = 0;
            std::string part;
            float partW = 0;
            while (pos < u.text.size()) {
                size_t start = pos;
                Utf8::next(u.text, pos);
                std::string ch = u.text.substr(start, pos - start);
                // The character's share is the growth of the whole part, which counts any spacing
                // the engine applies between neighbours.
                float cw = measureUnit(engine, part + ch, *u.style) - partW;
                // With a wrap width of 50 and characters 20 wide, "abcde" becomes "ab", "cd", "e":
                // at "c" the sum 0 + 40 + 20 exceeds 50. On an empty line the first character is
                // placed even if it is too wide; otherwise the loop would open empty lines without
                // end.
                if (line->width + partW + cw > wrapWidth && (!part.empty() || !line->units.empty())) {
                    if (!part.empty()) {
                        line->units.push_back(Unit{part, u.style, partW});
                        line->width += partW;
                    }
                    newLine();
                    line = &lines.back();
                    part.clear();
                    partW = 0;
                    cw = measureUnit(engine, ch, *u.style);
                }
                part += ch;
                partW += cw;
            }
            // The rest of the word leaves its line open, so the text that follows continues behind
            // it.
            if (!part.empty()) {
                line->units.push_back(Unit{part, u.style, partW});
                line->width += partW;
            }
            continue;
        }
        line->units.push_back(u);
        line->width += u.width;
    }
    // Without wrapping, trailing spaces are kept and count in the line's width for alignment.
    if (wrapWidth > 0)
        for (auto& l : lines) trimTrailingSpaces(l);

    // Runs of one style, measured whole, then placed.
    const TextStyle* lastStyle = pieces.empty() ? nullptr : &pieces.front().style;
    float y = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        WorkLine& wl = lines[li];
        TextLine line;
        float ascent = 0, lineH = 0;
        for (size_t i = 0; i < wl.units.size();) {
            const TextStyle* st = wl.units[i].style;
            TextRun run;
            run.style = *st;
            while (i < wl.units.size() && (wl.units[i].style == st || *wl.units[i].style == *st)) run.text += wl.units[i++].text;
            auto m = engine.metrics(st->font, st->size, st->bold);
            // Measured again as a whole, because the sum of the unit widths may differ from the
            // width of the joined text.
            run.width = measureUnit(engine, run.text, *st);
            run.height = m.lineHeight;
            run.ascent = m.ascent;
            ascent = std::max(ascent, m.ascent);
            lineH = std::max(lineH, m.lineHeight);
            line.runs.push_back(std::move(run));
            lastStyle = st;
        }
        if (line.runs.empty()) {
            // An empty line still takes the height of its style.
            const TextStyle* st = wl.endStyle ? wl.endStyle : lastStyle;
            if (!st) continue;
            auto m = engine.metrics(st->font, st->size, st->bold);
            ascent = m.ascent;
            lineH = m.lineHeight;
        }
        // The last line of a text that ends in a line break is empty and not counted.
        if (line.runs.empty() && li + 1 == lines.size() && li > 0) break;
        float x = 0;
        for (auto& r : line.runs) {
            r.x = x;
            // Puts all runs on one baseline: with a line ascent of 20, a run whose ascent is 12
            // starts 8 lower.
            r.y = ascent - r.ascent; // within the line for now
            x += r.width;
        }
        line.width = x;
        line.height = lineH;
        line.y = y;
        y += lineH + leading;
        out.lines.push_back(std::move(line));
    }
    if (out.lines.empty()) return out;
    // Leading was added after every line, so the last one is taken off: three lines of 20 with a
    // leading of 4 reach y = 72 and a height of 68.
    out.textHeight = y - leading;
    for (auto& l : out.lines) out.textWidth = std::max(out.textWidth, l.width);

    // Negative when the text is taller than the box: 50 in a box of 30 starts at -10 when centred
    // and at -20 when aligned to the bottom. Nothing is clipped here.
    float dy = v == VAlign::Top ? 0 : v == VAlign::Center ? (boxH - out.textHeight) / 2 : boxH - out.textHeight;
    bool any = false;
    float l = 0, t = 0, r = 0, b = 0;
    for (auto& line : out.lines) {
        line.x = h == HAlign::Left ? 0 : h == HAlign::Center ? (boxW - line.width) / 2 : boxW - line.width;
        line.y += dy;
        for (auto& run : line.runs) {
            run.x += line.x;
            run.y += line.y;
            Rectangle rr{run.x, run.y, run.width, run.height};
            if (!any) {
                l = rr.x, t = rr.y, r = rr.right(), b = rr.bottom();
                any = true;
            } else {
                l = std::min(l, rr.x), t = std::min(t, rr.y), r = std::max(r, rr.right()), b = std::max(b, rr.bottom());
            }
        }
    }
    // If all lines are empty there are no runs to cover, so the bounds have no width but keep the
    // height of the text.
    if (any) out.bounds = {l, t, r - l, b - t};
    else out.bounds = {out.lines.front().x, out.lines.front().y, 0, out.textHeight};
    return out;
}

// ---- markup ----

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is required: tolower has undefined behaviour for negative values,
    // which bytes above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A name that is not recognised is written back with its "&" and ";", so such text shows as it was
// typed. "nbsp" becomes U+00A0, which splitUnits then keeps unbreakable.
void appendEntity(std::string_view name, std::string& out) {
    if (name == "lt") out += '<';
    else if (name == "gt") out += '>';
    else if (name == "amp") out += '&';
    else if (name == "quot") out += '"';
    else if (name == "apos") out += '\'';
    else if (name == "nbsp") Utf8::append(out, 0xA0);
    else if (name.size() > 1 && name[0] == '#') {
        bool hex = name[1] == 'x' || name[1] == 'X';
        std::string digits(name.substr(hex ? 2 : 1));
        char* end = nullptr;
        unsigned long v = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        // The number must be used up to its end: "#x41" gives 65, an "A", while "#12z" is written
        // back. Zero and values above the last Unicode code point are written back as well.
        if (!digits.empty() && end && *end == 0 && v > 0 && v <= 0x10FFFF) Utf8::append(out, static_cast<char32_t>(v));
        else {
            out += '&';
            out += name;
            out += ';';
        }
    } else {
        out += '&';
        out += name;
        out += ';';
    }
}

std::string decodeEntities(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            size_t semi = s.find(';', i + 1);
            // The limit allows names of up to 9 characters, so a lone "&" in a sentence does not
            // swallow text up to some distant semicolon.
            if (semi != std::string_view::npos && semi - i <= 10) {
                appendEntity(s.substr(i + 1, semi - i - 1), out);
                // Continues after the semicolon, so decoded output is not decoded again:
                // "&amp;lt;" gives the text "&lt;".
                i = semi;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

struct Tag {
    std::string name;
    bool closing = false;
    std::vector<std::pair<std::string, std::string>> attrs;
};

// Takes the text between "<" and ">". For font color="#ff0000" size=14 it returns the name "font"
// and two attributes. Tag and attribute names are lowercased, values keep their case, and an
// attribute without "=" gets an empty value.
Tag parseTag(std::string_view body) {
    Tag t;
    size_t i = 0;
    auto skipWs = [&] {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    };
    skipWs();
    if (i < body.size() && body[i] == '/') {
        t.closing = true;
        ++i;
    }
    size_t start = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i])) && body[i] != '/') ++i;
    t.name = lower(std::string(body.substr(start, i - start)));
    while (i < body.size()) {
        skipWs();
        // A slash where an attribute would start ends the tag; one inside a value, as in href=a/b,
        // belongs to the value.
        if (i >= body.size() || body[i] == '/') break;
        size_t ns = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        std::string name = lower(std::string(body.substr(ns, i - ns)));
        skipWs();
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            skipWs();
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t vs = i;
                while (i < body.size() && body[i] != q) ++i;
                value = std::string(body.substr(vs, i - vs));
                if (i < body.size()) ++i;
            } else {
                size_t vs = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = std::string(body.substr(vs, i - vs));
            }
        }
        if (name.empty()) {
            ++i;
            continue;
        }
        // Entities are decoded after the quotes have been matched, so &quot; can stand inside a
        // quoted value.
        t.attrs.emplace_back(std::move(name), decodeEntities(value));
    }
    return t;
}

// Accepts "#FF8000", "0xFF8000" and "FF8000". With eight digits the top two are dropped:
// "80FF8000" gives 0xFF8000. On failure out is left alone, so the caller keeps its inherited
// colour.
bool parseColor(std::string s, uint32_t& out) {
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.erase(0, 2);
    if (s.empty() || s.size() > 8) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    out = static_cast<uint32_t>(std::strtoul(s.c_str(), nullptr, 16)) & 0xFFFFFF;
    return true;
}

} // namespace

std::vector<TextLayout::Piece> parseHtmlText(const std::string& markup, const TextStyle& base, bool multiline) {
    std::vector<TextLayout::Piece> out;
    struct Open {
        std::string name;
        TextStyle style;
    };
    // Each entry holds the full style, inherited values included, so closing a tag only has to
    // shorten the stack.
    std::vector<Open> stack;
    auto style = [&]() -> const TextStyle& { return stack.empty() ? base : stack.back().style; };
    auto emit = [&](std::string text) {
        if (text.empty()) return;
        // Neighbours of equal style share one piece. This matters beyond economy: splitUnits joins
        // characters across a word joiner only within one piece.
        if (!out.empty() && out.back().style == style()) out.back().text += text;
        else out.push_back({std::move(text), style()});
    };
    auto lineBreak = [&] {
        if (multiline) emit("\n");
    };

    size_t i = 0;
    while (i < markup.size()) {
        size_t lt = markup.find('<', i);
        std::string_view textPart(markup.data() + i, (lt == std::string::npos ? markup.size() : lt) - i);
        if (!textPart.empty()) {
            // Decoded only after the tags have been located, so "&lt;b&gt;" shows as the text
            // "<b>" and opens nothing.
            std::string t = decodeEntities(textPart);
            // A carriage return ends a line, as a line feed does; the pair of
            // the two is one line end.
            std::string lines;
            lines.reserve(t.size());
            for (size_t k = 0; k < t.size(); ++k) {
                if (t[k] != '\r') lines += t[k];
                else if (k + 1 >= t.size() || t[k + 1] != '\n') lines += '\n';
            }
            t = std::move(lines);
            if (!multiline) t.erase(std::remove(t.begin(), t.end(), '\n'), t.end());
            emit(std::move(t));
        }
        if (lt == std::string::npos) break;
        size_t gt = markup.find('>', lt + 1);
        size_t nextLt = markup.find('<', lt + 1);
        // In "a < b <i>c</i>" the first "<" meets another "<" before any ">", so it is emitted as
        // text and parsing resumes right behind it.
        if (gt == std::string::npos || (nextLt != std::string::npos && nextLt < gt)) {
            emit("<"); // not a tag
            i = lt + 1;
            continue;
        }
        Tag tag = parseTag(std::string_view(markup).substr(lt + 1, gt - lt - 1));
        i = gt + 1;
        if (tag.name == "br") {
            lineBreak();
            continue;
        }
        if (tag.closing) {
            // Searches from the innermost tag outwards and drops everything opened since the
            // match: in "<b><i>x</b>" both end. A closing tag without a match leaves the stack as
            // it is.
            for (size_t k = stack.size(); k-- > 0;) {
                if (stack[k].name == tag.name) {
                    stack.resize(k);
                    break;
                }
            }
            if (tag.name == "p") lineBreak();
            continue;
        }
        TextStyle st = style();
        bool known = true;
        if (tag.name == "font") {
            for (auto& [k, v] : tag.attrs) {
                if (k == "color") parseColor(v, st.color);
                else if (k == "size") {
                    char* end = nullptr;
                    float n = std::strtof(v.c_str(), &end);
                    if (end != v.c_str() && std::isfinite(n)) {
                        // A sign makes the size relative to the inherited one: at 12, "+4" gives
                        // 16 and "-4" gives 8, while "20" is taken as it stands. Results outside
                        // the range below are ignored.
                        bool relative = !v.empty() && (v[0] == '+' || v[0] == '-');
                        float size = relative ? st.size + n : n;
                        if (size > 0 && size < 1000) st.size = size;
                    }
                } else if (k == "face") st.font = v;
            }
        } else if (tag.name == "b") st.bold = true;
        else if (tag.name == "i") st.italic = true;
        else if (tag.name == "u") st.underline = true;
        else if (tag.name == "a") {
            for (auto& [k, v] : tag.attrs)
                if (k == "href") st.href = v;
        } else if (tag.name == "p" || tag.name == "span" || tag.name == "textformat") {
        } else known = false;
        bool selfClosing = gt > lt + 1 && markup[gt - 1] == '/';
        // An unknown tag is not pushed, so its content keeps the surrounding style and its closing
        // tag finds no match. "p", "span" and "textformat" are pushed with the style unchanged. A
        // self-closing tag has no content to style and would otherwise stay open.
        if (known && !selfClosing) stack.push_back({tag.name, st});
    }
    return out;
}

} // namespace client::platform
