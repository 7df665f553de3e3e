// Arbitrary bytes as the strengthen and soul-inject tables: a config container
// whose every table is read as both kinds (bad rows dropped and named, never a
// crash), then looked up and turned into bonus texts; and the bytes as a
// property string and as range texts of the strengthening records.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/BdfContainer.h"
#include "engine/BdfRow.h"
#include "platform/Log.h"
#include "ui/porpertyAddVO.h"
#include "ui/strengthensystem/strengthenItemStruct.h"
#include "ui/strengthensystem/strengthenproperty.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    platform::addLogSink([](platform::LogLevel, std::string_view, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    strengthenproperty rec(0, 0, text);
    // Each end on its own: a value is any int the text spells, so a sum of two
    // could overflow where the client never adds them.
    for (int code = 0; code <= 23; ++code) {
        (void)rec.arrtoValue(code);
        (void)rec.arrtoValue(code, "max");
    }
    porpertyAddVO vo;
    vo.setStringDc(text.c_str());
    (void)strengthenItemStruct::getLuaProp(text, "#74e60e", &vo);

    std::string error;
    auto c = BdfContainer::parse("fuzz", platform::Bytes(data, data + size), &error);
    if (!c) {
        if (error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    for (const auto& t : c->tables()) {
        std::vector<BdfRow> rows;
        for (uint32_t r = 0; r < t.rowCount; ++r) rows.emplace_back(c, &t, r);
        for (bool soul : {false, true}) {
            lvstrengTable table;
            std::vector<std::string> problems;
            strengthenItemStruct::readTable(rows, soul, table, &problems);
            for (const std::string& p : problems)
                if (p.empty()) __builtin_trap();
            for (int lv = 0; lv <= 13; ++lv) {
                const lvstrengstruct& row = table.getstruct(1, 3, lv);
                (void)row.gettipsProp();
                (void)strengthenItemStruct::getAddProp(row, table.getstruct(0, 2, lv), "00ff00", &vo);
            }
        }
    }
    return 0;
}
