#pragma once
// `zendra join --scene NAME [--out FILE] CHUNKS...`: one movie from the chunks that renders of
// frame ranges made (`zendra render --frames A-B`), without encoding anything again: the frames
// are copied and indexed anew, and the scene's sound is laid once over the whole movie. The
// chunks must make every frame of the scene's movie exactly once.

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace zendra::app {

struct JoinOptions {
    std::string scene;
    std::string out;                  // empty: where the whole render puts the movie
    std::vector<std::string> chunks;  // files, or folders holding "<scene>.A-B.avi" files
};

CLI::App* AddJoinCommand(CLI::App& cli, JoinOptions& options);

// Prints the movie's path on stdout and returns 0; a message on stderr and 2 for bad input
// (unreadable, mismatched, missing or overlapping chunks, an unknown scene), 1 when the movie
// could not be written.
int RunJoin(const JoinOptions& options);

}  // namespace zendra::app
