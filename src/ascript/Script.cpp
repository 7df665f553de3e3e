/*
 * Runs script code for the rest of the program and keeps the one global script instance that loose
 * code is executed in. Sources are parsed into class trees filed by class name, and New builds
 * instances from those trees. All state sits in one static record: the global instance, the
 * default names offered to scripts, and the registry of program classes with its lookup cache.
 * Every execution goes through a guard object that bounds nesting and restores the return flag.
 * Init builds the global instance, and execute does so by itself when none exists; reset drops it.
 */
#include "ascript/Script.h"

#include <cmath>
#include <map>
#include <string_view>

#include "ascript/parse/Lex.h"
#include "ascript/parser/DY.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Ops.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace client {

using namespace ascript;

namespace {

constexpr const char* kGlobalName = "____globalclass";
constexpr int kMaxFrontRuns = 16;

// The display root as scripts see it: a program object that is there (its
// text form names it) but offers no members, so a script reaches nothing of
// the display tree through it.
struct RootObject final : NativeObj {
    std::string textForm() const override { return "[object Stage]"; }
    Value get(const std::string&) const override { return Value(); }
};

// The root is a plain pointer that is not owned here. The classes map only caches registry hits
// made by getDef, so an entry in it must be erased whenever the registry entry of that name
// changes.
struct FrontState {
    platform::DisplayObject* root = nullptr;
    Value rootValue = Value::null();
    std::shared_ptr<GenTree> globalclass;
    std::shared_ptr<DY> globaldy;
    OrderedMap defaults;
    std::map<std::string, Value> classes;
    std::map<std::string, Value> registry;
};

// A static inside the function is built on first use, so a registration made during another file's
// static initialisation still finds the record ready.
FrontState& st()
{
    static FrontState s;
    return s;
}

// One top-level run of the front: resets the step budget when it is the
// outermost one, keeps the global instance's return flag as it was, and
// bounds how deeply runs may nest through program functions.
class TopRun {
public:
    TopRun()
    {
        // The scope_ member is constructed before this body runs. If the limit throws, the
        // destructor of TopRun is not called but scope_ is still unwound, and the flag has not
        // been touched yet, so nothing is left to restore.
        if (RunState::current().frontRuns > kMaxFrontRuns) throw ScriptError(ScriptError::Kind::Limit, "脚本嵌套运行超出上限");
        if (auto& g = st().globaldy) {
            saved_ = g->isret;
            g->isret = false;
        }
    }
    ~TopRun()
    {
        // Runs when an exception leaves the script as well, so an outer run gets its flag back in
        // either case. The instance is tested again because it can be gone by now.
        if (auto& g = st().globaldy) g->isret = saved_;
    }
    TopRun(const TopRun&) = delete;
    TopRun& operator=(const TopRun&) = delete;

private:
    RunScope scope_;
    bool saved_ = false;
};

DY& global()
{
    // Builds an empty global class on demand, with the root given last, so execute works before
    // any init and after a reset. The returned reference is good only until init or reset replaces
    // the instance.
    if (!st().globaldy) Script::init(st().root);
    return *st().globaldy;
}

// Lets program functions read a parameter the script did not pass: it comes back as the undefined
// value instead of reading past the end. The static is needed because a reference is returned.
const Value& arg(std::span<const Value> a, size_t i)
{
    static const Value undef;
    return i < a.size() ? a[i] : undef;
}

Value valueClass(const std::string& name, std::function<bool(const Value&)> test, std::function<Value(std::span<const Value>)> make)
{
    auto c = std::make_shared<ClassObj>();
    c->name = name;
    c->isInstance = std::move(test);
    c->construct = std::move(make);
    return Value(std::move(c));
}

// Reads as many digits as fit the radix and ignores the rest: "12px" gives 12, "-0x10" gives -16.
// Text without a single digit gives NaN, and so does a radix other than 0 outside 2 to 36.
double parseIntText(const std::string& text, const Value& radixArg)
{
    std::string s = text;
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) sign = s[i++] == '-' ? -1 : 1;
    int radix = ops::toInt32(radixArg);
    // The 0x prefix counts only when the radix is 0 (not given) or 16. With an explicit 10, "0x1F"
    // stops at the x and gives 0; without a radix it gives 31.
    bool strip = true;
    if (radix != 0) {
        if (radix < 2 || radix > 36) return std::nan("");
        if (radix != 16) strip = false;
    } else {
        radix = 10;
    }
    if (strip && i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        radix = 16;
    }
    double v = 0;
    size_t digits = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        // 99 is above the largest radix, 36, so any character that is neither digit nor letter
        // ends the loop below.
        int d = 99;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'a' && c <= 'z') d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'Z') d = c - 'A' + 10;
        if (d >= radix) break;
        v = v * radix + d;
        ++digits;
    }
    return digits ? sign * v : std::nan("");
}

