#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ascript/parser/Budget.h"

namespace client::ascript {

class DY;
struct ArrayObj;
struct ObjectObj;
struct FunctionObj;
struct ClassObj;
struct NativeObj;

// A text value: immutable UTF-8 that knows its length in characters and,
// once asked for a position, keeps a sparse index of character offsets, so
// that length, charAt and the other members take constant time however long
// the text is.
struct TextRep {
    explicit TextRep(std::string text);
    ~TextRep();
    TextRep(const TextRep&) = delete;
    TextRep& operator=(const TextRep&) = delete;
    const std::string s;
    size_t length() const;
    // The byte offset of character i (i up to length()).
    size_t offset(size_t i) const;
    // The character index at a byte offset where a character starts.
    size_t indexAt(size_t byte) const;

private:
    static constexpr size_t kMarkEvery = 64;
    void build() const;
    mutable bool built_ = false;
    mutable bool ascii_ = false;
    mutable size_t length_ = 0;
    mutable std::vector<size_t> marks_; // byte offset of every kMarkEvery-th character
    mutable size_t charged_ = 0;
};

enum class VT : uint8_t { Undefined, Null, Bool, Number, String, Array, Object, Function, Class, Instance, Native };

// One dynamic value of the script language. Texts are immutable and shared;
// arrays, objects, functions, classes, instances and program objects are
// shared by reference.
class Value {
public:
    Value() = default;
    static Value null() { Value v; v.t_ = VT::Null; return v; }
    Value(bool b) : t_(VT::Bool), b_(b) {}
    Value(double n) : t_(VT::Number), n_(n) {}
    Value(int n) : t_(VT::Number), n_(n) {}
    Value(int64_t n) : t_(VT::Number), n_(static_cast<double>(n)) {}
    Value(std::string s);
    Value(const char* s) : Value(std::string(s)) {}
    Value(std::shared_ptr<ArrayObj> a);
    Value(std::shared_ptr<ObjectObj> o);
    Value(std::shared_ptr<FunctionObj> f);
    Value(std::shared_ptr<ClassObj> c);
    Value(std::shared_ptr<DY> d);
    Value(std::shared_ptr<NativeObj> n);

    VT type() const { return t_; }
    bool isUndefined() const { return t_ == VT::Undefined; }
    bool isNull() const { return t_ == VT::Null; }
    // Neither undefined nor null.
    bool present() const { return t_ != VT::Undefined && t_ != VT::Null; }
    bool isNumber() const { return t_ == VT::Number; }
    bool isString() const { return t_ == VT::String; }
    bool isBool() const { return t_ == VT::Bool; }
    bool isArray() const { return t_ == VT::Array; }
    bool isObject() const { return t_ == VT::Object; }
    bool isFunction() const { return t_ == VT::Function; }
    bool isClass() const { return t_ == VT::Class; }
    bool isInstance() const { return t_ == VT::Instance; }
    bool isNative() const { return t_ == VT::Native; }

    bool boolean() const { return b_; }
    double number() const { return n_; }
    const std::string& str() const { return static_cast<const TextRep*>(p_.get())->s; }
    const TextRep& text() const { return *static_cast<const TextRep*>(p_.get()); }
    ArrayObj* array() const { return static_cast<ArrayObj*>(p_.get()); }
    ObjectObj* object() const { return static_cast<ObjectObj*>(p_.get()); }
    FunctionObj* function() const { return static_cast<FunctionObj*>(p_.get()); }
    ClassObj* cls() const { return static_cast<ClassObj*>(p_.get()); }
    DY* instance() const { return static_cast<DY*>(p_.get()); }
    NativeObj* native() const { return static_cast<NativeObj*>(p_.get()); }
    std::shared_ptr<DY> instancePtr() const { return std::static_pointer_cast<DY>(p_); }
    std::shared_ptr<ObjectObj> objectPtr() const { return std::static_pointer_cast<ObjectObj>(p_); }
    const void* identity() const { return p_.get(); }

