// The run limits that bound a script in time and memory: work of the text
// and array members charged by its size, the deadline on the injected clock,
// the heap budget. None of these tests measures real time.
#include <string>

#include "ScriptFixture.h"
#include "ascript/parser/Budget.h"
#include "ascript/parser/Value.h"
#include "platform/Clock.h"

using namespace scripttest;
using client::ascript::DeadlineScope;
using client::ascript::gHeapBytes;
using client::ascript::Limits;
using client::ascript::RunState;

namespace {

class LimitsTest : public ScriptFixture {
protected:
    void SetUp() override
    {
        ScriptFixture::SetUp();
        Script::reset();
        // A script moves the clock itself: tick(ms).
        Script::addAPI("tick", client::ascript::makeFunction("tick", 1, [this](const Value&, std::span<const Value> a) {
                           clock.advance(a.empty() ? 1 : static_cast<int64_t>(client::ascript::ops::toNumber(a[0])));
                           return Value();
                       }));
        Script::init(nullptr);
    }
    void TearDown() override
    {
        Script::setClock(nullptr);
        ScriptFixture::TearDown();
    }
    std::string limitError(const std::string& code)
    {
        ScriptError::Kind kind{};
        const std::string e = errorOf([&] { Script::execute(code); }, &kind);
        if (!e.empty() && kind != ScriptError::Kind::Limit) return "not a limit error: " + e;
        return e;
    }
    static int64_t steps() { return RunState::current().steps; }
    client::platform::ManualClock clock;
};

// A text of 4,194,304 characters, doubled from one.
const char* const kBig = "var s = 'x'; while (s.length < 4000000) { s = s + s; } ";
// 2,097,152 characters of three bytes each.
const char* const kBigWide = "var s = '字'; while (s.length < 2000000) { s = s + s; } ";

} // namespace

TEST_F(LimitsTest, TextMembersCostTheSameOnAnyLength)
{
    // Reading the members of a 4M-character text a thousand times costs
    // about what the loop itself costs, ASCII or not.
    for (const char* make : {kBig, kBigWide}) {
        Script::execute(std::string(make) + "var n = 0; for (var i = 0; i < 1000; i++) { n = n + 1; } return n;");
        const int64_t loopAlone = steps();
        for (const char* read : {"n = n + s.length;", "n = n + s.charAt(i * 2000).length;", "var c = s.charCodeAt(s.length - 1 - i); n = n + c;",
                                 "var u = s.substr(i * 2000, 3); n = n + u.length;", "n = n + s[i * 2000].length;", "var v = s.slice(-5); n = n + v.length;"}) {
            const std::string code = std::string(make) + "var n = 0; for (var i = 0; i < 1000; i++) { " + read + " } return n;";
            EXPECT_NE(text(Script::execute(code)), "0") << read;
            EXPECT_LT(steps() - loopAlone, 20000) << make << read;
        }
    }
    // Positions are characters, not bytes (a member call runs where it ends its statement).
    EXPECT_EQ(text(Script::execute(std::string(kBigWide) + "var t = s + 'ab字c'; var p = t.indexOf('c'); return p - t.length;")), "-1");
    EXPECT_EQ(text(Script::execute("var t = '一二三四五六七八九十'; var a = t.charAt(7); var b = t.substr(8); var c = t.indexOf('四'); "
                                   "var d = t.lastIndexOf('二', 0); var e = t.lastIndexOf('二'); return [a, b, c, d, e];")),
              "八,九十,3,-1,1");
    EXPECT_EQ(text(Script::execute("var t = 'abcabc'; var a = t.indexOf('c', 3); var b = t.lastIndexOf('a'); var c = t.lastIndexOf('a', 2); "
                                   "var d = t.indexOf('', 9); var e = t.lastIndexOf('c', -1); return [a, b, c, d, e];")),
              "5,3,0,6,-1");
    // The empty text is found where a backward search starts.
    EXPECT_EQ(text(Script::execute("var t = 'abc'; var w = '一二三'; var a = t.lastIndexOf('', 1); var b = t.lastIndexOf(''); "
                                   "var c = w.lastIndexOf('', 1); var d = w.lastIndexOf('', 9); return [a, b, c, d];")),
              "1,3,1,3");
}

TEST_F(LimitsTest, WorkProportionalToSizeSpendsTheStepBudget)
{
    // Each case touches the whole 1M text or 100,000 items per call: a budget
    // of 200,000 steps, which the loop alone would not spend, runs out long
    // before a thousand calls are done.
    Limits::current().maxSteps = 200000;
    for (const char* loop : {"s.indexOf('y');", "s.lastIndexOf('y');", "s.split('y');", "s.toUpperCase();", "s.replace('y', 'z');",
                             "var q = s == t;", "var q = s < t;", "var q = s * 1;", "a.slice(0);", "a.reverse();", "a.concat(a);", "a.indexOf(2);",
                             "a.shift(); a.push(1);"}) {
        const std::string code = std::string("var s = 'x'; while (s.length < 1000000) { s = s + s; } ") + "var t = s + ''; var a = new Array(100000); for (var i = 0; i < 1000; i++) { " + loop + " }";
        EXPECT_EQ(limitError(code), "脚本执行超出步数上限") << loop;
    }
    // A search whose naive cost is the product of the lengths is charged as such.
    EXPECT_EQ(limitError("var h = 'a'; while (h.length < 100000) { h = h + h; } var n = h.substr(0, 50000); n = n + 'b'; h.indexOf(n);"),
              "脚本执行超出步数上限");
}

