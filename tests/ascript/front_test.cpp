/*
 * Feeds script source to the static Script calls and checks the text of the results, the trace
 * output and the log lines. Declarations outlive the call that made them, so later steps in a test
 * build on names from earlier ones. Classes reach the interpreter as source text, as files in a
 * script folder or as native definitions placed in the registry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScriptFixture.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"

namespace scripttest {
namespace {

using client::ascript::GenTree;

class FrontTest : public ScriptFixture {};

TEST_F(FrontTest, StatementTextsShareGlobalFunctionsAndVariables)
{
    // The second call finds both n and inc: n starts at 1, inc makes it 2, and the trace shows 2.
    Script::execute("var n = 1; function inc() { n = n + 1; }");
    Script::execute("inc(); trace(n);");
    EXPECT_EQ(traces, (std::vector<std::string>{"2"}));

    EXPECT_EQ(text(Script::execute("return 5;")), "5");
    traces.clear();
    Script::execute("function a() { trace('a'); } function b() { trace('b'); }");
    Script::execute("a(); b();");
    EXPECT_EQ(traces, (std::vector<std::string>{"a", "b"}));
    // Without a return the text yields undefined, even though its last statement is a call.
    EXPECT_TRUE(Script::execute("a();").isUndefined());
}

TEST_F(FrontTest, ClassesLoadAndInstancesAreMade)
{
    // Making the global class anew gives the negative log check below a creation to observe.
    Script::reset();
    Script::init(nullptr);
    EXPECT_FALSE(logged("脚本类:____globalclass")) << "the global class is made without the line";
    auto t = Script::LoadFromString("public class A { public var x = 1; }");
    ASSERT_TRUE(t);
    EXPECT_TRUE(logged("脚本类:A解析完成,可以创建其实例了"));
    auto a = Script::New("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(text(a->faceGet("x")), "1");
    EXPECT_FALSE(Script::New("NotThere"));
    // The modifier words go with their blank wherever they stand: in
    // literals and at the ends of longer words too.
    Script::LoadFromString("class B { var s = 'public notice'; var t = 'override protected x'; var republic = 'private 1'; }");
    auto b = Script::New("B");
    // Both modifier words go, each with its blank: 'override protected x' shrinks to 'x'.
    EXPECT_EQ(text(b->faceGet("s")), "notice");
    EXPECT_EQ(text(b->faceGet("t")), "x");
    EXPECT_EQ(text(b->faceGet("republic")), "undefined");
    EXPECT_EQ(text(b->faceGet("re")), "1") << "\"republic \" loses its \"public \"";
}

TEST_F(FrontTest, ClassFilesComeFromTheScriptFolderOnly)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const auto dir = std::filesystem::temp_directory_path() / ("script_front_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "script");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Script reads it.
    std::ofstream(dir / "script" / "Greeter.as") << "class Greeter { function hi() { return 'hi'; } }";
    std::ofstream(dir / "Outside.as") << "class Outside { }";
    Script::setScriptFolder(dir / "script");
    auto g = Script::New("Greeter");
    ASSERT_TRUE(g);
    EXPECT_EQ(text(g->call("hi", {})), "hi");
    EXPECT_TRUE(logged("load==Greeter"));
    // Outside.as does exist one level above the script folder, so this failure cannot be put down
    // to a missing file.
    EXPECT_FALSE(Script::New("../Outside"));
    // A dotted name is looked up as its file; the file's class registers
    // under its own name, so the dotted lookup itself still fails.
    std::ofstream(dir / "script" / "a.b.Dotted.as") << "class Dotted { }";
    EXPECT_TRUE(Script::execute("return new a.b.Dotted();").isNull());
    EXPECT_TRUE(logged("load==a.b.Dotted"));
    EXPECT_TRUE(GenTree::Branch().count("Dotted"));
    EXPECT_FALSE(Script::New("Missing"));
    EXPECT_TRUE(logged("Missing不存在"));
    // The folder setting is cleared before the directory is deleted, so it does not go on naming a
    // path that is gone.
    Script::setScriptFolder({});
    std::filesystem::remove_all(dir);
}

TEST_F(FrontTest, ASyntaxErrorInTheLastStatementKeepsTheFunctionsDeclaredBeforeIt)
{
    traces.clear();
    // An array literal cannot be an operand of +, so the text fails to parse. The empty traces
    // show that no statement runs before the whole text has parsed, while kept is already
    // registered by then.
    const std::string e = errorOf([] { Script::execute("trace('first'); function kept() { return 7; } x = [1] + 2;"); });
    EXPECT_NE(e.find("____globalclass语法错误>行号:0"), std::string::npos) << e;
    EXPECT_TRUE(traces.empty());
    EXPECT_EQ(text(Script::execute("return kept();")), "7");
}

TEST_F(FrontTest, TheRegistryIsAllScriptsReachOfTheProgram)
{
    int calls = 0;
    auto api = std::make_shared<client::ascript::ClassObj>();
    api->name = "Api";
    api->statics.set("ping", client::ascript::makeFunction("ping", 1, [&calls](const Value&, std::span<const Value> a) {
                         ++calls;
                         return Value(client::ascript::ops::toNumber(a.empty() ? Value() : a[0]) + 1);
                     }));
    Script::registerDef("a.b.Api", Value(api));
    EXPECT_TRUE(Script::getDef("a.b.Api").isClass());
    EXPECT_TRUE(Script::getDef("a.b.Nope").isUndefined());
    EXPECT_EQ(text(Script::execute("import a.b.Api; return Api.ping(1);")), "2");
    EXPECT_EQ(text(Script::execute("return ping(4);")), "5"); // a static of an imported class by its bare name
    // Both script calls reached the native function: ping(1) gave 2 and ping(4) gave 5.
    EXPECT_EQ(calls, 2);
    // Importing an unregistered name raises no error; the name simply reads as undefined.
    EXPECT_EQ(text(Script::execute("import x.y.Missing; return Missing;")), "undefined");
    EXPECT_EQ(text(Script::execute("return _root;")), "undefined");
}

} // namespace
} // namespace scripttest
