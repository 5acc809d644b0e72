/*
 * Checks how skeleton data is parsed and loaded, and how SkeletonGraphic plays it, dresses it and
 * draws it. Most tests share one small figure description, move time by hand with Advance() and
 * compare the callbacks, which the fixture's listeners turn into strings in the order they fire.
 * Time is carried exactly across entries, so a single step may cross several events, loop ends and
 * hand-overs. Calls that take a name return an optional error, so ASSERT_FALSE on such a call
 * means that it succeeded.
 */
#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Resources.h"
#include "platform/SkeletonData.h"
#include "platform/SkeletonGraphic.h"
#include "platform/SpriteAtlas.h"
#include "platform/Template.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace velmora::platform;
using velmora::tests::TempFolder;

namespace {

// The tests' timing rests on these numbers: Attack lasts 0.6 with a hit at 0.3, Idle lasts 1.0 and
// Blink has no length. The weapon starts with the sword, the cape starts empty, and only the
// knight skin lists the lance and the red cape.
constexpr const char* kHero = R"({"kind":"skeleton","name":"hero",
    "slots":[{"name":"weapon","attachment":"sword"},{"name":"cape"}],
    "skins":[{"name":"default","attachments":{"weapon":["sword","axe"]}},
             {"name":"knight","attachments":{"weapon":["lance"],"cape":["red"]}}],
    "animations":[{"name":"Idle","duration":1.0},
                  {"name":"Attack","duration":0.6,"events":[{"name":"hit","time":0.3}]},
                  {"name":"Blink","duration":0}]})";

// Text that is not JSON fails the calling test here; JSON that does not describe a skeleton gives
// null. The source name "test" is what the malformed-data test looks for in the log.
std::shared_ptr<SkeletonData> Parse(const char* text)
{
    auto parsed = Json::Parse(text);
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return SkeletonData::FromJson(parsed.value, "test");
}

// A resource root of its own while it lives; the previous root comes back if it still exists.
class ScopedResourceRoot {
public:
    // The old root is read in the initializer, before SetRoot replaces it. The folder is the first
    // member, so it already exists when the root moves to it.
    ScopedResourceRoot()
        : mPrevious(Resources::Root())
    {
        EXPECT_TRUE(Resources::SetRoot(mFolder.Path()));
    }
    ~ScopedResourceRoot()
    {
        // Assets cached from this folder would otherwise be served to a later test that uses the
        // same path, such as "Figures/hero". The body runs before the folder member is destroyed,
        // so the root moves back while the folder still exists.
        Resources::ClearCache();
        if (!mPrevious.empty() && std::filesystem::is_directory(mPrevious))
            Resources::SetRoot(mPrevious);
    }
    const TempFolder& folder() const { return mFolder; }

private:
    TempFolder mFolder;
    std::filesystem::path mPrevious;
};

// Holds a figure with the hero data set and nothing playing. Both listeners write to one list, so
// their relative order can be checked too.
class SkeletonGraphicTest : public velmora::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        data = Parse(kHero);
        ASSERT_NE(data, nullptr);
        figure = GameObject::Create("Hero")->AddComponent<SkeletonGraphic>();
        figure->SetSkeletonData(data);
        // Gives strings such as "0 complete Attack"; the event listener below gives "0 Attack
        // hit". The track number comes first in both.
        figure->SetCompleteListener([this](int track, const std::string& animation) {
            happenings.push_back(std::to_string(track) + " complete " + animation);
        });
        figure->SetEventListener([this](int track, const std::string& animation, const std::string& event) {
            happenings.push_back(std::to_string(track) + " " + animation + " " + event);
        });
    }

    std::shared_ptr<SkeletonData> data;
    SkeletonGraphic* figure = nullptr;
    std::vector<std::string> happenings;
};

using Happenings = std::vector<std::string>;

} // namespace

