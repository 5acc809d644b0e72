/*
 * Checks the lookup of texts by term in the table of the chosen language. The language and the
 * resource root are shared by the whole process, so the fixture points the root at small tables in
 * a temporary folder and puts the old root back afterwards. A term without a usable text comes
 * back as itself, and the tests count log lines too, because repeated lookups must not repeat a
 * report. The last test reads the real tables instead.
 */
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Resources.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace velmora::platform;
using velmora::tests::TempFolder;

namespace {

// Tables of a resource root of its own; English with nothing reported at the start.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before SetRoot below replaces it, or TearDown would have nothing to go back
        // to.
        mPrevious = Resources::Root();
        // "SHOP" has the same text as its key, so only the Korean table can show that it is really
        // looked up. The number under "count" serves the test of entries that are not texts.
        mFolder.Write("Localization/en.json", R"({"ok": "OK", "SHOP": "SHOP", "count": 5})");
        mFolder.Write("Localization/ko.json", R"({"ok": "확인", "SHOP": "상점"})");
        mFolder.Write("Localization/broken.json", R"({"ok": )");
        ASSERT_TRUE(Resources::SetRoot(mFolder.Path()));
        Localization::Reset();
    }
    // The cache is cleared so that nothing loaded from the temporary folder reaches a later test.
    // An empty previous path means no root was set before, and then there is none to restore.
    void TearDown() override
    {
        Localization::Reset();
        Resources::ClearCache();
        if (!mPrevious.empty())
            Resources::SetRoot(mPrevious);
    }

    TempFolder mFolder;
    std::filesystem::path mPrevious;
};

} // namespace

TEST_F(LocalizationTest, EnglishUntilAnotherLanguageIsChosen)
{
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::CurrentCode(), "en");
    EXPECT_EQ(Localization::Get("ok"), "OK");

    Localization::SetLanguage("Korean", "ko");
    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");
    EXPECT_EQ(Localization::CurrentCode(), "ko");
    EXPECT_EQ(Localization::Get("ok"), "확인");
    EXPECT_EQ(Localization::Get("SHOP"), "상점");

    Localization::SetLanguage("English", "en");
    EXPECT_EQ(Localization::Get("SHOP"), "SHOP");
    EXPECT_EQ(Localization::Get("ok"), "OK");
}

TEST_F(LocalizationTest, MissingTermShowsItselfAndIsReportedOncePerLanguage)
{
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Localization::Get("questLog"), "questLog");
    EXPECT_EQ(log.Count("questLog"), 1);

    Localization::SetLanguage("Korean", "ko");
    EXPECT_EQ(Localization::Get("questLog"), "questLog");
    EXPECT_EQ(Localization::Get("questLog"), "questLog");
    EXPECT_EQ(log.Count("questLog"), 2) << "reported again for another language";
    EXPECT_TRUE(log.Contains("Localization/ko"));

    // What has been reported is remembered for each language and outlives a switch, so coming back
    // to English adds no third line.
    Localization::SetLanguage("English", "en");
    EXPECT_EQ(Localization::Get("questLog"), "questLog");
    EXPECT_EQ(log.Count("questLog"), 2) << "already reported for English";
}

TEST_F(LocalizationTest, MissingTableIsReportedOnceAndTermsShowThemselves)
{
    struct Case {
        const char* name;
        const char* code;
    };
    const Case cases[] = {
        { "Japanese", "ja" },      // no file
        { "Broken", "broken" },    // malformed file
        { "Sneaky", "../Localization/en" }, // not a table name: must not reach the English table
        { "Empty", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the count of 1 below belongs to this table alone.
        LogCapture log;
        Localization::SetLanguage(c.name, c.code);
        // Lower case tells the two outcomes apart: the English table would answer "OK", while a
        // term that shows itself gives "ok".
        EXPECT_EQ(Localization::Get("ok"), "ok");
        EXPECT_EQ(Localization::Get("SHOP"), "SHOP");
        EXPECT_EQ(Localization::Get("ok"), "ok");
        EXPECT_EQ(log.Count("terms show as themselves"), 1);
        EXPECT_FALSE(log.Contains("no \"ok\"")) << "terms of a missing table are not reported one by one";

        // Choosing the language again reloads it, without reporting the table again.
        Localization::SetLanguage(c.name, c.code);
        EXPECT_EQ(Localization::Get("ok"), "ok");
        EXPECT_EQ(log.Count("terms show as themselves"), 1);
    }
}

// A bad entry costs only itself: it acts like a missing term, and "ok" from the same table still
// reads normally.
TEST_F(LocalizationTest, EntryThatIsNotATextIsIgnoredAndReported)
{
    LogCapture log;
    EXPECT_EQ(Localization::Get("count"), "count");
    EXPECT_TRUE(log.Contains("\"count\" is not a text"));
    EXPECT_EQ(Localization::Get("ok"), "OK");
}

TEST(LocalizationTables, EveryLanguageHasTheDialogTerms)
{
    // The real tables, from the resource folder the build links beside the tests.
    auto previous = Resources::Root();
    ASSERT_TRUE(Resources::FindRoot(nullptr));
    const char* terms[] = { "ok", "cancel", "yes", "no", "retry", "networkRetry", "SHOP", "notEnoughCrystal" };
    // English must stay first, because the texts of the other languages are compared with the set
    // it leaves behind.
    const char* languages[][2] = { { "English", "en" }, { "Simplified", "zh-CN" }, { "Korean", "ko" } };

    std::set<std::string> englishTexts;
    for (const auto& language : languages) {
        SCOPED_TRACE(language[1]);
        Localization::Reset();
        Localization::SetLanguage(language[0], language[1]);
        LogCapture log;
        std::set<std::string> texts;
        for (const char* term : terms) {
            std::string text = Localization::Get(term);
            EXPECT_FALSE(text.empty()) << term;
            texts.insert(text);
        }
        // The message is built only when the check fails, and then there is at least one line for
        // front() to return.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        // A set drops duplicates, so its size equals the number of terms only if all their texts
        // differ.
        EXPECT_EQ(texts.size(), std::size(terms)) << "two terms share a text";
        if (std::string(language[1]) == "en")
            englishTexts = texts;
        else
            EXPECT_NE(texts, englishTexts) << "the table is not translated";
    }
    Localization::Reset();
    Resources::ClearCache();
    if (!previous.empty())
        Resources::SetRoot(previous);
}
