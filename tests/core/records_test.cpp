/*
 * Checks rules for values the editor keeps: a float stored as a byte that counts steps, enum names
 * matched exactly, and settings and scene state held in static fields. The packing and name tests
 * compare results for fixed inputs, so they use plain TEST. The settings and SM tests work on
 * static fields and stored preferences, so they run on the ZendraTest fixture and follow an order:
 * change a field, store or reset, read again, compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "core/Enums.h"
#include "core/Records.h"
#include "core/SM.h"
#include "core/Settings.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"

using namespace zendra;

// Packing divides by the step, rounds to the nearest count and keeps its low 8 bits. 300 with step
// 1 is 256 + 44 and gives 44; 1.5 - 1e-6 with step 0.1 is about 14.99999 and must give 15, where a
// bare cast would give 14.
TEST(MyUtilsTest, PackFloatDropsSignRoundsToTheStepAndKeepsLowBits) {
    struct Case {
        const char* name;
        float value, step;
        uint8_t packed;
    } cases[] = {
        {"negative", -2.0f, 1, 2},      {"half steps", 2.5f, 0.5f, 5},    {"low 8 bits", 300, 1, 44},
        {"limb shape", 50, 10, 5},      {"prop scale", 0.3f, 0.1f, 3},    {"just under", 1.5f - 1e-6f, 0.1f, 15},
        {"just over", 0.8f + 1e-6f, 0.1f, 8}, {"zero", 0, 0.1f, 0},       {"not a number", NAN, 1, 0},
    };
    for (auto& c : cases) EXPECT_EQ(MyUtils::PackFloat(c.value, c.step), c.packed) << c.name;
    // Unpacking is byte times step, 255 * 0.5 = 127.5, so a sign dropped on packing does not come
    // back here.
    EXPECT_FLOAT_EQ(MyUtils::UnPackByte(255, 0.5f), 127.5f);
    EXPECT_FLOAT_EQ(MyUtils::UnPackByte(0, 123.0f), 0.0f);
}

// A stepped control walked up and down any way: the value kept and the value saved are the steps
// the user counted, never a step less because float additions fell just short of it.
TEST(MyUtilsTest, SteppedValuesKeepTheirStepsThroughAnySequence) {
    struct Case {
        const char* name;
        float start, step;
        const char* taps;  // '+' one step up, '-' one step down
    } cases[] = {
        {"prop size down twice", 1.0f, Constansts::PropScaleStep, "--"},
        {"prop size up seven", 1.0f, Constansts::PropScaleStep, "+++++++"},
        {"prop size down to the bottom", 1.0f, Constansts::PropScaleStep, "-------"},
        {"prop size zigzag", 1.0f, Constansts::PropScaleStep, "+-+--+--++---+++-+-"},
        {"hat height", 0.0f, 0.05f, "+++++--+++++++-"},
        {"texture offset", 0.0f, Constansts::V_offsetStep, "-----+--+"},
        {"limb shape", 50.0f, Constansts::LimbsShapeStep, "++--+++-"},
    };
    for (const Case& c : cases) {
        // snapped is rounded after each tap, while drifting keeps its float errors; both must
        // still pack to the same count.
        float snapped = c.start, drifting = c.start;
        // Rounded, because the quotient of two floats can fall just below a whole number and a
        // cast would then lose a step.
        int steps = static_cast<int>(std::lround(c.start / c.step));
        for (const char* t = c.taps; *t; ++t) {
            const float by = *t == '+' ? c.step : -c.step;
            snapped = MyUtils::SnapToStep(snapped + by, c.step);
            drifting += by;
            steps += *t == '+' ? 1 : -1;
            EXPECT_FLOAT_EQ(snapped, static_cast<float>(steps) * c.step) << c.name << " after " << (t - c.taps + 1);
            // The saved byte is the count shown, whether or not the value drifted on the way.
            EXPECT_EQ(MyUtils::PackFloat(snapped, c.step), static_cast<uint8_t>(std::abs(steps) & 0xFF)) << c.name;
            // The byte has no sign: the texture offset stands at -5 steps after its first five
            // taps and packs as 5.
            EXPECT_EQ(MyUtils::PackFloat(drifting, c.step), static_cast<uint8_t>(std::abs(steps) & 0xFF)) << c.name;
        }
    }
}

// Description texts and handle objects are matched by name: exactly, case and side included.
TEST(EnumsTest, NameLookupIsExact) {
    EXPECT_EQ(EnumFromName<MapType>("byPng"), MapType::byPng);
    EXPECT_EQ(EnumFromName<MapType>("MC"), std::nullopt);
    EXPECT_EQ(EnumFromName<MapType>("mc "), std::nullopt);
    EXPECT_TRUE(IsDefinedName<RightHandGeoNames>("handPropFwdTarg"));
    EXPECT_FALSE(IsDefinedName<LeftLegGeoNames>("KneeTarg_L"));  // case matters
    EXPECT_FALSE(IsDefinedName<LeftHandGeoNames>("armTarg_R"));
}

class SettingsTest : public test::ZendraTest {};

TEST_F(SettingsTest, ReadPrefsAppliesStoredFlagsOnly) {
    Settings::CullOffLandMtl = true;
    // No keys: the flags stay as they are.
    auto* s = engine::GameObject::Create("settings")->AddComponent<Settings>();
    EXPECT_FALSE(Settings::NewShaderOfGhost);
    EXPECT_TRUE(Settings::CullOffLandMtl);

    engine::Prefs::SetInt("NewGhostShader", 2);  // anything but 1 is false
    engine::Prefs::SetInt("CullOffLandMtl", 0);
    // Set to true first, so the false below can only come from the stored 2.
    Settings::NewShaderOfGhost = true;
    s->ReadPrefs();
    EXPECT_FALSE(Settings::NewShaderOfGhost);
    EXPECT_FALSE(Settings::CullOffLandMtl);
    engine::Prefs::SetInt("NewGhostShader", 1);
    s->ReadPrefs();
    EXPECT_TRUE(Settings::NewShaderOfGhost);
}

TEST_F(SettingsTest, TheRecordFormatIsStoredAndAForeignValueKeepsTheDefault) {
    EXPECT_EQ(Settings::RecordFormat, "avi");
    EXPECT_FALSE(Settings::SetRecordFormat("mov", false));
    EXPECT_TRUE(Settings::SetRecordFormat("mp4", true));  // transparency is for png frames only
    EXPECT_FALSE(Settings::RecordTransparent);
    EXPECT_TRUE(Settings::SetRecordFormat("png", true));
    // Reset puts the static fields back to their defaults, so the png found afterwards must have
    // come from the stored preferences.
    Settings::Reset();
    Settings::ReadRecordPrefs();
    EXPECT_EQ(Settings::RecordFormat, "png");
    EXPECT_TRUE(Settings::RecordTransparent);

    engine::Prefs::SetString("RecordFormat", "../../x");
    // Without this reset the field would still hold png and the test could not show the fallback
    // to avi.
    Settings::Reset();
    Settings::ReadRecordPrefs();
    EXPECT_EQ(Settings::RecordFormat, "avi");
}

class SMTest : public test::ZendraTest {};

TEST_F(SMTest, ResetPutsBackWhatAnEditChanged) {
    EXPECT_EQ(SM::ComputeScenesPath(), dataDir + "/Scenes");
    SM::ValidCharsCount = 3;
    SM::EditMode = EditModes::TerrainEdit;
    SM::SnapToFloor = false;
    SM::SceneName = "Walk";
    SM::Reset();
    EXPECT_EQ(SM::ValidCharsCount, 0);
    EXPECT_EQ(SM::EditMode, EditModes::AnimationEdit);
    EXPECT_TRUE(SM::SnapToFloor);
    EXPECT_EQ(SM::SceneName, "");
}