// Finds the longest number at the start and leaves its conversion to ops::toNumber: "3.14abc"
// gives 3.14, ".5" gives 0.5, and "." gives NaN because it has no digit.
double parseFloatText(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    std::string_view s(text);
    s.remove_prefix(i);
    size_t j = 0;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (s.substr(j, 8) == "Infinity") return s[0] == '-' ? -INFINITY : INFINITY;
    // The longest decimal literal at the start.
    size_t k = j;
    size_t digits = 0;
    while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++digits;
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) ++k, ++digits;
    }
    if (!digits) return std::nan("");
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        size_t e = k + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) ++e;
        size_t ed = 0;
        while (e < s.size() && std::isdigit(static_cast<unsigned char>(s[e]))) ++e, ++ed;
        // The exponent is taken only if digits follow it; otherwise k stays before the e, so "1e+"
        // reads as 1.
        if (ed) k = e;
    }
    return ops::toNumber(Value(std::string(s.substr(0, k))));
}

void installDefaults()
{
    auto& d = st().defaults;
    // A filled table means the work is done. Hence addAPI must call this before it adds its own
    // name, or that one entry would stop Number, int and the others from being installed.
    if (d.size()) return;
    d.set("Number", valueClass(
                        "Number", [](const Value& v) { return v.isNumber(); },
                        [](std::span<const Value> a) { return Value(a.empty() ? 0.0 : ops::toNumber(a[0])); }));
    d.set("int", valueClass(
                     "int",
                     [](const Value& v) {
                         return v.isNumber() && std::trunc(v.number()) == v.number() && v.number() >= -2147483648.0 && v.number() <= 2147483647.0;
                     },
                     [](std::span<const Value> a) { return Value(a.empty() ? 0 : ops::toInt32(a[0])); }));
    d.set("String", valueClass(
                        "String", [](const Value& v) { return v.isString(); },
                        [](std::span<const Value> a) { return Value(a.empty() ? std::string() : ops::toText(a[0])); }));
    d.set("parseInt", makeFunction("parseInt", 2, [](const Value&, std::span<const Value> a) {
              return Value(parseIntText(ops::toText(arg(a, 0)), arg(a, 1)));
          }));
    d.set("parseFloat", makeFunction("parseFloat", 1, [](const Value&, std::span<const Value> a) {
              return Value(parseFloatText(ops::toText(arg(a, 0))));
          }));
}

