#include "heroes/ItemsFixture.h"

#include "heroes/ObjHero.h"
#include "platform/Log.h"
#include "platform/Ui.h"
#include "world/UIWorldMap.h"
#include "world/wgMercenarySlot.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::Json;

// The page on its own template, as the lobby makes it; requests stay in the queue and answers
// are published by hand.
class UIWorldMapTest : public testing::ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        page = Make<UIWorldMap>("wgWorldMap");
        ASSERT_NE(page, nullptr);
        field = page->worldMapInfo.worldField.Get();
        list = page->worldMapInfo.worldMercenaryList.Get();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(list, nullptr);
        Frames(1);
        for (const char* answer : kTabAnswers)
            mBaseline.push_back(EventManager::ListenerCount(answer));
    }

    // Taps once the loading overlay of the requests sent so far is gone, as a finger would.
    template<class T>
    static bool Press(const platform::Ref<T>& target)
    {
        CloseAnyLoading();
        return platform::ui::Tap(target);
    }

    // Which tabs show their chosen look, their unchosen look and their panel.
    struct TabLooks {
        std::vector<bool> on, off, panels;
        bool operator==(const TabLooks&) const = default;
    };
    TabLooks Looks() const
    {
        TabLooks looks;
        for (int i = 0; i < UIWorldMap::kTabCount; ++i) {
            looks.on.push_back(Shown(page->goTabOn[i]));
            looks.off.push_back(Shown(page->goTabOff[i]));
            looks.panels.push_back(Shown(page->goPanels[i]));
        }
        return looks;
    }
    static TabLooks Only(int tab)
    {
        TabLooks looks;
        for (int i = 0; i < UIWorldMap::kTabCount; ++i) {
            looks.on.push_back(i == tab);
            looks.off.push_back(i != tab);
            looks.panels.push_back(i == tab);
        }
        return looks;
    }

    // The subscriptions the page's widgets hold now to the answers of the three tabs, beyond
    // those of the store and of anything else made before the page was shown.
    static constexpr const char* kTabAnswers[] = { "/worldmap/getFields", "/worldmap/getFieldInfo",
        "/worldmap/mercenary/info", "/dungeon/info", "/dungeon/enter", "/hero/get" };
    std::vector<size_t> Listeners() const
    {
        std::vector<size_t> counts;
        for (size_t i = 0; i < std::size(kTabAnswers); ++i)
            counts.push_back(EventManager::ListenerCount(kTabAnswers[i]) - mBaseline[i]);
        return counts;
    }
    // Per tab, in the order of kTabAnswers: the world carousel and list share the field
    // answer; the registration carousel listens to the fields and registrations; the league
    // panel and the ranking share the league answer.
    static std::vector<size_t> ListenersOf(int tab)
    {
        switch (tab) {
        case UIWorldMap::kWorldTab: return { 1, 2, 0, 0, 0, 0 };
        case UIWorldMap::kMercenaryTab: return { 1, 1, 1, 0, 0, 0 };
        case UIWorldMap::kDungeonTab: return { 0, 0, 0, 2, 1, 1 };
        default: return { 0, 0, 0, 0, 0, 0 };
        }
    }
    // The request a tab sends when it is shown.
    static std::string AskedBy(int tab) { return tab == UIWorldMap::kDungeonTab ? "/dungeon/info" : "/worldmap/getFields"; }

    UIWorldMap* page = nullptr;
    wgWorldField* field = nullptr;
    wgWorldMercenaryList* list = nullptr;

private:
    std::vector<size_t> mBaseline;
};

TEST_F(UIWorldMapTest, TheFirstShowingOpensTheWorldTabAndAsksForTheClearedFields)
{
    ASSERT_EQ(page->goTabOn.size(), 3u);
    ASSERT_EQ(page->goTabOff.size(), 3u);
    ASSERT_EQ(page->goPanels.size(), 3u);
    ASSERT_EQ(page->btnTabs.size(), 3u);
    page->OnActivate();
    EXPECT_TRUE(page->mActivation);
    EXPECT_EQ(page->mTabIndex, UIWorldMap::kWorldTab);
    EXPECT_EQ(Looks(), Only(UIWorldMap::kWorldTab));
    EXPECT_EQ(QueuedPaths(), std::vector<std::string> { "/worldmap/getFields" });
    EXPECT_EQ(Listeners(), ListenersOf(UIWorldMap::kWorldTab));
}

