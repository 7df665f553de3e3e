#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ascript/parser/Value.h"

namespace client::ascript {

struct Token;

namespace GNodeType {
enum : int {
    FunDecl = 0,
    VarDecl = 1,
    Params = 2,
    MOP = 3,
    LOP = 4,
    COP = 5,
    Stms = 6,
    AssignStm = 7,
    IfElseStm = 8,
    WhileStm = 9,
    ForStm = 10,
    ReturnStm = 11,
    FunCall = 12,
    VarID = 13,
    ConstID = 14,
    EXPS = 15,
    newClass = 17,
    ERROR = 18,
    importStm = 19,
    CLASS = 20,
    LOPNot = 22,
    Nagtive = 23,
    IDENT = 24,
    ForInStm = 25,
    newArray = 26,
    newObject = 27,
    Index = 28,
    SWITCH = 29,
    CASE = 30,
    DEFAULT = 31,
    TRY = 32,
    CATCH = 33,
    FINALLY = 34,
    BREAK = 35,
    CONTINUE = 36,
    ELSEIF = 37,
    PREINCREMENT = 38,
    INCREMENT = 39,
    ForEACHStm = 40,
};
const char* getName(int kind);
}

// One node of a syntax tree. Trees are shared: the parse cache and the
// classes keep them for as long as the program runs.
struct GNode {
    GNode(int kind, const Token* token = nullptr);
    int gtype;
    std::string word;
    std::string vartype = "dynamic";
    std::string vis = "protected";
    Value value; // the token's value, null without a token
    int line = 0;
    bool hasToken = false;
    std::vector<std::shared_ptr<GNode>> childs;

    int nodeType() const { return gtype; }
    // For an assignment the name of its target, else the token's word.
    const std::string& name() const;
    // Operator code of MOP/COP nodes, set by the parser: one character.
    char opcode = 0;
    // The word as an interned name (see internName), found on first use.
    const std::string* atom() const
    {
        if (!atom_) atom_ = internName(word);
        return atom_;
    }

private:
    mutable const std::string* atom_ = nullptr;
};

using NodeP = std::shared_ptr<GNode>;

} // namespace client::ascript
