/*
 * Turns script text into syntax trees and keeps the parsed classes by name. A Lex splits the text
 * into tokens, and the recursive-descent Parser reads them through one cursor, writing names,
 * imports, fields and functions straight into its GenTree while it builds GNode trees for the
 * bodies. Class sources enter through the GenTree constructor, loose statement texts through
 * declares(), which also returns the statements in order. A syntax error leaves the parser as a
 * ScriptError from whatever depth it was found at. hasScript() looks a class up in the shared
 * Branch() map and, when it is absent, loads a file of that name from scriptFolder().
 */
#include "ascript/parser/GenTree.h"

#include "ascript/Script.h"
#include "ascript/parser/Ops.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace client::ascript {

// ---------------------------------------------------------------- GNode

namespace GNodeType {
const char* getName(int kind)
{
    // Indexed by the GNodeType number, so the order must follow the enum and the unused numbers 16
    // and 21 need their empty entries. The table ends at INCREMENT (39); ForEACHStm (40) falls to
    // the range check and gives an empty name.
    static const char* const names[] = {"FunDecl", "VarDecl",  "Params",  "MOP",     "LOP",       "COP",        "Stms",   "AssignStm",
                                        "IfElseStm", "WhileStm", "ForStm", "ReturnStm", "FunCall", "VarID",    "ConstID", "EXPS",
                                        "",        "newClass", "ERROR",   "importStm", "CLASS",   "",          "LOPNot",  "Nagtive",
                                        "IDENT",   "ForInStm", "newArray", "newObject", "Index",  "SWITCH",    "CASE",    "DEFAULT",
                                        "TRY",     "CATCH",    "FINALLY", "BREAK",     "CONTINUE", "ELSEIF",   "PREINCREMENT", "INCREMENT"};
    if (kind < 0 || kind >= static_cast<int>(std::size(names))) return "";
    return names[kind];
}
} // namespace GNodeType

GNode::GNode(int kind, const Token* token) : gtype(kind), value(Value::null())
{
    if (token) {
        hasToken = true;
        value = token->value;
        line = token->line;
        if (kind != GNodeType::IDENT) word = token->word;
    }
}

const std::string& GNode::name() const
{
    // An assignment's own word is its operator, so the name comes from the target in childs[0]:
    // `var a = 1` answers "a". This lets the parser file a field under one name whether or not it
    // has an initialiser. A target that is a name path is an IDENT node with an empty word.
    if (gtype == GNodeType::AssignStm && !childs.empty()) return childs[0]->name();
    return word;
}

// ---------------------------------------------------------------- the parser

namespace {
NodeP node(int kind, const Token* t = nullptr) { return std::make_shared<GNode>(kind, t); }

// Folds an operator word into one character. Words whose first letter would clash get a letter of
// their own: "<=" is 'l' because '<' is taken, and "in" is 'n' because "is" and "instanceof" share
// 'i'. Words not listed, such as "+", give their first character, an empty word 0.
char opcodeOf(const std::string& w)
{
    if (w == "<<") return '<';
    if (w == ">>") return '>';
    if (w == "<=") return 'l';
    if (w == ">=") return 'g';
    if (w == "==") return '=';
    if (w == "!=") return '!';
    if (w == "as") return 'a';
    if (w == "is" || w == "instanceof") return 'i';
    if (w == "in") return 'n';
    return w.empty() ? 0 : w[0];
}
} // namespace

// One parse of one token list. The cursor rule is that tok is the current token and index the
// place after it; tok is null once the list is used up. Methods start with tok on their first
// token and leave it on the first one they did not use.
struct GenTree::Parser {
    // Filled in while parsing, not at the end, so what was read before a syntax error is already
    // in it.
    GenTree& cls;
    const std::vector<Token>& words;
    size_t index = 0; // the next token
    const Token* tok = nullptr;
    // Open Deeper guards, compared with the limit in Deeper.
    int depth = 0;
    // Loop bodies open around the current statement within the current function; it decides
    // whether break and continue are allowed.
    int loops = 0;

    Parser(GenTree& c, const Lex& lex) : cls(c), words(lex.words) { next(); }

