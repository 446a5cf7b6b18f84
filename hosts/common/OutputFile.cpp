#include "OutputFile.h"

#include "FileNames.h"
#include "SoundFileStream.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

// All of it; 0, or the system's reason.
int WriteAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A whole file from its start into a stream; 0, or the system's reason.
int CopyAll(int from, int to)
{
    if (lseek(from, 0, SEEK_SET) != 0)
        return errno;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : 0;
        if (const int failed = WriteAll(to, buffer, static_cast<std::size_t>(n)))
            return failed;
    }
}

// A file of libsndfile's WAV writer must seek back to its header; a FIFO, a terminal and their
// kind cannot.
bool Seekable(int fd, const struct stat& st)
{
    return !S_ISFIFO(st.st_mode) && !S_ISSOCK(st.st_mode) && lseek(fd, 0, SEEK_CUR) >= 0;
}

std::string TemporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && folder[0] != '\0' ? folder : "/tmp";
}

bool MayOverrideStickiness()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return geteuid() == 0;
    return (data[CAP_FOWNER / 32].effective & (1u << (CAP_FOWNER % 32))) != 0;
}

// Whether the rename may replace an existing file: in a sticky folder (/tmp and its kind) only
// the file's owner, the folder's or a process that may override it may.
bool MayReplace(const std::string& folder, const struct stat& file)
{
    struct stat st{};
    if (stat(folder.c_str(), &st) != 0 || (st.st_mode & S_ISVTX) == 0)
        return true;
    const uid_t user = geteuid();
    return user == file.st_uid || user == st.st_uid || MayOverrideStickiness();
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
        const int device = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (device < 0)
            return fail(errno);
        if (Seekable(device, st)) {
            fDescriptor = device;
            fTarget = path;
            fWritten = path;
            return true;
        }
        fStream = device;
        const std::string folder = TemporaryFolder();
        if (const int code = MakeHidden(folder)) {
            Discard();
            error = cannotWrite + "the temporary folder " + folder + ": " + std::strerror(code);
            return false;
        }
        fTarget = path;
        return true;
    }
    std::string target;
    if (!FollowLinks(path, target))
        return fail(errno);
    // What the rename at the end would refuse is refused now, before anything is made.
    const std::string folder = FolderOf(target);
    const long longest = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest > 0 && NameOf(target).size() > static_cast<std::size_t>(longest))
        return fail(ENAMETOOLONG);
    fExisted = stat(target.c_str(), &st) == 0;
    if (fExisted) {
        // A rename asks only the folder: the file's own permission is asked here.
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return fail(errno);
        if (!MayReplace(folder, st))
            return fail(EPERM);
        fOwner = st.st_uid;
        fGroup = st.st_gid;
        fMode = st.st_mode & 07777;
    } else {
        fMode = NewFileMode();
    }
    if (const int code = MakeHidden(folder))
        return fail(code);
    fTarget = target;
    return true;
}

int OutputFile::MakeHidden(const std::string& folder)
{
    InstallHandlers();
    // A short hidden name: any name the folder takes has room beside it.
    std::string hidden = folder + "/.zk-XXXXXX";
    const SignalsHeld held;
    const int fd = mkostemp(&hidden[0], O_CLOEXEC);
    if (fd < 0)
        return errno;
    fSlot = Hold(hidden);
    if (fSlot < 0) {
        close(fd);
        unlink(hidden.c_str());
        return EMFILE;
    }
    fDescriptor = fd;
    fWritten = hidden;
    return 0;
}

bool OutputFile::Write(const void* data, std::size_t size, std::string& reason)
{
    if (const int failed = WriteAll(fDescriptor, data, size)) {
        reason = std::strerror(failed);
        return false;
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
    if (fStream >= 0) {
        failed = CopyAll(fd, fStream);
    } else if (fWritten != fTarget) {
        // The owner first: a change of owner clears set-ID bits that the mode then gives back.
        // Where the process may not give the file its owner, it may still give it its group.
        if (fExisted && fchown(fd, fOwner, fGroup) != 0)
            (void)!fchown(fd, static_cast<uid_t>(-1), fGroup);
        if (fchmod(fd, fMode) != 0 || (fsync(fd) != 0 && errno != EINVAL))
            failed = errno;
    }
    if (close(fd) != 0 && failed == 0)
        failed = errno;
    if (fStream >= 0) {
        if (close(fStream) != 0 && failed == 0)
            failed = errno;
        fStream = -1;
        unlink(fWritten.c_str());
        fWritten = fTarget;
    } else if (failed == 0 && fWritten != fTarget && rename(fWritten.c_str(), fTarget.c_str()) != 0) {
        failed = errno;
    }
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
    // A stream's reader gets nothing of a file that was not finished.
    if (fStream >= 0)
        close(fStream);
    fStream = -1;
    if (fWritten != fTarget)
        unlink(fWritten.c_str());
    Release(fSlot);
    fSlot = -1;
    fTarget.clear();
    fWritten.clear();
    fExisted = false;
}
