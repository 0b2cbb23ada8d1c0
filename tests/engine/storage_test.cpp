/*
 * Checks file writes, the binary string format, the preference store, the image codec and the
 * colour markup parser, each by what survives a round trip and how bad input is refused. The
 * preference tests depend on their order of calls: a file is planted, loaded and changed through a
 * setter, then the store is reset so that the second load must take its values from disk. The
 * image tests patch headers of freshly encoded files, so no sample pictures are needed.
 */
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
    // Missing parent folders are not created on the way; the write fails and fills the error text.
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
    // The pair pins the length limit from both sides: 64 is accepted, 65 is not.
    EXPECT_FALSE(Files::IsPlainName(std::string(65, 'a')));
    EXPECT_TRUE(Files::IsPlainName(std::string(64, 'a')));
}

TEST_F(StorageTest, BinaryStringsUseSevenBitCounts) {
    BinaryWriter w;
    // A length above 127 needs a second count byte. Reading back, 0x48 + (1 << 7) = 72 + 128 =
    // 200.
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
    // The first reader has already failed, so this case needs its own. The count says 5 but only
    // two bytes follow.
    BinaryReader r2(bad);
    EXPECT_FALSE(r2.ReadString(s));
}

TEST_F(StorageTest, DamagedPreferencesAreKeptAsideAndTheStoreStartsEmpty) {
    std::string path = dataDir + "/prefs.json";
    ASSERT_TRUE(Files::WriteText(path, "{\"UserScene\": \"Sc"));
    EXPECT_FALSE(Prefs::Load(path));
    EXPECT_FALSE(Prefs::HasKey("UserScene"));
    EXPECT_NE(Prefs::LastProblem().find("damaged"), std::string::npos);
    EXPECT_FALSE(Files::Exists(path + ".damaged"));  // reading alone writes nothing
    EXPECT_EQ(*Files::ReadText(path), "{\"UserScene\": \"Sc");
    // The first change, not the load, saves the damaged text beside the file before the new store
    // replaces it.
    Prefs::SetString("UserScene", "Scene_01");
    EXPECT_EQ(*Files::ReadText(path + ".damaged"), "{\"UserScene\": \"Sc");
    Prefs::SetInt("NewGhostShader", 1);
    Prefs::Reset();
    ASSERT_TRUE(Prefs::Load(path));
    EXPECT_EQ(Prefs::GetString("UserScene"), "Scene_01");
    EXPECT_EQ(Prefs::GetInt("NewGhostShader"), 1);
    EXPECT_EQ(Prefs::GetInt("UserScene", -7), -7);  // wrong type reads as the fallback
}

TEST_F(StorageTest, PreferencesNestedTooDeepAreDamagedNotAStackOverflow) {
    const std::string path = dataDir + "/prefs.json";
    const int depth = 100000;
    // Every bracket is closed, so the text is valid JSON and only the depth limit can refuse it.
    ASSERT_TRUE(Files::WriteText(path, "{\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}"));
    EXPECT_FALSE(Prefs::Load(path));
    EXPECT_NE(Prefs::LastProblem().find("nested too deep"), std::string::npos);
    Prefs::SetInt("NewGhostShader", 1);  // the write back that overflowed the stack
    Prefs::Reset();
    ASSERT_TRUE(Prefs::Load(path));
    EXPECT_EQ(Prefs::GetInt("NewGhostShader"), 1);
    // Brackets inside strings are text, not nesting.
    ASSERT_TRUE(Files::WriteText(path, "{\"UserScene\": \"" + std::string(100, '[') + "\"}"));
    // Real nesting is one level here, while counting raw brackets would give 101.
    EXPECT_TRUE(Prefs::Load(path));
}

TEST_F(StorageTest, ImagesRoundTripAndDamageIsReported) {
    std::vector<uint8_t> rgba(4 * 3 * 4);
    // The values wrap past 255 (47 * 7 = 329 becomes 73), and alpha varies too, starting at 21, so
    // PNG must keep partly transparent pixels exactly.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7);
    auto png = ImageCodec::EncodePng(rgba.data(), 4, 3, 4);
    auto img = ImageCodec::Decode(png);
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 4);
    EXPECT_EQ(img->rgba, rgba);
    // JPEG is lossy and has no alpha, so only its format and that it decodes are checked, not its
    // bytes.
    auto jpg = ImageCodec::EncodeJpeg(rgba.data(), 4, 3, 4, 90);
    ASSERT_EQ(ImageCodec::Sniff(jpg), ImageFormat::Jpeg);
    EXPECT_TRUE(ImageCodec::Decode(jpg));
    std::string error;
    png.resize(png.size() / 2);
    EXPECT_FALSE(ImageCodec::Decode(png, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ImageCodec::Decode(std::vector<uint8_t>{1, 2, 3}, &error));
}

// A tiny file whose header claims a huge picture must fail before the pixels are allocated.
TEST_F(StorageTest, ImagesClaimingTooManyPixelsAreRefused) {
    // Both formats store sizes high byte first: 8192 in four bytes is 00 00 20 00.
    auto putBe = [](std::vector<uint8_t>& b, size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * (bytes - 1 - i)));
    };
    auto crc32 = [](const uint8_t* p, size_t n) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is applied without a branch.
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const uint8_t pixel[4] = {10, 20, 30, 255};
    // PNG: IHDR width and height at bytes 16 and 20, its CRC (over bytes 12 to 28) at 29.
    auto png = [&](uint32_t w, uint32_t h) {
        auto b = ImageCodec::EncodePng(pixel, 1, 1, 4);
        putBe(b, 16, w, 4);
        putBe(b, 20, h, 4);
        // Must come after both sizes are patched, since the checksum covers them; a stale one
        // could get the file refused for the wrong reason.
        putBe(b, 29, crc32(b.data() + 12, 17), 4);
        return b;
    };
    // JPEG: height and width follow the SOF0 marker's length and precision bytes.
    auto jpeg = [&](uint32_t w, uint32_t h) {
        auto b = ImageCodec::EncodeJpeg(pixel, 1, 1, 4, 90);
        // The bound keeps i + 8, the last byte of the width, inside the file.
        for (size_t i = 0; i + 8 < b.size(); ++i) {
            if (b[i] == 0xFF && b[i + 1] == 0xC0) {
                putBe(b, i + 5, h, 2);
                putBe(b, i + 7, w, 2);
                break;
            }
        }
        return b;
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refused;
    };
    // The cap is on the product: 4096 * 4096 = 16777216 passes, while 8192 * 2049 = 16785408 is
    // just over it.
    const Case cases[] = {
        {"png 8192 x 8192", png(8192, 8192), true},
        {"png 8192 x 2049, sides in range", png(8192, 2049), true},
        {"png 4096 x 4096, at the cap", png(4096, 4096), false},
        {"jpeg 8192 x 4096", jpeg(8192, 4096), true},
        {"jpeg 4097 x 4096", jpeg(4097, 4096), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto img = ImageCodec::Decode(c.bytes, &error);
        // The file at the cap still holds data for one pixel and may fail to decode, so the test
        // looks at the reason, not at success alone.
        const bool sizeRefused = !img && error.find("size out of range") != std::string::npos;
        EXPECT_EQ(sizeRefused, c.refused) << error;
    }
}

TEST(MarkupTest, ColourMarksSplitTheTextIntoRuns) {
    // Colours nest: the first [-] returns from green to red, the second to the starting colour. An
    // unknown or unclosed mark stays as text.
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