// The value types every script may construct or call: arrays, plain objects
// and the arithmetic of Math.
void installStandardDefs()
{
    auto& r = st().registry;
    // Existing entries are left alone, so a class registered under this name before init keeps its
    // place, and a second init does not build new ones.
    if (!r.count("Array"))
        r["Array"] = valueClass(
            "Array", [](const Value& v) { return v.isArray(); },
            [](std::span<const Value> a) {
                if (a.size() == 1 && a[0].isNumber()) {
                    const double n = a[0].number();
                    // Refuses negative and fractional lengths; NaN is caught too, since it never
                    // equals itself.
                    if (n < 0 || std::trunc(n) != n) ops::raise("Array的长度无效");
                    // The clamp comes before the cast because converting a huge or infinite double
                    // to an integer is undefined. The length check and the charge both come before
                    // the list is allocated.
                    ops::checkArrayLength(static_cast<size_t>(std::min(n, 4294967295.0)));
                    chargeItems(static_cast<size_t>(n));
                    return makeArray(ValueList(static_cast<size_t>(n)));
                }
                return makeArray(a);
            });
    if (!r.count("Object"))
        r["Object"] = valueClass(
            "Object", [](const Value& v) { return v.isObject(); }, [](std::span<const Value>) { return makeObject(); });
    if (!r.count("Math")) {
        auto m = std::make_shared<ClassObj>();
        m->name = "Math";
        auto unary = [&m](const char* n, double (*f)(double)) {
            m->statics.set(n, makeFunction(n, 1, [f](const Value&, std::span<const Value> a) { return Value(f(ops::toNumber(arg(a, 0)))); }));
        };
        unary("floor", [](double x) { return std::floor(x); });
        unary("ceil", [](double x) { return std::ceil(x); });
        // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round
        // would give -3.
        unary("round", [](double x) { return std::floor(x + 0.5); });
        unary("abs", [](double x) { return std::fabs(x); });
        unary("sqrt", [](double x) { return std::sqrt(x); });
        m->statics.set("pow", makeFunction("pow", 2, [](const Value&, std::span<const Value> a) {
                           return Value(std::pow(ops::toNumber(arg(a, 0)), ops::toNumber(arg(a, 1))));
                       }));
        m->statics.set("max", makeFunction("max", -1, [](const Value&, std::span<const Value> a) {
                           // Starting from minus infinity makes that the result for no arguments.
                           // NaN is returned at once, because std::max compares with < and could
                           // otherwise drop it.
                           double v = -INFINITY;
                           for (const Value& x : a) {
                               const double d = ops::toNumber(x);
                               if (std::isnan(d)) return Value(d);
                               v = std::max(v, d);
                           }
                           return Value(v);
                       }));
        m->statics.set("min", makeFunction("min", -1, [](const Value&, std::span<const Value> a) {
                           double v = INFINITY;
                           for (const Value& x : a) {
                               const double d = ops::toNumber(x);
                               if (std::isnan(d)) return Value(d);
                               v = std::min(v, d);
                           }
                           return Value(v);
                       }));
        m->statics.set("PI", Value(3.141592653589793));
        r["Math"] = Value(std::move(m));
    }
}

std::shared_ptr<GenTree> newScript(const std::string& name)
{
    auto t = std::make_shared<GenTree>("class " + name + "{}");
    GenTree::Branch()[t->name] = t;
    return t;
}

Value runTop(const GNode& node)
{
    TopRun run;
    return global().executeST(node);
}

} // namespace

namespace ascript {
// Copies the names present at the moment of the call; one added by addAPI later does not reach an
// object already filled.
void copyDefaults(ObjectObj& api)
{
    for (const auto& [k, v] : st().defaults.entries()) api.props.set(k, v);
}
} // namespace ascript

// ---------------------------------------------------------------- the front

void Script::init(platform::DisplayObject* r, const std::string* code)
{
    auto& s = st();
    s.root = r;
    s.rootValue = r ? Value(std::static_pointer_cast<NativeObj>(std::make_shared<RootObject>())) : Value::null();
    // Both tables are filled before the global class is loaded and built, so the standard names
    // are in place when New creates the instance.
    installDefaults();
    installStandardDefs();
    if (code) {
        s.globalclass = LoadFromString(*code);
        // LoadFromString has filed the tree under the class's own name; this adds the fixed name,
        // so a class Foo is found under both.
        GenTree::Branch()[kGlobalName] = s.globalclass;
    } else {
        s.globalclass = newScript(kGlobalName);
    }
    // The old instance is dropped first, so the guard inside New finds no global instance and has
    // no flag to save or restore.
    s.globaldy = nullptr;
    s.globaldy = New(s.globalclass->name);
}

platform::DisplayObject* Script::root() { return st().root; }

const Value& Script::rootValue() { return st().rootValue; }

void Script::addAPI(const std::string& name, const Value& value)
{
    installDefaults();
    st().defaults.set(name, value);
}

// Looks in the cache, then in the registry, and caches a hit. An unknown name gives the undefined
// value and is not cached, so registering it later works.
Value Script::getDef(const std::string& name)
{
    auto& s = st();
    if (auto it = s.classes.find(name); it != s.classes.end()) return it->second;
    if (auto it = s.registry.find(name); it != s.registry.end()) {
        s.classes[name] = it->second;
        return it->second;
    }
    return Value();
}