    void next()
    {
        tok = index < words.size() ? &words[index] : nullptr;
        ++index;
    }
    // Makes words[tokenIndex] current again. It takes a token's own index field, so that field
    // must equal the token's place in words; forStm() relies on the same for its lookahead.
    void backTo(int tokenIndex)
    {
        index = static_cast<size_t>(tokenIndex);
        next();
    }
    // False at the end of the text, so match() and the other checks built on it need no end test
    // of their own.
    bool is(int type) const { return tok && tok->type == type; }
    bool is(int type, std::string_view word) const { return tok && tok->type == type && tok->word == word; }
    bool atEnd() const { return tok == nullptr; }
    const Token* at(size_t i) const { return i < words.size() ? &words[i] : nullptr; }

    // Reports the current token's line, source line and word, or the last token's line when the
    // text has ended. The class name reads "null" until classBody() has seen it.
    [[noreturn]] void fail()
    {
        std::string text = (cls.hasName ? cls.name : std::string("null")) + "语法错误>行号:";
        if (tok) {
            text += std::to_string(tok->line) + "," + tok->getLine() + "，单词：" + tok->word;
        } else {
            const Token* last = words.empty() ? nullptr : &words.back();
            text += std::to_string(last ? last->line : 0) + "," + (last ? last->getLine() : std::string()) + "，单词：(文本结束)";
        }
        throw ScriptError(ScriptError::Kind::Syntax, text);
    }
    [[noreturn]] void failPlain(const char* text) { throw ScriptError(ScriptError::Kind::Syntax, text); }

    void match(int type)
    {
        if (!is(type)) fail();
        next();
    }
    void matchWord(int type, std::string_view word)
    {
        if (!is(type, word)) fail();
        next();
    }
    void optional(int type)
    {
        if (is(type)) next();
    }

    // Guards the call stack: the recursive methods hold one while they run. A pair of parentheses
    // costs three levels, since it passes through expression(), term() and primary().
    struct Deeper {
        Parser& p;
        explicit Deeper(Parser& parser) : p(parser)
        {
            if (++p.depth > Limits::current().maxParseDepth) {
                // A constructor that throws gets no destructor call, so the count is taken back by
                // hand here.
                --p.depth;
                throw ScriptError(ScriptError::Kind::Syntax, (p.cls.hasName ? p.cls.name : std::string("null")) + "语法错误>嵌套过深>行号:" +
                                                                 std::to_string(p.tok ? p.tok->line : 0));
            }
        }
        ~Deeper() { --p.depth; }
    };

    // ---- types, names

    std::string typeWord()
    {
        if (atEnd()) fail();
        std::string w = tok->word;
        next();
        return w;
    }

    // Reads `a.b.C` into one word. A dot must be followed by an identifier, so `a.` fails.
    std::string dottedName()
    {
        if (!is(TokenType::ident)) fail();
        std::string w = tok->word;
        next();
        while (is(TokenType::DOT)) {
            next();
            if (!is(TokenType::ident)) fail();
            w += "." + tok->word;
            next();
        }
        return w;
    }

    // ---- class sources

    void classSource()
    {
        if (is(TokenType::keypackage)) {
            next();
            if (is(TokenType::ident)) cls.Package = dottedName();
            match(TokenType::LBRACE);
            classBody();
            match(TokenType::RBRACE);
        } else {
            classBody();
        }
    }

    bool isVisibility() const { return is(TokenType::keypublic) || is(TokenType::keyprivate) || is(TokenType::keyprotected); }

    void classBody()
    {
        while (is(TokenType::keyimport)) importStm();
        match(TokenType::keyclass);
        if (!is(TokenType::ident)) fail();
        cls.name = tok->word;
        // Set as soon as the name is read, so that later syntax errors name the class.
        cls.hasName = true;
        next();
        if (is(TokenType::keyextends)) {
            next();
            match(TokenType::ident);
        }
        match(TokenType::LBRACE);
        for (;;) {
            if (is(TokenType::keyimport)) {
                importStm();
            } else if (is(TokenType::keyvar)) {
                auto n = varStm();
                // name() reaches through an AssignStm to the declared variable, so `var a` and
                // `var a = 1` are both filed under "a".
                cls.setField(n->name(), n);
            } else if (is(TokenType::keyfunction)) {
                auto f = function();
                // A later function of the same name replaces the earlier one.
                cls.motheds[f->word] = f;
            } else if (isVisibility()) {
                // One visibility word, for the var statement or function after it.
                const std::string vis = tok->word;
                next();
                if (is(TokenType::keyvar)) {
                    auto n = varStm();
                    n->vis = vis;
                    cls.setField(n->name(), n);
                } else if (is(TokenType::keyfunction)) {
                    auto f = function();
                    f->vis = vis;
                    cls.motheds[f->word] = f;
                } else {
                    fail();
                }
            } else {
                break;
            }
        }
        match(TokenType::RBRACE);
    }

