#pragma once
// Files the game writes on request (the state dump, screenshots) go through a temporary file and a
// rename, so a reader never sees half a file. Two rules keep that safe:
//   - the temporary name is unique to this process and this write (a second copy of the game, or a
//     second write in the same frame, never shares it);
//   - only a regular file or a new path is ever replaced. A rename over a device, a pipe or a
//     socket would put a plain file in its place (a root run once turned /dev/full into one), and a
//     rename over a symbolic link would replace the link, so a link is followed to the regular file
//     it names, and anything else is refused.
#include <string>

namespace engine {

// "<target>.tmp-<pid>-<n>": beside the target (the rename stays on one file system), never reused
// within this process.
std::string UniqueTempPath(const std::string& target);

// Checks that `path` may be replaced: it does not exist yet, or it is a regular file, or a symbolic
// link (through any number of links) to one. On success `writeTo` is the path to write and rename
// onto (the link's target for a link). On failure false with a one-line `error` naming the path and
// what is there.
bool CheckOutputPath(const std::string& path, std::string& writeTo, std::string& error);

}  // namespace engine
