#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ascript/parse/Lex.h"
#include "ascript/parser/GNode.h"

namespace client::ascript {

// The recursive-descent parser of the script language and, at once, the
// record of one parsed class: its name, package, imports, fields and
// methods. Syntax errors are raised as ScriptError (Kind::Syntax).
class GenTree {
public:
    GenTree();
    // Parses a class source and registers the class under its name. A
    // syntax error leaves the registry as it was.
    explicit GenTree(const std::string& code);

    std::string name;
    bool hasName = false;
    std::string Package;
    std::shared_ptr<ObjectObj> API;
    std::map<std::string, bool> imports;
    std::map<std::string, NodeP> motheds;
    std::vector<std::pair<std::string, NodeP>> fields; // in source order; a later field of a name replaces the earlier

    const NodeP* method(const std::string& n) const
    {
        auto it = motheds.find(n);
        return it == motheds.end() ? nullptr : &it->second;
    }
    void setField(const std::string& n, NodeP node);

    // A statement text into this class: functions become methods, var
    // statements fields; the statement list is returned.
    NodeP declares(const Lex& lex);
    // The class as text for diagnostics: package, imports, class, then one
    // line per node of each field and method (dashes for its depth), lines
    // ended by carriage returns, every "protected" left out.
    std::string toString() const;

    // Every parsed class by name.
    static std::map<std::string, std::shared_ptr<GenTree>>& Branch();
    // Whether a class of that name is registered, after trying to load it
    // from the script folder when it is not.
    static bool hasScript(const std::string& name);
    // The folder of class files ("script/" in the application folder); empty: no file access.
    static std::filesystem::path& scriptFolder();

private:
    struct Parser;
};

} // namespace client::ascript
