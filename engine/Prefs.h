#pragma once
// The key/value preferences store: a JSON object in the data folder ("prefs.json"), written whole
// after every change. A damaged file (unreadable, not an object, nested deeper than a flat store
// ever is) leaves the store empty, and is kept aside under another name when the first change
// is written; until then nothing is written.

#include <string>

namespace engine {

class Prefs {
public:
    // Reads the store from `path` (default: data folder + "/prefs.json"). Returns false when the
    // file was damaged; `LastProblem()` then names the file and where it was kept.
    static bool Load(const std::string& path = "");
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static const std::string& LastProblem();
    // Forgets everything in memory (tests); the next access loads the file again.
    static void Reset();
};

}  // namespace engine
