/*
 * Builds a Lex from a source text and inspects the finished token list: words, type numbers,
 * constant values and line numbers. The constructor does the whole read, so tokens and log lines
 * are ready as soon as the object exists. Bad input shows up in the log rather than as an
 * exception, which is why the error tests check both the surviving tokens and the logged text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScriptFixture.h"
#include "ascript/parse/Lex.h"

namespace scripttest {
namespace {

using client::ascript::Lex;
using client::ascript::Token;
namespace TT = client::ascript::TokenType;

// "word:type" for each token, space separated.
std::string shape(const Lex& lex)
{
    std::string out;
    for (const Token& t : lex.words) {
        if (!out.empty()) out += ' ';
        out += t.word + ":" + std::to_string(t.type);
    }
    return out;
}

class LexerTest : public ScriptFixture {};

TEST_F(LexerTest, TokensOfTheLanguage)
{
    // Operators are cut greedily, two characters at most: === gives == and =, and >>> gives >> and
    // >. Hex words lose their prefix, but the prefix must be a small x, so 0X1F falls apart into 0
    // and the name X1F. Exponents and leading dots are not part of a number either: 1e5 is 1 and
    // e5, and .5 is a dot and 5.
    struct Case {
        const char* src;
        const char* tokens;
    } cases[] = {
        {"x = 0x1F + #ff;", "x:1 =:3 1F:2 +:4 ff:2 ;:27"},
        {"i+++j", "i:1 ++:7 +:4 j:1"},
        {"a===b >>>c", "a:1 ==:6 =:3 b:1 >>:4 >:6 c:1"},
        {"0X1F", "0:2 X1F:1"},
        {"1e5 .5 1_000", "1:2 e5:1 .:25 5:2 1_000:1"},
        {"in is as instanceof each static", "in:6 is:6 as:6 instanceof:6 each:55 static:1"},
        {"throw override", "throw:1 override:1"}, // plain names, no keywords
        {"TRUE Class true null", "TRUE:1 Class:1 true:2 null:2"},
        {"中文名 = 1;", "中文名:1 =:3 1:2 ;:27"},
        {"a // note", "a:1"},
        {"a /*x*/b", "a:1 b:1"},
        {"a += b -= c *= d /= e %= f && g || h != i ! j", "a:1 +=:3 b:1 -=:3 c:1 *=:3 d:1 /=:3 e:1 %=:3 f:1 &&:5 g:1 ||:5 h:1 !=:6 i:1 !:40 j:1"},
    };
    for (const auto& c : cases) {
        Lex lex(c.src);
        EXPECT_EQ(shape(lex), c.tokens) << c.src;
    }
}

TEST_F(LexerTest, ConstantsCarryTheirValues)
{
    Lex hex("x = 0x1F + #ff; 0xFFFFFFFF 0x100000000 1.5 1. 1.2.3");
    ASSERT_EQ(hex.words.size(), 11u);
    EXPECT_EQ(hex.words[2].value.number(), 31);
    EXPECT_EQ(hex.words[4].value.number(), 255);
    // The largest 32-bit value comes back positive; the next number up, 0x100000000, reads as 0.
    EXPECT_EQ(hex.words[6].value.number(), 4294967295.0);
    EXPECT_EQ(hex.words[7].value.number(), 0);
    EXPECT_EQ(hex.words[8].value.number(), 1.5);
    EXPECT_EQ(hex.words[9].value.number(), 1);
    // 1.2.3 stays one token whose value is NaN, which needs isnan because NaN equals nothing,
    // itself included.
    EXPECT_TRUE(std::isnan(hex.words[10].value.number()));

    // A prefix with no digits after it still makes a constant token, with an empty word and the
    // value 0.
    for (const char* empty : {"0x", "#"}) {
        Lex e(empty);
        ASSERT_EQ(e.words.size(), 1u) << empty;
        EXPECT_EQ(e.words[0].word, "");
        EXPECT_EQ(e.words[0].value.number(), 0);
    }
}

TEST_F(LexerTest, StringEscapes)
{
    Lex apostrophe(R"('it\'s')");
    ASSERT_EQ(apostrophe.words.size(), 1u);
    // The escaped apostrophe does not end the literal, yet its backslash stays in the value.
    EXPECT_EQ(apostrophe.words[0].value.str(), "it\\'s");
    Lex tab(R"('a\tb' "q\"\/\\\u0041" 'x"y')");
    ASSERT_EQ(tab.words.size(), 3u);
    EXPECT_EQ(tab.words[0].value.str(), "a\tb");
    EXPECT_EQ(tab.words[1].value.str(), "q\"/\\\\u0041");
    EXPECT_EQ(tab.words[2].value.str(), "x\"y");
}

