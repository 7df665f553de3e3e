#pragma once
#include <string>
#include <vector>

#include "ascript/parser/Value.h"

namespace client::ascript {

// The operators and member operations of script values. Plain objects,
// arrays, texts and numbers behave as ECMA-262 dynamic values; script
// instances through their object face; classes and program objects through
// the script binding.
namespace ops {

std::string numberText(double n);
double toNumber(const Value& v);
int32_t toInt32(const Value& v);
std::string toText(const Value& v);
Value textValue(const Value& v); // the text form, sharing a text value as it stands

bool looseEquals(const Value& a, const Value& b);
// "+": joins when either side is a text (after arrays and objects give their text form), else adds.
Value add(const Value& a, const Value& b);
// The arithmetic and bitwise operators "-", "*", "/", "%", "&", "|", "<<", ">>".
Value arith(char op, const Value& a, const Value& b);
// "<" '<', ">" '>', "<=" 'l', ">=" 'g'.
bool compare(char op, const Value& a, const Value& b);

Value getMember(const Value& holder, const Value& key);
void setMember(const Value& holder, const Value& key, const Value& v);
bool hasOwnMember(const Value& holder, const std::string& key);
bool inOp(const Value& key, const Value& holder);
bool instanceOf(const Value& v, const Value& cls);
// Calls a function value; anything else raises.
Value callFunction(const Value& fn, const Value& self, std::span<const Value> args);
// Calls the member function `name` of holder with holder as receiver;
// raises "<text form>不存在<name>方法" when there is none.
Value callMember(const Value& holder, const std::string& name, std::span<const Value> args);
// Constructs a class (0 to 8 arguments are the caller's business).
Value construct(const Value& cls, std::span<const Value> args);

std::vector<Value> keysOf(const Value& v);   // for-in: keys as texts
std::vector<Value> valuesOf(const Value& v); // for-each


// Raises a runtime script error.
[[noreturn]] void raise(const std::string& message);
// Raises the limit error when a text or array would grow past its limit.
void checkTextLength(size_t n);
void checkArrayLength(size_t n);

} // namespace ops

// Counts one evaluation step and one nesting level for its lifetime.
class StepGuard {
public:
    StepGuard()
    {
        RunState& r = gRunState;
        if (++r.steps >= r.checkAt) budgetCheck();
        if (++r.nesting > gLimits.maxNesting) fail("脚本嵌套超出深度上限");
    }
    ~StepGuard() { --RunState::current().nesting; }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    [[noreturn]] static void fail(const char* what);
};

} // namespace client::ascript
