#include "ascript/parser/DY.h"

#include <deque>
#include <exception>
#include <map>

#include "ascript/Script.h"
#include "ascript/parser/GenTree.h"
#include "ascript/parser/Ops.h"
#include "platform/Log.h"

namespace client::ascript {

namespace {

// Key lists of paths, reused: a path evaluated inside another takes the next
// one. A deque: growing it keeps the lists handed out in place.
std::deque<std::vector<Value>> gKeyPool;
size_t gKeyDepth = 0;

struct KeyBuffer {
    KeyBuffer() : keys(take()) {}
    ~KeyBuffer()
    {
        keys.clear();
        --gKeyDepth;
    }
    KeyBuffer(const KeyBuffer&) = delete;
    KeyBuffer& operator=(const KeyBuffer&) = delete;
    static std::vector<Value>& take()
    {
        const size_t d = gKeyDepth++;
        if (gKeyPool.size() <= d) gKeyPool.resize(d + 1);
        return gKeyPool[d];
    }
    std::vector<Value>& keys;
};

void logExec(const std::string& m) { platform::logWarn(Script::kTag, "executeError=" + m); }
void logLine(const std::string& m) { platform::logInfo(Script::kTag, m); }

const Value& textKey(const GNode& n)
{
    // Name members carry their word as a shared text value.
    return n.value;
}

struct StatePop {
    DY& dy;
    ~StatePop() { dy.popstate(); }
};

// A binary arithmetic operator, as expressions, compound assignments and
// increments apply it: '+' adds numbers or joins texts, the others are
// arithmetic; two numbers take the direct path for '-' and '*'.
Value applyOp(char op, const Value& l, const Value& r)
{
    if (op == '+') return ops::add(l, r);
    if (l.isNumber() && r.isNumber()) {
        if (op == '-') return Value(l.number() - r.number());
        if (op == '*') return Value(l.number() * r.number());
    }
    return ops::arith(op, l, r);
}

} // namespace

// ---------------------------------------------------------------- construction

DY::DY(std::shared_ptr<GenTree> cls) : __rootnode(std::move(cls))
{
    _classname = __rootnode->name;
    __API = __rootnode->API;
    __super = makeObject();
}

DY::~DY() { releaseDeferred(__super); }

std::shared_ptr<DY> DY::create(const std::string& clname, std::span<const Value> explist)
{
    auto& branch = GenTree::Branch();
    auto it = branch.find(clname);
    if (it == branch.end()) return nullptr;
    auto dy = std::make_shared<DY>(it->second);
    dy->init(explist);
    return dy;
}

void DY::init(std::span<const Value> explist)
{
    __API->props.set("_root", Script::rootValue());
    // The API defaults, copied into the class's API at every construction.
    copyDefaults(*__API);
    // Field initialisers, with no call active.
    const auto fields = __rootnode->fields; // a copy: an initialiser may add fields
    for (const auto& [name, node] : fields) {
        if (node->gtype == GNodeType::VarDecl) faceSet(name, Value(0));
        else if (node->gtype == GNodeType::AssignStm && node->childs.size() == 2) faceSet(name, getValue(*node->childs[1]));
    }
    if (__rootnode->method(_classname)) call(_classname, explist);
}

Value DY::self() { return Value(std::static_pointer_cast<DY>(shared_from_this())); }

void DY::forEachChild(const std::function<void(const Value&)>& f) const
{
    f(__super);
    for (size_t i = 0; i < activeLocals_; ++i)
        for (const auto& v : local_vars[i]->vars) f(v.second);
}

void DY::clearChildren()
{
    __super = Value();
    for (auto& l : local_vars) l->vars.clear();
}

// ---------------------------------------------------------------- object face

Value DY::faceGet(const std::string& key) const
{
    if (std::string_view(key) == "_super") return __super;
    if (__super.isObject()) {
        const Value* v = __super.object()->props.find(key);
        return v ? *v : Value();
    }
    return ops::getMember(__super, Value(key));
}

void DY::faceSet(const std::string& key, const Value& v)
{
    if (std::string_view(key) == "_super") {
        set_super(v);
        return;
    }
    if (__super.isObject()) __super.object()->props.set(key, v);
    else ops::setMember(__super, Value(key), v);
}

bool DY::faceHasOwn(const std::string& key) const { return std::string_view(key) == "_super" || ops::hasOwnMember(__super, key); }

std::vector<std::string> DY::faceKeys() const
{
    std::vector<std::string> out;
    for (const Value& k : ops::keysOf(__super)) out.push_back(k.str());
    return out;
}

Value DY::faceCall(const std::string& name, std::span<const Value> args)
{
    return callOr(name, args, [this, &name] { return _classname + ">SUPER " + ops::toText(__super) + ">不存在此方法=" + name; });
}

void DY::set_super(const Value& v)
{
    if (!v.present()) return;
    // Everything of the old store moves onto the new one.
    const Value old = __super;
    for (const Value& k : ops::keysOf(old)) ops::setMember(v, k, ops::getMember(old, k));
    __super = v;
}

// ---------------------------------------------------------------- calls

Value DY::call(const std::string& name, std::span<const Value> args)
{
    return callOr(name, args, [this, &name] { return _classname + "的方法:" + name + " 未定义"; });
}

// The class's method, else a function of the property store, else the
// missing line is logged and the call gives null.
Value DY::callOr(const std::string& name, std::span<const Value> args, const std::function<std::string()>& missing)
{
    if (const NodeP* m = __rootnode->method(name)) {
        const NodeP fun = *m; // the class may replace the method while it runs
        return invoke(*fun, args);
    }
    if (const Value f = faceGet(name); f.isFunction()) return ops::callFunction(f, __super, args);
    logExec(missing());
    return Value::null();
}

Value DY::invoke(const GNode& fun, std::span<const Value> args)
{
    RunState& rs = RunState::current();
    if (++rs.calls > Limits::current().maxCallDepth) {
        --rs.calls;
        throw ScriptError(ScriptError::Kind::Limit, "脚本调用超出深度上限");
    }
    const auto keep = shared_from_this(); // the instance lives while its method runs
    const bool savedRet = isret;
    isret = false;
    if (activeLocals_ == local_vars.size()) local_vars.push_back(std::make_unique<Locals>());
    Locals& l = *local_vars[activeLocals_++];
    l.vars.clear();
    const GNode& params = *fun.childs[0];
    for (size_t i = 0; i < params.childs.size(); ++i) l.vars.emplace_back(params.childs[i]->atom(), i < args.size() ? args[i] : Value());
    struct Done {
        DY& dy;
        bool saved;
        RunState& rs;
        ~Done()
        {
            dy.local_vars[--dy.activeLocals_]->vars.clear();
            dy.isret = saved;
            --rs.calls;
        }
    } done{*this, savedRet, rs};
    return executeST(*fun.childs[1]);
}

std::vector<Value> DY::evalArgs(const GNode* exps)
{
    std::vector<Value> out;
    if (!exps) return out;
    out.reserve(exps->childs.size());
    for (const auto& c : exps->childs) out.push_back(getValue(*c));
    return out;
}

// ---------------------------------------------------------------- statements

Value DY::runLoopBody(const GNode& body, bool& stop)
{
    Value r = executeST(body);
    if (isret) {
        stop = true;
        return r;
    }
    if (jumpstates.back() == 1) {
        stop = true;
        return Value();
    }
    jumpstates.back() = 0;
    return Value();
}

void DY::setLoopVar(const GNode& name, const Value& v)
{
    if (Locals* l = __vars()) l->set(name.atom(), v);
    else faceSet(name.word, v);
}

Value DY::executeST(const GNode& node)
{
    StepGuard guard;
    switch (node.gtype) {
    case GNodeType::Stms:
        for (const auto& c : node.childs) {
            Value r = executeST(*c);
            if (isret) return r;
            if (jumpstates.back() != 0) return Value();
        }
        return Value();
    case GNodeType::AssignStm: assign(node); return Value();
    case GNodeType::FunCall: evalCall(node); return Value();
    case GNodeType::IfElseStm:
        for (const auto& c : node.childs) {
            if (c->gtype == GNodeType::ELSEIF) {
                if (getValue(*c->childs[0]).truthy()) {
                    Value r = executeST(*c->childs[1]);
                    return isret ? r : Value();
                }
                continue;
            }
            Value r = executeST(*c);
            if (isret || jumpstates.back() != 0) return r;
        }
        return Value();
    case GNodeType::SWITCH: {
        const Value subject = getValue(*node.childs[0]);
        bool entered = false;
        for (size_t i = 1; i < node.childs.size(); ++i) {
            const GNode& c = *node.childs[i];
            size_t from = 0;
            if (c.gtype == GNodeType::CASE) {
                if (!entered) {
                    if (!ops::looseEquals(getValue(*c.childs[0]), subject)) continue;
                    entered = true;
                }
                from = 1;
            } else {
                entered = true;
            }
            for (size_t k = from; k < c.childs.size(); ++k) {
                if (c.childs[k]->gtype == GNodeType::BREAK) return Value();
                Value r = executeST(*c.childs[k]);
                if (isret) return r;
            }
        }
        return Value();
    }
    case GNodeType::INCREMENT:
    case GNodeType::PREINCREMENT: getValue(node); return Value();
    case GNodeType::VarDecl:
        if (Locals* l = __vars()) l->set(node.atom(), Value(0));
        else faceSet(node.word, Value(0));
        return Value();
    case GNodeType::ReturnStm: {
        Value v = node.childs.empty() ? Value() : getValue(*node.childs[0]);
        isret = true;
        return v;
    }
    case GNodeType::BREAK: jumpstates.back() = 1; return Value();
    case GNodeType::CONTINUE: jumpstates.back() = 2; return Value();
    case GNodeType::WhileStm: {
        pushstate();
        StatePop pop{*this};
        while (getValue(*node.childs[0]).truthy()) {
            bool stop = false;
            Value r = runLoopBody(*node.childs[1], stop);
            if (stop) return r;
        }
        return Value();
    }
    case GNodeType::ForStm: {
        executeST(*node.childs[0]);
        pushstate();
        StatePop pop{*this};
        while (getValue(*node.childs[1]).truthy()) {
            bool stop = false;
            Value r = runLoopBody(*node.childs[3], stop);
            if (stop) return r;
            executeST(*node.childs[2]);
        }
        return Value();
    }
    case GNodeType::ForInStm:
    case GNodeType::ForEACHStm: {
        const Value coll = getValue(*node.childs[1]);
        pushstate();
        StatePop pop{*this};
        if (!coll.present()) return Value();
        const std::vector<Value> items = node.gtype == GNodeType::ForInStm ? ops::keysOf(coll) : ops::valuesOf(coll);
        for (const Value& item : items) {
            setLoopVar(*node.childs[0], item);
            bool stop = false;
            Value r = runLoopBody(*node.childs[2], stop);
            if (stop) return r;
        }
        return Value();
    }
    case GNodeType::importStm: {
        const size_t dot = node.word.rfind('.');
        __API->props.set(dot == std::string::npos ? node.word : node.word.substr(dot + 1), Script::getDef(node.word));
        return Value();
    }
    case GNodeType::TRY: return runTry(node);
    default: return Value(); // a bare path, constant, literal, operator or new does nothing as a statement
    }
}

// try, catch and finally: the catch takes the script error's text; the
// finally always runs. The run limits pass every catch.
Value DY::runTry(const GNode& node)
{
    const GNode& tryBlock = *node.childs[0];
    const GNode& catchNode = *node.childs[1];
    const GNode* finallyBlock = node.childs.size() > 2 ? node.childs[2].get() : nullptr;
    Value r;
    std::exception_ptr pending;
    auto runCatch = [&](const Value& caught) {
        try {
            setLoopVar(*catchNode.childs[0], caught);
            r = executeST(*catchNode.childs[1]);
        } catch (...) {
            pending = std::current_exception();
        }
    };
    try {
        r = executeST(tryBlock);
    } catch (const ScriptError& e) {
        if (e.kind == ScriptError::Kind::Limit) pending = std::current_exception();
        else runCatch(Value(std::string(e.what())));
    } catch (const std::bad_alloc&) {
        pending = std::current_exception();
    } catch (const std::runtime_error& e) {
        runCatch(Value(std::string(e.what())));
    } catch (...) {
        pending = std::current_exception();
    }
    if (finallyBlock) {
        // The finally block runs whole, then the try's own outcome stands
        // unless the finally block returned or jumped itself.
        const bool savedRet = isret;
        const int savedJump = jumpstates.back();
        isret = false;
        jumpstates.back() = 0;
        Value f = executeST(*finallyBlock);
        if (isret || jumpstates.back() != 0) {
            pending = nullptr;
            return isret ? f : Value();
        }
        isret = savedRet;
        jumpstates.back() = savedJump;
    }
    if (pending) std::rethrow_exception(pending);
    return r;
}

// ---------------------------------------------------------------- expressions

Value DY::readName(const GNode& name)
{
    const Value* local = nullptr;
    if (Locals* l = __vars()) local = l->find(name.atom());
    return readName(name.word, local);
}

// A name's value: a present local first (local: the call's own, if any).
Value DY::readName(const std::string& n, const Value* local)
{
    if (local && local->present()) return *local;
    if (Value v = faceGet(n); v.present()) return v;
    if (__rootnode->method(n)) return ProxyFunc::getAFunc(*this, n);
    if (const Value* v = __API->props.find(n); v && v->present()) return *v;
    if (std::string_view(n) == "this") return self();
    if (auto g = Script::vm()) return g->faceGet(n);
    return Value();
}

Value DY::readTarget(const LValue& t)
{
    if (t.locals) {
        Value* v = t.name ? t.locals->find(t.name) : t.key.isString() ? t.locals->find(t.key.str()) : t.locals->find(ops::toText(t.key));
        return v ? *v : Value();
    }
    return ops::getMember(t.scope, t.key);
}

void DY::writeTarget(const LValue& t, const Value& v)
{
    if (t.locals) {
        if (t.name) t.locals->set(t.name, v);
        else if (t.key.isString()) t.locals->set(t.key.str(), v);
        else t.locals->set(ops::toText(t.key), v);
    } else {
        ops::setMember(t.scope, t.key, v);
    }
}

bool DY::resolveTarget(const GNode& path, LValue& out, std::vector<Value>& keys)
{
    // The common cases first: a plain name that is a present local of the
    // call, and a path from one whose value is not a function.
    const GNode& rootNode = *path.childs[0];
    // The root local's value is copied before the keys are evaluated: an
    // index expression may add locals ("a[b--]" makes b), and the locals'
    // storage moves when it grows.
    Value rootValue;
    bool rootIsLocal = false;
    Locals* l = __vars();
    if (l && rootNode.gtype == GNodeType::VarID) {
        if (const Value* found = l->find(rootNode.atom()); found && found->present()) {
            rootIsLocal = true;
            rootValue = *found;
        }
        if (rootIsLocal && path.childs.size() == 1) {
            out = LValue{Value(), l, Value(), rootNode.atom()};
            return true;
        }
    }
    // A local that is not a function is where the walk's first step goes:
    // start from its value (its key is not needed).
    const bool fromLocal =
        rootIsLocal && !rootValue.isFunction() && std::string_view(rootNode.word) != "this" && std::string_view(rootNode.word) != "_super";
    keys.clear();
    for (const auto& m : path.childs) {
        if (fromLocal && m.get() == &rootNode) keys.emplace_back();
        else keys.push_back(m->gtype == GNodeType::Index ? getValue(*m->childs[0]) : textKey(*m));
    }
    std::string rootText;
    const std::string& root = fromLocal ? rootNode.word : keys[0].isString() ? keys[0].str() : (rootText = ops::toText(keys[0]));
    size_t from = 0;
    Value cur;
    Locals* curLocals = nullptr;
    if (fromLocal) {
        cur = std::move(rootValue);
        from = 1;
    } else if (std::string_view(root) == "this") {
        cur = self();
        from = 1;
    } else if (std::string_view(root) == "_super") {
        cur = self();
    } else if (Value* v = l ? l->find(std::string_view(root)) : nullptr; v && v->present()) {
        curLocals = l;
    } else if (faceHasOwn(root) || faceGet(root).present()) {
        cur = __super;
    } else if (__rootnode->method(root)) {
        cur = self();
    } else if (const Value* a = __API->props.find(root); a && a->truthy()) {
        cur = Value(__API);
    } else if (Value def = Script::getDef(root); !def.isUndefined()) {
        cur = def;
        from = 1;
    } else if (auto g = Script::vm(); g && g->faceGet(root).truthy()) {
        cur = Value(std::static_pointer_cast<DY>(g));
    } else if (l) {
        curLocals = l;
    } else {
        return false;
    }
    for (size_t i = from; i + 1 < keys.size(); ++i) {
        const bool truthy = curLocals ? true : cur.truthy();
        if (!truthy) continue;
        Value v = curLocals ? readTarget(LValue{Value(), curLocals, keys[i]}) : ops::getMember(cur, keys[i]);
        curLocals = nullptr;
        if (v.isFunction()) {
            const GNode& member = *path.childs[i];
            const GNode* exps = member.gtype == GNodeType::VarID && !member.childs.empty() ? member.childs[0].get() : nullptr;
            const std::vector<Value> args = evalArgs(exps);
            cur = ops::callFunction(v, Value(), args);
        } else {
            cur = std::move(v);
        }
    }
    if (curLocals) {
        out = LValue{Value(), curLocals, keys.back()};
        return true;
    }
    if (!cur.present()) return false;
    out = LValue{cur, nullptr, keys.back()};
    return true;
}

Value DY::evalPath(const GNode& path)
{
    if (path.childs.size() == 1) return readName(*path.childs[0]);
    LValue t;
    KeyBuffer buffer;
    if (!resolveTarget(path, t, buffer.keys)) return Value();
    Value v = readTarget(t);
    if (v.present()) return v;
    if (!t.locals && t.scope.isInstance()) {
        const std::string k = ops::toText(t.key);
        if (t.scope.instance()->_rootnode()->method(k)) return ProxyFunc::getAFunc(*t.scope.instance(), k);
    }
    return Value();
}

Value DY::evalCall(const GNode& call)
{
    const GNode& callee = *call.childs[0];
    const GNode* exps = call.childs.size() > 1 ? call.childs[1].get() : nullptr;
    KeyBuffer buffer;
    std::vector<Value>& keys = buffer.keys;
    // A call of one plain name needs no key list.
    const bool plainName = callee.childs.size() == 1 && callee.childs[0]->gtype != GNodeType::Index;
    if (!plainName)
        for (const auto& m : callee.childs) keys.push_back(m->gtype == GNodeType::Index ? getValue(*m->childs[0]) : textKey(*m));
    KeyBuffer argBuffer;
    std::vector<Value>& args = argBuffer.keys;
    if (exps)
        for (const auto& c : exps->childs) args.push_back(getValue(*c));

    if (plainName || keys.size() == 1) {
        const std::string& n = callee.childs[0]->word;
        if (std::string_view(n) == "trace" || std::string_view(n) == "output") {
            std::string line;
            for (size_t i = 0; i < args.size(); ++i) {
                if (i) line += ',';
                line += ops::toText(args[i]);
            }
            logLine(line);
            if (Script::traceSink) Script::traceSink(line);
            return Value();
        }
        if (Value f = faceGet(n); f.isFunction()) return ops::callFunction(f, __super, args);
        // Copied: the function may change the properties it was found in.
        const Value* found = __API->props.find(n);
        const Value api = found ? *found : Value();
        if (api.isFunction()) return ops::callFunction(api, Value(), args);
        if (const NodeP* m = __rootnode->method(n)) {
            const NodeP fun = *m;
            return invoke(*fun, args);
        }
        auto g = Script::vm();
        if (!g) return this->call(n, args);
        if (g->__rootnode->method(n)) return g->call(n, args);
        if (api.truthy()) ops::raise(ops::toText(Value(__API)) + "不存在" + n + "方法");
        for (const auto& e : __API->props.entries())
            if (e.second.present() && ops::hasOwnMember(e.second, n))
                return e.second.isInstance() ? e.second.instance()->faceCall(n, args) : ops::callMember(e.second, n, args);
        logLine("类和全局都不存在该脚本方法=" + n + ",是否缺少imoprt?");
        return Value();
    }

    std::string rootText;
    const std::string& root = keys[0].isString() ? keys[0].str() : (rootText = ops::toText(keys[0]));
    Locals* l = __vars();
    size_t from = 0;
    Value cur;
    Locals* curLocals = nullptr;
    if (std::string_view(root) == "this") {
        cur = self();
        from = 1;
    } else if (Value* v = l ? l->find(std::string_view(root)) : nullptr; v && v->present()) {
        curLocals = l;
    } else if (faceGet(root).present()) {
        cur = self();
    } else if (const Value* a = __API->props.find(root); a && a->present()) {
        cur = *a;
        from = 1;
    } else if (Value def = Script::getDef(root); !def.isUndefined()) {
        cur = def;
        from = 1;
    } else if (auto g = Script::vm(); g && g->faceGet(root).truthy()) {
        cur = Value(std::static_pointer_cast<DY>(g));
    } else {
        cur = self();
    }
    for (size_t i = from; i + 1 < keys.size(); ++i) {
        const bool truthy = curLocals ? true : cur.truthy();
        if (!truthy) continue;
        Value v = curLocals ? readTarget(LValue{Value(), curLocals, keys[i]}) : ops::getMember(cur, keys[i]);
        curLocals = nullptr;
        if (v.isFunction()) {
            const GNode& member = *callee.childs[i];
            const GNode* own = member.gtype == GNodeType::VarID && !member.childs.empty() ? member.childs[0].get() : nullptr;
            const std::vector<Value> ownArgs = evalArgs(own);
            cur = ops::callFunction(v, Value(), ownArgs);
        } else {
            cur = std::move(v);
        }
    }
    const std::string last = ops::toText(keys.back());
    if (curLocals) {
        // The walk never left the locals: the call is on the local value itself.
        const Value* v = curLocals->find(std::string_view(last));
        if (v && v->isFunction()) {
            const Value fn = *v; // the call may add locals, which moves them
            return ops::callFunction(fn, Value(), args);
        }
        ops::raise("[object Locals]不存在" + last + "方法");
    }
    if (!cur.present()) ops::raise(ops::toText(cur) + "不存在" + last + "方法");
    return ops::callMember(cur, last, args);
}

Value DY::evalNew(const GNode& n)
{
    const std::string& c = n.childs[0]->word;
    const size_t dot = c.rfind('.');
    const std::string last = dot == std::string::npos ? c : c.substr(dot + 1);
    Value cls;
    if (const Value* a = __API->props.find(last); a && a->truthy()) cls = *a;
    else cls = Script::getDef(c);
    const std::vector<Value> args = evalArgs(n.childs.size() > 1 ? n.childs[1].get() : nullptr);
    if (!cls.isUndefined()) {
        if (args.size() > 8) {
            std::string shown;
            for (size_t i = 0; i < args.size(); ++i) shown += (i ? "," : "") + ops::toText(args[i]);
            logExec("解析出错=未知的语句" + ops::toText(cls) + ">" + shown);
            return Value();
        }
        return ops::construct(cls, args);
    }
    if (GenTree::hasScript(c)) {
        auto dy = DY::create(c, args);
        logLine("成功创建脚本类=" + c + "的实例");
        return dy ? Value(dy) : Value::null();
    }
    logLine("脚本类=" + c + "尚未定义");
    return Value::null();
}

Value DY::evalIncrement(const GNode& n, bool prefix)
{
    const GNode& operand = *n.childs[0];
    if (operand.gtype != GNodeType::IDENT) return Value(0);
    LValue t;
    KeyBuffer buffer;
    std::vector<Value>& keys = buffer.keys;
    if (!resolveTarget(operand, t, keys)) return Value(0);
    const bool up = n.word == "++";
    const Value old = readTarget(t);
    writeTarget(t, applyOp(up ? '+' : '-', old, Value(1)));
    if (!prefix) return Value(ops::toNumber(old));
    return Value(ops::toNumber(readTarget(t)));
}

Value DY::assign(const GNode& n)
{
    const GNode& target = *n.childs[0];
    LValue t;
    bool has = false;
    if (target.gtype == GNodeType::VarDecl) {
        if (Locals* l = __vars()) t = LValue{Value(), l, target.value, target.atom()};
        else t = LValue{self(), nullptr, target.value};
        has = true;
    } else {
        KeyBuffer buffer;
        has = resolveTarget(target, t, buffer.keys);
    }
    if (!has) logLine("左值取值失败");
    const Value v = getValue(*n.childs[1]);
    if (!has) return Value();
    const std::string& op = n.word;
    if (op == "=") {
        writeTarget(t, v);
    } else {
        const Value old = readTarget(t);
        writeTarget(t, applyOp(op[0], old, v));
    }
    return Value();
}

Value DY::getValue(const GNode& node)
{
    StepGuard guard;
    switch (node.gtype) {
    case GNodeType::IDENT: return evalPath(node);
    case GNodeType::ConstID: return node.value;
    case GNodeType::VarID: return Value(node.word);
    case GNodeType::MOP: {
        const Value l = getValue(*node.childs[0]);
        const Value r = getValue(*node.childs[1]);
        return applyOp(char(node.opcode), l, r);
    }
    case GNodeType::COP: {
        Value l = getValue(*node.childs[0]);
        Value r = getValue(*node.childs[1]);
        switch (node.opcode) {
        case '=': return Value(ops::looseEquals(l, r));
        case '!': return Value(!ops::looseEquals(l, r));
        case '<':
            if (l.isNumber() && r.isNumber()) return Value(l.number() < r.number());
            return Value(ops::compare('<', l, r));
        case '>':
        case 'l':
        case 'g': return Value(ops::compare(node.opcode, l, r));
        case 'i': return Value(ops::instanceOf(l, r));
        case 'a': return ops::instanceOf(l, r) ? l : Value::null();
        case 'n': return Value(ops::inOp(l, r));
        default: return Value(false);
        }
    }
    case GNodeType::LOP: {
        const bool l = getValue(*node.childs[0]).truthy();
        if (node.word == "||") return l ? Value(true) : getValue(*node.childs[1]);
        return !l ? Value(false) : getValue(*node.childs[1]);
    }
    case GNodeType::LOPNot: return Value(!getValue(*node.childs[0]).truthy());
    case GNodeType::Nagtive: return Value(-ops::toNumber(getValue(*node.childs[0])));
    case GNodeType::INCREMENT: return evalIncrement(node, false);
    case GNodeType::PREINCREMENT: return evalIncrement(node, true);
    case GNodeType::newArray: {
        auto a = std::make_shared<ArrayObj>();
        if (!node.childs.empty()) {
            const std::vector<Value> items = evalArgs(node.childs[0].get());
            a->items.assign(items.begin(), items.end());
        }
        return Value(std::move(a));
    }
    case GNodeType::newObject: {
        auto o = std::make_shared<ObjectObj>();
        for (size_t i = 0; i + 1 < node.childs.size(); i += 2) o->props.set(node.childs[i]->word, getValue(*node.childs[i + 1]));
        return Value(std::move(o));
    }
    case GNodeType::newClass: return evalNew(node);
    case GNodeType::FunCall: return evalCall(node);
    default: return Value();
    }
}

// ---------------------------------------------------------------- wrappers

namespace {
struct WrapperCache {
    std::map<const DY*, std::pair<std::shared_ptr<DY>, std::map<std::string, Value>>> dics;
};
WrapperCache& cache()
{
    static WrapperCache c;
    return c;
}
} // namespace

Value ProxyFunc::getAFunc(DY& instance, const std::string& name)
{
    auto& entry = cache().dics[&instance];
    if (!entry.first) entry.first = std::static_pointer_cast<DY>(instance.shared_from_this());
    auto it = entry.second.find(name);
    if (it != entry.second.end()) return it->second;
    const NodeP* m = instance.__rootnode->method(name);
    const int params = m && (*m)->childs[0]->childs.size() == 1 ? 1 : -1;
    std::weak_ptr<DY> weak = entry.first;
    Value f = makeFunction(name, params, [weak, name](const Value&, std::span<const Value> args) -> Value {
        auto dy = weak.lock();
        if (!dy) return Value();
        // Program code may call a wrapper outside any run (an event handler):
        // it is then a run of its own, with its own budget.
        RunScope run;
        try {
            return dy->call(name, args);
        } catch (const ScriptError& e) {
            if (e.kind == ScriptError::Kind::Limit) throw;
            platform::logWarn(Script::kTag, std::string("wrapper ") + name + ": " + e.what());
        } catch (const std::bad_alloc&) {
            throw;
        } catch (const std::exception& e) {
            platform::logWarn(Script::kTag, std::string("wrapper ") + name + ": " + e.what());
        }
        return Value();
    });
    entry.second.emplace(name, f);
    return f;
}

void ProxyFunc::reset() { cache().dics.clear(); }

} // namespace client::ascript