TEST_F(LexerTest, LinesAreCountedAcrossLineEndsAndCommentsButNotInsideLiterals)
{
    Lex ends("a\r\nb\rc");
    ASSERT_EQ(ends.words.size(), 3u);
    EXPECT_EQ(ends.words[0].line, 0);
    // Lines count from 0, and a carriage return with its line feed counts once, as does a lone
    // carriage return.
    EXPECT_EQ(ends.words[1].line, 1);
    EXPECT_EQ(ends.words[2].line, 2);
    EXPECT_EQ(ends.words[2].getLine(), "c");

    // Line feeds inside a literal (written or escaped by a backslash) are
    // not counted: the token after it stands one line early, and its line
    // text is that of the line the counter names.
    Lex literal("s = 'one\ntwo';\nt = 1;");
    ASSERT_EQ(literal.words.size(), 8u);
    EXPECT_EQ(literal.words[2].value.str(), "one\ntwo");
    EXPECT_EQ(literal.words[4].word, "t");
    EXPECT_EQ(literal.words[4].line, 1);
    EXPECT_EQ(literal.words[4].getLine(), "two';");
    Lex escaped("s = 'one\\\ntwo';\nt = 1;");
    ASSERT_EQ(escaped.words.size(), 8u);
    EXPECT_EQ(escaped.words[4].line, 1);

    Lex block("a /* one\ntwo */ b");
    ASSERT_EQ(block.words.size(), 2u);
    // Unlike one in a literal, a line feed inside a block comment is counted.
    EXPECT_EQ(block.words[1].line, 1);
}

TEST_F(LexerTest, ErrorsAreLoggedAndTheReadGoesOn)
{
    Lex q("a ? b");
    EXPECT_EQ(shape(q), "a:1 b:1");
    // The position is that of the character after the question mark, which itself stands at index
    // 2.
    EXPECT_TRUE(logged("词法分析a ? b词法分析出错:3Unexpected  b encountered当前位置=3"));

    // The log gathers lines through the whole test, so it is emptied to keep a later check from
    // matching an earlier error.
    log.clear();
    Lex open("a /*x");
    EXPECT_EQ(shape(open), "a:1");
    EXPECT_TRUE(logged("Multi-line comment not closed"));

    log.clear();
    Lex str("a 'abc");
    // The unfinished literal yields no token at all.
    EXPECT_EQ(shape(str), "a:1");
    EXPECT_TRUE(logged("Unterminated string literal"));

    log.clear();
    Lex accent("caf\xC3\xA9x");
    // The accented letter splits the name in two, whereas the Chinese characters in
    // TokensOfTheLanguage form a name.
    EXPECT_EQ(shape(accent), "caf:1 x:1");
    EXPECT_TRUE(logged("Unexpected"));

    // A long run of unexpected characters: one line each, each quoting at
    // most the 40 characters after its character and 200 of its source line.
    log.clear();
    Lex run("a " + std::string(20000, '?') + " b");
    EXPECT_EQ(shape(run), "a:1 b:1");
    ASSERT_EQ(log.size(), 20000u);
    // The quoted source is cut at 200 characters: "a " and 198 question marks.
    EXPECT_EQ(log[0], "词法分析" + ("a " + std::string(198, '?')) + "词法分析出错:3Unexpected " + std::string(40, '?') +
                          " encountered当前位置=3");
    // Uncut, 20,000 lines quoting a source of 20,004 characters would come to some 400 MB.
    for (const std::string& line : log) EXPECT_LT(line.size(), 320u);
}

TEST_F(LexerTest, FortyCommentRunsInOneGapAreSkippedAndTheFortyFirstBlankIsNot)
{
    auto source = [](int comments) {
        std::string s = "a ";
        for (int i = 0; i < comments; ++i) s += "/*c*/ ";
        return s + "b";
    };
    Lex forty(source(40));
    EXPECT_EQ(shape(forty), "a:1 b:1");
    EXPECT_FALSE(logged("Unexpected"));
    Lex fortyOne(source(41));
    EXPECT_EQ(shape(fortyOne), "a:1 b:1");
    // The leftover blank is reported and passed over, so the tokens match those of forty comments
    // and the log alone tells the cases apart.
    EXPECT_TRUE(logged("Unexpected"));
}

} // namespace
} // namespace scripttest
