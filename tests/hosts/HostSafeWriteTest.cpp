// The files both hosts write, tried as a user tries them: a render that fails halfway, links, a
// file named "-", the running bundle as output, a full disk and a file-size limit, a killed run,
// another user's files, hard links, long names, sticky folders, a FIFO, a closed standard output,
// one file named by two outputs, and DAE commands that read what an earlier one wrote. A run
// that fails leaves every file that was there as it was (bytes, mode, owner, link) and nothing
// new; one that succeeds changes only the files it names, keeping their mode and owner.

#include "HostTestTools.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sndfile.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class Host { dae, vst };

// How a case runs: through the shell in its folder; stopped by a signal as soon as the host
// makes or writes its first file; with a standard output nobody reads (as `| true`); as another user;
// with a full disk under full/.
enum class Run { shell, signal, closedOutput, otherUser, fullDisk };

struct WriteCase {
    const char* name;
    Host host;
    // After the program: {gain}, {kit}, {stereo} name VST bundles, {long} a long file name,
    // {toolong} one longer than a folder takes.
    const char* args;
    int status;           // exit status; a run a signal ended: 128 + its number
    const char* message;  // a part of what the host says
    // The files left new or changed, NAME=wav:FRAMES, NAME=png or NAME=empty; "" when none.
    const char* after;
    Run run = Run::shell;
    int signal = 0;       // Run::signal
    const char* prefix = "";  // shell commands before the host's
    bool needsRoot = false;   // the files of another user are made with chown
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// 255 characters, the longest name most file systems take.
const std::string kLongName = std::string(251, 'n') + ".wav";
const std::string kTooLongName = std::string(252, 'a') + ".wav";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// A 16-bit mono WAV file at 44100 Hz of a quiet ramp.
std::vector<unsigned char> wavBytes(uint32_t frames)
{
    return pcmWavBytes(44100, 1, frames, frames);
}

// A FLAC file of 4 s cut to half its bytes: any render of it fails halfway.
bool writeTruncatedFlac(const std::string& path)
{
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        return false;
    std::vector<float> frames(2 * 44100 * 4);
    uint32_t seed = 1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        frames[i] = 0.5f * static_cast<float>(std::sin(0.0627 * static_cast<double>(i / 2))) +
                    0.01f * static_cast<float>(seed >> 8) / 16777216.0f;
    }
    sf_writef_float(file, frames.data(), static_cast<sf_count_t>(frames.size() / 2));
    sf_close(file);
    std::vector<unsigned char> bytes = readBytes(path);
    bytes.resize(bytes.size() / 2);
    writeFileBytes(path, bytes);
    return true;
}

// What a file is, without following a link.
struct Entry {
    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    std::string link;
    std::vector<unsigned char> bytes;

    bool operator==(const Entry& o) const
    {
        return mode == o.mode && owner == o.owner && group == o.group && link == o.link && bytes == o.bytes;
    }
};

// Every file under a folder, by its name there.
std::map<std::string, Entry> snapshot(const std::string& folder)
{
    std::map<std::string, Entry> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = item.path().string();
        struct stat st{};
        if (lstat(path.c_str(), &st) != 0)
            continue;
        Entry& e = files[path.substr(folder.size() + 1)];
        e.mode = st.st_mode;
        e.owner = st.st_uid;
        e.group = st.st_gid;
        if (S_ISLNK(st.st_mode))
            e.link = std::filesystem::read_symlink(item.path()).string();
        else if (S_ISREG(st.st_mode))
            e.bytes = readBytes(path);
    }
    return files;
}

struct Finished {
    int status = -1;  // exit status, or 128 + the signal that ended it
    std::string output;
    std::string problem;  // what kept the run from being what the case asks
};

struct User {
    uid_t uid;
    gid_t gid;
};