TEST(SkeletonData, ReadsSlotsSkinsAndAnimations)
{
    auto hero = Parse(kHero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->name, "hero");
    ASSERT_EQ(hero->slots.size(), 2u);
    EXPECT_EQ(hero->slots[0].attachment, "sword");
    // A slot without an attachment in the data reads as an empty string, not as an error.
    EXPECT_EQ(hero->slots[1].attachment, "");
    EXPECT_EQ(hero->DefaultSkin()->name, "default");
    const auto* attack = hero->FindAnimation("Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.6f);
    ASSERT_EQ(attack->events.size(), 1u);
    EXPECT_EQ(attack->events[0].name, "hit");
    EXPECT_FLOAT_EQ(attack->events[0].time, 0.3f);

    // A skin may use three sources for a slot: the slot's setup attachment, the default skin's
    // list and its own list. The lance is only on the knight's list, so the default skin refuses
    // it.
    EXPECT_TRUE(hero->AllowsAttachment("knight", "weapon", "sword")) << "the setup attachment";
    EXPECT_TRUE(hero->AllowsAttachment("knight", "weapon", "axe")) << "listed by the default skin";
    EXPECT_TRUE(hero->AllowsAttachment("knight", "weapon", "lance"));
    EXPECT_FALSE(hero->AllowsAttachment("default", "weapon", "lance"));
    // The sword is a known attachment, but there is no slot named shield, and that alone refuses
    // it.
    EXPECT_FALSE(hero->AllowsAttachment("default", "shield", "sword"));
}

TEST(SkeletonData, MalformedDataIsALoggedError)
{
    // The fault is a fragment that the logged message must contain, so wording around it may
    // change without breaking the case.
    struct Case {
        const char* name;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        { "not an object", R"([1,2])", "not a JSON object" },
        { "slots not an array", R"({"slots":{}})", "\"slots\" is not an array" },
        { "slot without a name", R"({"slots":[{"attachment":"a"}]})", "slot 0 has no name" },
        { "repeated slot", R"({"slots":[{"name":"a"},{"name":"a"}]})", "slot \"a\" is repeated" },
        { "attachment not a text", R"({"slots":[{"name":"a","attachment":3}]})", "not a text" },
        { "skin names an unknown slot", R"({"skins":[{"name":"s","attachments":{"x":["y"]}}]})", "unknown slot \"x\"" },
        { "skin attachments not a list", R"({"slots":[{"name":"a"}],"skins":[{"name":"s","attachments":{"a":"b"}}]})",
            "not an array" },
        { "repeated skin", R"({"skins":[{"name":"s"},{"name":"s"}]})", "skin \"s\" is repeated" },
        { "animation without a duration", R"({"animations":[{"name":"Idle"}]})", "no duration" },
        { "negative duration", R"({"animations":[{"name":"Idle","duration":-1}]})", "no duration" },
        { "duration as text", R"({"animations":[{"name":"Idle","duration":"1"}]})", "no duration" },
        { "event past the end", R"({"animations":[{"name":"A","duration":1,"events":[{"name":"e","time":2}]}]})",
            "outside" },
        { "event without a time", R"({"animations":[{"name":"A","duration":1,"events":[{"name":"e"}]}]})", "outside" },
        { "name not a text", R"({"name":5})", "\"name\" is not a text" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is made anew for each case, so the count of one line below covers this parse
        // alone.
        LogCapture log;
        EXPECT_EQ(Parse(c.text), nullptr);
        // Bad data gives exactly one error line, not a chain of follow-up messages.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_TRUE(log.Contains(c.fault)) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("test")) << "names its source";
    }
}

TEST(SkeletonData, LoadsAsATypedAsset)
{
    ScopedResourceRoot root;
    const TempFolder& folder = root.folder();
    folder.Write("Figures/hero.json", kHero);
    folder.Write("Figures/unnamed.json", R"({"kind":"skeleton","animations":[{"name":"Idle","duration":1}]})");
    folder.Write("Figures/broken.json", R"({"kind":"skeleton","slots":5})");

    auto hero = Resources::Load<SkeletonData>("Figures/hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->path, "Figures/hero");
    auto unnamed = Resources::Load<SkeletonData>("Figures/unnamed");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->name, "unnamed") << "falls back to the file name";
    {
        LogCapture log;
        // The file is valid JSON with slots of the wrong type, so the failure comes from reading
        // the skeleton; the load returns null and the log names the asset.
        EXPECT_EQ(Resources::Load<SkeletonData>("Figures/broken"), nullptr);
        EXPECT_TRUE(log.Contains("broken"));
    }
}

TEST_F(SkeletonGraphicTest, AQueuedAnimationStartsAfterTheCurrentEndPlusItsDelay)
{
    ASSERT_FALSE(figure->SetAnimation(0, "Attack", false));
    // Due at 0.6 + 0.25 = 0.85 on the track's clock.
    ASSERT_FALSE(figure->AddAnimation(0, "Idle", true, 0.25f));
    figure->Advance(0.5f);
    EXPECT_EQ(figure->CurrentAnimation(0), "Attack");
    figure->Advance(0.25f); // 0.75: Attack ended at 0.6, the delay runs to 0.85
    EXPECT_EQ(figure->CurrentAnimation(0), "Attack") << "holds its last pose during the delay";
    // Completion is reported when Attack ends at 0.6, not when the next entry takes over, so it is
    // already in the list during the delay.
    EXPECT_EQ(happenings, (Happenings { "0 Attack hit", "0 complete Attack" }));
    // Crosses 0.85, so Idle is 0.025 into its loop after this step; the excess is not lost.
    figure->Advance(0.125f); // 0.875
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle");
    // Idle started at 0.85, so its first loop ends at 1.85.
    figure->Advance(0.95f); // 1.825
    EXPECT_EQ(happenings.size(), 2u);
    figure->Advance(0.05f); // 1.875
    EXPECT_EQ(happenings.back(), "0 complete Idle");
}

TEST_F(SkeletonGraphicTest, AddingToAnEmptyTrackStartsAtOnce)
{
    // The delay counts from the end of the entry before it. With no such entry the 5 seconds have
    // no effect, and the hit arrives 0.3 after the call.
    ASSERT_FALSE(figure->AddAnimation(1, "Attack", false, 5));
    EXPECT_EQ(figure->CurrentAnimation(1), "Attack");
    EXPECT_EQ(figure->CurrentAnimation(0), "") << "tracks are separate";
    figure->Advance(0.35f);
    EXPECT_EQ(happenings, (Happenings { "1 Attack hit" }));
}

TEST_F(SkeletonGraphicTest, ALoopingEntryHandsOverAtTheEndOfTheLoopInProgress)
{
    figure->SetAnimation(0, "Idle", true);
    figure->Advance(1.25f);
    // Idle is 0.25 into its second loop, so with no delay the hand-over falls at 2.0, the end of
    // that loop, rather than at once.
    figure->AddAnimation(0, "Attack", false, 0);
    figure->Advance(0.7f); // 1.95
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle");
    figure->Advance(0.1f); // 2.05
    EXPECT_EQ(figure->CurrentAnimation(0), "Attack");
    // One completion for each loop end, at 1.0 and 2.0; the second comes in the same step as the
    // hand-over.
    EXPECT_EQ(happenings, (Happenings { "0 complete Idle", "0 complete Idle" }));
    // Attack took over at 2.0 and was 0.05 in, so this step brings it to 0.35 and past the hit at
    // 0.3.
    figure->Advance(0.3f); // 0.35 into Attack
    EXPECT_EQ(happenings.back(), "0 Attack hit");
}

TEST_F(SkeletonGraphicTest, CompletionFiresOnceOrAtEveryLoop)
{
    // In the looping case hits fall at 0.3, 0.9 and 1.5 and completions at 0.6 and 1.2. All five
    // lie within the single step of 1.55 and must be reported in time order.
    struct Case {
        const char* name;
        bool loop;
        float seconds;
        Happenings expected;
    };
    const Case cases[] = {
        { "once", false, 2.0f, { "0 Attack hit", "0 complete Attack" } },
        { "looping, in one long step", true, 1.55f,
            { "0 Attack hit", "0 complete Attack", "0 Attack hit", "0 complete Attack", "0 Attack hit" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        happenings.clear();
        // Setting an animation restarts the track from zero even if the same one is already there,
        // so the second case does not inherit the first one's time.
        figure->SetAnimation(0, "Attack", c.loop);
        figure->Advance(c.seconds);
        EXPECT_EQ(happenings, c.expected);
        // A finished animation that does not loop stays current when nothing is queued behind it.
        EXPECT_EQ(figure->CurrentAnimation(0), "Attack");
    }
}

TEST_F(SkeletonGraphicTest, AZeroLengthEntryCompletesOnceAndHandsOver)
{
    // Looping is asked for on purpose: an animation of length 0 reaches its end without using up
    // time, so it must count as one completion and not repeat within the step.
    figure->SetAnimation(0, "Blink", true);
    figure->AddAnimation(0, "Idle", false, 0);
    figure->Advance(0.5f);
    EXPECT_EQ(happenings, (Happenings { "0 complete Blink" }));
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle");
    // Blink used none of the first 0.5, so Idle received all of it and reaches its end at 1.0
    // here.
    figure->Advance(0.5f);
    EXPECT_EQ(happenings.back(), "0 complete Idle") << "Idle got the time left after the hand-over";
}

TEST_F(SkeletonGraphicTest, ACompletionCallbackMayQueueTheNextAnimation)
{
    // Replaces the fixture's listener, so completions in this test carry no track number while
    // events still do.
    figure->SetCompleteListener([this](int track, const std::string& animation) {
        happenings.push_back("complete " + animation);
        if (animation == "Attack")
            figure->AddAnimation(track, "Idle", true, 0);
    });
    figure->SetAnimation(0, "Attack", false);
    // The entry queued inside the callback is picked up by the same Advance: after 0.6 for Attack,
    // Idle gets the remaining 1.1 and finishes one loop.
    figure->Advance(1.7f); // Attack ends at 0.6, Idle's first loop at 1.6
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle");
    EXPECT_EQ(happenings, (Happenings { "0 Attack hit", "complete Attack", "complete Idle" }));
}

TEST_F(SkeletonGraphicTest, ACallbackThatReplacesTheAnimationStopsTheOldOne)
{
    // The listener changes the track while Advance is still working on it, so the step cannot go
    // on with the entry it began with. The hit at 0.3 triggers the change within the 0.5 step.
    figure->SetEventListener([this](int track, const std::string&, const std::string& event) {
        happenings.push_back(event);
        figure->SetAnimation(track, "Idle", false);
    });
    figure->SetAnimation(0, "Attack", false);
    figure->Advance(0.5f);
    EXPECT_EQ(happenings, (Happenings { "hit" })) << "no completion of the replaced Attack";
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle");
}

TEST_F(SkeletonGraphicTest, UnknownNamesAreReturnedAsErrorsAndChangeNothing)
{
    Sprite sprite;
    struct Case {
        const char* name;
        // A std::function rather than a plain function pointer, because the sprite case captures a
        // local variable.
        std::function<SkeletonGraphic::Error(SkeletonGraphic&)> call;
        const char* mentions;
    };
    const Case cases[] = {
        { "skin", [](SkeletonGraphic& f) { return f.SetSkin("pirate"); }, "pirate" },
        { "attachment", [](SkeletonGraphic& f) { return f.SetAttachment("weapon", "bow"); }, "bow" },
        { "attachment of another skin", [](SkeletonGraphic& f) { return f.SetAttachment("weapon", "lance"); }, "lance" },
        { "empty attachment name", [](SkeletonGraphic& f) { return f.SetAttachment("weapon", ""); }, "weapon" },
        { "slot of an attachment", [](SkeletonGraphic& f) { return f.SetAttachment("shield", "sword"); }, "shield" },
        { "slot to clear", [](SkeletonGraphic& f) { return f.ClearAttachment("shield"); }, "shield" },
        { "slot of a sprite", [&](SkeletonGraphic& f) { return f.SetAttachmentSprite("shield", &sprite); }, "shield" },
        { "animation to set", [](SkeletonGraphic& f) { return f.SetAnimation(0, "Fly", true); }, "Fly" },
        { "animation to add", [](SkeletonGraphic& f) { return f.AddAnimation(0, "Fly", true, 0); }, "Fly" },
        { "negative track", [](SkeletonGraphic& f) { return f.SetAnimation(-1, "Idle", true); }, "-1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the data again resets skin, attachments and tracks, so no case depends on the
        // one before. The axe is then chosen because it differs from the setup sword: a call that
        // wrongly reset the slot would show.
        figure->SetSkeletonData(data);
        ASSERT_FALSE(figure->SetAttachment("weapon", "axe"));
        ASSERT_FALSE(figure->SetAnimation(0, "Attack", false));
        ASSERT_FALSE(figure->AddAnimation(0, "Idle", true, 0));
        happenings.clear();

        // Started after the preparation, so the log holds only what the call under test wrote.
        LogCapture log;
        SkeletonGraphic::Error error = c.call(*figure);
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.mentions), std::string::npos) << *error;
        // The same text is both returned and logged, so a caller that ignores the result still
        // leaves a trace.
        EXPECT_TRUE(log.Contains(*error));

        EXPECT_EQ(figure->skin(), "default");
        EXPECT_EQ(figure->Attachment("weapon"), "axe");
        EXPECT_EQ(figure->AttachmentSprite("weapon"), nullptr);
        EXPECT_EQ(figure->CurrentAnimation(0), "Attack");
        // 0.7 passes the end of Attack at 0.6. Idle takes over only if the failed call left both
        // the running entry and the queue alone.
        figure->Advance(0.7f);
        EXPECT_EQ(figure->CurrentAnimation(0), "Idle") << "the queue is intact";
        EXPECT_EQ(happenings, (Happenings { "0 Attack hit", "0 complete Attack" }));
    }
}

TEST_F(SkeletonGraphicTest, WithoutDataEveryNameIsAnError)
{
    // Null is accepted and takes the hero data away, so even names that were valid a moment ago
    // are refused. Advancing such a figure does nothing.
    figure->SetSkeletonData(nullptr);
    LogCapture log;
    EXPECT_TRUE(figure->SetSkin("default").has_value());
    EXPECT_TRUE(figure->SetAttachment("weapon", "sword").has_value());
    EXPECT_TRUE(figure->SetAnimation(0, "Idle", true).has_value());
    EXPECT_EQ(figure->CurrentAnimation(0), "");
    figure->Advance(1);
    EXPECT_TRUE(happenings.empty());
}

TEST_F(SkeletonGraphicTest, SwitchingSkinsKeepsOnlyAllowedAttachments)
{
    EXPECT_EQ(figure->skin(), "default");
    EXPECT_EQ(figure->Attachment("weapon"), "sword");
    EXPECT_EQ(figure->Attachment("cape"), "");

    ASSERT_FALSE(figure->SetSkin("knight"));
    EXPECT_EQ(figure->skin(), "knight");
    ASSERT_FALSE(figure->SetAttachment("weapon", "lance"));
    ASSERT_FALSE(figure->SetAttachment("cape", "red"));

    // A skin change checks each slot against the new skin. The default skin does not list the
    // lance or the red cape, so both slots fall back to their setup values, sword and nothing.
    ASSERT_FALSE(figure->SetSkin("default"));
    EXPECT_EQ(figure->Attachment("weapon"), "sword") << "the knight's lance goes back to the setup attachment";
    EXPECT_EQ(figure->Attachment("cape"), "") << "the setup of the cape is empty";

    ASSERT_FALSE(figure->SetAttachment("weapon", "axe"));
    // The axe is kept although the knight does not list it, because the default skin's list counts
    // under every skin.
    ASSERT_FALSE(figure->SetSkin("knight"));
    EXPECT_EQ(figure->Attachment("weapon"), "axe") << "the default skin's attachments stay under every skin";
}

TEST_F(SkeletonGraphicTest, SpritesReplaceAttachmentsAndClearingEmptiesASlot)
{
    Sprite sword;
    sword.name = "sword_gold";
    // A sprite lies over the named attachment without changing its name, so the slot still reads
    // "sword" afterwards.
    ASSERT_FALSE(figure->SetAttachmentSprite("weapon", &sword));
    EXPECT_EQ(figure->AttachmentSprite("weapon"), &sword);
    EXPECT_EQ(figure->Attachment("weapon"), "sword");
    ASSERT_FALSE(figure->SetAttachment("weapon", "axe"));
    EXPECT_EQ(figure->AttachmentSprite("weapon"), nullptr) << "a named attachment replaces the sprite";

    ASSERT_FALSE(figure->SetAttachmentSprite("weapon", &sword));
    // Clearing removes both the sprite and the name and leaves the slot empty; it does not go back
    // to the setup sword.
    ASSERT_FALSE(figure->ClearAttachment("weapon"));
    EXPECT_EQ(figure->Attachment("weapon"), "");
    EXPECT_EQ(figure->AttachmentSprite("weapon"), nullptr);
}

TEST_F(SkeletonGraphicTest, NewDataRebuildsTheFigure)
{
    figure->SetSkin("knight");
    figure->SetAttachment("weapon", "lance");
    figure->SetAnimation(0, "Idle", true);
    figure->AddAnimation(0, "Attack", false, 0);
    figure->SetMaterial(std::make_shared<Material>());

    // Passing the very same data is not a no-op: skin, attachments and tracks all start over.
    figure->SetSkeletonData(data);
    EXPECT_EQ(figure->skin(), "default");
    EXPECT_EQ(figure->Attachment("weapon"), "sword");
    EXPECT_EQ(figure->CurrentAnimation(0), "");
    EXPECT_NE(figure->material(), nullptr) << "the material is the renderer's, kept across data";
    // Three seconds would finish both the old Idle and the queued Attack, so silence shows that
    // the queue went too.
    figure->Advance(3);
    EXPECT_TRUE(happenings.empty());
}

TEST_F(SkeletonGraphicTest, ClearingATrackEmptiesItWithoutCallbacks)
{
    figure->SetAnimation(0, "Attack", false);
    figure->AddAnimation(0, "Idle", true, 0);
    // Drops the running entry and the queued one together. Neither counts as completed, so the
    // list stays empty.
    figure->ClearTrack(0);
    figure->ClearTrack(7); // never used: nothing to do
    EXPECT_EQ(figure->CurrentAnimation(0), "");
    figure->Advance(2);
    EXPECT_TRUE(happenings.empty());
    // The delay of 3 would hold Idle back if anything were left on the track; starting at once
    // shows there is nothing.
    ASSERT_FALSE(figure->AddAnimation(0, "Idle", true, 3));
    EXPECT_EQ(figure->CurrentAnimation(0), "Idle") << "the cleared track is empty again";
}

TEST_F(SkeletonGraphicTest, TimeRunsOnScaledGameTime)
{
    Time::SetTimeScale(2);
    figure->SetAnimation(0, "Attack", false);
    // 0.125 * 2 = 0.25 is still before the hit at 0.3; the next frame brings the time to 0.5, past
    // the hit but short of the end at 0.6.
    Frames(1, 0.125); // 0.25 of game time; the component's first Update runs in this frame
    EXPECT_TRUE(happenings.empty());
    Frames(1, 0.125); // 0.5
    EXPECT_EQ(happenings, (Happenings { "0 Attack hit" }));
    Time::SetTimeScale(0);
    // At scale 0 these frames add no game time; a figure running on real time would have completed
    // Attack.
    Frames(10, 0.125);
    EXPECT_EQ(happenings.size(), 1u) << "a paused game holds the figure";
}

TEST_F(SkeletonGraphicTest, APausedFigureHoldsItsPoseUntilResumed)
{
    figure->SetAnimation(0, "Attack", false);
    figure->SetPaused(true);
    // These ten frames are 1.25 s, more than twice the length of Attack, and none of it may be
    // made up after resuming.
    Frames(10, 0.125);
    EXPECT_TRUE(happenings.empty());
    EXPECT_EQ(figure->CurrentAnimation(0), "Attack");
    figure->SetPaused(false);
    // 4 * 0.125 = 0.5 crosses the hit but not the end, so one entry is expected.
    Frames(4, 0.125);
    EXPECT_EQ(happenings, (Happenings { "0 Attack hit" }));
}

TEST_F(SkeletonGraphicTest, DrawsOneFigureCommand)
{
    figure->SetSkin("knight");
    figure->SetAnimation(0, "Idle", true);
    figure->SetAnimation(1, "Attack", true);
    figure->SetColor(Color { 1, 0.5f, 0.25f, 1 });
    figure->transform().SetSize({ 200, 300 });
    DrawList list;
    // Called directly on a list of its own, so the command can be checked without running a frame.
    figure->Populate(list, DrawContext {});
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& command = list[0];
    EXPECT_EQ(command.kind, DrawCommand::Kind::Figure);
    EXPECT_EQ(command.skeleton, "hero");
    EXPECT_EQ(command.skin, "knight");
    // Two tracks are playing, but the command has a single animation name, and it is taken from
    // the lowest track.
    EXPECT_EQ(command.animation, "Idle") << "the animation of track 0";
    EXPECT_EQ(command.color, (Color { 1, 0.5f, 0.25f, 1 }));
    EXPECT_FLOAT_EQ(command.rect.w, 200);
    EXPECT_FLOAT_EQ(command.rect.h, 300);
}

TEST_F(SkeletonGraphicTest, TemplateFieldsLoadTheDataAndStartTheFigure)
{
    // Must be in place before the template is instantiated, since the fields name the data by
    // resource path.
    ScopedResourceRoot root;
    root.folder().Write("Figures/hero.json", kHero);

    // The fields are the inside of a JSON object, spliced into the template text below. A null in
    // the last member means that nothing may be logged.
    struct Case {
        const char* name;
        const char* fields;
        const char* skin;
        const char* animation;
        // Counted over 2.5 s: looping Idle ends at 1.0 and 2.0, which makes 2; Attack leaves out
        // "loop" and ends once; without an animation there are none.
        size_t completionsIn2_5s;
        const char* logged;
    };
    const Case cases[] = {
        { "looping start", R"("skeletonData":"Figures/hero","skin":"knight","animation":"Idle","loop":true)", "knight",
            "Idle", 2, nullptr },
        { "single start", R"("skeletonData":"Figures/hero","animation":"Attack")", "default", "Attack", 1, nullptr },
        { "unknown skin", R"("skeletonData":"Figures/hero","skin":"pirate")", "default", "", 0, "pirate" },
        { "missing data", R"("skeletonData":"Figures/nobody","animation":"Idle")", "", "", 0, "Figures/nobody" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = Json::Parse(std::string(R"({"kind":"template","root":{"name":"Hero","components":[{"type":"SkeletonGraphic",)")
            + c.fields + "}]}}");
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        Template source("Prefabs/Hero", parsed.value);
        ASSERT_TRUE(source.ok()) << source.error();
        // The fields are applied while the object is instantiated, so the capture has to begin
        // before that.
        LogCapture log;
        auto* made = InstantiateAs<SkeletonGraphic>(source);
        ASSERT_NE(made, nullptr);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            // The text after << is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        }
        // An unknown skin leaves the figure on the default one, while missing data leaves it with
        // no skin at all.
        EXPECT_EQ(made->skin(), c.skin);
        EXPECT_EQ(made->CurrentAnimation(0), c.animation);
        int completions = 0;
        // No time has passed since the figure was created, so attaching the listener this late
        // misses no completion.
        made->SetCompleteListener([&](int, const std::string&) { ++completions; });
        made->Advance(2.5f);
        EXPECT_EQ(static_cast<size_t>(completions), c.completionsIn2_5s);

        // A copy of the live figure loads the same data.
        if (made->skeletonData()) {
            GameObject* copy = Instantiate(made->gameObject());
            ASSERT_NE(copy, nullptr);
            auto* copied = copy->GetComponent<SkeletonGraphic>();
            ASSERT_NE(copied, nullptr);
            // Compares pointers: the copy must share the loaded asset, not hold a second one with
            // equal contents.
            EXPECT_EQ(copied->skeletonData(), made->skeletonData());
            EXPECT_EQ(copied->CurrentAnimation(0), c.animation);
        }
    }
}
