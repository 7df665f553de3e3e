// Arbitrary bytes as "regdata.json" (GB2312 JSON of the accounts whose first
// login was reported): read, the account recorded, and the file written back.
// A file that is not JSON, or nests too deep, is replaced; nothing crashes.
#include <cstddef>
#include <cstdint>

#include "core/RegData.h"
#include "platform/Log.h"
#include "stored_files_fuzz.h"

namespace {
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    client::platform::addLogSink([](client::platform::LogLevel, std::string_view, std::string_view) {});
    folder = fuzzfiles::scratch("regdata_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzfiles::write(folder / client::RegData::FILE_NAME, data, size);
    (void)client::RegData::recordFirstLogin(folder, "fuzz_account");
    (void)client::RegData::recordFirstLogin(folder, "fuzz_account"); // the second time it is known
    return 0;
}
