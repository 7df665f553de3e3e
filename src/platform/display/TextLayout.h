#pragma once
#include <string>
#include <vector>

#include "platform/display/FontEngine.h"
#include "platform/display/Rectangle.h"
#include "platform/display/TextFormat.h"

namespace client::platform {

// A stretch of text of one style, placed in the field: (x, y) is the top-left
// corner of its line box (y + ascent is its baseline), width its advance.
struct TextRun {
    std::string text; // UTF-8
    TextStyle style;
    float x = 0, y = 0, width = 0, height = 0, ascent = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0, y = 0, width = 0, height = 0;
};

// Text laid out into lines: what a renderer draws and what fields measure.
struct TextLayout {
    std::vector<TextLine> lines;
    Rectangle bounds; // covers every run, in field coordinates
    float textWidth = 0, textHeight = 0;

    // Lays styled pieces out. A "\n" inside a piece breaks the line. With
    // wrapWidth > 0, lines break before a word (or a CJK character) that would
    // pass it; a word longer than a line is broken between characters.
    // Lines are then aligned in the box (boxW, boxH); leading adds space
    // between lines.
    struct Piece {
        std::string text;
        TextStyle style;
    };
    static TextLayout build(const std::vector<Piece>& pieces, FontEngine& engine, float wrapWidth, float boxW,
                            float boxH, HAlign h, VAlign v, float leading);
};

// The simple markup of text fields: <font color="#rrggbb" size="n"
// face="name">, <b>, <i>, <u>, <a href="...">, <br>, <p> (a line break after
// the paragraph) and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; and
// &#n;. Colours may be written "#rrggbb", "0xrrggbb" or "rrggbb". Unknown
// tags are dropped with their text kept; a stray "<" is shown as text.
// A line feed, a carriage return or the pair of them ends a line; multiline
// false drops the line breaks of the markup.
std::vector<TextLayout::Piece> parseHtmlText(const std::string& markup, const TextStyle& base, bool multiline);

} // namespace client::platform