    NodeP importStm()
    {
        match(TokenType::keyimport);
        auto n = node(GNodeType::importStm);
        n->word = dottedName();
        optional(TokenType::Semicolon);
        const size_t dot = n->word.rfind('.');
        const std::string last = dot == std::string::npos ? n->word : n->word.substr(dot + 1);
        // The import takes effect during the parse: for `import a.b.C` the API gets a property "C"
        // holding what Script::getDef finds for "a.b.C" at this moment, while imports keeps the
        // full name.
        cls.API->props.set(last, Script::getDef(n->word));
        cls.imports[n->word] = true;
        return n;
    }

    // Builds a FunDecl with two children: the Params node, empty when there are no parameters,
    // then the body block. The return type is "void" unless one is written after a colon.
    NodeP function()
    {
        match(TokenType::keyfunction);
        if (!is(TokenType::ident)) fail();
        auto f = node(GNodeType::FunDecl, tok);
        f->vartype = "void";
        next();
        match(TokenType::LParent);
        auto params = node(GNodeType::Params);
        if (!is(TokenType::RParent)) {
            for (;;) {
                if (!is(TokenType::ident)) fail();
                params->childs.push_back(node(GNodeType::VarID, tok));
                next();
                if (is(TokenType::Colon)) {
                    next();
                    params->vartype = typeWord();
                }
                if (!is(TokenType::COMMA)) break;
                next();
            }
        }
        match(TokenType::RParent);
        if (is(TokenType::Colon)) {
            next();
            f->vartype = typeWord();
        }
        const int outerLoops = loops;
        // A body starts with no open loop, so break and continue inside it must have a loop of the
        // same function around them.
        loops = 0;
        f->childs.push_back(params);
        f->childs.push_back(block());
        loops = outerLoops;
        return f;
    }

    NodeP block()
    {
        Deeper d(*this);
        match(TokenType::LBRACE);
        // An unclosed block cannot spin here: at the end of the text is() is false and statement()
        // then fails.
        auto b = node(GNodeType::Stms);
        while (!is(TokenType::RBRACE)) b->childs.push_back(statement());
        next();
        return b;
    }

    NodeP loopBody()
    {
        ++loops;
        // Lowers the count when block() returns and also when it throws.
        struct Out {
            int& l;
            ~Out() { --l; }
        } out{loops};
        return block();
    }

    // Gives a bare VarDecl, or for `var a = 1` an AssignStm whose children are the VarDecl and the
    // value. The closing semicolon is taken here if present, which forStm() counts on for its
    // first part.
    NodeP varStm()
    {
        match(TokenType::keyvar);
        if (!is(TokenType::ident)) fail();
        auto v = node(GNodeType::VarDecl, tok);
        next();
        if (is(TokenType::Colon)) {
            next();
            v->vartype = typeWord();
        }
        if (is(TokenType::Assign)) {
            auto a = node(GNodeType::AssignStm, tok);
            next();
            a->childs.push_back(v);
            a->childs.push_back(expression());
            optional(TokenType::Semicolon);
            return a;
        }
        optional(TokenType::Semicolon);
        return v;
    }

    // ---- statement texts

    NodeP declares()
    {
        // A var goes both into the class's fields and into the returned list, so its initialiser
        // keeps its place among the statements. A function is only stored in the class and does
        // not appear in the list.
        auto list = node(GNodeType::Stms);
        while (!atEnd()) {
            if (is(TokenType::keyvar)) {
                auto n = varStm();
                cls.setField(n->name(), n);
                list->childs.push_back(n);
            } else if (is(TokenType::keyfunction)) {
                auto f = function();
                cls.motheds[f->word] = f;
            } else {
                list->childs.push_back(statement());
            }
        }
        return list;
    }

    // ---- statements

