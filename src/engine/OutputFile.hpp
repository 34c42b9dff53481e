#pragma once
// Files the game writes on request (the state dump, screenshots, the balance report) and the sound
// cache go through a temporary file and a rename, so a reader never sees half a file. Three rules
// keep that safe:
//   - the temporary name is unique to this process and this write (a second copy of the game, or a
//     second write in the same frame, never shares it), and it is only ever made new;
//   - only a regular file or a new path is ever replaced. A rename over a device, a pipe or a
//     socket would put a plain file in its place (a root run once turned /dev/full into one), and a
//     rename over a symbolic link would replace the link, so a link is followed to the regular file
//     it names, and anything else is refused;
//   - a file that stands behind an open descriptor is written in place, never replaced: a path
//     under /dev or /proc (`--dump-state /dev/stderr 2>>log.txt` leads to log.txt through
//     /proc/self/fd/2), or any path naming the file of a standard stream. A rename there would
//     put a new file where the shell's redirection pointed and lose what it held; through the
//     descriptor itself the write also keeps its appending.
#include <string>
#include <string_view>

namespace engine {

// "<target>.tmp-<pid>-<n>": beside the target (the rename stays on one file system), never reused
// within this process.
std::string UniqueTempPath(const std::string& target);

// Checks that `path` may be replaced: it does not exist yet, or it is a regular file, or a symbolic
// link (through any number of links) to one. On success `writeTo` is the path to write and rename
// onto (the link's target for a link). On failure false with a one-line `error` naming the path and
// what is there.
bool CheckOutputPath(const std::string& path, std::string& writeTo, std::string& error);

// Writes `bytes` to `path` by the rules above. False with a one-line `error` ("cannot write PATH:
// reason", the reason the system gave for the step that failed); nothing is left behind then.
bool WriteOutputFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