// Hidden and shown again, or shown again after a run without being hidden, the tab fetches
// anew and still handles each answer once.
TEST_F(UIWorldMapTest, ShowingThePageAgainFetchesAgainWithOneListenerEach)
{
    page->OnActivate();
    Answer("/worldmap/getFields", Parse(R"({"result":true,"availableFields":[],"recentFieldInfo":{"code":1010001}})"));
    Answer("/worldmap/getFieldInfo", Parse(R"({"result":true,"fieldInfo":{"code":1010001,"prev":0,"next":1020001},
        "numLimits":[[5,5],[5,5],[2,3]],"mercenaryList":[]})"));
    ASSERT_EQ(field->mFieldCode, 1010001);

    page->OnDeactivate();
    EXPECT_FALSE(page->mActivation);
    EXPECT_EQ(Listeners(), ListenersOf(UIWorldMap::kWorldTab)) << "hiding the page leaves its tab listening";
    page->OnActivate();
    page->OnActivate();
    EXPECT_EQ(Queued("/worldmap/getFields").size(), 3u);
    EXPECT_EQ(Listeners(), ListenersOf(UIWorldMap::kWorldTab));
    EXPECT_EQ(field->mFieldCode, 0) << "the field is drawn again from the next answer";
    EXPECT_EQ(list->mFieldCode, 0);
    EXPECT_EQ(Looks(), Only(UIWorldMap::kWorldTab));
}

TEST_F(UIWorldMapTest, TabButtonsSwitchTheWidgetsAndTheTabShownPlaysNoSound)
{
    page->OnActivate();
    TakeButtonSounds();
    const size_t asked = QueuedPaths().size();

    ASSERT_TRUE(Press(page->btnTabs[UIWorldMap::kWorldTab]));
    EXPECT_EQ(TakeButtonSounds(), 0);
    EXPECT_EQ(QueuedPaths().size(), asked) << "the tab shown asks nothing again";

    // Each tab in turn: the widgets of the tab left stop listening, the new tab's listen and ask.
    for (int tab : { UIWorldMap::kMercenaryTab, UIWorldMap::kDungeonTab, UIWorldMap::kWorldTab, UIWorldMap::kDungeonTab }) {
        SCOPED_TRACE(tab);
        const size_t before = QueuedPaths().size();
        ASSERT_TRUE(Press(page->btnTabs[tab]));
        EXPECT_EQ(TakeButtonSounds(), 1);
        EXPECT_EQ(page->mTabIndex, tab);
        EXPECT_EQ(Looks(), Only(tab));
        EXPECT_EQ(Listeners(), ListenersOf(tab));
        const std::vector<std::string> paths = QueuedPaths();
        ASSERT_GT(paths.size(), before);
        EXPECT_EQ(paths[before], AskedBy(tab));
    }

    // Hidden and shown again, the page reopens on the tab shown last.
    page->OnDeactivate();
    page->OnActivate();
    EXPECT_EQ(page->mTabIndex, UIWorldMap::kDungeonTab);
    EXPECT_EQ(Looks(), Only(UIWorldMap::kDungeonTab));
    EXPECT_EQ(Listeners(), ListenersOf(UIWorldMap::kDungeonTab));
}

TEST_F(UIWorldMapTest, AnIndexWithoutATabChangesNothing)
{
    page->OnActivate();
    platform::LogCapture log;
    page->ChangeTab(3);
    page->ChangeTab(-1);
    EXPECT_EQ(page->mTabIndex, UIWorldMap::kWorldTab);
    EXPECT_EQ(Looks(), Only(UIWorldMap::kWorldTab));
    EXPECT_EQ(Listeners(), ListenersOf(UIWorldMap::kWorldTab));
    EXPECT_EQ(log.Count("there is no tab"), 2);
}

// The page wires the world tab when it is made: a card checked in the list joins the
// carousel's party, and the carousel's lock on the field reaches the list.
TEST_F(UIWorldMapTest, ACheckedCardJoinsThePartyOfTheCarousel)
{
    page->OnActivate();
    Answer("/worldmap/getFields", Parse(R"({"result":true,"availableFields":[],"recentFieldInfo":{"code":1010001}})"));
    Answer("/worldmap/getFieldInfo", Parse(R"({"result":true,"fieldInfo":{"code":1010001,"prev":0,"next":1020001},
        "numLimits":[[5,5],[5,5],[2,3]],"mercenaryList":[{"_id":"h1","name":"Hero 1","level":3,"classCode":100,
        "equippedGears":[],"equippedPets":[]}]})"));
    EXPECT_TRUE(list->mActiveParty);
    ASSERT_FALSE(list->lstMercenarySlot.empty());
    wgMercenarySlot* card = list->lstMercenarySlot[0].Get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Press(card->btnCard));
    EXPECT_TRUE(card->mCheck);
    ASSERT_TRUE(Shown(field->objParties[0]));
    EXPECT_EQ(field->objParties[0]->GetHeroInfo()["_id"].AsString(), "h1");
}

} // namespace
} // namespace velmora