    NodeP statement(bool directInCase = false)
    {
        Deeper d(*this);
        if (atEnd()) fail();
        switch (tok->type) {
        case TokenType::ident: {
            // What a leading name begins is known only after its path has been read, so the start
            // is kept for a second reading. `a.b = 1` and `a.b;` are settled after the path; for
            // `i++` or `a + 1` the path is thrown away and the statement is read again as an
            // expression.
            const int start = tok->index;
            auto path = namePath();
            if (is(TokenType::Assign)) {
                auto a = node(GNodeType::AssignStm, tok);
                next();
                a->childs.push_back(path);
                a->childs.push_back(expression());
                optional(TokenType::Semicolon);
                return a;
            }
            if (is(TokenType::Semicolon)) {
                next();
                return path;
            }
            backTo(start);
            auto e = expression();
            optional(TokenType::Semicolon);
            return e;
        }
        case TokenType::keyif: return ifStm();
        case TokenType::keyfor: return forStm();
        case TokenType::keywhile: {
            next();
            auto w = node(GNodeType::WhileStm);
            match(TokenType::LParent);
            w->childs.push_back(expression());
            match(TokenType::RParent);
            w->childs.push_back(loopBody());
            return w;
        }
        case TokenType::keytry: return tryStm();
        case TokenType::keyswitch: return switchStm();
        case TokenType::keyvar: return varStm();
        // These tokens can open an expression statement. `[` and `{` are not among them, although
        // expression() accepts both, so a statement cannot begin with an array or object literal.
        case TokenType::constant:
        case TokenType::LParent:
        case TokenType::keynew:
        case TokenType::LOPNot:
        case TokenType::INCREMENT: {
            auto e = expression();
            optional(TokenType::Semicolon);
            return e;
        }
        case TokenType::MOP:
            if (tok->word == "-") {
                auto e = expression();
                optional(TokenType::Semicolon);
                return e;
            }
            fail();
        // Unlike the other simple statements, return needs its semicolon: it is what tells
        // `return;` from a return with a value.
        case TokenType::keyreturn: {
            auto r = node(GNodeType::ReturnStm, tok);
            next();
            if (!is(TokenType::Semicolon)) r->childs.push_back(expression());
            match(TokenType::Semicolon);
            return r;
        }
        case TokenType::keyimport: return importStm();
        case TokenType::keybreak:
        case TokenType::keycontinue: {
            // directInCase is passed only by caseStatements(); blocks call statement() without it.
            // Outside a loop, `case 1: break;` is therefore accepted, while `case 1: if (x) {
            // break; }` and a continue in a case are refused.
            const bool isBreak = tok->type == TokenType::keybreak;
            // Outside every loop a break or continue would stop the
            // instance's later statement lists for good: refused here. A
            // break standing directly in a case ends its switch.
            if (loops == 0 && !(isBreak && directInCase)) fail();
            auto b = node(isBreak ? GNodeType::BREAK : GNodeType::CONTINUE);
            b->word = isBreak ? "break" : "continue";
            next();
            optional(TokenType::Semicolon);
            return b;
        }
        default: fail();
        }
    }

    // The children are the branches in written order. A condition makes an ELSEIF node holding the
    // condition and its block, the first `if` included; a plain else is added as a bare Stms node.
    // `if (a) {} else if (b) {} else {}` gives ELSEIF, ELSEIF, Stms.
    NodeP ifStm()
    {
        next();
        auto s = node(GNodeType::IfElseStm);
        auto branch = [&] {
            auto b = node(GNodeType::ELSEIF);
            match(TokenType::LParent);
            b->childs.push_back(expression());
            match(TokenType::RParent);
            b->childs.push_back(block());
            s->childs.push_back(b);
        };
        branch();
        while (is(TokenType::keyelse)) {
            next();
            if (is(TokenType::keyif)) {
                next();
                branch();
            } else {
                s->childs.push_back(block());
            }
        }
        return s;
    }

