/*
 * Sorts links by RejectionReason(): refused ones are logged and counted, accepted ones are only
 * recorded, so no browser opens.
 */
#include "engine/platform/HeadlessLinkOpener.h"

#include "engine/core/Log.h"

namespace engine {

bool HeadlessLinkOpener::Open(std::string_view url) {
    if (auto reason = RejectionReason(url)) {
        Debug::LogError("Link not opened: " + std::string(*reason));
        ++m_Refused;
        return false;
    }
    m_Opened.emplace_back(url);
    return true;
}

void HeadlessLinkOpener::Clear() {
    m_Opened.clear();
    m_Refused = 0;
}

}  // namespace engine
