#pragma once
#include <string>

// What the hosts ask of a file name before they write to it.

// The folder a path lies in ("." for a bare name).
std::string FolderOf(const std::string& path);

// The last name of a path (all of it for a bare name).
std::string NameOf(const std::string& path);

// The name a path ends at once every link on the way is followed: the path itself when it is no
// link, and for a link to nothing the name it points to. False with errno ELOOP for links that
// never end.
bool FollowLinks(const std::string& path, std::string& target);

// Whether two paths name one file: the same file when both exist (links and other names of it
// included), else the same name in the same folder.
bool NamesSameFile(const std::string& a, const std::string& b);

// Whether two outputs of one run would end in one file, one result replacing the other: they
// name the same file, and it is no device or FIFO (which takes each output in turn).
bool OutputsCollide(const std::string& a, const std::string& b);

// False with a message when output is the plug-in file the host runs (what: "the plug-in", "the
// bundle"): written over, the code would change under the running program.
bool CheckNotPlugIn(const std::string& output, const std::string& plugIn, const std::string& what,
                    std::string& error);
