/*
 * Runs each test against a reset Script with default limits, and gives it helpers to search the
 * log and to turn a raised script error into text. SetUp puts the limits back before it resets and
 * initialises Script, and installs the two sinks last. Both sinks capture this, so TearDown has to
 * remove them before the test object goes away.
 */
#pragma once
// A fresh interpreter per test, with the trace lines and log lines of the test collected.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ascript/Script.h"
#include "ascript/parser/Ops.h"
#include "platform/Log.h"

namespace scripttest {

using client::Script;
using client::ascript::ScriptError;
using client::ascript::Value;

class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        client::ascript::Limits::current() = client::ascript::Limits{};
        Script::reset();
        Script::init(nullptr);
        Script::traceSink = [this](const std::string& l) { traces.push_back(l); };
        sink_ = client::platform::addLogSink([this](client::platform::LogLevel, std::string_view, std::string_view m) { log.emplace_back(m); });
    }
    void TearDown() override
    {
        client::platform::removeLogSink(sink_);
        Script::traceSink = nullptr;
        Script::reset();
        client::ascript::Limits::current() = client::ascript::Limits{};
    }
    bool logged(std::string_view part) const
    {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static std::string text(const Value& v) { return client::ascript::ops::toText(v); }
    // The message of the script error a run raises; "" when it raises none.
    template <class F>
    static std::string errorOf(F&& f, ScriptError::Kind* kind = nullptr)
    {
        // Only ScriptError is caught; another exception passes through to the test. When nothing
        // is raised, kind keeps the value the caller gave it.
        try {
            f();
        } catch (const ScriptError& e) {
            if (kind) *kind = e.kind;
            return e.what();
        }
        return "";
    }

    std::vector<std::string> traces;
    std::vector<std::string> log;

private:
    int sink_ = 0;
};

} // namespace scripttest
