// The HTTP services' answers on a live client: the notice, the server list
// (applied to the server-list dialog, and its stored rows), the content
// server named by the main module's update check, and the launcher's update
// check.
//
// Input: byte 0 picks the answer, the rest is the answer's body. A body that
// cannot be used is logged and passed over; a crash, a sanitizer report, a
// leak or a hang is a finding. A frame runs after every input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ShellHarness.h"
#include "launcher/Polm_Mobile.h"
#include "ui/login/NewselectserverDialog.h"

using namespace client;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzshell::start("http_answers_fuzz");
    NewselectserverDialog::getme();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 4) {
    case 0: NewselectserverDialog::onNoticeAnswer(body); break;
    case 1:
        if (NewselectserverDialog::instance) NewselectserverDialog::instance->onServerListAnswer(body, true);
        (void)NewselectserverDialog::parseSvrConfig(body);
        break;
    case 2: (void)Brov_Main::cdnFromUpdateAnswer(body); break;
    default: {
        const auto a = launcher::Polm_Mobile::readCheckAnswer(body);
        // An update is only ever taken from an allowed content server.
        if (a.kind == launcher::Polm_Mobile::CheckAnswer::Kind::Update && (a.content.empty() || a.content.back() != '/')) __builtin_trap();
        break;
    }
    }
    fuzzshell::frame();
    return 0;
}
