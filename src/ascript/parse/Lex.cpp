/*
 * Turns a script text into a finished list of tokens and holds the UTF-8 conversions and token
 * helpers this needs. The constructor normalises line ends, keeps a copy of the text split into
 * lines and decodes it to code points, then reads tokens until the end. A cursor and a line
 * counter are shared by the skipping and reading methods: blanks and comments are passed first,
 * then one character and its follower decide which reader takes over. A failed read is logged and
 * dropped, and reading goes on from wherever the cursor then stands, so each failing path has to
 * move it forward.
 */
#include "ascript/parse/Lex.h"

#include <cmath>

#include "ascript/parser/GNode.h"
#include "ascript/parser/Ops.h"
#include "platform/Log.h"

namespace client::ascript {

// ---------------------------------------------------------------- UTF-8

std::string toUtf8(std::u32string_view s)
{
    // The size of the code point picks one to four bytes, each trailing byte carrying six bits.
    // U+4E00 takes the three-byte branch and becomes E4 B8 80.
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Decodes leniently: malformed bytes become U+FFFD instead of stopping the caller with an error.
std::u32string fromUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 1;
        char32_t cp = c;
        // The lead byte gives the length n and the first payload bits. Bytes from F8 up also land
        // in the three-byte branch here, and the check below turns them, like stray continuation
        // bytes, into a single U+FFFD.
        if (c >= 0xF0 && c < 0xF8) n = 4, cp = c & 0x07;
        else if (c >= 0xE0) n = 3, cp = c & 0x0F;
        else if (c >= 0xC0) n = 2, cp = c & 0x1F;
        if (c >= 0x80 && (c < 0xC0 || c >= 0xF8)) n = 1, cp = 0xFFFD;
        // A sequence cut off by the end of the text gives one U+FFFD and ends the decoding; the
        // check also keeps the loop below from reading past the end.
        if (i + n > s.size()) {
            out += 0xFFFD;
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        out += ok ? cp : 0xFFFD;
        // After a bad continuation byte only the lead byte is consumed, so what follows is decoded
        // afresh: E4 41 42 gives U+FFFD, then A and B.
        i += ok ? n : 1;
    }
    return out;
}

// ---------------------------------------------------------------- Token

const char* const Token::wordpatten =
    "|as|is|instanceof|extends|in|package|for|var|new|class|function|if|else|while|return|import|public|private|protected|switch|case|break|"
    "continue|default|try|catch|finally|each|";

namespace {
// Static storage, because getLine returns a reference that must outlive the call even when there
// is no line to refer to.
const std::string& emptyText()
{
    static const std::string e;
    return e;
}

// Returns 0 for a word that is no keyword, which works because no token type has that number. The
// words as, is, in and instanceof get the comparison type, so they reach the parser as operators.
int keywordType(std::string_view w)
{
    static const std::pair<const char*, int> kTable[] = {
        {"class", TokenType::keyclass},       {"import", TokenType::keyimport},   {"function", TokenType::keyfunction},
        {"if", TokenType::keyif},             {"else", TokenType::keyelse},       {"for", TokenType::keyfor},
        {"while", TokenType::keywhile},       {"var", TokenType::keyvar},         {"return", TokenType::keyreturn},
        {"new", TokenType::keynew},           {"extends", TokenType::keyextends}, {"package", TokenType::keypackage},
        {"public", TokenType::keypublic},     {"private", TokenType::keyprivate}, {"protected", TokenType::keyprotected},
        {"switch", TokenType::keyswitch},     {"case", TokenType::keycase},       {"break", TokenType::keybreak},
        {"default", TokenType::keydefault},   {"continue", TokenType::keycontinue}, {"try", TokenType::keytry},
        {"catch", TokenType::keycatch},       {"finally", TokenType::keyfinally}, {"each", TokenType::keyeach},
        {"as", TokenType::COP},             {"is", TokenType::COP},
        {"in", TokenType::COP},               {"instanceof", TokenType::COP},
    };
    for (const auto& [k, t] : kTable)
        if (w == k) return t;
    return 0;
}
} // namespace

// The line number counts from zero. The token shares ownership of the line list, so this still
// works after the Lex is gone.
const std::string& Token::getLine() const
{
    if (!lines || line < 0 || static_cast<size_t>(line) >= lines->size()) return emptyText();
    return (*lines)[static_cast<size_t>(line)];
}

// The bars around the word force a whole match: "las" is not found although "class" contains it.
// Text with a bar of its own is refused, since "as|is" would otherwise match across two entries.
bool Token::iskeyword(std::string_view text)
{
    if (text.empty() || text.find('|') != std::string_view::npos) return false;
    const std::string needle = "|" + std::string(text) + "|";
    return std::string_view(wordpatten).find(needle) != std::string_view::npos;
}

// Builds a readable type name from the word alone: "class" gives "TokenType.keyclass" and "("
// gives "TokenType.LParent". Text that is neither a keyword nor in getDec's table is appended as
// it stands.
std::string Token::getTypeName(std::string_view text)
{
    if (iskeyword(text)) return "TokenType.key" + std::string(text);
    return "TokenType." + getDec(text);
}

std::string Token::getDec(std::string_view text)
{
    static const std::pair<const char*, const char*> kNames[] = {{"(", "LParent"},   {")", "RParent"}, {"{", "LBRACE"},
                                                                 {"}", "RBRACE"},    {"[", "LBRACKET"}, {"]", "RBRACKET"},
                                                                 {".", "DOT"},       {",", "COMMA"},   {";", "Semicolon"},
                                                                 {":", "Colon"}};
    for (const auto& [k, n] : kNames)
        if (text == k) return n;
    return std::string(text);
}

// ---------------------------------------------------------------- Lex

namespace {
// Carries the message from a failing reader to run, which catches this type alone; an exception of
// another type would pass through to whoever constructs the Lex.
struct LexFailure {
    std::string text;
};

bool isBlank(char32_t c) { return c == 0xA0 || c == 0x3000 || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
} // namespace

// ASCII letters, the underscore and the ideographs U+4E00 to U+9FA5 may start a name; digits are
// added only by isNamePart.
bool Lex::isNameStart(char32_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0x4E00 && c <= 0x9FA5);
}

Lex::Lex(const std::string& text)
{
    // An empty text leaves the line list null. That is fine because error, which dereferences it,
    // can only be reached through run.
    if (text.empty()) return;
    // Line ends: CR LF and then CR alone become LF.
    std::string norm;
    norm.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            norm += '\n';
            // Swallowing the LF of a CR LF pair keeps it one line end: "a\r\nb\rc" becomes three
            // lines, not four.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            norm += text[i];
        }
    }
    lines_ = std::make_shared<std::vector<std::string>>();
    size_t from = 0;
    for (;;) {
        const size_t p = norm.find('\n', from);
        // The piece after the last line feed is stored even when empty, so "a\n" gives two lines.
        // The line counter rises at most once per line feed and therefore stays a valid index.
        lines_->push_back(norm.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) break;
        from = p + 1;
    }
    // Positions count code points from here on, while the stored lines remain UTF-8 bytes.
    text_ = fromUtf8(norm);
    run();
}

