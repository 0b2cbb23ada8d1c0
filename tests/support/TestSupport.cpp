/*
 * Runs each fixture test between two resets of the shared state: SetUp stores the paths of two new
 * temporary folders in the fixture and hands them to the engine, and TearDown deletes them by
 * those paths. SetUp does not itself call UseEditorWindow.
 */
#include "TestSupport.h"

#include <cstdlib>
#include <filesystem>

#include "assembly/ResetAll.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Screen.h"

namespace zendra::test {

void UseEditorWindow() {
    engine::Screen::width = 1280;
    engine::Screen::height = 720;
    engine::Screen::dpiScale = 1.0f;
}

std::string MakeTempDir(const std::string& hint) {
    std::string templ = (std::filesystem::temp_directory_path() / ("zendra-" + hint + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's inside templ's own buffer, so templ must be writable.
    char* made = ::mkdtemp(templ.data());
    return made ? std::string(made) : templ;
}

std::string ResourcesDir() { return ZENDRA_TEST_RESOURCES; }
std::string FixturePath(const std::string& relative) { return std::string(ZENDRA_TEST_FIXTURES) + "/" + relative; }

void ZendraTest::SetUp() {
    engine::Log::SetQuiet(true);
    ResetAllState();
    dataDir = MakeTempDir("data");
    storageDir = MakeTempDir("storage");
    engine::Files::SetDataDir(dataDir);
    engine::Files::SetStorageDir(storageDir);
    engine::Resources::SetRoot(ResourcesDir());
}

void ZendraTest::TearDown() {
    ResetAllState();
    // With an error code passed, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::remove_all(storageDir, ec);
}

::testing::AssertionResult VecNear(const engine::Vec3& a, const engine::Vec3& b, float tol) {
    // Straight-line distance, not per axis: 0.00008 off on all three axes is about 0.00014 and
    // fails at 0.0001. A NaN fails too.
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

::testing::AssertionResult QuatNear(const engine::Quat& a, const engine::Quat& b, float tol) {
    float d = std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
    // d is the cosine of half the angle between the rotations, so a tolerance of 0.0001 accepts
    // about 1.6 degrees.
    if (1.0f - d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "quaternions differ: (" << a.x << ", " << a.y << ", " << a.z << ", " << a.w
                                         << ") vs (" << b.x << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

}  // namespace zendra::test
