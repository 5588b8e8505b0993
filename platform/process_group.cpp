#include "platform/process_group.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

#include "platform/spawn_program.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// Lowers this process's file size limit to bytes until the object goes, so that a
// process started meanwhile inherits it (the spawn offers no way to set it for the child
// alone). Meanwhile the limit holds for every thread of this process too: what another
// thread writes during the spawn (the index builder's small progress file) stays far
// below it.
class FileSizeLimitForChildren {
public:
    explicit FileSizeLimitForChildren(qint64 bytes) {
        if (bytes <= 0 || getrlimit(RLIMIT_FSIZE, &saved_) != 0) return;
        const rlim_t wanted = static_cast<rlim_t>(bytes);
        if (saved_.rlim_cur != RLIM_INFINITY && saved_.rlim_cur <= wanted) return;
        rlimit lowered = saved_;
        lowered.rlim_cur = wanted;
        active_ = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimitForChildren() {
        if (active_) setrlimit(RLIMIT_FSIZE, &saved_);
    }
    FileSizeLimitForChildren(const FileSizeLimitForChildren&) = delete;
    FileSizeLimitForChildren& operator=(const FileSizeLimitForChildren&) = delete;

private:
    rlimit saved_{};
    bool active_ = false;
};

}  // namespace

GroupProcess::~GroupProcess() { stop(); }

bool GroupProcess::start(const QString& program, const QStringList& arguments,
                         qint64 maxFileBytes) {
    stop();
    exitCode_ = -1;
    pid_t pid = -1;
    {
        const FileSizeLimitForChildren limit(maxFileBytes);
        pid = SpawnProgram(program, arguments, SpawnApart::NewProcessGroup, SpawnStderr::Null);
    }
    if (pid <= 0) return false;
    pid_ = pid;
    pidFd_.reset(OpenProcessDescriptor(pid_));  // the child cannot have been reaped yet
    return true;
}

bool GroupProcess::waitForEnd(int milliseconds) {
    if (pid_ <= 0) return true;
    return WaitForProcessEnd(pid_, pidFd_.get(),
                             Clock::now() + std::chrono::milliseconds(milliseconds));
}

void GroupProcess::stop() {
    if (pid_ > 0) {
        // The leader is not reaped yet, so the group id still names this group only.
        kill(-pid_, SIGKILL);
        const std::optional<int> status = ReapChild(pid_);
        if (status && WIFEXITED(*status)) exitCode_ = WEXITSTATUS(*status);
    }
    pid_ = -1;
    pidFd_.reset();
}

}  // namespace platform
