// Text: the fallback metrics, layout with wrapping and alignment, the markup
// and bitmap-font text.
#include <gtest/gtest.h>

#include "platform/display/BitmapFontText.h"
#include "platform/display/FontEngine.h"
#include "platform/display/TextField.h"

using namespace client::platform;

namespace {
// Fallback at size 10: narrow 5, wide (CJK) 10, line height 12.5, ascent 10.
std::string texts(const TextLayout& l) {
    std::string s;
    for (auto& line : l.lines) {
        if (!s.empty()) s += "|";
        for (auto& r : line.runs) s += r.text;
    }
    return s;
}
} // namespace

TEST(DisplayText, WrapsAtWordsAndBetweenWideCharacters) {
    FallbackFontEngine fe;
    TextStyle st;
    st.size = 10;
    struct Case {
        std::string text;
        float wrap;
        std::string lines;
    } cases[] = {
        {"hello world", 0, "hello world"},
        {"hello world", 40, "hello|world"},   // 55 wide: breaks at the space, which is dropped
        {"abcdefghij", 20, "abcd|efgh|ij"},   // a word longer than a line breaks between letters
        {"中文字体测试", 30, "中文字|体测试"}, // CJK breaks anywhere
        {"a\n\nb", 0, "a||b"},                // empty lines count
        {"ab 中文", 30, "ab 中|文"},
        // Closing punctuation never starts a line: the character before it goes along.
        {"确定出售吗？", 50, "确定出售|吗？"},
        {"中文，字体", 20, "中|文，|字体"},
        {"？？？", 20, "？？|？"}, // nothing to take along: the line breaks as it can
        {"ab？", 10, "ab|？"},       // nor when the line holds only the word before it
        // A word joiner (U+2060, not drawn) keeps a word whole; a no-break
        // space keeps a number with its unit.
        {"寄售 12 小时？", 55, "寄售 12 小|时？"},
        {"寄售 12\u00a0小\u2060时？", 55, "寄售|12 小时？"},
        {"寄售 12\u00a0小\u2060时？", 0, "寄售 12 小时？"},
        {"中文\u2060字体", 20, "中|文字|体"},
    };
    for (auto& c : cases) {
        auto l = TextLayout::build({{c.text, st}}, fe, c.wrap, 100, 100, HAlign::Left, VAlign::Top, 0);
        EXPECT_EQ(texts(l), c.lines) << c.text << " @" << c.wrap;
    }
    // The same marks written as entities in markup (the strings file is
    // GB2312, which has neither character).
    auto l = TextLayout::build(parseHtmlText("寄售 12&nbsp;小&#x2060;时？", st, true), fe, 55, 100, 100, HAlign::Left, VAlign::Top, 0);
    EXPECT_EQ(texts(l), "寄售|12 小时？");
}

TEST(DisplayText, FieldAlignsAutoSizesAndReportsRedraws) {
    setFontEngine(nullptr);
    auto tf = TextField::create(100, 50, "abcd"); // 4 x 6 = 24 wide at size 12, 15 high
    tf->setFontSize(12);
    EXPECT_EQ(tf->numLines(), 1);
    Rectangle b = tf->textBounds();
    EXPECT_FLOAT_EQ(b.width, 24);
    EXPECT_FLOAT_EQ(b.x, 38) << "centred by default";
    EXPECT_FLOAT_EQ(b.y, 17.5f);
    tf->setHAlign(HAlign::Right);
    tf->setVAlign(VAlign::Bottom);
    EXPECT_FLOAT_EQ(tf->textBounds().x, 76);
    EXPECT_FLOAT_EQ(tf->textBounds().bottom(), 50);

    int redraws = 0;
    tf->addEventListener(EventType::TextRedrawn, [&](Event&) {
        ++redraws;
        tf->setBold(true); // a change from inside the listener is laid out after it
    });
    tf->setAutoSize(TextAutoSize::Horizontal);
    EXPECT_EQ(tf->width(), 24);
    EXPECT_EQ(tf->height(), 50);
    EXPECT_EQ(redraws, 2);
    tf->setWidth(300);
    EXPECT_EQ(tf->scaleX(), 1) << "a text field's width is its box, not a scale";
    tf->setAutoSize(TextAutoSize::Vertical);
    tf->setWordWrap(true);
    tf->setWidth(12);
    tf->setText("ab cd");
    EXPECT_EQ(tf->numLines(), 2);
    EXPECT_EQ(tf->height(), 30);
}