TEST_F(LimitsTest, ARunPastItsDeadlineStopsWithItsError)
{
    Script::setClock(&clock);
    // The default deadline: each call moves the clock 1 ms.
    EXPECT_EQ(limitError("while (true) { tick(1); }"), "脚本执行超出时间上限");
    EXPECT_EQ(limitError("function f() { for (var i = 0; i < 100; i++) { tick(1); } } f();"), "脚本执行超出时间上限");
    // A dialog's script has a longer one; the next run has its own budget.
    {
        DeadlineScope dialog(Limits::current().dialogDeadlineMs);
        EXPECT_EQ(limitError("function f() { for (var i = 0; i < 100; i++) { tick(1); } } f();"), "");
        EXPECT_EQ(limitError("for (var i = 0; i < 400; i++) { tick(1); }"), "脚本执行超出时间上限");
    }
    EXPECT_EQ(limitError("tick(7); var x = 1;"), "");
    // A try cannot hold a run past its deadline: neither its catch nor its
    // finally runs once the budget is spent.
    traces.clear();
    EXPECT_EQ(limitError("try { while (true) { tick(5); } } catch (e) { trace('caught'); } finally { trace('fin'); }"),
              "脚本执行超出时间上限");
    EXPECT_TRUE(traces.empty());
    // A wrapper called by program code outside any run is a run of its own.
    Script::execute("function handler() { while (true) { tick(1); } }");
    const Value w = Script::execute("return handler;");
    EXPECT_EQ(errorOf([&] { client::ascript::ops::callFunction(w, Value(), {}); }), "脚本执行超出时间上限");
    // Without a clock only the steps bound a run.
    Script::setClock(nullptr);
    EXPECT_EQ(limitError("for (var i = 0; i < 1000; i++) { tick(1); }"), "");
    EXPECT_EQ(limitError("while (true) { tick(1); }"), "脚本执行超出步数上限");
}

TEST_F(LimitsTest, TheHeapBudgetStopsARunAndItsMemoryIsReleased)
{
    // Inside a call, everything the run built dies with it (the cycles too):
    // the heap is back where it was, but for the parsed function.
    for (const char* code : {
             "function f() { var a = []; while (true) { a.push(new Array(1000000)); } } f();",
             "function g() { var s = ','; while (s.length < 500000) { s = s + s; } var l = []; while (true) { var p = s.split(','); l.push(p); } } g();",
             "function h() { var pad = 'p'; while (pad.length < 1000) { pad = pad + pad; } var l = []; "
             "for (var i = 0; true; i++) { var o = {k: pad + i, self: null}; o.self = o; l.push(o); } } h();",
         }) {
        const size_t before = gHeapBytes;
        EXPECT_EQ(limitError(code), "脚本内存超出上限") << code;
        EXPECT_LE(gHeapBytes, before + 16384) << code;
    }
    // What a top-level run stored in a global stays, within the budget, until
    // the script lets it go.
    const size_t before = gHeapBytes;
    EXPECT_EQ(limitError("var a = []; while (true) { a.push(new Array(100000)); }"), "脚本内存超出上限");
    EXPECT_LE(gHeapBytes, Limits::current().maxHeapBytes);
    EXPECT_GT(gHeapBytes, before + Limits::current().maxHeapBytes / 2);
    EXPECT_EQ(limitError("a = null;"), "");
    EXPECT_LE(gHeapBytes, before + 16384);
    // A smaller budget.
    Limits::current().maxHeapBytes = 1 << 20;
    EXPECT_EQ(limitError("function k() { var a = new Array(100000); } k();"), "脚本内存超出上限");
    EXPECT_EQ(limitError("function m() { var a = new Array(10000); } m();"), "");
}

TEST_F(LimitsTest, ALargeLegitimateScriptRunsWholeUnderTheDefaults)
{
    Script::setClock(&clock);
    // A dialog script of 10,000 lines: functions, fields, texts, arrays and
    // objects, run once through.
    std::string code;
    for (int i = 0; i < 2000; ++i) {
        const std::string n = std::to_string(i);
        code += "var label" + n + " = '第" + n + "项：' + " + n + ";\n";
        code += "function item" + n + "(x) { var o = {id: x, name: label" + n + ", list: [x, x + 1, x + 2]}; return o.list.length + o.id; }\n";
        code += "total = total + item" + n + "(" + n + ");\n";
        code += "var at" + n + " = label" + n + ".indexOf('项'); if (at" + n + " > 0) { count = count + 1; }\n";
        code += "var head" + n + " = label" + n + ".substr(0, 4); names.push(head" + n + ");\n";
    }
    Script::execute("var total = 0; var count = 0; var names = [];");
    {
        DeadlineScope dialog(Limits::current().dialogDeadlineMs);
        EXPECT_EQ(limitError(code), "");
    }
    EXPECT_EQ(text(Script::execute("return count;")), "2000");
    EXPECT_EQ(text(Script::execute("return names.length;")), "2000");
    EXPECT_EQ(text(Script::execute("return total;")), std::to_string(2000 * 1999 / 2 + 3 * 2000));
}
