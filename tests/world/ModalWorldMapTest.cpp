/*
 * Checks how the world map dialog draws its acts for a set of cleared fields, and what a tap on an
 * act does. Open hands over the current field and a list of cleared [field code, difficulty]
 * pairs; the dialog asks for the details of the highest one, and the answer's next field decides
 * how far the map is reached. Looks packs the state of the acts into one string for comparison,
 * and a chosen field comes back through the callback into the fixture.
 */
#include "heroes/ItemsFixture.h"
#include "platform/Ui.h"
#include "world/ModalWorldMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Color;
using platform::Json;

class ModalWorldMapTest : public testing::ItemsFixture {
protected:
    // clearFields is JSON text. The callback keeps a pointer to the fixture, so the dialog must
    // not call it after the test has ended.
    ModalWorldMap* Open(int fieldCode, std::string_view clearFields)
    {
        Json fieldInfo = Json::Object();
        fieldInfo.Set("code", Json(fieldCode));
        platform::GameObject* dialog = popup->AddModalWorldMap(&screen->transform(), fieldInfo, Parse(clearFields),
            [this](int code) { chosen.push_back(code); });
        Frames(1);
        return dialog ? dialog->GetComponent<ModalWorldMap>() : nullptr;
    }
    // How each act is drawn: W white, G grey, D dark; a lower-case letter for a disabled act,
    // then L where its lock shows.
    static std::string Looks(const ModalWorldMap& map)
    {
        std::string looks;
        for (size_t i = 0; i < map.imgAct.size(); ++i) {
            const Color c = map.imgAct[i]->color();
            // A tint outside the three known ones gives '?', so it fails the comparison and cannot
            // pass for a known look.
            char look = c == Color::White() ? 'W' : c == Color::FromBytes(111, 111, 111) ? 'G' : c == Color::FromBytes(51, 51, 51) ? 'D' : '?';
            // Lowering must come before the lock's letter is added: 'D' - 'A' + 'a' gives 'd', and
            // the 'L' that may follow stays a capital.
            if (!map.imgAct[i]->gameObject().GetComponent<platform::Button>()->interactable())
                look = static_cast<char>(look - 'A' + 'a');
            looks += look;
            if (Shown(map.objLock[i]))
                looks += 'L';
            looks += ' ';
        }
        return looks;
    }
    std::vector<int> chosen;
};

TEST_F(ModalWorldMapTest, NothingClearedSendsNothingAndOpensTheFirstAct)
{
    ModalWorldMap* map = Open(1010001, "[]");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->imgAct.size(), 8u);
    EXPECT_TRUE(Queued("/worldmap/getFieldDetailInfo").empty());
    // Grey acts are enabled and dark ones are not. The sixth is dark without a lock, the last two
    // are dark with one.
    EXPECT_EQ(Looks(*map), "W G G G G d dL dL ");
    EXPECT_TRUE(Shown(map->traCommingSoon));
    // Index 5 is that sixth act: the label stands where its hidden lock is.
    EXPECT_EQ(map->traCommingSoon->transform().localPosition(), map->objLock[5]->transform().localPosition());
}

TEST_F(ModalWorldMapTest, TheActAfterTheHighestClearedIsReachedToo)
{
    ModalWorldMap* map = Open(1010001, "[[1010001,3],[1020001,1]]");
    const auto asked = Queued("/worldmap/getFieldDetailInfo");
    ASSERT_EQ(asked.size(), 1u);
    // The highest code is asked for together with its own difficulty, 1, not the 3 of the lower
    // field.
    EXPECT_EQ(asked[0]["fieldCode"].AsInt(), 1020001);
    EXPECT_EQ(asked[0]["difficulty"].AsInt(), 1);
    // The next field, 1030001, lies in the third act, so three acts turn white although two were
    // cleared.
    Answer("/worldmap/getFieldDetailInfo", Parse(R"({"result":true,"fieldInfo":{"code":1020001,"next":1030001}})"));
    EXPECT_EQ(Looks(*map), "W W W G G d dL dL ");
}

TEST_F(ModalWorldMapTest, AFalseAnswerLeavesTheTemplateLooksAndTheMarkersPlaced)
{
    // The carousel's field is in the second act and the cleared one in the first, which tells the
    // two apart when the marker is placed.
    ModalWorldMap* map = Open(1020001, "[[1010001,3]]");
    const std::string before = Looks(*map);
    Answer("/worldmap/getFieldDetailInfo", Parse(R"({"result":false})"));
    EXPECT_EQ(Looks(*map), before);
    EXPECT_TRUE(Shown(map->traHeroIcon));
    EXPECT_EQ(map->traHeroIcon->transform().localPosition(), map->objLock[1]->transform().localPosition())
        << "the marker shows the act of the field in the carousel";
}

TEST_F(ModalWorldMapTest, ActsOutsideThePicturesArePassedOver)
{
    // Code 1990001 matches none of the eight acts, so neither the marker nor a white tint may
    // appear, not even on the first act.
    ModalWorldMap* map = Open(1990001, "[[1990001,1]]");
    Answer("/worldmap/getFieldDetailInfo", Parse(R"({"result":true,"fieldInfo":{"code":1990001,"next":0}})"));
    EXPECT_FALSE(Shown(map->traHeroIcon)) << "no act of the map holds that field";
    EXPECT_EQ(Looks(*map), "G G G G G d dL dL ");
}

TEST_F(ModalWorldMapTest, TappingAnOpenActMovesToItsFirstFieldAndCloses)
{
    ModalWorldMap* map = Open(1010001, "[]");
    // Index 2 is drawn grey here, yet it takes the tap: grey means not reached, not closed.
    ASSERT_TRUE(platform::ui::Tap(map->imgAct[2]));
    Frames(1);
    EXPECT_EQ(chosen, std::vector<int> { 1030001 });
    EXPECT_EQ(OpenDialogs("ModalWorldMap"), 0);
}

TEST_F(ModalWorldMapTest, ActsNotOpenCannotBeChosen)
{
    ModalWorldMap* map = Open(1010001, "[]");
    // Index 6 is a dark, locked act with its button disabled, so the tap finds nothing to press
    // and the callback stays silent.
    EXPECT_FALSE(platform::ui::Tap(map->imgAct[6]));
    EXPECT_TRUE(chosen.empty());
    EXPECT_FLOAT_EQ(map->imgAct[0]->alphaHitTestMinimumThreshold(), 0.1f);
}

} // namespace
} // namespace velmora
