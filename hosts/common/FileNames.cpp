/*
 * Answers the questions the hosts ask of a file name before writing: how it splits into a folder
 * and a last name, where its chain of symbolic links ends, and whether two names reach one file.
 * FollowLinks walks links one hop at a time with lstat and readlink. NamesSameFile compares device
 * and inode when both names exist, and otherwise compares the names Canonical builds.
 * OutputsCollide and CheckNotPlugIn rest on the same device-and-inode test.
 */
#include "FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// As many links as the system follows in one path.
constexpr int kMostLinks = 40;

// The folder resolved to its one absolute name, and the name in it.
std::string Canonical(const std::string& path)
{
    std::string target;
    // When the links never end, the path is used as it was given.
    if (!FollowLinks(path, target))
        target = path;
    std::string folder = FolderOf(target);
    // realpath resolves only an existing folder; when it fails, the folder is kept as written.
    if (char* real = realpath(folder.c_str(), nullptr)) {
        folder = real;
        std::free(real);
    }
    return folder + "/" + NameOf(target);
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/a" gives "/", "a/b/c" gives "a/b", and "x" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // "a/b" gives "b"; a path ending in a slash, "a/", gives an empty name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FollowLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0; hops < kMostLinks; ++hops) {
        struct stat st{};
        // A missing name ends the walk with true just as a non-link does, so a link to nothing
        // yields the name it points to.
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true;
        char text[PATH_MAX];
        const ssize_t n = readlink(target.c_str(), text, sizeof text);
        // An empty link text, or one too long for the buffer, also ends the walk, leaving target
        // at the link itself.
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text)
            return true;
        const std::string link(text, static_cast<std::size_t>(n));
        // A relative link is read from the folder the link lies in.
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    // Forty hops without reaching a non-link count as a loop.
    errno = ELOOP;
    return false;
}

bool NamesSameFile(const std::string& a, const std::string& b)
{
    struct stat sa{};
    struct stat sb{};
    // stat follows links, so a link and the file it names share device and inode.
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    // With either name missing, the names are compared instead: "out.wav" and "./out.wav" both
    // become the real current folder plus "/out.wav".
    return Canonical(a) == Canonical(b);
}

bool OutputsCollide(const std::string& a, const std::string& b)
{
    struct stat st{};
    // An existing device or FIFO never collides; a missing name goes on to the name test.
    if (stat(a.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;
    return NamesSameFile(a, b);
}

bool CheckNotPlugIn(const std::string& output, const std::string& plugIn, const std::string& what,
                    std::string& error)
{
    struct stat out{};
    struct stat code{};
    // Any stat failure, a missing output included, passes: there is no plug-in file to write over.
    if (stat(output.c_str(), &out) != 0 || stat(plugIn.c_str(), &code) != 0 || out.st_dev != code.st_dev ||
        out.st_ino != code.st_ino)
        return true;
    error = output + ": is " + what + " this host runs (" + plugIn + "); it is not written over";
    return false;
}