    NodeP forStm()
    {
        next();
        if (is(TokenType::keyeach)) {
            next();
            match(TokenType::LParent);
            optional(TokenType::keyvar);
            if (!is(TokenType::ident)) failPlain("for each 匹配失败");
            auto v = node(GNodeType::VarDecl, tok);
            next();
            if (is(TokenType::Colon)) {
                next();
                v->vartype = typeWord();
            }
            matchWord(TokenType::COP, "in");
            // ForEACHStm and ForInStm have the same shape: the variable, the expression to go
            // through, the body.
            auto f = node(GNodeType::ForEACHStm);
            f->childs.push_back(v);
            f->childs.push_back(expression());
            match(TokenType::RParent);
            f->childs.push_back(loopBody());
            return f;
        }
        if (!is(TokenType::LParent)) fail();
        // Looks ahead without moving the cursor. With the parenthesis at p, `(k in o)` has its
        // `in` at p+2 and `(var k in o)` at p+3. A comparison operator at either place selects
        // this form, and matchWord() below then insists that it is `in`.
        const size_t paren = static_cast<size_t>(tok->index);
        const Token* second = at(paren + 2);
        const Token* third = at(paren + 3);
        const bool forIn = (second && second->type == TokenType::COP) || (third && third->type == TokenType::COP);
        next();
        if (forIn) {
            optional(TokenType::keyvar);
            if (!is(TokenType::ident)) failPlain("for in 匹配失败");
            auto v = node(GNodeType::VarDecl, tok);
            next();
            matchWord(TokenType::COP, "in");
            auto f = node(GNodeType::ForInStm);
            f->childs.push_back(v);
            f->childs.push_back(expression());
            match(TokenType::RParent);
            f->childs.push_back(loopBody());
            return f;
        }
        auto f = node(GNodeType::ForStm);
        // No semicolon is matched after the first part because statement() has already taken it;
        // after the condition it must be matched, since expression() leaves it. All three parts
        // have to be written: `for (;;)` fails in statement(). The children are start, condition,
        // step and body.
        f->childs.push_back(statement());
        f->childs.push_back(expression());
        match(TokenType::Semicolon);
        f->childs.push_back(statement());
        match(TokenType::RParent);
        f->childs.push_back(loopBody());
        return f;
    }

    // Children are the tried block, a CATCH node holding its variable and block, and the finally
    // block if there is one. The catch is required even when a finally follows.
    NodeP tryStm()
    {
        next();
        auto t = node(GNodeType::TRY);
        t->childs.push_back(block());
        match(TokenType::keycatch);
        match(TokenType::LParent);
        if (!is(TokenType::ident)) fail();
        auto c = node(GNodeType::CATCH);
        auto v = node(GNodeType::VarID, tok);
        next();
        if (is(TokenType::Colon)) {
            next();
            v->vartype = typeWord();
        }
        match(TokenType::RParent);
        c->childs.push_back(v);
        c->childs.push_back(block());
        t->childs.push_back(c);
        if (is(TokenType::keyfinally)) {
            next();
            t->childs.push_back(block());
        }
        return t;
    }

    void caseStatements(const NodeP& into)
    {
        int count = 0;
        // Stops in front of the next case, the default or the closing brace and leaves that token
        // to switchStm(). Closing braces of nested blocks are used up by block() and do not end
        // the case.
        while (!is(TokenType::keycase) && !is(TokenType::keydefault) && !is(TokenType::RBRACE)) {
            into->childs.push_back(statement(true));
            // The 201st statement ends the case: what follows must start
            // the next case or close the switch.
            if (++count == 201) {
                platform::logWarn("Script", "分析case结构陷入死循环，请查看case部分代码");
                return;
            }
        }
    }

    // The first child is the tested expression, followed by the CASE nodes and at most one
    // DEFAULT, which must come last. In a CASE the value is child 0 and the statements start at 1;
    // in a DEFAULT they start at 0.
    NodeP switchStm()
    {
        next();
        auto s = node(GNodeType::SWITCH);
        match(TokenType::LParent);
        s->childs.push_back(expression());
        match(TokenType::RParent);
        match(TokenType::LBRACE);
        while (is(TokenType::keycase)) {
            next();
            auto c = node(GNodeType::CASE);
            c->childs.push_back(expression());
            match(TokenType::Colon);
            caseStatements(c);
            s->childs.push_back(c);
        }
        if (is(TokenType::keydefault)) {
            next();
            match(TokenType::Colon);
            auto d = node(GNodeType::DEFAULT);
            caseStatements(d);
            s->childs.push_back(d);
        }
        match(TokenType::RBRACE);
        return s;
    }

    // ---- expressions

    bool startsTerm() const
    {
        if (!tok) return false;
        switch (tok->type) {
        case TokenType::ident:
        case TokenType::constant:
        case TokenType::LParent:
        case TokenType::keynew:
        case TokenType::LOPNot:
        case TokenType::INCREMENT: return true;
        case TokenType::MOP: return tok->word == "-";
        default: return false;
        }
    }

