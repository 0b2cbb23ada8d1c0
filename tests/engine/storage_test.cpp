#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "engine/BinaryIO.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Prefs.h"
#include "engine/UILabel.h"

using namespace engine;

class StorageTest : public zendra::test::ZendraTest {};

TEST_F(StorageTest, WritesAreWholeAndReplaceTheOldFile) {
    std::string path = dataDir + "/a.bin";
    ASSERT_TRUE(Files::WriteText(path, "first"));
    ASSERT_TRUE(Files::WriteText(path, "second"));
    EXPECT_EQ(*Files::ReadText(path), "second");
    EXPECT_EQ(Files::List(dataDir), std::vector<std::string>{"a.bin"});  // no temporary left behind
    std::string error;
    EXPECT_FALSE(Files::WriteText(dataDir + "/missing/folder/x", "y", &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(StorageTest, PlainNames) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {{"Scene_00", true}, {"", false}, {".", false}, {"..", false}, {"a/b", false}, {"a\\b", false},
                 {"tab\there", false}, {"Ünïcode", true}, {"..hidden", true}};
    for (auto& c : cases) EXPECT_EQ(Files::IsPlainName(c.name), c.plain) << c.name;
    EXPECT_FALSE(Files::IsPlainName(std::string(65, 'a')));
    EXPECT_TRUE(Files::IsPlainName(std::string(64, 'a')));
}

TEST_F(StorageTest, BinaryStringsUseSevenBitCounts) {
    BinaryWriter w;
    w.WriteString(std::string(200, 'x'));
    w.WriteFloat(1.5f);
    ASSERT_EQ(w.bytes[0], 0xC8);  // 200 = 0x48 | 0x80, then 1
    ASSERT_EQ(w.bytes[1], 0x01);
    BinaryReader r(w.bytes);
    std::string s;
    float f;
    ASSERT_TRUE(r.ReadString(s));
    ASSERT_TRUE(r.ReadFloat(f));
    EXPECT_EQ(s.size(), 200u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_TRUE(r.AtEnd());
    uint8_t b;
    EXPECT_FALSE(r.ReadByte(b));
    EXPECT_FALSE(r.Ok());
    // A count that runs past the end fails without reading.
    std::vector<uint8_t> bad = {0x05, 'a', 'b'};
    BinaryReader r2(bad);
    EXPECT_FALSE(r2.ReadString(s));
}

TEST_F(StorageTest, DamagedPreferencesAreKeptAsideAndTheStoreStartsEmpty) {
    std::string path = dataDir + "/prefs.json";
    ASSERT_TRUE(Files::WriteText(path, "{\"UserScene\": \"Sc"));
    EXPECT_FALSE(Prefs::Load(path));
    EXPECT_FALSE(Prefs::HasKey("UserScene"));
    EXPECT_NE(Prefs::LastProblem().find("damaged"), std::string::npos);
    EXPECT_TRUE(Files::Exists(path + ".damaged"));
    Prefs::SetString("UserScene", "Scene_01");
    Prefs::SetInt("NewGhostShader", 1);
    Prefs::Reset();
    ASSERT_TRUE(Prefs::Load(path));
    EXPECT_EQ(Prefs::GetString("UserScene"), "Scene_01");
    EXPECT_EQ(Prefs::GetInt("NewGhostShader"), 1);
    EXPECT_EQ(Prefs::GetInt("UserScene", -7), -7);  // wrong type reads as the fallback
}

TEST_F(StorageTest, ImagesRoundTripAndDamageIsReported) {
    std::vector<uint8_t> rgba(4 * 3 * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    auto png = ImageCodec::EncodePng(rgba.data(), 4, 3, 4);
    auto img = ImageCodec::Decode(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 4);
    EXPECT_EQ(img->rgba, rgba);
    auto jpg = ImageCodec::EncodeJpeg(rgba.data(), 4, 3, 4, 90);
    ASSERT_EQ(ImageCodec::Sniff(jpg), ImageFormat::Jpeg);
    EXPECT_TRUE(ImageCodec::Decode(jpg));
    std::string error;
    png.resize(png.size() / 2);
    EXPECT_FALSE(ImageCodec::Decode(png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageCodec::Decode(std::vector<uint8_t>{1, 2, 3}, &error));
}

TEST(MarkupTest, ColourMarksSplitTheTextIntoRuns) {
    auto runs = ParseMarkup("a[FF0000]red[00ff00]green[-]back[-]plain [zz] [-");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[1].text, "red");
    EXPECT_EQ(runs[1].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[2].color, Vec4(0, 1, 0, 1));
    EXPECT_EQ(runs[3].text, "back");
    EXPECT_EQ(runs[3].color, Vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[4].text, "plain [zz] [-");
    EXPECT_EQ(StripMarkup("[FFFF00]scene[-] saved"), "scene saved");
}
