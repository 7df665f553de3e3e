/*
 * Parses short sources and compares the resulting trees, flattened to text by dump, with expected
 * strings. Statements and expressions go through a Lex into the fixture's GenTree, while class
 * sources go through Script::LoadFromString, which also registers the class. A change in
 * precedence, child order or node kind therefore shows up as a different string. Refused sources
 * are checked by error text and by error kind.
 */
#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "platform/Log.h"

namespace scripttest {
namespace {

using client::ascript::GenTree;
using client::ascript::GNode;
using client::ascript::Lex;
using client::ascript::NodeP;
namespace NT = client::ascript::GNodeType;

// A compact form of a tree: operators as (op left right), paths as a.b,
// other nodes by kind name with their children.
std::string dump(const GNode& n)
{
    // Operator nodes must hold two children, left operand first, because both are read without a
    // check.
    switch (n.gtype) {
    case NT::MOP:
    case NT::COP:
    case NT::LOP: return "(" + n.word + " " + dump(*n.childs[0]) + " " + dump(*n.childs[1]) + ")";
    case NT::ConstID:
    case NT::VarID: return n.word;
    // The children of a path are its steps. An index step is written in brackets after a dot, so
    // a[i + 1].c becomes a.[(+ i 1)].c, and a step with arguments shows them in parentheses.
    case NT::IDENT: {
        std::string s;
        for (const auto& c : n.childs) {
            if (!s.empty()) s += ".";
            s += c->gtype == NT::Index ? "[" + dump(*c->childs[0]) + "]" : c->word;
            if (c->gtype == NT::VarID && !c->childs.empty()) s += "(" + dump(*c->childs[0]) + ")";
        }
        return s;
    }
    // The word of such a node is left out, so VarDecl[] and importStm[] do not show which name was
    // declared or imported.
    default: {
        std::string s = std::string(NT::getName(n.gtype));
        // The name is fixed here, so the expected text for this kind does not depend on getName.
        if (n.gtype == NT::ForEACHStm) s = "ForEACHStm";
        s += "[";
        for (size_t i = 0; i < n.childs.size(); ++i) s += (i ? " " : "") + dump(*n.childs[i]);
        return s + "]";
    }
    }
}

class ParserTest : public ScriptFixture {
protected:
    std::string statements(const std::string& code)
    {
        Lex lex(code);
        return dump(*cls.declares(lex));
    }
    std::string expression(const std::string& code)
    {
        // Wrapping the code in an assignment makes it the second child of the first statement,
        // after the target x. The added semicolon matters too: a member call standing right before
        // it is parsed as ending its statement.
        Lex lex("x = " + code + ";");
        return dump(*cls.declares(lex)->childs[0]->childs[1]);
    }
    // One tree serves every parse within a test, including those that follow a refused source.
    GenTree cls;
};

TEST_F(ParserTest, OperatorsBindAsTheLanguageSays)
{
    // The precedence differs from that of C: || binds tighter than &&, == tighter than <, and |
    // and << tighter than +. With a, b and c all 1, a | b + c is (1 | 1) + 1 = 2 here, where C
    // would give 3. A property without a value still gets a child with an empty word, seen as the
    // blank before the closing bracket in newObject[a 1 b ].
    struct Case {
        const char* src;
        const char* tree;
    } cases[] = {
        {"1 + 2 * 3 - 4", "(- (+ 1 (* 2 3)) 4)"},
        {"-a * b", "(* Nagtive[a] b)"},
        {"!a == b", "(== LOPNot[a] b)"},
        {"a && b || c", "(&& a (|| b c))"},
        {"a < b == c", "(< a (== b c))"},
        {"a | b + c", "(+ (| a b) c)"},
        {"a + b << 2", "(+ a (<< b 2))"},
        {"a - b - c", "(- (- a b) c)"},
        {"f(1, 2) + a.b(3) * 2", "(+ FunCall[f EXPS[1 2]] (* a.b(EXPS[3]) 2))"},
        // a member with arguments right before the end of the statement becomes the call
        {"1 + a.b(3)", "(+ 1 FunCall[a.b(EXPS[3]) EXPS[3]])"},
        {"a[i + 1].c++", "INCREMENT[a.[(+ i 1)].c]"},
        {"new a.b.Foo(1, 2)", "newClass[a.b.Foo EXPS[1 2]]"},
        {"{a:1, b:}", "newObject[a 1 b ]"},
        {"{, a:1}", "newObject[a 1]"},
        {"x is int", "(is x int)"},
    };
    for (const auto& c : cases) EXPECT_EQ(expression(c.src), c.tree) << c.src;
}

TEST_F(ParserTest, StatementShapes)
{
    // Children follow source order, and an else may even stand before an else if. Case and default
    // hold their statements directly, without a Stms node, while the finally block is a bare Stms
    // at the end of TRY.
    struct Case {
        const char* src;
        const char* tree;
    } cases[] = {
        {"obj.show();", "Stms[FunCall[obj.show]]"},
        {"if (a) { b(); }", "Stms[IfElseStm[ELSEIF[a Stms[FunCall[b]]]]]"},
        {"if (a) {} else {} else if (b) {}", "Stms[IfElseStm[ELSEIF[a Stms[]] Stms[] ELSEIF[b Stms[]]]]"},
        {"for (k in o) {}", "Stms[ForInStm[VarDecl[] o Stms[]]]"},
        {"for each (var v:int in list) {}", "Stms[ForEACHStm[VarDecl[] list Stms[]]]"},
        {"for (i = 0; i < 3; i++) {}", "Stms[ForStm[AssignStm[i 0] (< i 3) INCREMENT[i] Stms[]]]"},
        {"while (a) { break; }", "Stms[WhileStm[a Stms[BREAK[]]]]"},
        {"switch (a) { case 1: b(); break; default: c(); }", "Stms[SWITCH[a CASE[1 FunCall[b] BREAK[]] DEFAULT[FunCall[c]]]]"},
        {"try { a(); } catch (e:Error) { } finally { }", "Stms[TRY[Stms[FunCall[a]] CATCH[e Stms[]] Stms[]]]"},
        {"import a.b.C;", "Stms[importStm[]]"},
    };
    for (const auto& c : cases) EXPECT_EQ(statements(c.src), c.tree) << c.src;
    // The member-call rule: a call only where the statement ends.
    EXPECT_EQ(statements("while (a) { obj.show() }"), "Stms[WhileStm[a Stms[obj.show]]]");
}

TEST_F(ParserTest, SyntaxErrorsNameTheClassLineAndWord)
{
    // The name set here is what opens the error messages checked below.
    cls.name = "____globalclass";
    cls.hasName = true;
    // Among the forms refused are a body without braces, a quoted or trailing-comma object
    // literal, unary plus, new without an argument list, a try without a catch, and a member read
    // on a call's result.
    const char* bad[] = {
        "x = [1, 2] + 3;", "if (a) b();", "for (var k:String in o) {}", "for (;;) {}", "{a:1,}", "x = {'a':1};", "new Foo;",
        "function f() { return }", "try { a(); }", "+x;", "x = +1;", "f(x).y;", "x = {a:1,};", "break",
    };
    for (const char* src : bad) {
        // A fresh kind for each source keeps the result of the previous one from passing the
        // check.
        ScriptError::Kind kind{};
        const std::string e = errorOf([&] { statements(src); }, &kind);
        EXPECT_NE(e.find("____globalclass语法错误>行号:"), std::string::npos) << src << " -> " << e;
        EXPECT_EQ(kind, ScriptError::Kind::Syntax) << src;
    }
    const std::string at = errorOf([&] { statements("a = 1;\nx = [1, 2] + 3;"); });
    // Lines count from 0, so the second line is 1. The message quotes that whole line and then the
    // word at which parsing stopped, the + after the array.
    EXPECT_EQ(at, "____globalclass语法错误>行号:1,x = [1, 2] + 3;，单词：+");
}

TEST_F(ParserTest, BreakOrContinueOutsideEveryLoopIsRefused)
{
    // A break directly in a case is accepted, but one inside an if in that case needs a loop
    // around it. A continue needs a loop even when it stands directly in the case.
    for (const char* src : {"break;", "continue;", "if (a) { break; }", "switch (a) { case 1: if (b) { break; } }", "switch (a) { case 1: continue; }"})
        EXPECT_NE(errorOf([&] { statements(src); }), "") << src;
    for (const char* src : {"while (a) { if (b) { break; } continue; }", "switch (a) { case 1: break; }",
                            "for (k in o) { switch (k) { case 1: if (b) { continue; } } }"})
        EXPECT_EQ(errorOf([&] { statements(src); }), "") << src;
}

TEST_F(ParserTest, ClassSourcesDropModifiersWhereverTheyStand)
{
    auto t = Script::LoadFromString(
        "package a.b { import x.y.Z; public class A extends B {\n"
        "  public var x:int = 1;\n"
        "  private var note = 'public notice';\n"
        "  override public function A(p) { }\n"
        "  protected function republic() { return 'override protected '; }\n"
        "  public\tfunction kept() { }\n"
        "} }");
    EXPECT_EQ(t->name, "A");
    EXPECT_EQ(t->Package, "a.b");
    EXPECT_TRUE(t->imports.count("x.y.Z"));
    EXPECT_EQ(t->fields.size(), 2u);
    // The loader removed "public " before parsing, so the field ends up with protected, the same
    // visibility y shows when no word is left.
    EXPECT_EQ(t->fields[0].second->vis, "protected") << "its word went with its blank";
    ASSERT_TRUE(t->method("A"));
    ASSERT_TRUE(t->method("republic"));
    // A visibility word without a blank after it is the parser's.
    ASSERT_TRUE(t->method("kept"));
    // Here a tab follows the word, so the loader leaves it and the parser records it.
    EXPECT_EQ((*t->method("kept"))->vis, "public");
    auto a = Script::New("A");
    EXPECT_EQ(text(a->faceGet("note")), "notice");
    // The literal consists of two modifier words and their blanks, so nothing of it is left.
    EXPECT_EQ(text(a->call("republic", {})), "");

    // The parse traces the class as text: package, import, class, one line a
    // node with dashes for its depth, carriage returns, no "protected".
    std::string dump;
    // The local string hides the dump function for the rest of this test. The sink writes to it by
    // reference and keeps only trace messages under the Script tag that begin with "package".
    const int sink = client::platform::addLogSink([&](client::platform::LogLevel level, std::string_view tag, std::string_view m) {
        if (level == client::platform::LogLevel::Trace && tag == "Script" && m.rfind("package", 0) == 0) dump = m;
    });
    Script::LoadFromString("package a.b { import x.y.Z; public class A2 {\n"
                           "  public var x:int = 1;\n"
                           "  protected var y = 2;\n"
                           "  public\tfunction kept() { }\n"
                           "} }");
    // The sink has to go before the string it writes to leaves scope.
    client::platform::removeLogSink(sink);
    EXPECT_EQ(dump.rfind("packagea.b{\rimport x.y.Z;\rclass A2{\r", 0), 0u) << dump;
    EXPECT_EQ(dump.substr(dump.size() - 4), "}\r}\r");
    EXPECT_EQ(dump.find("protected"), std::string::npos);
    EXPECT_EQ(dump.find('\n'), std::string::npos);
    // The two blanks after VarDecl enclose the empty place of the visibility word. In the next
    // checks an untyped variable is written as dynamic and a function without a return type as
    // void.
    EXPECT_NE(dump.find("\rAssignStm =\r-VarDecl  int x\r-ConstID 1\r"), std::string::npos) << "a protected field: its visibility left out";
    EXPECT_NE(dump.find("\rAssignStm =\r-VarDecl  dynamic y\r-ConstID 2\r"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\rFunDecl public void kept\r-Params\r-Stms\r"), std::string::npos) << dump;

    // A class that fails to parse registers nothing.
    const size_t before = GenTree::Branch().size();
    EXPECT_NE(errorOf([] { Script::LoadFromString("class Broken { var x = ; }"); }), "");
    // The unchanged count shows that the failed class left no entry under another name either.
    EXPECT_EQ(GenTree::Branch().size(), before);
    EXPECT_FALSE(GenTree::Branch().count("Broken"));
    // Words the loader leaves (no blank after them) are the parser's: before
    // the class only imports stand, and a member takes one visibility word.
    for (const char* src : {"class C { public x; }", "public\tclass D { }", "class E { override\tfunction f() { } }",
                            "class F { public\tprivate\tvar x; }"})
        EXPECT_NE(errorOf([&] { Script::LoadFromString(src); }), "") << src;
}

TEST_F(ParserTest, ACaseTakesAtMostTwoHundredAndOneStatements)
{
    // Builds a single case holding n assignments, so n is exactly the number of statements being
    // limited.
    auto source = [](int n) {
        std::string s = "switch (a) { case 1: ";
        for (int i = 0; i < n; ++i) s += "b = 1; ";
        return s + "}";
    };
    EXPECT_EQ(errorOf([&] { statements(source(200)); }), "");
    // This has to be checked before the parse of 201, whose line would otherwise already be in the
    // log.
    EXPECT_FALSE(logged("分析case结构陷入死循环"));
    EXPECT_EQ(errorOf([&] { statements(source(201)); }), "") << "201 parse";
    EXPECT_TRUE(logged("分析case结构陷入死循环，请查看case部分代码")) << "and log";
    // From 202 on the source is refused; at 201 the log line is the sole sign that the limit was
    // met.
    EXPECT_NE(errorOf([&] { statements(source(202)); }), "");
}

TEST_F(ParserTest, DeepNestingIsASyntaxErrorNotACrash)
{
    // These blocks are left unclosed, so the text would be refused even at a small depth; what
    // counts is that 3,000 levels end in an ordinary error.
    std::string ifs;
    for (int i = 0; i < 3000; ++i) ifs += "if (a) { ";
    for (const std::string& src : {"x = " + std::string(5000, '(') + "1" + std::string(5000, ')') + ";", "x = " + std::string(100000, '!') + "a;",
                                   ifs, "x = " + std::string(20000, '-') + "1;", "x = [[[[[[" + std::string(5000, '[') + "];"}) {
        ScriptError::Kind kind{};
        const std::string e = errorOf([&] { statements(src); }, &kind);
        EXPECT_NE(e, "");
        // The kind shows that the parser itself turned the source down, unlike deep recursion at
        // run time, which ends in a Limit error.
        EXPECT_EQ(kind, ScriptError::Kind::Syntax);
    }
}

} // namespace
} // namespace scripttest
