#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ascript/parser/Value.h"

namespace client::ascript {

// Token type numbers, shared with the parser.
namespace TokenType {
enum : int {
    ident = 1,
    constant = 2,
    Assign = 3,
    MOP = 4,
    LOP = 5,
    COP = 6,
    INCREMENT = 7,
    keyclass = 10,
    keyimport = 11,
    keyfunction = 12,
    keyif = 13,
    keyelse = 14,
    keyfor = 15,
    keywhile = 16,
    keyvar = 17,
    keyreturn = 18,
    keynew = 19,
    keyextends = 20,
    LBRACE = 21,
    RBRACE = 22,
    LParent = 23,
    RParent = 24,
    DOT = 25,
    COMMA = 26,
    Semicolon = 27,
    NULL_ = 29,
    LBRACKET = 30,
    RBRACKET = 31,
    Colon = 32,
    LOPNot = 40,
    keypackage = 42,
    keypublic = 44,
    keyprivate = 45,
    keyprotected = 46,
    keyswitch = 47,
    keycase = 48,
    keybreak = 49,
    keydefault = 50,
    keycontinue = 51,
    keytry = 52,
    keycatch = 53,
    keyfinally = 54,
    keyeach = 55,
    keystatic = 56,
    keyoverride = 56,
};
}

struct Token {
    int type = 0;
    // Constants: the number, the decoded text, the boolean or null. Names,
    // keywords and operators: their word as a text.
    Value value;
    std::string word;
    int line = 0;
    int index = 0;
    std::shared_ptr<const std::vector<std::string>> lines;

    // The whole text of the token's line.
    const std::string& getLine() const;

    static const char* const wordpatten;
    static bool iskeyword(std::string_view text);
    static std::string getTypeName(std::string_view text);
    static std::string getDec(std::string_view text);
};

} // namespace client::ascript
