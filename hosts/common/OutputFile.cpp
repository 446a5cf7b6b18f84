#include "OutputFile.h"

#include "FileNames.h"
#include "SoundFileStream.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// The files beside their names that a signal removes. A handler may run at any moment on any
// thread, so it finds them in fixed storage, through lock-free flags.
enum SlotState { kFree, kFilling, kHeld };
struct HeldFile {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
constexpr int kHeldFiles = 16;
HeldFile gHeld[kHeldFiles];

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ};

extern "C" void RemoveHeldFiles(int signal)
{
    for (HeldFile& held : gHeld)
        if (held.state.load() == kHeld)
            unlink(held.path);
    // The handler was reset as it was entered: once it returns, the signal does what it would
    // have done without it.
    raise(signal);
}

void InstallHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action{};
        action.sa_handler = RemoveHeldFiles;
        action.sa_flags = SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int s : kSignals)
            sigaddset(&action.sa_mask, s);
        for (int s : kSignals) {
            struct sigaction before{};
            // A signal the program was started with ignored stays ignored (nohup, a shell's trap).
            if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_DFL)
                sigaction(s, &action, nullptr);
        }
    });
}

// The signals held back while a file is made and recorded, so that none comes between.
class SignalsHeld {
public:
    SignalsHeld()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int s : kSignals)
            sigaddset(&set, s);
        pthread_sigmask(SIG_BLOCK, &set, &fBefore);
    }
    ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &fBefore, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t fBefore;
};

int Hold(const std::string& path)
{
    if (path.size() >= PATH_MAX)
        return -1;
    for (int i = 0; i < kHeldFiles; ++i) {
        int expected = kFree;
        if (gHeld[i].state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(gHeld[i].path, path.c_str(), path.size() + 1);
            gHeld[i].state.store(kHeld);
            return i;
        }
    }
    return -1;
}

void Release(int slot)
{
    if (slot >= 0)
        gHeld[slot].state.store(kFree);
}

// The mode a new file gets from open: 0666 less the process's umask.
mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

} // namespace

OutputFile::~OutputFile()
{
    Discard();
}

bool OutputFile::Open(const std::string& path, const std::string& cannotWrite, std::string& error)
{
    Discard();
    if (!CheckNotDirectory(path, error))
        return false;
    const auto fail = [&](int code) {
        error = cannotWrite + std::strerror(code);
        return false;
    };
    struct stat st{};
    if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fDescriptor = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fDescriptor < 0)
            return fail(errno);
        fTarget = path;
        fWritten = path;
        return true;
    }
    std::string target;
    if (!FollowLinks(path, target))
        return fail(errno);
    fExisted = stat(target.c_str(), &st) == 0;
    if (fExisted) {
        // A rename asks only the folder: the file's own permission is asked here.
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return fail(errno);
        fOwner = st.st_uid;
        fGroup = st.st_gid;
        fMode = st.st_mode & 07777;
    } else {
        fMode = NewFileMode();
    }
    InstallHandlers();
    // A short hidden name: any name the folder takes has room beside it.
    std::string beside = FolderOf(target) + "/.zk-XXXXXX";
    const SignalsHeld held;
    const int fd = mkostemp(&beside[0], O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    fSlot = Hold(beside);
    if (fSlot < 0) {
        close(fd);
        unlink(beside.c_str());
        return fail(EMFILE);
    }
    fDescriptor = fd;
    fTarget = target;
    fWritten = beside;
    return true;
}

bool OutputFile::Write(const void* data, std::size_t size, std::string& reason)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fDescriptor, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            reason = std::strerror(n < 0 ? errno : EIO);
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::Commit(std::string& reason)
{
    if (fDescriptor < 0) {
        reason = std::strerror(EBADF);
        return false;
    }
    const int fd = fDescriptor;
    fDescriptor = -1;
    int failed = 0;
    if (fWritten != fTarget) {
        // The owner first: a change of owner clears set-ID bits that the mode then gives back.
        // Where the process may not give the file its owner, it may still give it its group.
        if (fExisted && fchown(fd, fOwner, fGroup) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), fGroup);
        if (fchmod(fd, fMode) != 0 || (fsync(fd) != 0 && errno != EINVAL))
            failed = errno;
    }
    if (close(fd) != 0 && failed == 0)
        failed = errno;
    if (failed == 0 && fWritten != fTarget && rename(fWritten.c_str(), fTarget.c_str()) != 0)
        failed = errno;
    if (failed != 0) {
        reason = std::strerror(failed);
        Discard();
        return false;
    }
    Release(fSlot);
    fSlot = -1;
    fTarget.clear();
    fWritten.clear();
    return true;
}

void OutputFile::Discard()
{
    if (fDescriptor >= 0)
        close(fDescriptor);
    fDescriptor = -1;
    if (fWritten != fTarget)
        unlink(fWritten.c_str());
    Release(fSlot);
    fSlot = -1;
    fTarget.clear();
    fWritten.clear();
    fExisted = false;
}
