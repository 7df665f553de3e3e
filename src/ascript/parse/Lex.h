#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ascript/parse/Token.h"

namespace client::ascript {

struct GNode;

// Turns one script text into its whole token list before parsing starts, so
// that the parser can step back without lexing again. Lexical errors are
// logged and never reach the caller; the failed read gives no token.
class Lex {
public:
    explicit Lex(const std::string& text = {});

    std::vector<Token> words;

    // Whether a code point may start or continue a name.
    static bool isNameStart(char32_t c);
    static bool isNamePart(char32_t c) { return isNameStart(c) || (c >= U'0' && c <= U'9'); }

private:
    void run();
    bool readToken(Token& t);
    void skip();
    bool skipCommentRun(bool& skippedAny);
    void skipBlanks();
    void readString(Token& t, char32_t quote);
    void readHex(Token& t);
    void readNumber(Token& t);
    void readName(Token& t);
    void op(Token& t, int type, const char* text);
    [[noreturn]] void error(const std::string& message);
    char32_t peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : 0; }
    bool atEnd() const { return pos_ >= text_.size(); }

    std::u32string text_;
    size_t pos_ = 0;
    int line_ = 0;
    std::shared_ptr<std::vector<std::string>> lines_;
};

std::string toUtf8(std::u32string_view s);
std::u32string fromUtf8(std::string_view s);

} // namespace client::ascript