    // The widest level: a whole array or object literal, or terms joined by LOP operators.
    // Literals are handled only here, so they can stand alone, in brackets or right of a LOP, but
    // not as a direct operand of a MOP or COP.
    NodeP expression()
    {
        Deeper d(*this);
        if (is(TokenType::LBRACKET)) {
            next();
            auto a = node(GNodeType::newArray);
            if (!is(TokenType::RBRACKET)) a->childs.push_back(itemList());
            match(TokenType::RBRACKET);
            return a;
        }
        if (is(TokenType::LBRACE)) return objectLiteral();
        if (!startsTerm()) fail();
        auto t = term();
        if (is(TokenType::LOP)) {
            auto l = node(GNodeType::LOP, tok);
            next();
            l->childs.push_back(t);
            // Recursing on the right side groups to the right, with no priority between LOP
            // operators: in `a op1 b op2 c` the node of op1 holds a and, as its right child, the
            // whole of `b op2 c`.
            l->childs.push_back(expression());
            return l;
        }
        return t;
    }

    // The children alternate between key and value, so child 2n is the key of the value at 2n+1.
    // Keys must be identifiers. After a comma another key must follow, so `{a:1,}` fails, while
    // one comma before the first key is accepted.
    NodeP objectLiteral()
    {
        next();
        auto o = node(GNodeType::newObject);
        if (is(TokenType::RBRACE)) {
            next();
            return o;
        }
        optional(TokenType::COMMA);
        for (;;) {
            if (!is(TokenType::ident)) fail();
            o->childs.push_back(node(GNodeType::VarID, tok));
            next();
            match(TokenType::Colon);
            // A key with nothing after its colon gets the empty string: `{a:, b:2}` has a as ""
            // and b as 2.
            if (is(TokenType::COMMA) || is(TokenType::RBRACE)) {
                auto c = node(GNodeType::ConstID);
                c->value = Value(std::string());
                o->childs.push_back(c);
            } else {
                o->childs.push_back(expression());
            }
            if (!is(TokenType::COMMA)) break;
            next();
        }
        match(TokenType::RBRACE);
        return o;
    }

    // Needs at least one expression, so callers test for the closing bracket first and leave the
    // EXPS node out when the list is empty.
    NodeP itemList()
    {
        auto l = node(GNodeType::EXPS);
        l->childs.push_back(expression());
        while (is(TokenType::COMMA)) {
            next();
            l->childs.push_back(expression());
        }
        return l;
    }

    NodeP term()
    {
        Deeper d(*this);
        auto f = factor();
        if (is(TokenType::COP)) {
            auto c = node(GNodeType::COP, tok);
            c->opcode = opcodeOf(tok->word);
            next();
            c->childs.push_back(f);
            // Comparisons also group to the right: `a < b == c` becomes `a < (b == c)`. Arithmetic
            // binds tighter because both sides come from factor().
            c->childs.push_back(term());
            return c;
        }
        return f;
    }

    // "+" and "-" bind weakest; the other MOP operators share one level.
    static int priority(const std::string& w) { return (w == "+" || w == "-") ? 1 : 2; }

    // Resolves arithmetic with two stacks, operands in out and waiting operators in stack. For `a
    // - b * c + d` the `*` waits above the `-`; when `+` arrives both are reduced, first b * c and
    // then a - (b * c), and d is added last.
    NodeP factor()
    {
        std::vector<NodeP> out;
        std::vector<NodeP> stack;
        auto reduce = [&out](NodeP op) {
            // The right operand was pushed last and so comes off first; swapping the two would
            // turn a - b into b - a.
            NodeP r = out.back();
            out.pop_back();
            NodeP l = out.back();
            out.pop_back();
            op->childs.push_back(l);
            op->childs.push_back(r);
            out.push_back(op);
        };
        out.push_back(primary());
        int operators = 0;
        while (is(TokenType::MOP)) {
            // One run of operators builds a tree as deep as the run is long.
            if (++operators > Limits::current().maxParseDepth * 5) fail();
            auto op = node(GNodeType::MOP, tok);
            op->opcode = opcodeOf(tok->word);
            const int p = priority(tok->word);
            next();
            // Equal priority reduces at once, which groups to the left: `8 - 3 - 2` is (8 - 3) - 2
            // = 3. With > in place of >= it would be 8 - (3 - 2) = 7.
            while (!stack.empty() && priority(stack.back()->word) >= p) {
                reduce(stack.back());
                stack.pop_back();
            }
            stack.push_back(op);
            out.push_back(primary());
        }
        while (!stack.empty()) {
            reduce(stack.back());
            stack.pop_back();
        }
        // Operands outnumber operators by one and a reduction removes one of each, so exactly one
        // node is left.
        return out.back();
    }

