#pragma once
// Test fixture for the land code: a fresh scene, land statics back at program start, and a
// private data folder of its own that is removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "assembly/ResetAll.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "TestSupport.h"
#include "lands/Chunk.h"
#include "core/DebugDisplay.h"
#include "lands/LandsReset.h"
#include "ui/LandsFilesCtrlr.h"

namespace lands_test {

class LandsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        ResetLands();
        // A fresh name each run: the shuffled run and other checkouts' tests run at the same time.
        dataDir = zendra::test::MakeTempDir("lands");
        engine::Files::SetDataDir(dataDir);
    }
    void TearDown() override {
        ResetLands();
        std::filesystem::remove_all(dataDir);
    }

    static void ResetLands() {
        zendra::ResetAllState();
        zendra::ResetLandsState();  // until the system-wide reset calls it
        engine::Log::SetQuiet(true);
    }

    // A land object at `position` with its Chunk; the first one made is the land chunk.
    zendra::Chunk* MakeChunk(const engine::Vec3& position = engine::Vec3(0.0f), const std::string& name = "Land") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->layer = 12;
        go->transform().localPosition = position;
        return go->AddComponent<zendra::Chunk>();
    }

    std::string ChunksDir() const { return dataDir + "/Chunks"; }
    std::string LandPath(const std::string& name) const { return ChunksDir() + "/" + name + ".chn"; }

    std::string dataDir;
};

}  // namespace lands_test
