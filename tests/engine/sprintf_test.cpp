#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sprintf.h"

using client::FormatArg;
using client::formatString;
using client::sprintf;
using client::sprintfArgs;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(SprintfTest, ConversionsTable) {
    const std::vector<Case> cases = {
        {"%s/%s", {3, 10}, "3/10"},
        {"(%s/%s)", {"a", "b"}, "(a/b)"},
        {"%s=%s=%s", {1001, 5, 0}, "1001=5=0"},
        {"<font color='#%s'>%s</font>", {"ff0000", "名字"}, "<font color='#ff0000'>名字</font>"},
        {"%s", {1.5}, "1.5"},
        {"%s", {3.0}, "3"},
        {"%s", {true}, "true"},
        {"%d", {42}, "42"},
        {"%d", {-7}, "-7"},
        {"%d", {9.99}, "9"},
        {"%d", {-9.99}, "-9"},
        {"%d", {"12"}, "12"},
        {"%d", {"abc"}, "0"},
        {"%d", {int64_t(5000000000)}, "5000000000"},
        {"%.3d", {7}, "007"},
        {"%.3d", {1234}, "1234"},
        {"%.2d", {-5}, "-05"},
        {"fly_%.3d", {12}, "fly_012"},
        {"%.2f%%", {12.345}, "12.35%"},
        {"%.2f", {3}, "3.00"},
        {"%.0f", {2.5}, "2"},
        {"%.1f", {"0.25"}, "0.2"},
        {"%%", {}, "%"},
        {"100%% %s", {"done"}, "100% done"},
        // What is not a listed conversion stays as written.
        {"%x %5d %", {1, 2}, "%x %5d %"},
        {"%.d", {1}, "%.d"},
        // Too few arguments: the conversion stays visible; extra ones are ignored.
        {"%s and %s", {"one"}, "one and %s"},
        {"%d", {1, 2, 3}, "1"},
        {"{\"id\":%s,\"name\":\"%s\"}", {12, "x"}, "{\"id\":12,\"name\":\"x\"}"},
    };
    for (const Case& c : cases) EXPECT_EQ(sprintfArgs(c.format, c.args), c.expected) << "format " << c.format;
}

TEST(SprintfTest, VariadicFormForCallers) {
    const std::string name = "ui_login";
    EXPECT_EQ(sprintf("%s/%s.vmpk", std::string_view("textures"), name), "textures/ui_login.vmpk");
    EXPECT_EQ(sprintf("%.2f%%", 0.5f), "0.50%");
    EXPECT_EQ(sprintf("%d:%s", 7u, 'A' == 'A'), "7:true");
    EXPECT_EQ(sprintf("no conversions"), "no conversions");
}

TEST(SprintfTest, FormatStringReplacesNumberedPlaceholders) {
    EXPECT_EQ(formatString("assets/ui/bag.Xml"), "assets/ui/bag.Xml");
    EXPECT_EQ(formatString("{1} then {0}, {0}", "a", 2), "2 then a, a");
    EXPECT_EQ(formatString("{2} {x} {", "a"), "{2} {x} {");
}

} // namespace
