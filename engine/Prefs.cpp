#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    bool damaged = false;  // the file could not be read: kept aside at the first change
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    std::string problem;
};

// The store is a flat object; anything nested deeper than this is no store of ours, and a
// deep enough nesting would exhaust the stack of any recursive walk (the writer's, a copy's).
constexpr int kMaxDepth = 16;

// True when the arrays and objects of `text` nest deeper than kMaxDepth (strings skipped).
bool TooDeep(const std::string& text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
Store& S() {
    static Store s;
    return s;
}

void EnsureLoaded() {
    if (!S().loaded) Prefs::Load();
}

void Save() {
    auto& s = S();
    if (s.damaged) {
        // Only now, when a change replaces it: a command that only reads leaves the file alone.
        std::string aside = s.path + ".damaged";
        Files::Delete(aside);
        Files::Move(s.path, aside);
        s.damaged = false;
    }
    Files::CreateDirectory(s.path.substr(0, s.path.find_last_of('/')));
    std::string error;
    if (!Files::WriteText(s.path, s.values.dump(2), &error)) Log::Dev("preferences not saved: " + error);
}
}  // namespace

bool Prefs::Load(const std::string& path) {
    auto& s = S();
    s.loaded = true;
    s.path = path.empty() ? Files::Join(Files::DataDir(), "prefs.json") : path;
    s.values = nlohmann::json::object();
    s.problem.clear();
    if (!Files::Exists(s.path)) return true;
    auto text = Files::ReadText(s.path, 1 << 20);
    const bool deep = text && TooDeep(*text);
    nlohmann::json j = text && !deep ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (text && !deep && !j.is_discarded() && j.is_object()) {
        s.values = std::move(j);
        return true;
    }
    s.damaged = true;
    s.problem = "preferences file " + s.path + " is damaged" + (deep ? " (nested too deep)" : "") +
                "; the first change keeps it as " + s.path + ".damaged";
    Log::Dev(s.problem);
    return false;
}

bool Prefs::HasKey(const std::string& key) {
    EnsureLoaded();
    return S().values.contains(key);
}

int Prefs::GetInt(const std::string& key, int fallback) {
    EnsureLoaded();
    auto& v = S().values;
    auto it = v.find(key);
    // A value of another type gives the fallback: a stored 3.0 or "3" is not an integer.
    return it != v.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    EnsureLoaded();
    auto& v = S().values;
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Prefs::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    S().values[key] = value;
    Save();
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    EnsureLoaded();
    S().values[key] = value;
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    EnsureLoaded();
    S().values.erase(key);
    Save();
}

const std::string& Prefs::LastProblem() { return S().problem; }

// Also drops a custom path, so the next access loads from the default one. The file itself is not
// touched.
void Prefs::Reset() { S() = Store{}; }

}  // namespace engine