    NodeP primary()
    {
        Deeper d(*this);
        if (atEnd()) fail();
        switch (tok->type) {
        case TokenType::ident: {
            auto path = namePath();
            // namePath() has already read the arguments of a member call that ends its statement.
            // Otherwise a parenthesis here is the argument list of a plain call such as `f(1)`.
            if (path->gtype == GNodeType::FunCall) return path;
            if (is(TokenType::LParent)) {
                next();
                auto call = node(GNodeType::FunCall);
                call->childs.push_back(path);
                if (!is(TokenType::RParent)) call->childs.push_back(itemList());
                match(TokenType::RParent);
                return call;
            }
            if (is(TokenType::INCREMENT)) {
                auto inc = node(GNodeType::INCREMENT);
                inc->word = tok->word;
                next();
                inc->childs.push_back(path);
                return inc;
            }
            return path;
        }
        case TokenType::constant: {
            auto c = node(GNodeType::ConstID, tok);
            next();
            return c;
        }
        case TokenType::LParent: {
            next();
            // Parentheses leave no node behind; the grouping lives on in the shape of the tree.
            auto e = expression();
            match(TokenType::RParent);
            return e;
        }
        case TokenType::keynew: {
            auto n = node(GNodeType::newClass, tok);
            next();
            if (!is(TokenType::ident)) fail();
            auto cls = node(GNodeType::VarID, tok);
            // The token gave the node only the first part of the name; the full dotted name
            // replaces it, so `new a.b.C(1)` has the word "a.b.C".
            cls->word = dottedName();
            n->childs.push_back(cls);
            match(TokenType::LParent);
            if (!is(TokenType::RParent)) n->childs.push_back(itemList());
            match(TokenType::RParent);
            return n;
        }
        case TokenType::LOPNot: {
            auto n = node(GNodeType::LOPNot);
            n->word = "!";
            next();
            // The operand is a single primary, so `!a == b` is read as `(!a) == b`. The minus sign
            // and the leading increment below bind in the same way.
            n->childs.push_back(primary());
            return n;
        }
        case TokenType::MOP:
            if (tok->word == "-") {
                auto n = node(GNodeType::Nagtive);
                n->word = "-";
                next();
                n->childs.push_back(primary());
                return n;
            }
            fail();
        case TokenType::INCREMENT: {
            auto n = node(GNodeType::PREINCREMENT);
            n->word = tok->word;
            next();
            n->childs.push_back(primary());
            return n;
        }
        default: fail();
        }
    }

    // A name path; a FunCall when a member written with arguments ends the statement.
    NodeP namePath()
    {
        // The caller must have checked that tok is an identifier, as the first part is taken
        // without a test. The children are the parts in order: VarID for a name, Index for a
        // bracketed expression.
        auto path = node(GNodeType::IDENT);
        path->childs.push_back(node(GNodeType::VarID, tok));
        next();
        for (;;) {
            if (is(TokenType::LBRACKET)) {
                next();
                auto ix = node(GNodeType::Index);
                ix->childs.push_back(expression());
                match(TokenType::RBRACKET);
                path->childs.push_back(ix);
            } else if (is(TokenType::DOT)) {
                next();
                if (!is(TokenType::ident)) fail();
                auto m = node(GNodeType::VarID, tok);
                next();
                path->childs.push_back(m);
                if (is(TokenType::LParent)) {
                    next();
                    NodeP args;
                    if (!is(TokenType::RParent)) args = itemList();
                    match(TokenType::RParent);
                    // Arguments hang under the member they follow, so a path can go on behind a
                    // call, as in `a.b(1).c`.
                    if (args) m->childs.push_back(args);
                    // Only a semicolon or the end of the text turns the path into a FunCall:
                    // `a.b(1);` does, `a.b(1) + 2` stays an IDENT path with the arguments under b.
                    // The FunCall and the member then share one EXPS node.
                    if (is(TokenType::Semicolon) || atEnd()) {
                        auto call = node(GNodeType::FunCall);
                        call->childs.push_back(path);
                        if (args) call->childs.push_back(args);
                        return call;
                    }
                }
            } else {
                return path;
            }
        }
    }
};

// ---------------------------------------------------------------- GenTree

GenTree::GenTree() : API(std::make_shared<ObjectObj>()) {}

