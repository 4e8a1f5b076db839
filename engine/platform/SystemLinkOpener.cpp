/*
 * Starts an external program for each accepted link and keeps its process id until it has been
 * reaped. Open only launches; Pump collects finished children without blocking, and WaitForOpeners
 * blocks for the rest. Pump must be called regularly, or finished children stay behind as zombies.
 */
#include "engine/platform/SystemLinkOpener.h"

#include <cerrno>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

SystemLinkOpener::SystemLinkOpener(std::string program) : m_Program(std::move(program)) {}

SystemLinkOpener::~SystemLinkOpener() {
    // Never blocks here: an opener still running is left to finish on its own.
    Pump();
}

// True means that the program was started, not that the link opened; a later failure only shows up
// in the log when the child is reaped.
bool SystemLinkOpener::Open(std::string_view url) {
    if (auto reason = RejectionReason(url)) {
        Debug::LogError("Link not opened: " + std::string(*reason));
        return false;
    }
    if (m_Program.empty()) {
        Debug::LogError("Link not opened: no opener program is set");
        return false;
    }
    std::string program = m_Program;
    // The view need not end in a zero byte and argv needs writable strings, hence the copies.
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Returns the error number directly instead of setting errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Debug::LogError("Link not opened: could not start " + m_Program + ": " + std::strerror(error));
        return false;
    }
    m_Children.push_back(pid);
    return true;
}

SystemLinkOpener::ReapResult SystemLinkOpener::Reap(pid_t pid, bool wait) {
    int status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return ReapResult::Running;
    if (done < 0) {
        Debug::LogError("Link opener " + m_Program + " could not be waited for: " + std::strerror(errno));
        return ReapResult::Failed;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ReapResult::Succeeded;
    if (WIFEXITED(status))
        Debug::LogError("Link opener " + m_Program + " failed with exit status " +
                        std::to_string(WEXITSTATUS(status)));
    else
        Debug::LogError("Link opener " + m_Program + " ended abnormally (status " + std::to_string(status) +
                        ")");
    return ReapResult::Failed;
}

void SystemLinkOpener::Pump() {
    // Failed children are dropped too, so each failure is logged once.
    std::erase_if(m_Children, [this](pid_t pid) { return Reap(pid, false) != ReapResult::Running; });
}

bool SystemLinkOpener::WaitForOpeners() {
    bool allSucceeded = true;
    // Reap stands left of && so that every child is waited for even after one has failed.
    for (pid_t pid : m_Children) allSucceeded = Reap(pid, true) == ReapResult::Succeeded && allSucceeded;
    m_Children.clear();
    return allSucceeded;
}

}  // namespace engine
