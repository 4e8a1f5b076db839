#pragma once
// Opens links with the desktop's opener program, started directly (no shell) with the URL as
// its one argument. Owned by Services; finished openers are reaped on Pump().
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

#include "engine/platform/LinkOpener.h"

namespace engine {

class SystemLinkOpener final : public LinkOpener {
public:
    // `program` is looked up on PATH unless it holds a '/'.
    explicit SystemLinkOpener(std::string program = "xdg-open");
    ~SystemLinkOpener() override;
    SystemLinkOpener(const SystemLinkOpener&) = delete;
    SystemLinkOpener& operator=(const SystemLinkOpener&) = delete;

    bool Open(std::string_view url) override;
    // Reaps openers that have finished; one that failed is logged with its exit status.
    void Pump() override;

    // Blocks until every opener still running has finished; false if any of those failed.
    // For shutdown and tests.
    bool WaitForOpeners();
    size_t RunningOpeners() const { return m_Children.size(); }

private:
    enum class ReapResult { Running, Succeeded, Failed };
    ReapResult Reap(pid_t pid, bool wait);

    std::string m_Program;
    std::vector<pid_t> m_Children;
};

}  // namespace engine
