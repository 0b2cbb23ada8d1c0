/*
 * Holds the preferences as one JSON object in memory, read from disk on first use. Getters and
 * setters go through EnsureLoaded, and each setter and DeleteKey rewrites the file through Save.
 * The values stay a JSON object throughout, which the key lookups and assignments rely on.
 */
#include "engine/Prefs.h"

#include <nlohmann/json.hpp>

#include "engine/Files.h"
#include "engine/Log.h"

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    std::string path;
    nlohmann::json values = nlohmann::json::object();
    std::string problem;
};
Store& S() {
    static Store s;
    return s;
}

void EnsureLoaded() {
    if (!S().loaded) Prefs::Load();
}

void Save() {
    auto& s = S();
    Files::CreateDirectory(s.path.substr(0, s.path.find_last_of('/')));
    std::string error;
    // A failed write is only logged; the new value stays in memory and goes out with the next
    // successful save.
    if (!Files::WriteText(s.path, s.values.dump(2), &error)) Log::Dev("preferences not saved: " + error);
}
}  // namespace

bool Prefs::Load(const std::string& path) {
    auto& s = S();
    // Set before reading, so a damaged file is handled once and not again on every access.
    s.loaded = true;
    s.path = path.empty() ? Files::Join(Files::DataDir(), "prefs.json") : path;
    s.values = nlohmann::json::object();
    s.problem.clear();
    if (!Files::Exists(s.path)) return true;
    auto text = Files::ReadText(s.path, 1 << 20);
    // With exceptions off, bad JSON yields a discarded value; unreadable text becomes null. Both
    // fail the object test below.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (text && !j.is_discarded() && j.is_object()) {
        s.values = std::move(j);
        return true;
    }
    std::string aside = s.path + ".damaged";
    // Clears the name for the move, so only the latest damaged copy is kept.
    Files::Delete(aside);
    Files::Move(s.path, aside);
    s.problem = "preferences file " + s.path + " was damaged; kept as " + aside;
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
