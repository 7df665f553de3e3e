#include <gtest/gtest.h>

#include "ScriptFixture.h"
#include "ascript/parser/DY.h"
#include "platform/display/Sprite.h"

namespace scripttest {
namespace {

class EvaluatorTest : public ScriptFixture {
protected:
    std::string run(const std::string& code) { return text(Script::execute(code)); }
    std::string value(const std::string& expr) { return text(Script::execute("return " + expr + ";")); }
};

TEST_F(EvaluatorTest, OperatorsFollowDynamicValueRules)
{
    struct Case {
        const char* expr;
        const char* result;
    } cases[] = {
        {"1 + '2'", "12"},       {"'3' * '4'", "12"},     {"7 % -3", "1"},         {"-7 % 3", "-1"},
        {"5 & 3", "1"},          {"5 | 3", "7"},          {"1 << 31", "-2147483648"}, {"-16 >> 2", "-4"},
        {"'10' == 10", "true"},  {"'b' > 'a'", "true"},   {"'10' < '9'", "true"},  {"10 < '9'", "false"},
        {"1 / 0", "Infinity"},   {"0.1 + 0.2", "0.30000000000000004"}, {"100000000000000000000 * 10", "1e+21"},
        {"0.000001 / 10", "1e-7"}, {"true + 1", "2"},      {"!0", "true"},          {"-'5'", "-5"},
        {"null == 0", "false"},  {"'a' != 'a'", "false"}, {"5 is Number", "true"}, {"5.5 is int", "false"},
        {"'x' as String", "x"},  {"'x' as int", "null"},  {"parseInt('5')", "5"},  {"parseInt('0x1F')", "31"},
        {"parseFloat('1.5e3px')", "1500"},
    };
    for (const auto& c : cases) EXPECT_EQ(value(c.expr), c.result) << c.expr;
}

TEST_F(EvaluatorTest, VariablesLogicalOperatorsAndIncrement)
{
    EXPECT_EQ(run("function f() { var x; return x; } return f();"), "0");
    EXPECT_EQ(run("function g(a, b) { var x = a || b; return x; } return [g(5, 7), g(0, 7)];"), "true,7");
    EXPECT_EQ(run("function h(a, b) { var x = a && b; return x; } return [h(0, 7), h(5, 7)];"), "false,7");
    // With x holding the text 5, x++ appends to the text and gives the number.
    Value r = Script::execute("function i() { var x = '5'; var y = x++; return [x, y]; } return i();");
    ASSERT_TRUE(r.isArray());
    EXPECT_TRUE(r.array()->items[0].isString());
    EXPECT_EQ(text(r.array()->items[0]), "51");
    EXPECT_TRUE(r.array()->items[1].isNumber());
    EXPECT_EQ(r.array()->items[1].number(), 5);
    // A member call inside a larger expression is a path to the function;
    // a call that ends its statement runs.
    EXPECT_EQ(run("var s = 'abc'; var p = s.split(''); var c = s.charAt(1); var u = s.substr(1); var i = s.indexOf('c'); "
                  "var f = s.charAt(1) + ''; return [s.length, p.length, c, u, i, f];"),
              "3,3,b,bc,2,function Function() {}");
    EXPECT_EQ(run("function j() { var n = 1; var m = ++n; n += 10; n -= 1; n *= 2; return [m, n, n--, --n]; } return j();"),
              "2,22,22,20");
}

TEST_F(EvaluatorTest, ScopesOfNames)
{
    // In a method an unknown name becomes a local of the call; at top level it is refused.
    EXPECT_EQ(run("function f() { z = 3; return z; } return f();"), "3");
    run("q = 1;");
    EXPECT_TRUE(logged("左值取值失败"));
    EXPECT_FALSE(Script::vm()->faceGet("q").present());
    run("var y = 1;");
    EXPECT_EQ(text(Script::vm()->faceGet("y")), "1");
    // A local holding null is passed over: the instance property is read.
    EXPECT_EQ(run("var w = 'property'; function k() { var w = null; return w; } return k();"), "property");
    log.clear();
    run("var a = {}; a.b.c = 1;");
    EXPECT_TRUE(logged("左值取值失败"));
    EXPECT_EQ(run("var o = {p: {q: 1}}; o.p.q = 2; o['p'].r = 3; return o.p.q + o.p.r;"), "5");
}

// An index expression that makes a new local of the call ("k--" of an
// unknown k) grows the call's locals while the path's root, itself a local,
// is being read: the root's value stays the one read before.
TEST_F(EvaluatorTest, AnIndexThatAddsALocalKeepsThePathsRoot)
{
    EXPECT_EQ(run("function f(a) { return a[k--]; } return f({NaN: 5});"), "5");
    EXPECT_EQ(run("function g(a) { return a[k--].v; } return g({NaN: {v: 6}});"), "6");
    EXPECT_EQ(run("function h(a) { a[k--] = 7; return a.NaN; } return h({});"), "7");
    EXPECT_EQ(run("function m(a) { return a[k--] * 2 + (1 << 3) - a[j--]; } return m({NaN: 5});"), "13");
}

TEST_F(EvaluatorTest, CallsConstructionAndTrace)
{
    Script::LoadFromString("class C { var made = 0; function C() { trace('made'); } function f(v) { trace('f', v); return v; } }");
    traces.clear();
    run("new C();");
    EXPECT_TRUE(traces.empty());
    run("var c = new C();");
    EXPECT_EQ(traces, (std::vector<std::string>{"made"}));
    traces.clear();
    run("c.f(1);");
    EXPECT_EQ(traces, (std::vector<std::string>{"f,1"}));
    traces.clear();
    run("var x = c.f(1) + 1;");
    EXPECT_TRUE(traces.empty());
    run("trace(1, 'a', true);");
    EXPECT_EQ(traces.back(), "1,a,true");

    const std::string e = errorOf([&] { run("var v = int('5');"); });
    EXPECT_NE(e.find("不存在int方法"), std::string::npos) << e;
    EXPECT_EQ(run("return new int(5.7);"), "5");
    EXPECT_EQ(errorOf([&] { run("var c2 = new C(); c2.nothing.more();"); }), "undefined不存在more方法");
    run("nowhere();");
    EXPECT_TRUE(logged("类和全局都不存在该脚本方法=nowhere,是否缺少imoprt?"));
    run("var u = new Unknown();");
    EXPECT_TRUE(logged("脚本类=Unknown尚未定义"));

    // A bare call found on a script instance of the API is a call through its
    // object face: a property that is no function is an error line, not a call.
    Script::LoadFromString("class H { var x = 5; function H() {} }");
    Script::addAPI("helper", Value(Script::New("H")));
    Script::LoadFromString("class U { function u() { x(); return 1; } }");
    EXPECT_EQ(run("var w = new U(); var r = w.u(); return r;"), "1");
    EXPECT_TRUE(logged("executeError=H>SUPER [object Object]>不存在此方法=x"));
    EXPECT_FALSE(logged("H的方法:x 未定义"));
}

TEST_F(EvaluatorTest, LoopsAndSwitch)
{
    EXPECT_EQ(run("function f() { var s = ''; for (var k in [10, 20]) { s = s + k + (k is String); } return s; } return f();"),
              "0true1true");
    EXPECT_EQ(run("function g() { var s = 0; for each (var v in [1, 2, 3]) { if (v == 2) { continue; } s += v; } return s; } return g();"),
              "4");
    EXPECT_EQ(run("function h() { var i = 0; while (true) { i++; if (i > 4) { break; } } return i; } return h();"), "5");
    EXPECT_EQ(run("function w() { var n = 0; for (var i = 0; i < 10; i++) { if (i % 2 == 0) { continue; } n = n + i; } return n; } return w();"),
              "25");
    const char* sw = "function s(v) { var out = ''; switch (v) { case 1: out += 'a'; case 2: out += 'b'; break; case 3: out += 'c'; "
                     "default: out += 'd'; } return out; }";
    EXPECT_EQ(run(std::string(sw) + " return [s(1), s(2), s(3), s(9)];"), "ab,b,cd,d");
    EXPECT_EQ(run("function r() { for (var i = 0; i < 5; i++) { if (i == 3) { return i; } } return -1; } return r();"), "3");
}

TEST_F(EvaluatorTest, TryCatchAndFinallyRun)
{
    EXPECT_EQ(run("var r = ''; var f = 0; try { var v = int(1); } catch (e) { r = 'caught' } finally { f = 1 } return [r, f];"),
              "caught,1");
    // A runtime error reaches the catch as its text.
    EXPECT_EQ(run("var m = ''; try { var v = int(1); } catch (e) { m = e; } return m;").find("不存在int方法") != std::string::npos, true);
    // The finally block runs after a return, and a return of the try stands.
    EXPECT_EQ(run("var g = 0; function t() { try { return 5; } catch (e) { } finally { g = 9; } return 6; } return [t(), g];"), "5,9");
    // An error in the catch still runs the finally and then reaches the caller.
    traces.clear();
    EXPECT_NE(errorOf([&] { run("try { var a = int(1); } catch (e) { var b = int(2); } finally { trace('fin'); }"); }), "");
    EXPECT_EQ(traces, (std::vector<std::string>{"fin"}));
    // A break in a try inside a loop leaves the loop; the finally runs.
    EXPECT_EQ(run("function b() { var n = 0; while (true) { try { n++; break; } catch (e) { } finally { n += 10; } } return n; } return b();"),
              "11");
    // Later statement lists of the instance still run whole.
    EXPECT_EQ(run("var p = 1; p = p + 1; p = p + 1; return p;"), "3");
}

TEST_F(EvaluatorTest, RunLimitsEndInAScriptError)
{
    struct Case {
        const char* code;
    } cases[] = {
        {"function r(n) { return r(n + 1); } r(0);"},
        {"while (true) {}"},
        {"function f() { while (true) { try { while (true) {} } catch (e) { } } } f();"},
        {"var s = 'x'; function d() { while (true) { s = s + s; } } d();"},
        {"function a() { var x = []; x[100000000] = 1; } a();"},
        {"function m() { var o = {}; o.o = o; while (true) { o = {o: o}; } } m();"},
    };
    for (const auto& c : cases) {
        ScriptError::Kind kind{};
        const std::string e = errorOf([&] { Script::execute(c.code); }, &kind);
        EXPECT_NE(e, "") << c.code;
        EXPECT_EQ(kind, ScriptError::Kind::Limit) << c.code << " -> " << e;
        // The next run starts with a full budget.
        EXPECT_EQ(value("1 + 1"), "2");
    }
    // A recursion 100,000 deep through a wrapper ends the same way.
    Script::execute("function deep(n) { if (n == 0) { return 0; } return deep(n - 1) + 1; }");
    ScriptError::Kind kind{};
    EXPECT_NE(errorOf([&] { Script::execute("return deep(100000);"); }, &kind), "");
    EXPECT_EQ(kind, ScriptError::Kind::Limit);
    EXPECT_EQ(value("deep(50)"), "50");
}

TEST_F(EvaluatorTest, CyclesLeftBehindAreCollected)
{
    const size_t before = client::ascript::Heap::liveContainers();
    Script::execute("function c() { for (var i = 0; i < 50; i++) { var a = {}; var b = {a: a}; a.b = b; var l = [l]; l.push(l); } } c();");
    client::ascript::Heap::collect();
    EXPECT_LE(client::ascript::Heap::liveContainers(), before + 2);
    // What the global instance still holds stays.
    Script::execute("var keep = {}; keep.self = keep;");
    client::ascript::Heap::collect();
    EXPECT_EQ(value("keep.self == keep"), "true");
}

TEST_F(EvaluatorTest, EveryClassSeesTheRootGivenToTheFront)
{
    EXPECT_EQ(run("return _root;"), "undefined") << "no root given";
    auto stage = client::platform::Sprite::create();
    Script::reset();
    Script::init(stage.get());
    EXPECT_EQ(run("return [_root != null, _root];"), "true,[object Stage]");
    EXPECT_EQ(run("return _root.stage;"), "undefined") << "no member of the display tree is reachable";
    Script::LoadFromString("class R { function r() { return _root; } }");
    EXPECT_EQ(run("var c = new R(); var v = c.r(); return v;"), "[object Stage]") << "a script class's instance";
}

// Program code calls a script method through its wrapper: one declared
// parameter gives a one-parameter wrapper, any other count one that passes
// every argument on; an error inside gives undefined.
TEST_F(EvaluatorTest, WrappersCarryTheirMethodsArguments)
{
    Script::execute("function one(a) { return a; } function two(a, b) { return [a, b]; } "
                    "function bad() { return int(1); } function ok() { return 1; }");
    const Value one = Script::execute("return one;");
    const Value two = Script::execute("return two;");
    ASSERT_TRUE(one.isFunction() && two.isFunction());
    EXPECT_EQ(one.function()->params, 1);
    EXPECT_EQ(two.function()->params, -1);
    const Value args[] = {Value(7), Value(8), Value(9)};
    EXPECT_EQ(text(client::ascript::ops::callFunction(one, Value(), std::span(args, 1))), "7");
    EXPECT_EQ(text(client::ascript::ops::callFunction(two, Value(), args)), "7,8");
    EXPECT_EQ(Script::execute("return one;").function(), one.function()) << "one wrapper per method";
    EXPECT_TRUE(client::ascript::ops::callFunction(Script::execute("return bad;"), Value(), {}).isUndefined());
    EXPECT_TRUE(logged("wrapper bad"));
    EXPECT_EQ(text(client::ascript::ops::callFunction(Script::execute("return ok;"), Value(), {})), "1");
}

// Replacing the property store carries the old members over; a method the
// instance lacks is an error line and null; new with nine arguments makes nothing.
TEST_F(EvaluatorTest, StoreReplacementMissingMethodsAndTooManyArguments)
{
    Script::LoadFromString("class B { var kept = 4; function B() { var o = {own: 1}; _super = o; } "
                           "function both() { return [kept, own, _super.kept]; } }");
    EXPECT_EQ(run("var b = new B(); var r = b.both(); return r;"), "4,1,4");
    EXPECT_EQ(run("var n = b.nothing(); return n;"), "null");
    EXPECT_TRUE(logged("executeError=B的方法:nothing 未定义"));
    EXPECT_EQ(run("var t = new int(1, 2, 3, 4, 5, 6, 7, 8, 9); return t;"), "undefined");
    EXPECT_TRUE(logged("executeError=解析出错=未知的语句"));
    EXPECT_TRUE(logged(">1,2,3,4,5,6,7,8,9"));
}

} // namespace
} // namespace scripttest
