/*
 * Holds the repeat rule's memory and turns a tip message's text into a prompt by splitting it and
 * handing it to setServerGlobalStringMsg.
 */
#include "ui/tipmsg/tipmsgStaticClass.h"

#include <vector>

#include "component/VzDialog.h"
#include "component/VzUIManager.h"
#include "engine/VzXmlParse.h"
#include "platform/Log.h"
#include "ui/tipmsg/setServerGlobalStringMsg.h"

namespace client {

std::string tipmsgStaticClass::m_nLastStr;
int64_t tipmsgStaticClass::m_nDelayCount = 0;

void tipmsgStaticClass::showTipMsgText(const std::string& text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t q = text.find('`', start);
        // Empty fields are kept: "`3`hi" gives "", "3" and "hi", which is a prompt without an
        // owner dialog.
        fields.push_back(text.substr(start, q == std::string::npos ? std::string::npos : q - start));
        if (q == std::string::npos) break;
        start = q + 1;
    }
    if (fields.size() < 3) {
        platform::logTrace("tipmsg", "tip message with " + std::to_string(fields.size()) + " fields shows nothing");
        return;
    }
    std::shared_ptr<VzDialog> owner;
    // This comes before the "0" check, so a tip whose text shows nothing still asks for its
    // dialog.
    if (!fields[0].empty()) owner = VzUIManager::creategetmeDialog(fields[0]);
    if (fields[2] == "0") return;
    setServerGlobalStringMsg(fields[2], VzXmlParse::getIntFromXmlString(fields[1]), owner.get());
}

void tipmsgStaticClass::reset() {
    m_nLastStr.clear();
    m_nDelayCount = 0;
}

} // namespace client