    // Truthy: none of undefined, null, false, 0, NaN and the empty text.
    bool truthy() const;

private:
    VT t_ = VT::Undefined;
    bool b_ = false;
    double n_ = 0;
    std::shared_ptr<void> p_;
    friend struct Heap;
};

// An error of a script run: syntax errors, errors raised by the evaluator and
// by program functions, and the run limits. A
// limit error is not caught by a script's catch, so a script cannot keep
// itself running past its budget.
class ScriptError : public std::runtime_error {
public:
    enum class Kind { Syntax, Runtime, Limit };
    ScriptError(Kind kind, const std::string& message) : std::runtime_error(message), kind(kind) {}
    Kind kind;
};

// The arrays, objects, functions and instances that may form reference
// cycles. Each one is known to the cycle collector (Heap::collect).
struct Container : std::enable_shared_from_this<Container> {
    // Every container is charged to the script heap with a fixed size besides
    // what its items take.
    static constexpr size_t kBytes = 128;
    Container();
    virtual ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    virtual void forEachChild(const std::function<void(const Value&)>& f) const = 0;
    virtual void clearChildren() = 0;
    Container* gcPrev = nullptr;
    Container* gcNext = nullptr;
    int gcInternal = 0;
    bool gcMarked = false;
};

// A map from texts to values that keeps its insertion order, so that
// enumeration and the literal text form are the same on every run.
class OrderedMap {
public:
    using Entries = std::vector<std::pair<std::string, Value>, HeapAllocator<std::pair<std::string, Value>>>;
    OrderedMap() = default;
    OrderedMap(const OrderedMap& o);
    OrderedMap& operator=(const OrderedMap& o);
    ~OrderedMap() { heapRelease(keyBytes_); }
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    void set(std::string_view key, Value v);
    bool erase(std::string_view key);
    size_t size() const { return entries_.size(); }
    const Entries& entries() const { return entries_; }
    Entries& entries() { return entries_; }
    void clear()
    {
        entries_.clear();
        index_.clear();
        heapRelease(keyBytes_);
        keyBytes_ = 0;
    }

private:
    void reindex();
    Entries entries_;
    size_t keyBytes_ = 0; // the heap bytes of keys too long to stand in place
    std::unordered_map<std::string_view, size_t> index_; // only once the map has grown
};

// Drops values without recursing into what they hold, so that freeing a
// long chain of nested arrays or objects cannot overflow the stack.
void releaseDeferred(Value& v);

using ValueList = std::vector<Value, HeapAllocator<Value>>;

struct ArrayObj final : Container {
    ~ArrayObj() override;
    ValueList items;
    void forEachChild(const std::function<void(const Value&)>& f) const override;
    void clearChildren() override { items.clear(); }
};

struct ObjectObj final : Container {
    ~ObjectObj() override;
    OrderedMap props;
    void forEachChild(const std::function<void(const Value&)>& f) const override;
    void clearChildren() override { props.clear(); }
};

using NativeFn = std::function<Value(const Value& self, std::span<const Value> args)>;

struct FunctionObj final : Container {
    std::string name;
    int params = -1; // declared parameter count; -1 takes any number
    NativeFn fn;
    void forEachChild(const std::function<void(const Value&)>&) const override {}
    void clearChildren() override {}
};

// A program class or value type that scripts can construct and test against.
struct ClassObj {
    std::string name;
    std::function<Value(std::span<const Value> args)> construct; // none: cannot be constructed
    std::function<bool(const Value&)> isInstance;
    OrderedMap statics; // static members, read-only for scripts
};

// An object of the program reachable to scripts. Its members are whatever it
// chooses to show; writes it does not accept are ignored.
struct NativeObj {
    virtual ~NativeObj() = default;
    virtual std::string textForm() const = 0;
    virtual Value get(const std::string& key) const = 0;
    virtual bool set(const std::string&, const Value&) { return false; }
    virtual bool hasOwn(const std::string& key) const { return get(key).present(); }
    virtual std::vector<std::string> keys() const { return {}; }
};

// Tracks every container and breaks the cycles of those that nothing outside
// the script heap holds any more.
struct Heap {
    static size_t liveContainers();
    // Frees every container that is reachable only from other containers.
    // Returns how many were freed.
    static size_t collect();
    // Collects when the heap has doubled since the last collection.
    static void maybeCollect();
};

// The one shared text object of a name, kept for the whole run of the
// program: names compared through it compare as pointers.
const std::string* internName(std::string_view name);

Value makeFunction(std::string name, int params, NativeFn fn);
Value makeArray(ValueList items = {});
Value makeArray(std::span<const Value> items);
Value makeObject();

} // namespace client::ascript