std::shared_ptr<GenTree> Script::LoadFromString(const std::string& code)
{
    // The server's class sources are written for a loader that drops these
    // words, each with its blank, wherever they stand (string literals and
    // the ends of longer words too).
    std::string text = code;
    // One pass over the text for each word: "override public function f" loses "public " in the
    // first pass and "override " in the last, leaving "function f". The blank is part of the
    // match, so a word followed by a tab stays.
    for (std::string_view word : {"public ", "private ", "protected ", "override "}) {
        std::string out;
        out.reserve(text.size());
        for (size_t from = 0;;) {
            const size_t at = text.find(word, from);
            out.append(text, from, at == std::string::npos ? std::string::npos : at - from);
            if (at == std::string::npos) break;
            from = at + word.size();
        }
        text = std::move(out);
    }
    auto t = std::make_shared<GenTree>(text);
    // A later source with the same class name replaces the tree filed here.
    GenTree::Branch()[t->name] = t;
    return t;
}

std::shared_ptr<DY> Script::New(const std::string& name, const std::vector<Value>& args)
{
    // An unknown class gives null instead of an error, so callers have to test the result.
    if (!GenTree::hasScript(name)) return nullptr;
    TopRun run;
    return DY::create(name, args);
}

Value Script::execute(const std::string& code)
{
    DY& g = global();
    Lex lex(code);
    // The code is parsed through the global class's root node, which is why the global instance
    // must exist first. Parsing is done before the run begins, so a syntax error never touches the
    // return flag.
    const NodeP list = g.__rootnode->declares(lex);
    return runTop(*list);
}

// Unlike global(), this builds nothing: it gives null before the first init and after a reset.
std::shared_ptr<DY> Script::vm() { return st().globaldy; }

void Script::registerDef(const std::string& qualifiedName, const Value& def)
{
    st().registry[qualifiedName] = def;
    // Drops the cached value, or getDef would go on returning the old definition.
    st().classes.erase(qualifiedName);
}

void Script::applySettings(const platform::Settings& s)
{
    Limits& l = Limits::current();
    // A fresh Limits supplies the fallback values, so a missing key goes back to the built-in
    // limit and not to one set by an earlier call. The last two numbers of each getInt are the
    // allowed range, for example 1 MiB to 4 GiB for the heap. The clock is left as it is.
    const Limits d;
    l.maxSteps = s.getInt("script.maxSteps", d.maxSteps, 1000, int64_t(1) << 40);
    l.maxNesting = static_cast<int>(s.getInt("script.maxNesting", d.maxNesting, 50, 5000));
    l.maxCallDepth = static_cast<int>(s.getInt("script.maxCallDepth", d.maxCallDepth, 10, 2000));
    l.maxParseDepth = static_cast<int>(s.getInt("script.maxParseDepth", d.maxParseDepth, 20, 1000));
    l.maxTextLength = static_cast<size_t>(s.getInt("script.maxTextLength", static_cast<int64_t>(d.maxTextLength), 1024, int64_t(1) << 30));
    l.maxArrayLength = static_cast<size_t>(s.getInt("script.maxArrayLength", static_cast<int64_t>(d.maxArrayLength), 1024, int64_t(1) << 28));
    l.deadlineMs = s.getInt("script.deadlineMs", d.deadlineMs, 1, 60000);
    l.dialogDeadlineMs = s.getInt("script.dialogDeadlineMs", d.dialogDeadlineMs, 1, 60000);
    l.maxHeapBytes = static_cast<size_t>(s.getInt("script.maxHeapBytes", static_cast<int64_t>(d.maxHeapBytes), int64_t(1) << 20, int64_t(1) << 32));
}

// Only the pointer is stored, so the clock must live as long as scripts may run.
void Script::setClock(const platform::Clock* clock) { Limits::current().clock = clock; }

void Script::setScriptFolder(const std::filesystem::path& folder) { GenTree::scriptFolder() = folder; }

// Keeps the registry and the root, so registered program classes are still there for the next
// init; names added by addAPI are cleared and must be added again.
void Script::reset()
{
    auto& s = st();
    s.globaldy = nullptr;
    s.globalclass = nullptr;
    s.classes.clear();
    s.defaults.clear();
    GenTree::Branch().clear();
    ProxyFunc::reset();
    RunState::current() = RunState{};
    // Comes last, once the instance, the trees and the cached values have been let go, so that the
    // collection can reclaim what only they held.
    Heap::collect();
}

} // namespace client