// Parses a full class source. On a syntax error the exception passes through and no object comes
// into being. The class is not entered in Branch() here.
GenTree::GenTree(const std::string& code) : GenTree()
{
    Lex lex(code);
    Parser p(*this, lex);
    p.classSource();
    if (name != "____globalclass") platform::logInfo("Script", "脚本类:" + name + "解析完成,可以创建其实例了");
    // The parsed class as text, for tracing a script's parse (CLIENT_LOG=trace).
    if (platform::logWanted(platform::LogLevel::Trace)) platform::logTrace("Script", toString());
}

void GenTree::setField(const std::string& n, NodeP node)
{
    // A repeated declaration takes over the place of the first: after `var a; var b; var a = 2`
    // the order is still a, b, with a holding the new node.
    for (auto& f : fields)
        if (f.first == n) {
            f.second = std::move(node);
            return;
        }
    fields.emplace_back(n, std::move(node));
}

// Parses statements into a tree that may already hold a class: its fields and functions are added
// to or replaced. After a syntax error the declarations read up to that point stay in the tree.
NodeP GenTree::declares(const Lex& lex)
{
    Parser p(*this, lex);
    return p.declares();
}

// The one map of parsed classes by name, made on first use. Callers get a reference, so a change
// made through it is seen everywhere.
std::map<std::string, std::shared_ptr<GenTree>>& GenTree::Branch()
{
    static std::map<std::string, std::shared_ptr<GenTree>> b;
    return b;
}

// Empty until someone assigns it; while it is empty hasScript() answers from Branch() alone.
std::filesystem::path& GenTree::scriptFolder()
{
    static std::filesystem::path p;
    return p;
}

namespace {
// A class name as scripts write it: name characters, dotted parts. Anything
// that would name a file outside the folder is no class name.
bool stayInFolder(const std::string& name)
{
    if (name.empty() || name.front() == '.' || name.find("..") != std::string::npos) return false;
    // Separators would lead into other folders, and an absolute name would replace the folder when
    // the two are joined with `/`. Single dots inside the name pass, so `a.b` stands for the file
    // `a.b.as`.
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}
} // namespace

namespace {

// Writes one line per node, indented by a dash per level and ended by '\r', then its children.
// Nodes made without a token show only their kind.
void dumpNode(const GNode& n, int depth, std::string& out)
{
    out += std::string(size_t(depth), '-');
    out += GNodeType::getName(n.gtype);
    if (n.hasToken) {
        out += ' ';
        if (n.gtype == GNodeType::VarDecl || n.gtype == GNodeType::FunDecl) out += n.vis + " " + n.vartype + " ";
        out += ops::toText(n.value);
    }
    out += '\r';
    for (const auto& c : n.childs)
        if (c) dumpNode(*c, depth + 1, out);
}

} // namespace

std::string GenTree::toString() const
{
    std::string out = "package" + Package + "{\r";
    for (const auto& [imported, _] : imports) out += "import " + imported + ";\r";
    out += "class " + name + "{\r";
    for (const auto& [_, node] : fields)
        if (node) dumpNode(*node, 0, out);
    for (const auto& [_, node] : motheds)
        if (node) dumpNode(*node, 0, out);
    out += "}\r}\r";
    // Drops the default visibility to keep the text short; 9 is the length of the word. The search
    // resumes at the cut, so text that moves up into its place is looked at too.
    for (size_t at = out.find("protected"); at != std::string::npos; at = out.find("protected", at)) out.erase(at, 9);
    return out;
}

// More than a lookup: a class not yet in Branch() is loaded from its file, so a call can add
// classes. It answers false when the name does not fit, or when the file is absent or cannot be
// read.
bool GenTree::hasScript(const std::string& name)
{
    auto& branch = Branch();
    if (branch.count(name)) return true;
    const auto& folder = scriptFolder();
    if (folder.empty() || !stayInFolder(name)) return false;
    const auto path = folder / (name + ".as");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        platform::logInfo("Script", name + "不存在");
        return false;
    }
    auto bytes = platform::readFile(path);
    if (!bytes) {
        platform::logInfo("Script", name + "不存在");
        return false;
    }
    platform::logInfo("Script", "load==" + name);
    // The length is passed along, so a zero byte in the file does not cut the text short.
    Script::LoadFromString(std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    // Asks again instead of assuming success, since the file may define a class of another name.
    // branch refers to the shared map itself and so shows what the load has added.
    return branch.count(name) > 0;
}

} // namespace client::ascript