void Lex::run()
{
    words.reserve(text_.size() / 3 + 1);
    while (!atEnd()) {
        Token t;
        try {
            if (!readToken(t)) break;
        } catch (const LexFailure& f) {
            platform::logWarn("Script", "词法分析" + f.text);
            // Retrying ends only because every LexFailure is thrown with the cursor already past
            // at least one character. A new error path must keep to this, or the loop would never
            // finish.
            continue;
        }
        // The blanks before the token have been counted by now and no token reader touches the
        // counter, so this is the line the token starts on.
        t.line = line_;
        // The index equals the token's position in words; failed reads leave no gap.
        t.index = static_cast<int>(words.size());
        t.lines = lines_;
        words.push_back(std::move(t));
    }
}

void Lex::error(const std::string& message)
{
    std::string where;
    if (line_ >= 0 && static_cast<size_t>(line_) < lines_->size()) where = (*lines_)[static_cast<size_t>(line_)].substr(0, 200);
    throw LexFailure{where + "词法分析出错:" + message + "当前位置=" + std::to_string(pos_ + 1)};
}

void Lex::skipBlanks()
{
    while (!atEnd() && isBlank(text_[pos_])) {
        // Line feeds are counted here and inside block comments, nowhere else.
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
}

// One run of comments that follow each other directly; false when no comment starts here.
bool Lex::skipCommentRun(bool& skippedAny)
{
    skippedAny = false;
    for (;;) {
        if (peek() != '/' || (peek(1) != '/' && peek(1) != '*')) return skippedAny;
        // A line comment stops in front of its line feed, leaving it for skipBlanks to count.
        // Consecutive // lines are therefore separate runs.
        if (peek(1) == '/') {
            while (!atEnd() && text_[pos_] != '\n') ++pos_;
        } else {
            pos_ += 2;
            for (;;) {
                if (atEnd()) error("Multi-line comment not closed");
                if (text_[pos_] == '*' && peek(1) == '/') {
                    pos_ += 2;
                    break;
                }
                if (text_[pos_] == '\n') ++line_;
                ++pos_;
            }
        }
        skippedAny = true;
    }
}

void Lex::skip()
{
    skipBlanks();
    bool any = false;
    for (int run = 1;; ++run) {
        if (!skipCommentRun(any)) return;
        // The 41st run of one gap is skipped, but not the blank after it.
        if (run > 40) return;
        skipBlanks();
    }
}

void Lex::op(Token& t, int type, const char* text)
{
    t.type = type;
    t.word = text;
    t.value = Value(t.word);
    // The byte length can move a cursor that counts code points because the operator texts are all
    // ASCII.
    pos_ += t.word.size();
}

// Returns false only at the end of the text. The two-character forms are tried before the single
// ones, and no operator is longer: "===" gives "==" and "=".
bool Lex::readToken(Token& t)
{
    skip();
    if (atEnd()) return false;
    const char32_t c = text_[pos_];
    // peek yields 0 past the end, so the tests on n need no bounds check.
    const char32_t n = peek(1);
    switch (c) {
    case '{': op(t, TokenType::LBRACE, "{"); return true;
    case '}': op(t, TokenType::RBRACE, "}"); return true;
    case '(': op(t, TokenType::LParent, "("); return true;
    case ')': op(t, TokenType::RParent, ")"); return true;
    case '.': op(t, TokenType::DOT, "."); return true;
    case ';': op(t, TokenType::Semicolon, ";"); return true;
    case ',': op(t, TokenType::COMMA, ","); return true;
    case '[': op(t, TokenType::LBRACKET, "["); return true;
    case ']': op(t, TokenType::RBRACKET, "]"); return true;
    case ':': op(t, TokenType::Colon, ":"); return true;
    case '+':
        if (n == '=') op(t, TokenType::Assign, "+=");
        else if (n == '+') op(t, TokenType::INCREMENT, "++");
        else op(t, TokenType::MOP, "+");
        return true;
    case '-':
        if (n == '=') op(t, TokenType::Assign, "-=");
        else if (n == '-') op(t, TokenType::INCREMENT, "--");
        else op(t, TokenType::MOP, "-");
        return true;
    case '*': n == '=' ? op(t, TokenType::Assign, "*=") : op(t, TokenType::MOP, "*"); return true;
    // A slash that gets here never opens a comment, as skip has already consumed those.
    case '/': n == '=' ? op(t, TokenType::Assign, "/=") : op(t, TokenType::MOP, "/"); return true;
    case '%': n == '=' ? op(t, TokenType::Assign, "%=") : op(t, TokenType::MOP, "%"); return true;
    case '&': n == '&' ? op(t, TokenType::LOP, "&&") : op(t, TokenType::MOP, "&"); return true;
    case '|': n == '|' ? op(t, TokenType::LOP, "||") : op(t, TokenType::MOP, "|"); return true;
    case '!': n == '=' ? op(t, TokenType::COP, "!=") : op(t, TokenType::LOPNot, "!"); return true;
    case '=': n == '=' ? op(t, TokenType::COP, "==") : op(t, TokenType::Assign, "="); return true;
    case '>':
        if (n == '=') op(t, TokenType::COP, ">=");
        else if (n == '>') op(t, TokenType::MOP, ">>");
        else op(t, TokenType::COP, ">");
        return true;
    case '<':
        if (n == '=') op(t, TokenType::COP, "<=");
        else if (n == '<') op(t, TokenType::MOP, "<<");
        else op(t, TokenType::COP, "<");
        return true;
    case '"':
    case '\'': readString(t, c); return true;
    case '#':
        // The prefix is passed before readHex, so the word holds the digits only: "#FF0000" has
        // the word "FF0000" and the value 16711680. Without any digit the value is 0.
        ++pos_;
        readHex(t);
        return true;
    default: break;
    }
    if (c >= '0' && c <= '9') {
        if (c == '0' && n == 'x') {
            pos_ += 2;
            readHex(t);
        } else {
            readNumber(t);
        }
        return true;
    }
    if (isNameStart(c)) {
        readName(t);
        return true;
    }
    // Unexpected character: the next read starts behind it. The rest of the
    // text in the message is cut, so that a long run of bad characters costs
    // no more than a short one.
    const std::string rest = toUtf8(std::u32string_view(text_).substr(pos_ + 1, 40));
    const std::string at = std::to_string(pos_ + 1);
    const std::string where = line_ >= 0 && static_cast<size_t>(line_) < lines_->size() ? (*lines_)[static_cast<size_t>(line_)] : std::string();
    // The position for the message was taken before this step, and the step must come before the
    // throw so that run does not meet the same character again.
    ++pos_;
    throw LexFailure{where.substr(0, 200) + "词法分析出错:" + at + "Unexpected " + rest + " encountered当前位置=" + at};
}

// Reads up to the same kind of quote that opened the literal; the other kind is ordinary text.
void Lex::readString(Token& t, char32_t quote)
{
    ++pos_;
    std::u32string out;
    for (;;) {
        if (atEnd()) error("Unterminated string literal");
        const char32_t c = text_[pos_];
        if (c == quote) {
            ++pos_;
            break;
        }
        if (c == '\\') {
            if (pos_ + 1 >= text_.size()) {
                // Moves to the end before failing, otherwise the lone backslash would be read
                // again and logged as a second error.
                ++pos_;
                error("Unterminated string literal");
            }
            const char32_t e = text_[pos_ + 1];
            switch (e) {
            case '"': out += '"'; break;
            case '/': out += '/'; break;
            case '\\': out += '\\'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            default:
                // Any other escape keeps its backslash. An escaped single quote thus stays in the
                // text as two characters, yet does not close the literal, because both are passed
                // together.
                out += '\\';
                out += e;
            }
            pos_ += 2;
            continue;
        }
        // Line feeds inside a literal do not count toward the line counter.
        out += c;
        ++pos_;
    }
    t.type = TokenType::constant;
    t.word = toUtf8(out);
    ops::checkTextLength(t.word.size());
    t.value = Value(t.word);
}

void Lex::readHex(Token& t)
{
    uint32_t v = 0;
    const size_t from = pos_;
    while (!atEnd() && isHexDigit(text_[pos_])) {
        const char32_t c = text_[pos_];
        // Setting bit 0x20 folds upper case to lower: 'F' (0x46) becomes 'f' (0x66), which gives
        // 15.
        const uint32_t d = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
        // Only the last eight digits matter for longer input: 1FFFFFFFF yields 4294967295.
        v = v * 16u + d; // modulo 2^32
        ++pos_;
    }
    t.type = TokenType::constant;
    t.word = toUtf8(std::u32string_view(text_).substr(from, pos_ - from));
    t.value = Value(static_cast<double>(v));
}

// Takes digits, dots and underscores only. A sign or a leading dot is a token of its own, and
// "1e5" splits into the constant 1 and the name e5.
void Lex::readNumber(Token& t)
{
    const size_t from = pos_;
    bool underscore = false;
    int dots = 0;
    while (!atEnd()) {
        const char32_t c = text_[pos_];
        if (c == '_') underscore = true;
        else if (c == '.') ++dots;
        else if (!(c >= '0' && c <= '9')) break;
        ++pos_;
    }
    t.word = toUtf8(std::u32string_view(text_).substr(from, pos_ - from));
    // An underscore anywhere makes the whole run a name, whatever its dots: "1_2" is an identifier
    // with that text as its value.
    if (underscore) {
        t.type = TokenType::ident;
        t.value = Value(t.word);
        return;
    }
    t.type = TokenType::constant;
    // "1.2.3" stays one token, with NaN as its value.
    if (dots > 1) {
        t.value = Value(std::nan(""));
        return;
    }
    std::string digits = t.word;
    // "5." is converted as "5", while the word keeps the dot.
    if (!digits.empty() && digits.back() == '.') digits.pop_back();
    t.value = Value(ops::toNumber(Value(digits)));
}

void Lex::readName(Token& t)
{
    const size_t from = pos_;
    while (!atEnd() && isNamePart(text_[pos_])) ++pos_;
    t.word = toUtf8(std::u32string_view(text_).substr(from, pos_ - from));
    // The literals true, false and null are settled before the keyword lookup, so they become
    // constants holding real values, not texts.
    if (t.word == "true" || t.word == "false") {
        t.type = TokenType::constant;
        t.value = Value(t.word == "true");
        return;
    }
    if (t.word == "null") {
        t.type = TokenType::constant;
        t.value = Value::null();
        return;
    }
    const int kw = keywordType(t.word);
    t.type = kw ? kw : TokenType::ident;
    t.value = Value(t.word);
}

} // namespace client::ascript
