#pragma once
// Developer diagnostics: a log the user never sees (stderr under --verbose, plus a short in-memory
// tail that tests read), and the echo of the user's own messages on stderr.

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    // A developer's line: on stderr only when verbose.
    static void Dev(const std::string& line);
    // What the message line tells the user, echoed on stderr for a terminal or a runner.
    static void User(const std::string& line);
    // The newest lines, oldest first; tests look for a diagnostic here.
    static const std::vector<std::string>& Tail();
    static void Clear();
    // Silences stderr (tests, fuzzing); lines still reach the tail.
    static void SetQuiet(bool quiet);
    // Lets the developer's lines reach stderr (--verbose).
    static void SetVerbose(bool verbose);
};

}  // namespace engine
