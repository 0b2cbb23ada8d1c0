#pragma once
// Developer diagnostics: a log the user never sees (stderr plus a short in-memory tail that tests read).

#include <string>
#include <vector>

namespace engine {

class Log {
public:
    static void Dev(const std::string& line);
    // The newest lines, oldest first; tests look for a diagnostic here.
    static const std::vector<std::string>& Tail();
    static void Clear();
    // Silences stderr (tests, fuzzing); lines still reach the tail.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