TEST(DisplayText, MarkupStylesBreaksAndBadInput) {
    TextStyle base;
    base.size = 20;
    base.color = 0x112233;
    auto p = parseHtmlText("A<font color='#ff0000' size=\"30\">B<b>C</b></font>&lt;D&amp;<br/>E<u>F</u>", base, true);
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].text, "A");
    EXPECT_EQ(p[1].text, "B");
    EXPECT_EQ(p[1].style.color, 0xFF0000u);
    EXPECT_EQ(p[1].style.size, 30);
    EXPECT_TRUE(p[2].style.bold);
    EXPECT_EQ(p[2].style.size, 30);
    EXPECT_EQ(p[3].text, "<D&\nE");
    EXPECT_EQ(p[3].style, base);
    EXPECT_TRUE(p[4].style.underline);

    auto single = parseHtmlText("a<br>b\nc\rd", base, false);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].text, "abcd") << "a single-line field drops the breaks";
    // A carriage return ends a line, and so does the pair of it and a line feed.
    auto lines = parseHtmlText("金币 x5\r药 x2\r\n石 x1\r", base, true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "金币 x5\n药 x2\n石 x1\n");
    auto field = TextField::create(300, 100);
    field->setIsHtmlText(true);
    field->setMutiLine(true);
    field->setText("金币 x5\r药 x2\r");
    EXPECT_EQ(field->numLines(), 2);

    struct Case {
        std::string markup, text;
    } bad[] = {
        {"1 < 2", "1 < 2"},
        {"<font color='zz'>x</font>", "x"},
        {"<blink>x</blink>", "x"},
        {"x</font></b>", "x"},
        {"<font size='abc'>x", "x"},
        {"&#99999999;&#65;&bogus;", "&#99999999;A&bogus;"},
        {"<a href=\"item:1\">link</a>", "link"},
        {"\xff\xfe<", "\xff\xfe<"},
    };
    for (auto& c : bad) {
        std::string all;
        for (auto& piece : parseHtmlText(c.markup, base, true)) all += piece.text;
        EXPECT_EQ(all, c.text) << c.markup;
    }
    auto link = parseHtmlText("<a href='item:1'>L</a>", base, true);
    EXPECT_EQ(link.at(0).style.href, "item:1");

    // Broken UTF-8 lays out without trouble.
    auto tf = TextField::create(50, 20);
    tf->setText(std::string("\xe4\xb8", 2) + "x\xf0\x9f");
    EXPECT_EQ(tf->numLines(), 1);
}

TEST(DisplayText, BitmapFontTextPlacesGlyphs) {
    auto font = std::make_shared<BitmapFont>("digits", 16, 20);
    auto tex = Texture::solid(8, 10, 0xFFFFFFFF);
    font->addGlyph('1', {tex, 1, 2, 9});
    font->addGlyph('2', {tex, 0, 0, 10});
    font->addKerning('1', '2', -1);
    auto t = BitmapFontText::create(font, "12x\n2");
    ASSERT_EQ(t->glyphs().size(), 3u) << "the missing 'x' is skipped";
    EXPECT_FLOAT_EQ(t->glyphs()[0].x, 1);
    EXPECT_FLOAT_EQ(t->glyphs()[0].y, 2);
    EXPECT_FLOAT_EQ(t->glyphs()[1].x, 8); // 9 advance - 1 kerning
    EXPECT_FLOAT_EQ(t->textWidth(), 18);
    EXPECT_FLOAT_EQ(t->textHeight(), 40);
    EXPECT_FLOAT_EQ(t->glyphs()[2].y, 20);
    t->setHAlign(HAlign::Right);
    EXPECT_FLOAT_EQ(t->glyphs()[2].x, 8);
    t->setFontScale(2);
    EXPECT_FLOAT_EQ(t->width(), 36);
    BitmapFont::registerFont(font);
    EXPECT_EQ(BitmapFont::find("digits"), font);
    BitmapFont::clearRegistry();
    EXPECT_EQ(BitmapFont::find("digits"), nullptr);
}