// Runs a shell command line in a folder (the host exec'd in its place, so that a signal reaches
// it), standard output and error read together; without a display.
Finished spawn(const std::string& folder, const std::string& command, Run run, int signal, const User* user)
{
    Finished f;
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0) {
        f.problem = "no pipe";
        return f;
    }
    // A pipe whose reader is gone before the host starts: its first line raises SIGPIPE.
    int unread[2] = {-1, -1};
    if (run == Run::closedOutput) {
        if (pipe2(unread, O_CLOEXEC) != 0) {
            f.problem = "no pipe";
            return f;
        }
        close(unread[0]);
    }
    int watch = -1;
    if (run == Run::signal) {
        watch = inotify_init1(IN_CLOEXEC);
        inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_MODIFY);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        dup2(output[1], 2);
        dup2(run == Run::closedOutput ? unread[1] : output[1], 1);
        unsetenv("DISPLAY");
        if (user != nullptr && (setgroups(0, nullptr) != 0 || setgid(user->gid) != 0 || setuid(user->uid) != 0))
            _exit(125);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    if (unread[1] >= 0)
        close(unread[1]);
    if (watch >= 0) {
        struct pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 30000) == 1)
            kill(pid, signal);
        else {
            kill(pid, SIGKILL);
            f.problem = "the host made no file within 30 s";
        }
        close(watch);
    }
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(output[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            f.output.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    f.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
    if (run == Run::signal && WIFEXITED(status) && f.problem.empty())
        f.problem = "the host ended before the signal came";
    return f;
}

// What a file the host wrote must be: "wav:FRAMES" (32-bit float WAV holding just what its
// header declares), "png" or "empty".
std::string checkKind(const std::string& path, const std::string& kind)
{
    const std::vector<unsigned char> bytes = readBytes(path);
    if (kind == "png") {
        const unsigned char png[] = {0x89, 'P', 'N', 'G'};
        return bytes.size() > 8 && std::equal(png, png + 4, bytes.begin()) ? "" : path + " is no PNG file";
    }
    if (kind == "empty")
        return bytes.empty() ? "" : path + " is not empty";
    // Bytes written into the file besides the sound (a report) make its chunks end elsewhere
    // than the file.
    std::uint64_t end = 12;
    while (end + 8 <= bytes.size()) {
        const std::uint64_t size = bytes[end + 4] | bytes[end + 5] << 8 | bytes[end + 6] << 16 |
                                   static_cast<std::uint64_t>(bytes[end + 7]) << 24;
        end += 8 + size + (size & 1);
    }
    if (end != bytes.size())
        return path + ": its chunks end at byte " + std::to_string(end) + ", the file holds " +
               std::to_string(bytes.size());
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
        return path + " is no sound file";
    sf_close(file);
    const std::string expected = "wav:" + std::to_string(info.frames);
    if (info.format != (SF_FORMAT_WAV | SF_FORMAT_FLOAT) || kind != expected)
        return path + ": " + kind + " expected, a file of " + std::to_string(info.frames) + " frames in format 0x" +
               [&] {
                   std::ostringstream hex;
                   hex << std::hex << info.format;
                   return hex.str();
               }() + " found";
    return "";
}

class HostSafeWrite : public ::testing::TestWithParam<WriteCase> {
protected:
    void TearDown() override
    {
        if (mounted)
            umount2((folder + "/full").c_str(), MNT_DETACH);
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    // The case's folder with the files its command line names; false with a reason to skip.
    bool makeFiles(const WriteCase& c, const std::string& args, std::string& skip)
    {
        folder = outputPath(std::string("safe-write-") + c.name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::vector<unsigned char> keep = wavBytes(4410);
        const auto file = [&](const std::string& name) { return folder + "/" + name; };
        for (const char* name : {"prev.wav", "-", "master.wav", "shared.wav", "theirs.wav"})
            writeFileBytes(file(name), keep);
        writeFileBytes(file("good.chunk"), std::vector<unsigned char>(1576, 0x5a));
        writeFileBytes(file("pic.png"), std::vector<unsigned char>(300, 0xa5));
        chmod(file("prev.wav").c_str(), 0640);
        chmod(file("master.wav").c_str(), 0444);
        chmod(file("shared.wav").c_str(), 0644);
        chmod(file("theirs.wav").c_str(), 0640);
        symlink("prev.wav", file("link.wav").c_str());
        symlink("missing.wav", file("dangling.wav").c_str());
        // Another name of prev.wav: it keeps what prev.wav held whatever becomes of prev.wav.
        link(file("prev.wav").c_str(), file("hard.wav").c_str());
        std::filesystem::create_directories(file("folder"));
        if (contains(args, kLongName))
            writeFileBytes(file(kLongName), keep);
        if (contains(args + c.prefix, "fifo") && mkfifo(file("fifo").c_str(), 0666) != 0) {
            skip = "no FIFO: " + std::string(std::strerror(errno));
            return false;
        }
        // A folder everyone may write in, whose files only their owner or the folder's may
        // replace; a file in it that everyone may write.
        if (contains(args, "sticky/")) {
            std::filesystem::create_directories(file("sticky"));
            chmod(file("sticky").c_str(), 01777);
            writeFileBytes(file("sticky/t.wav"), keep);
            chmod(file("sticky/t.wav").c_str(), 0666);
        }
        if (contains(args, "long.wav"))
            writeFileBytes(file("long.wav"), wavBytes(44100 * 30));
        if (contains(args, "trunc.flac") && !writeTruncatedFlac(file("trunc.flac"))) {
            skip = "no FLAC file written: " + std::string(sf_strerror(nullptr));
            return false;
        }
        if (contains(args, "copy.so")) {
            std::filesystem::copy_file(ZK_TEST_GAIN_MONO, file("copy.so"));
            link(file("copy.so").c_str(), file("hard.so").c_str());
        }
#ifdef ZK_DAE_PLUGIN
        if (contains(args, "dae-copy.so"))
            std::filesystem::copy_file(ZK_DAE_PLUGIN, file("dae-copy.so"));
#endif
        if (c.needsRoot || c.run == Run::otherUser) {
            const passwd* nobody = getpwnam("nobody");
            if (geteuid() != 0 || nobody == nullptr) {
                skip = "another user's files need the tests to run as root with a user 'nobody' (they run as uid " +
                       std::to_string(geteuid()) + ")";
                return false;
            }
            other = User{nobody->pw_uid, nobody->pw_gid};
            if (chown(file("theirs.wav").c_str(), other.uid, other.gid) != 0) {
                skip = "chown failed: " + std::string(std::strerror(errno));
                return false;
            }
            // A folder everyone may write in: only the files' own permissions stand in the way.
            chmod(folder.c_str(), 0777);
        }
        if (c.run == Run::otherUser) {
            const std::string probe = "test -x " + quoteArg(c.host == Host::vst ? ZK_VST_HOST : hostProgram(c)) +
                                      " && test -r " + quoteArg(ZK_TEST_GAIN_MONO);
            const Finished reach = spawn(folder, probe, Run::shell, 0, &other);
            if (reach.status != 0) {
                skip = "user 'nobody' cannot reach the build tree";
                return false;
            }
        }
        if (c.run == Run::fullDisk) {
            std::filesystem::create_directories(file("full"));
            if (geteuid() != 0 || mount("tmpfs", file("full").c_str(), "tmpfs", 0, "size=64k") != 0) {
                skip = "no small file system for a full disk (a tmpfs mount needs root: " +
                       std::string(std::strerror(errno)) + "); the file-size limit cases take the same paths";
                return false;
            }
            mounted = true;
            writeFileBytes(file("full/prev.wav"), keep);
            writeFileBytes(file("full/good.chunk"), std::vector<unsigned char>(1576, 0x5a));
            writeFileBytes(file("full/pic.png"), std::vector<unsigned char>(300, 0xa5));
            // The rest of its room taken.
            std::ofstream filler(file("full/filler"), std::ios::binary);
            const std::vector<char> block(4096, 0);
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                filler.flush();
        }
        return true;
    }

    static std::string hostProgram(const WriteCase& c)
    {
#ifdef ZK_DAE_HOST
        if (c.host == Host::dae)
            return ZK_DAE_HOST;
#endif
        return c.host == Host::vst ? ZK_VST_HOST : "";
    }

    std::string folder;
    bool mounted = false;
    User other{0, 0};
};

std::string expand(std::string args)
{
    const std::pair<std::string, std::string> names[] = {
        {"{gain}", quoteArg(ZK_TEST_GAIN_MONO)}, {"{kit}", quoteArg(ZK_TEST_GAIN_KIT)},
        {"{stereo}", quoteArg(ZK_VST_STEREO)}, {"{long}", kLongName}, {"{toolong}", kTooLongName}};
    for (const auto& [name, value] : names)
        for (std::size_t at = args.find(name); at != std::string::npos; at = args.find(name))
            args.replace(at, name.size(), value);
    return args;
}

TEST_P(HostSafeWrite, LeavesEveryOtherFileAsItWas)
{
    const WriteCase& c = GetParam();
    const std::string program = hostProgram(c);
    if (program.empty())
        GTEST_SKIP() << "zk-dae-host is not part of this build";
    const std::string args = expand(c.args);
    std::string skip;
    if (!makeFiles(c, args, skip))
        GTEST_SKIP() << skip;

    const std::map<std::string, Entry> before = snapshot(folder);
    const Finished r = spawn(folder, std::string(c.prefix) + "exec " + quoteArg(program) + " " + args, c.run, c.signal,
                             c.run == Run::otherUser ? &other : nullptr);
    ASSERT_EQ(r.problem, "") << r.output;
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_TRUE(contains(r.output, expand(c.message))) << c.message << "\nnot in\n" << r.output;
    // Nothing written ends up on the standard output.
    EXPECT_FALSE(contains(r.output, "RIFF")) << r.output;

    std::map<std::string, std::string> written;
    std::istringstream list(expand(c.after));
    for (std::string item; list >> item;)
        written[item.substr(0, item.rfind('='))] = item.substr(item.rfind('=') + 1);
    const std::map<std::string, Entry> after = snapshot(folder);
    for (const auto& [name, entry] : before) {
        const auto now = after.find(name);
        if (now == after.end()) {
            ADD_FAILURE() << name << " is gone\n" << r.output;
        } else if (written.count(name) == 0) {
            EXPECT_TRUE(now->second == entry) << name << " changed\n" << r.output;
        } else {
            // Replaced: the mode and the owner stay.
            EXPECT_EQ(now->second.mode, entry.mode) << name;
            EXPECT_EQ(now->second.owner, entry.owner) << name;
            EXPECT_EQ(now->second.group, entry.group) << name;
        }
    }
    for (const auto& [name, entry] : after)
        EXPECT_TRUE(before.count(name) != 0 || written.count(name) != 0) << name << " is new\n" << r.output;
    for (const auto& [name, kind] : written)
        EXPECT_EQ(checkKind(folder + "/" + name, kind), "");
}

constexpr int kSignalled = 128;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostSafeWrite,
    ::testing::Values(
        // A render that fails halfway leaves the file it was to replace, also through a link; a
        // link to nothing gets nothing.
        WriteCase{"vst_failed_render", Host::vst, "{gain} --quiet --in trunc.flac --out prev.wav", 3, "trunc.flac", ""},
        WriteCase{"dae_failed_render", Host::dae, "--stereo process trunc.flac prev.wav", 2, "trunc.flac", ""},
        WriteCase{"vst_failed_render_through_link", Host::vst, "{gain} --quiet --in trunc.flac --out link.wav", 3,
                  "trunc.flac", ""},
        WriteCase{"dae_failed_render_through_link", Host::dae, "--stereo process trunc.flac link.wav", 2,
                  "trunc.flac", ""},
        WriteCase{"vst_failed_render_dangling_link", Host::vst, "{gain} --quiet --in trunc.flac --out dangling.wav",
                  3, "trunc.flac", ""},
        WriteCase{"dae_failed_render_dangling_link", Host::dae, "--stereo process trunc.flac dangling.wav", 2,
                  "trunc.flac", ""},
        // The link stays and its file is replaced.
        WriteCase{"vst_render_through_link", Host::vst, "{gain} --quiet --seconds 0.05 --out link.wav", 0,
                  "output: link.wav", "prev.wav=wav:2205"},
        // "-" is a file name like any other: never the standard input or output.
        WriteCase{"vst_dash_output", Host::vst, "{gain} --quiet --seconds 0.05 --out - >/dev/null", 0, "",
                  "-=wav:2205"},
        WriteCase{"dae_dash_output", Host::dae, "--mono --seconds 0.05 render - >/dev/null", 0, "", "-=wav:2205"},
        WriteCase{"vst_dash_output_failed", Host::vst, "{gain} --quiet --in trunc.flac --out - >/dev/null", 3,
                  "trunc.flac", ""},
        WriteCase{"dae_dash_output_failed", Host::dae, "--stereo process trunc.flac - >/dev/null", 2, "trunc.flac",
                  ""},
        WriteCase{"vst_dash_input", Host::vst, "{gain} --quiet --in - --out o.wav </dev/null", 0, "output: o.wav",
                  "o.wav=wav:4410"},
        WriteCase{"dae_dash_input", Host::dae, "--mono process - o.wav </dev/null", 0, "rendered 4410 frames to o.wav",
                  "o.wav=wav:4410"},
        // The report is part of the job: a standard output that cannot be written fails it.
        WriteCase{"vst_standard_output_full", Host::vst, "{gain} --quiet --seconds 0.05 --out o.wav >/dev/full", 3,
                  "zk-vst-host: cannot write standard output: No space left on device", "o.wav=wav:2205"},
        WriteCase{"dae_standard_output_full", Host::dae, "--mono --seconds 0.05 render o.wav >/dev/full", 2,
                  "zk-dae-host: cannot write standard output: No space left on device", "o.wav=wav:2205"},
        // The bundle being run is no output, under any of its names.
        WriteCase{"vst_output_is_the_plugin", Host::vst, "./copy.so --quiet --seconds 0.05 --out copy.so", 3,
                  "copy.so: is the plug-in this host runs (./copy.so); it is not written over", ""},
        WriteCase{"vst_output_is_the_plugin_by_another_name", Host::vst, "./copy.so --quiet --seconds 0.05 --out hard.so",
                  3, "hard.so: is the plug-in this host runs", ""},
        WriteCase{"dae_output_is_the_bundle", Host::dae, "--plugin ./dae-copy.so --seconds 0.05 render dae-copy.so", 2,
                  "dae-copy.so: is the bundle this host runs (./dae-copy.so); it is not written over", ""},
        // A file-size limit (SIGXFSZ ignored) and a full disk: the previous file stays whole and
        // the system's reason is given.
        WriteCase{"dae_save_file_size_limit", Host::dae, "--stereo set lLfG norm:0.75 save good.chunk", 2,
                  "good.chunk: cannot write: File too large", "", Run::shell, 0, "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"dae_picture_file_size_limit", Host::dae, "--stereo editor-png pic.png", 2,
                  "editor-png: pic.png: cannot write: File too large", "", Run::shell, 0, "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"vst_picture_file_size_limit", Host::vst, "{stereo} --quiet --editor-png pic.png", 3,
                  "zk-vst-host: cannot write pic.png: File too large", "", Run::shell, 0, "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"dae_save_full_disk", Host::dae, "--stereo save full/good.chunk", 2,
                  "full/good.chunk: cannot write: No space left on device", "", Run::fullDisk},
        WriteCase{"dae_picture_full_disk", Host::dae, "--stereo editor-png full/pic.png", 2,
                  "editor-png: full/pic.png: cannot write: No space left on device", "", Run::fullDisk},
        WriteCase{"vst_picture_full_disk", Host::vst, "{stereo} --quiet --editor-png full/pic.png", 3,
                  "zk-vst-host: cannot write full/pic.png: No space left on device", "", Run::fullDisk},
        WriteCase{"vst_render_full_disk", Host::vst, "{gain} --quiet --seconds 1 --out full/prev.wav", 3,
                  "No space left on device", "", Run::fullDisk},
        WriteCase{"dae_render_full_disk", Host::dae, "--mono --seconds 1 render full/prev.wav", 2,
                  "No space left on device", "", Run::fullDisk},
        // A picture's name is checked before the render: nothing is rendered for a picture that
        // cannot be written.
        WriteCase{"vst_picture_into_a_folder", Host::vst, "{kit} --quiet --seconds 0.05 --out o.wav --editor-png folder",
                  3, "zk-vst-host: folder: is a directory", ""},
        WriteCase{"vst_picture_in_a_missing_folder", Host::vst,
                  "{kit} --quiet --seconds 0.05 --out o.wav --editor-png nowhere/p.png", 3,
                  "zk-vst-host: cannot write nowhere/p.png: No such file or directory", ""},
        // A run killed halfway, in place too, or by a pipe closed under it.
        WriteCase{"vst_interrupted", Host::vst, "{stereo} --quiet --seconds 3600 --out prev.wav", kSignalled + SIGINT,
                  "", "", Run::signal, SIGINT},
        WriteCase{"dae_terminated", Host::dae, "--seconds 600 render prev.wav", kSignalled + SIGTERM, "", "",
                  Run::signal, SIGTERM},
        WriteCase{"dae_hung_up_in_place", Host::dae, "--type nTDM process long.wav long.wav", kSignalled + SIGHUP, "", "",
                  Run::signal, SIGHUP},
        WriteCase{"dae_broken_pipe", Host::dae, "--seconds 600 render prev.wav", kSignalled + SIGPIPE, "", "",
                  Run::signal, SIGPIPE},
        WriteCase{"vst_output_nobody_reads", Host::vst, "{stereo} --seconds 1 --out prev.wav", kSignalled + SIGPIPE, "",
                  "", Run::closedOutput},
        // Another user's files: refused where the user could not write them, in place too; the
        // owner kept where the process may keep it.
        WriteCase{"vst_in_place_on_a_read_only_file", Host::vst, "{gain} --quiet --in master.wav --out master.wav", 3,
                  "zk-vst-host: cannot write master.wav: Permission denied", "", Run::otherUser},
        WriteCase{"dae_in_place_on_roots_file", Host::dae, "--mono process shared.wav shared.wav", 2,
                  "shared.wav: cannot write: Permission denied", "", Run::otherUser},
        WriteCase{"vst_root_in_place_on_theirs", Host::vst, "{gain} --quiet --in theirs.wav --out theirs.wav", 0,
                  "output: theirs.wav", "theirs.wav=wav:4410", Run::shell, 0, "", true},
        WriteCase{"dae_root_in_place_on_theirs", Host::dae, "--mono process theirs.wav theirs.wav", 0,
                  "rendered 4410 frames to theirs.wav", "theirs.wav=wav:4410", Run::shell, 0, "", true},
        // A rename gives the name a new file: its other names keep the old contents.
        WriteCase{"vst_hard_link", Host::vst, "{gain} --quiet --seconds 0.05 --out prev.wav", 0, "output: prev.wav",
                  "prev.wav=wav:2205"},
        // Names as long as the system takes, in place.
        WriteCase{"vst_longest_name_in_place", Host::vst, "{gain} --quiet --in {long} --out {long}", 0, "output: ",
                  "{long}=wav:4410"},
        WriteCase{"dae_longest_name_in_place", Host::dae, "--mono process {long} {long}", 0, "rendered 4410 frames",
                  "{long}=wav:4410"},
        // Each DAE command sees the files as the commands before it left them.
        WriteCase{"dae_process_what_render_wrote", Host::dae, "--mono --seconds 0.05 render prev.wav process prev.wav o.wav",
                  0, "rendered 2205 frames to o.wav", "prev.wav=wav:2205 o.wav=wav:2205"},
        WriteCase{"dae_process_what_editor_png_wrote", Host::dae, "--mono editor-png prev.wav process prev.wav o.wav", 2,
                  "zk-dae-host: prev.wav: ", "prev.wav=png"},
        // A file written again once a command has read it is a step of the script; written
        // twice unread, the first result would be lost, and so would a render under a picture.
        WriteCase{"dae_process_in_place_what_render_wrote", Host::dae,
                  "--mono --seconds 0.05 render prev.wav process prev.wav prev.wav", 0, "rendered 2205 frames to prev.wav",
                  "prev.wav=wav:2205"},
        WriteCase{"dae_one_file_written_twice", Host::dae, "--mono --seconds 0.05 render o.wav render ./o.wav", 1,
                  "zk-dae-host: render o.wav and render ./o.wav write one file, and no command between them reads it", ""},
        WriteCase{"dae_picture_and_chunk_in_one_file", Host::dae, "--mono editor-png prev.wav save link.wav", 1,
                  "zk-dae-host: editor-png prev.wav and save link.wav write one file", ""},
        WriteCase{"vst_one_file_named_twice", Host::vst, "{kit} --quiet --seconds 0.05 --out same.wav --editor-png same.wav",
                  1, "zk-vst-host: --out same.wav and --editor-png same.wav name one file; give each output a file of its own",
                  ""},
        WriteCase{"vst_one_file_named_twice_through_a_link", Host::vst,
                  "{kit} --quiet --seconds 0.05 --out prev.wav --editor-png link.wav", 1,
                  "zk-vst-host: --out prev.wav and --editor-png link.wav name one file", ""},
        WriteCase{"vst_device_named_twice", Host::vst,
                  "{kit} --quiet --seconds 0.05 --out /dev/null --editor-png /dev/null", 0, "output: /dev/null", ""},
        // A standard output closed at start: no file takes its place, and the report written to
        // it is no failure.
        WriteCase{"vst_standard_output_closed", Host::vst, "{stereo} --seconds 0.05 --out prev.wav >&-", 0, "",
                  "prev.wav=wav:2205"},
        WriteCase{"vst_picture_standard_output_closed", Host::vst, "{stereo} --quiet --editor-png pic.png >&-", 0, "",
                  "pic.png=png"},
        WriteCase{"dae_standard_output_closed", Host::dae, "--mono --seconds 0.05 render prev.wav >&-", 0, "",
                  "prev.wav=wav:2205"},
        WriteCase{"dae_help_standard_output_full", Host::dae, "--help >/dev/full", 2,
                  "zk-dae-host: cannot write standard output: ", ""},
        // A FIFO gets the whole file once it is complete, through a file in the temporary folder
        // that is gone after; nothing of a render that fails.
        WriteCase{"vst_fifo_output", Host::vst, "{gain} --quiet --seconds 0.05 --out fifo", 0, "output: fifo",
                  "got.wav=wav:2205", Run::shell, 0, "export TMPDIR=$PWD/folder; timeout 60 cat fifo >got.wav & "},
        WriteCase{"dae_fifo_output", Host::dae, "--mono --seconds 0.05 render fifo", 0, "rendered 2205 frames to fifo",
                  "got.wav=wav:2205", Run::shell, 0, "export TMPDIR=$PWD/folder; timeout 60 cat fifo >got.wav & "},
        WriteCase{"vst_fifo_failed_render", Host::vst, "{gain} --quiet --in trunc.flac --out fifo", 3, "trunc.flac",
                  "got.wav=empty", Run::shell, 0, "export TMPDIR=$PWD/folder; timeout 60 cat fifo >got.wav & "},
        // What the rename at the end would refuse is refused before the render (under a file-size
        // limit that a render would run into first): a name longer than the folder takes, and
        // another user's file in a sticky folder.
        WriteCase{"vst_name_too_long", Host::vst, "{gain} --quiet --seconds 1 --out {toolong}", 3,
                  "zk-vst-host: cannot write {toolong}: File name too long", "", Run::shell, 0,
                  "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"dae_name_too_long", Host::dae, "--mono --seconds 1 render {toolong}", 2,
                  "zk-dae-host: {toolong}: cannot write: File name too long", "", Run::shell, 0,
                  "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"vst_sticky_folder_roots_file", Host::vst, "{gain} --quiet --seconds 1 --out sticky/t.wav", 3,
                  "zk-vst-host: cannot write sticky/t.wav: Operation not permitted", "", Run::otherUser, 0,
                  "trap '' XFSZ; ulimit -f 1; "},
        WriteCase{"dae_sticky_folder_roots_file", Host::dae, "--mono --seconds 1 render sticky/t.wav", 2,
                  "zk-dae-host: sticky/t.wav: cannot write: Operation not permitted", "", Run::otherUser, 0,
                  "trap '' XFSZ; ulimit -f 1; "}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

}  // namespace
