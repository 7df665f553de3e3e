#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ascript/parser/GNode.h"
#include "ascript/parser/Value.h"

namespace client::ascript {

class GenTree;

// The locals of one active call, named by interned names (internName).
struct Locals {
    std::vector<std::pair<const std::string*, Value>> vars;
    Value* find(const std::string* atom)
    {
        for (auto& v : vars)
            if (v.first == atom) return &v.second;
        return nullptr;
    }
    Value* find(std::string_view n)
    {
        for (auto& v : vars)
            if (*v.first == n) return &v.second;
        return nullptr;
    }
    void set(const std::string* atom, Value v)
    {
        if (Value* slot = find(atom)) *slot = std::move(v);
        else vars.emplace_back(atom, std::move(v));
    }
    void set(std::string_view n, Value v) { set(internName(n), std::move(v)); }
};

// An assignment target: a holder (a value, or the locals of a call) and a key.
struct LValue {
    Value scope;
    Locals* locals = nullptr;
    Value key;
    const std::string* name = nullptr; // a local's interned name (instead of key)
};

// A running instance of a script class: its property store and run-time
// state. It runs the syntax trees directly, node by node.
class DY final : public Container {
public:
    // Makes an instance of a registered class and runs its field
    // initialisers and constructor. The class must be in GenTree::Branch().
    static std::shared_ptr<DY> create(const std::string& clname, std::span<const Value> explist = {});

    explicit DY(std::shared_ptr<GenTree> cls);
    ~DY() override;

    std::shared_ptr<GenTree> __rootnode;
    const std::shared_ptr<GenTree>& _rootnode() const { return __rootnode; }
    std::string _classname;
    Value __super; // the property store
    std::shared_ptr<ObjectObj> __API;
    bool isret = false;
    std::vector<int> jumpstates{0};

    Value call(const std::string& name, std::span<const Value> args);
    Value executeST(const GNode& node);
    Value getValue(const GNode& node);
    void pushstate() { jumpstates.push_back(0); }
    void popstate() { jumpstates.pop_back(); }
    bool callActive() const { return activeLocals_ > 0; }
    // The current locals: the newest map of the locals stack, none when no
    // call is active.
    Locals* __vars() { return activeLocals_ ? local_vars[activeLocals_ - 1].get() : nullptr; }

    // Object face.
    Value faceGet(const std::string& key) const;
    void faceSet(const std::string& key, const Value& v);
    bool faceHasOwn(const std::string& key) const;
    std::vector<std::string> faceKeys() const;
    // A method called by name from outside the instance: the class's method,
    // else a function of the property store, else an error line and null.
    Value faceCall(const std::string& name, std::span<const Value> args);
    const Value& _super() const { return __super; }
    void set_super(const Value& v);

    void forEachChild(const std::function<void(const Value&)>& f) const override;
    void clearChildren() override;

private:
    Value callOr(const std::string& name, std::span<const Value> args, const std::function<std::string()>& missing);
    void init(std::span<const Value> explist);
    Value invoke(const GNode& fun, std::span<const Value> args);
    Value readName(const GNode& name);
    Value readName(const std::string& n, const Value* local);
    bool resolveTarget(const GNode& path, LValue& out, std::vector<Value>& keys);
    Value readTarget(const LValue& t);
    void writeTarget(const LValue& t, const Value& v);
    Value evalPath(const GNode& path);
    Value evalCall(const GNode& call);
    Value evalNew(const GNode& n);
    Value evalIncrement(const GNode& n, bool prefix);
    Value assign(const GNode& n);
    Value runTry(const GNode& n);
    Value runLoopBody(const GNode& body, bool& stop);
    void setLoopVar(const GNode& name, const Value& v);
    std::vector<Value> evalArgs(const GNode* exps);
    Value self();

    std::vector<std::unique_ptr<Locals>> local_vars; // the locals stack, one map per active call
    size_t activeLocals_ = 0;
};

// Copies the front's API defaults into a class's API (the front holds them).
void copyDefaults(ObjectObj& api);

// Wraps a script method as a function value that program code can call.
struct ProxyFunc {
    static Value getAFunc(DY& instance, const std::string& name);
    static void reset();
};

} // namespace client::ascript
