// The description text of character types: line handling, grouping by six, field splitting and
// the diagnostics of malformed groups.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "rig/CharsDescripts.h"
#include "rig/TextLines.h"
#include "rig/TrsRestorer.h"

namespace zendra {
namespace {

using Lines = std::vector<std::string>;

// Runs small texts through the line helpers and the description parser, then checks the parsed
// types and the diagnostics. Comment lines are dropped but still counted, so messages give line
// numbers of the original text. The remaining lines are read in groups of six: name, meshes,
// materials, material orders, map type and note. The closing tests apply the same checks to the
// built-in resource and to the assembler, which writes its faults to the log.
TEST(TextLines, LineEndsOfEveryKind) {
    struct Case {
        const char* name;
        const char* text;
        Lines lines;
    } cases[] = {
        {"lf", "a\nb\n", {"a", "b"}},
        {"crlf", "a\r\nb", {"a", "b"}},
        {"cr", "a\rb\r", {"a", "b"}},
        {"blank lines count", "a\n\n\nb", {"a", "", "", "b"}},
        {"cr then crlf", "a\r\r\nb", {"a", "", "b"}},
        {"empty", "", {}},
    };
    // A line end at the very end of the text adds no empty line. In "a\r\r\nb" the first \r ends
    // "a" and the \r\n pair ends one blank line, giving three lines rather than four.
    for (const auto& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.name;
}

TEST(TextLines, CommentsVanishWithTheirLineNumbersKept) {
    auto kept = KeptLines("// head\nx\n  // not a comment\n\n//tail");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].text, "x");
    EXPECT_EQ(kept[0].lineNumber, 2);
    EXPECT_EQ(kept[1].text, "  // not a comment");
    EXPECT_EQ(kept[2].text, "");
    EXPECT_EQ(kept[2].lineNumber, 4);
}

TEST(TextLines, ConsecutiveSeparatorsGiveEmptyPieces) {
    EXPECT_EQ(SplitAt("a  b", ' '), (Lines{"a", "", "b"}));
    // Empty text gives one empty piece here, whereas SplitLines gives no lines for it.
    EXPECT_EQ(SplitAt("", ' '), (Lines{""}));
    EXPECT_EQ(SplitAt("0-1-2", '-'), (Lines{"0", "1", "2"}));
}

// The order line holds two lists parted by a space, body first and then arms, with "-" between
// numbers. "na" fills the slot of a mesh the type lacks. The final bare line end is Beta's empty
// note, which completes its group of six.
constexpr const char* kTwoTypes =
    "// types\n"
    "Alpha\n"
    "b h ar al lr ll er el t\n"
    "m0 m1 m2 m3\n"
    "// a comment inside the group shifts nothing\n"
    "0-1-2 3-1\n"
    "mc\n"
    "note\n"
    "Beta\n"
    "b h ar al lr ll na na na\n"
    "m0\n"
    "0 0\n"
    "none\n"
    "\n";

TEST(CharsDescripts, GroupsOfSixWithCommentsAnywhere) {
    auto r = ParseCharsDescripts(kTwoTypes);
    EXPECT_TRUE(r.diagnostics.empty());
    ASSERT_EQ(r.types.size(), 2u);
    const auto& a = r.types[0];
    EXPECT_EQ(a.TrsResourceName, "Alpha");
    EXPECT_EQ(a.MeshesResources.size(), 9u);
    EXPECT_EQ(a.MtlResources, (Lines{"m0", "m1", "m2", "m3"}));
    EXPECT_EQ(a.BodyMtlsOrder, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(a.ArmsMtlsOrder, (std::vector<int>{3, 1}));
    EXPECT_EQ(a.TypeOfMap, MapType::mc);
    EXPECT_TRUE(HasEars(a));
    EXPECT_TRUE(HasTail(a));
    const auto& b = r.types[1];
    EXPECT_EQ(b.TrsResourceName, "Beta");
    EXPECT_EQ(b.TypeOfMap, MapType::none);
    EXPECT_FALSE(HasEars(b));
    EXPECT_FALSE(HasTail(b));
}

TEST(CharsDescripts, MalformedLinesAreReportedAndTheTypeStaysUsable) {
    auto r = ParseCharsDescripts(
        "Odd\n"
        "b h ar\n"
        "m0\n"
        "0-x 7\n"
        "Mc\n"
        "note\n"
        "Short\n"
        "b h\n");
    ASSERT_EQ(r.types.size(), 1u);  // the two-line group is dropped
    const auto& t = r.types[0];
    EXPECT_EQ(t.BodyMtlsOrder, (std::vector<int>{0, 0}));  // "x" stands as 0
    // With m0 as the only material, 7 is out of range: it is reported below but stays in the list.
    EXPECT_EQ(t.ArmsMtlsOrder, (std::vector<int>{7}));
    EXPECT_EQ(t.TypeOfMap, MapType::none);  // names are matched as written: "Mc" is no member
    EXPECT_FALSE(HasEars(t));
    // Only three mesh names were given, so a later slot reads as an empty name.
    EXPECT_EQ(MeshName(t, TailMesh), "");
    // Searches for a fragment in any diagnostic, so neither the order of the messages nor the rest
    // of their wording matters.
    auto has = [&](const std::string& part) {
        for (const auto& d : r.diagnostics)
            if (d.find(part) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("line 4: string x is NOT digit!"));
    EXPECT_TRUE(has("line 4: material number 7"));
    EXPECT_TRUE(has("line 5: \"Mc\" is no map type"));
    EXPECT_TRUE(has("line 2: 3 mesh names"));
    EXPECT_TRUE(has("line 7: type 1 has only 2 lines"));
}

TEST(CharsDescripts, MissingOrderListFallsBackToMaterialZero) {
    // "0-0" has no space, so the whole field is the body list and nothing is left for the arms.
    auto r = ParseCharsDescripts("T\nb h ar al lr ll na na na\nm0\n0-0\nnone\n");
    ASSERT_EQ(r.types.size(), 1u);  // five lines suffice: the note is never read
    EXPECT_EQ(r.types[0].BodyMtlsOrder, (std::vector<int>{0, 0}));
    EXPECT_EQ(r.types[0].ArmsMtlsOrder, (std::vector<int>{0}));
    ASSERT_EQ(r.diagnostics.size(), 1u);
    EXPECT_NE(r.diagnostics[0].find("no arms material order"), std::string::npos);
}

class BuiltInDescripts : public test::ZendraTest {};

TEST_F(BuiltInDescripts, SeventeenCleanTypes) {
    auto text = engine::Resources::LoadText(Constansts::CharsDescriptFile);
    ASSERT_TRUE(text);
    auto r = ParseCharsDescripts(*text);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(r.diagnostics.empty()) << r.diagnostics.front();
    ASSERT_EQ(r.types.size(), 17u);
    EXPECT_EQ(r.types[Constansts::DefaultPersType].TypeOfMap, MapType::mc);
}

TEST_F(BuiltInDescripts, AssemblerLogsFaultsWithTheirLineNumbers) {
    auto* trs = engine::GameObject::Create("SM")->AddComponent<TrsRestorer>();
    EXPECT_EQ(trs->CharsDefs.size(), 17u);
    trs->LoadDescriptions("// c\nT\nb h ar al lr ll na na na\nm0\n0-q 0\nnone\n");
    ASSERT_EQ(trs->CharsDefs.size(), 1u);
    bool logged = false;
    // The log may hold other lines, so the whole tail is searched for an exact match.
    for (const auto& line : engine::Log::Tail())
        logged = logged || line == "CharsDescripts line 5: string q is NOT digit!";
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace zendra
