#pragma once
// Shared test helpers: a fixture that resets all class-wide state and gives each test its own data
// and storage folders, and tolerance checks for vectors and rotations.

#include <gtest/gtest.h>

#include <string>

#include "engine/MathUtil.h"

namespace zendra::test {

// Resets every static of the system, points the data and storage folders at fresh temporary
// folders and the resource folder at the built resources.
class ZendraTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string dataDir;
    std::string storageDir;
};

// The screen the editor opens on by default: 1280 x 720 points, one pixel a point.
void UseEditorWindow();

std::string MakeTempDir(const std::string& hint);
std::string ResourcesDir();
std::string FixturePath(const std::string& relative);

::testing::AssertionResult VecNear(const engine::Vec3& a, const engine::Vec3& b, float tol = 1e-4f);
// Equal as rotations (q and -q are the same rotation).
::testing::AssertionResult QuatNear(const engine::Quat& a, const engine::Quat& b, float tol = 1e-4f);

}  // namespace zendra::test
