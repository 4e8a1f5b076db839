#pragma once
// Link opener for tests: applies the same URL rules as the system one and records the URLs it
// would have opened. Owned by Services or a test.
#include <string>
#include <vector>

#include "engine/platform/LinkOpener.h"

namespace engine {

class HeadlessLinkOpener final : public LinkOpener {
public:
    bool Open(std::string_view url) override;

    const std::vector<std::string>& Opened() const { return m_Opened; }
    int Refused() const { return m_Refused; }
    void Clear();

private:
    std::vector<std::string> m_Opened;
    int m_Refused = 0;
};

}  // namespace engine
