// Item catalogues (props, objects, hats), the built-in skins list and the share phrases.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TestSupport.h"
#include "appearance/HatsLoader.h"
#include "appearance/ItemCatalogue.h"
#include "appearance/ObjectsStorer.h"
#include "appearance/PhrasesStorer.h"
#include "appearance/PropsStorer.h"
#include "appearance/SkinsGridCtrl.h"
#include "core/DebugDisplay.h"
#include "core/SM.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/UILabel.h"

namespace zendra {
namespace {

using Names = std::vector<std::string>;

// Comment lines make no records, so only entry 0 is left. Its material list holds one empty string
// rather than being empty, and a text without records is not reported as damaged.
TEST(ItemCatalogue, NoneEntryComesFirst) {
    auto r = ParseCatalogue("// only comments\n//another\n", "PropsDescriptions", 4, true);
    ASSERT_EQ(r.items.size(), 1u);
    EXPECT_EQ(r.items[0].PropMeshResource, "none");
    EXPECT_EQ(r.items[0].MtlsResources, (Names{""}));
    EXPECT_EQ(r.items[0].TypeOfMap, MapType::none);
    EXPECT_TRUE(r.diagnostics.empty());
}

// A record takes `per` lines: the name, the materials split at single spaces, the map type if
// `withMap` is set, and a note, which the last record may lack. In the first case "axe", "m3",
// "fnaf" and the blank line form the second record: a blank line counts as a line, a comment line
// does not.
TEST(ItemCatalogue, RecordFieldsAndBlankLines) {
    struct Case {
        const char* name;
        const char* text;
        int per;
        bool withMap;
        Names items;      // item names after "none"
        Names firstMtls;  // materials of item 1
        MapType firstMap;
    } cases[] = {
        {"props",
         "sword\nm1 m2\nmc\nnote\naxe\nm3\nfnaf\n\n",
         4,
         true,
         {"sword", "axe"},
         {"m1", "m2"},
         MapType::mc},
        {"two blanks give an empty middle name",
         "tree\na  b\nnote\n",
         3,
         false,
         {"tree"},
         {"a", "", "b"},
         MapType::none},
        // The blank first line is item 1's name; "tree" becomes its material line.
        {"a blank line shifts the records after it",
         "\ntree\npalette\nrock\npalette\nx\n",
         3,
         false,
         {"", "rock"},
         {"tree"},
         MapType::none},
        {"comments between lines shift nothing",
         "cap\n// c\npalette\n// c\nnote\n",
         3,
         false,
         {"cap"},
         {"palette"},
         MapType::none},
        {"a last record of its read lines only",
         "cap\npalette\n",
         3,
         false,
         {"cap"},
         {"palette"},
         MapType::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = ParseCatalogue(c.text, "test", c.per, c.withMap);
        // The + 1 is for the "none" entry. A wrong size has to end the test here, because the
        // checks below index the items.
        ASSERT_EQ(r.items.size(), c.items.size() + 1);
        for (size_t i = 0; i < c.items.size(); ++i) EXPECT_EQ(r.items[i + 1].PropMeshResource, c.items[i]);
        EXPECT_EQ(r.items[1].MtlsResources, c.firstMtls);
        EXPECT_EQ(r.items[1].TypeOfMap, c.firstMap);
    }
}

// Map types are matched with their case, so "MC" costs the record its map type only, while a
// record lacking one of its read lines is lost. Line numbers start at 1 and give the bad line
// itself for the first fault, but the record's first line for the second. Item 2 is counted with
// "none" as item 0.
TEST(ItemCatalogue, DamagedRecordsAreReported) {
    auto r = ParseCatalogue("sword\nm1\nMC\nnote\nhalf\nm2\n", "PropsDescriptions", 4, true);
    ASSERT_EQ(r.items.size(), 2u);  // "half" lacks its map type line and is dropped
    EXPECT_EQ(r.items[1].TypeOfMap, MapType::none);
    ASSERT_EQ(r.diagnostics.size(), 2u);
    EXPECT_EQ(r.diagnostics[0], "PropsDescriptions line 3: \"MC\" is no map type; none is used");
    EXPECT_EQ(r.diagnostics[1], "PropsDescriptions line 5: item 2 is cut short; dropped");
}

class Catalogues : public test::ZendraTest {
protected:
    // A resource folder of our own, for texts the built-in resources do not have.
    void UseResources(const std::map<std::string, std::string>& files) {
        const std::string root = test::MakeTempDir("res");
        // Binary mode keeps "\n" as one byte on Windows too. The unnamed stream closes its file at
        // the end of the statement, so the texts are complete before the root is switched.
        for (const auto& [name, text] : files)
            std::ofstream(root + "/" + name + ".txt", std::ios::binary) << text;
        engine::Resources::SetRoot(root);
    }
};

// Adding the component has to set the SM pointer and fill the list at once, as no other call comes
// between. Props, objects and hats count "none" as entry 0, which puts "sword" at 1; the skin list
// has no such entry, so its ten skins take indices 0 to 9.
TEST_F(Catalogues, HoldersRegisterAndReadTheBuiltInTexts) {
    auto* go = engine::GameObject::Create("SM");
    auto* props = go->AddComponent<PropsStorer>();
    auto* objs = go->AddComponent<ObjectsStorer>();
    auto* hats = go->AddComponent<HatsLoader>();
    auto* skins = go->AddComponent<SkinsGridCtrl>();
    EXPECT_EQ(SM::PropsStoreScript, props);
    EXPECT_EQ(SM::ObjectsStoreScript, objs);
    EXPECT_EQ(SM::HatsStoreScript, hats);
    EXPECT_EQ(SM::InAppSkinsCtrlr, skins);
    EXPECT_EQ(props->PropsInfos.size(), 12u);
    EXPECT_EQ(props->PropsInfos[1].PropMeshResource, "sword");
    EXPECT_EQ(props->PropsInfos[1].TypeOfMap, MapType::mc);
    EXPECT_EQ(objs->ObjsInfos[7].PropMeshResource, "panorama");
    EXPECT_GE(hats->HatsInfos.size(), 11u);  // hats beyond 9 are listed too
    ASSERT_EQ(skins->mapsResources.size(), 10u);
    EXPECT_TRUE(skins->GetTexture(0));
    EXPECT_EQ(skins->GetTexture(0), skins->GetTexture(skins->mapsResources[0]));
    EXPECT_FALSE(skins->GetTexture(10));
    EXPECT_FALSE(skins->GetTexture(-1));
    EXPECT_FALSE(skins->GetTexture("no_such_skin"));
}

TEST_F(Catalogues, MissingCatalogueHoldsOnlyNone) {
    UseResources({});
    auto* props = engine::GameObject::Create("SM")->AddComponent<PropsStorer>();
    ASSERT_EQ(props->PropsInfos.size(), 1u);
    EXPECT_EQ(props->PropsInfos[0].PropMeshResource, "none");
}

// A blank line keeps its index, so "knight" stays at 2, and the empty name at 1 has no texture.
// Comment lines take no index.
TEST_F(Catalogues, SkinListKeepsBlankLines) {
    UseResources({{"mcMaps", "// skins\nexplorer\n\n// c\nknight\n"}});
    auto* skins = engine::GameObject::Create("SM")->AddComponent<SkinsGridCtrl>();
    EXPECT_EQ(skins->mapsResources, (Names{"explorer", "", "knight"}));
    EXPECT_FALSE(skins->GetTexture(1));
}

// The first line of a phrase file is a count N, and draws run from 1 to N - 1. With 5, "p5" is out
// of reach; with 3, a draw may ask for phrase 2, which the long text does not have.
TEST_F(Catalogues, PhrasesDrawOneToNMinusOne) {
    UseResources({{"shortPhrases", "5\np1\np2\np3\np4\np5\n"}, {"longPhrases", "3\nl1\n"}});
    auto* phrases = engine::GameObject::Create("SM")->AddComponent<PhrasesStorer>();
    EXPECT_EQ(SM::PhrasesStoreScript, phrases);
    phrases->PreparePhrases();
    EXPECT_EQ(phrases->shortPhrasesCount, 5);
    EXPECT_EQ(phrases->longPhrasesCount, 3);
    // The fixed seed makes the run repeatable, and 400 draws over four phrases leave practically
    // no chance that one fails to turn up.
    engine::Random::Seed(7);
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) seen.insert(phrases->GetShortPhrase());
    EXPECT_EQ(seen, (std::set<std::string>{"p1", "p2", "p3", "p4"}));
    // The text ends before phrase 2: the last line read is returned.
    std::set<std::string> longSeen;
    for (int i = 0; i < 100; ++i) longSeen.insert(phrases->GetLongPhrase());
    EXPECT_EQ(longSeen, (std::set<std::string>{"l1"}));
}

TEST_F(Catalogues, PhraseCountsAreReadOnceAndRetriedWhenBad) {
    auto* label = engine::GameObject::Create("msg")->AddComponent<engine::UILabel>();
    DebugDisplay::lbl = label;
    UseResources({{"shortPhrases", "2\nfirst\n"}, {"longPhrases", "many\nx\n"}});
    auto* phrases = engine::GameObject::Create("SM")->AddComponent<PhrasesStorer>();
    phrases->PreparePhrases();
    EXPECT_EQ(phrases->shortPhrasesCount, 2);
    // A count left at 0 is what lets the next PreparePhrases try this file again.
    EXPECT_EQ(phrases->longPhrasesCount, 0);
    EXPECT_EQ(label->text(), "longPhrases.txt: first line Not int");
    EXPECT_EQ(label->color, engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(DebugDisplay::DisplayTime, 2.0f);

    UseResources({{"shortPhrases", "9\nchanged\n"}, {"longPhrases", " 4 \nx\n"}});
    phrases->PreparePhrases();
    EXPECT_EQ(phrases->shortPhrasesCount, 2);  // already known: the change is not seen
    EXPECT_EQ(phrases->longPhrasesCount, 4);
    // The kept count of 2 allows draw 1 only, so the result is certain without a seed.
    EXPECT_EQ(phrases->GetShortPhrase(), "changed");  // phrases themselves are read afresh
}

}  // namespace
}  // namespace zendra
