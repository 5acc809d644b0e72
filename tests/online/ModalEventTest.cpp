/*
 * Tests the event dialog, first its static helpers by table and then the opened dialog. SetUp
 * replaces the banner loader with one that stores each request in pending, so a test decides when
 * a download ends, and in what order, by calling Complete. Page addresses that the dialog opens
 * are collected in opened. Tests then tap the buttons, run frames and compare the page, the
 * picture, the stored day and the popup's dialog count.
 */
#include "LobbyFixture.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/Device.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora {
namespace {

using platform::GameObject;
using platform::Json;

// ---- Addresses and dates ----

struct LanguageCase {
    int stored;
    const char* code;
};

// The values 3 and -1 lie just outside the known 0 to 2 and fall back to English, so a damaged
// setting still gives a usable file name.
TEST(ModalEvent, LanguageCodeIsLowerCaseAndEnglishByDefault)
{
    const LanguageCase cases[] = { { 0, "en" }, { 1, "zh-cn" }, { 2, "ko" }, { 3, "en" }, { -1, "en" } };
    for (const LanguageCase& c : cases)
        EXPECT_EQ(ModalEvent::LanguageCode(c.stored), c.code) << c.stored;
}

struct BannerCase {
    const char* img;
    const char* code;
    const char* file; // in the banners' folder
};

TEST(ModalEvent, BannerUrlKeepsTheServersNameInsideOneFileName)
{
    // The name is escaped, then joined to the code and ".png". A slash becomes %2F, so "../secret"
    // stays a single path segment, and ? and # cannot start a query or fragment. Text beyond ASCII
    // is escaped byte by byte, as \xec to %EC.
    const BannerCase cases[] = {
        { "spring", "ko", "spring_ko.png" },
        { "event_01", "zh-cn", "event_01_zh-cn.png" },
        { "spring sale", "en", "spring%20sale_en.png" },
        { "../secret", "en", "..%2Fsecret_en.png" },
        { "a/b?c=1#d", "en", "a%2Fb%3Fc%3D1%23d_en.png" },
        { "\xec\x9d\xb4\xeb\xb2\xa4\xed\x8a\xb8", "ko", "%EC%9D%B4%EB%B2%A4%ED%8A%B8_ko.png" },
    };
    const std::string folder = "https://files.velmora.game/tmp/";
    for (const BannerCase& c : cases)
        EXPECT_EQ(ModalEvent::BannerUrl(c.img, c.code), folder + c.file) << c.img;
}

TEST(ModalEvent, DateTextHasNoLeadingZeros)
{
    struct DateCase {
        int year, month, day;
        const char* text;
    };
    const DateCase cases[] = { { 2019, 3, 7, "2019/3/7" }, { 2020, 12, 25, "2020/12/25" }, { 2021, 1, 10, "2021/1/10" } };
    for (const DateCase& c : cases) {
        std::tm local {};
        // std::tm counts years from 1900 and months from 0, so 2019/3/7 is stored as 119, 2 and 7.
        local.tm_year = c.year - 1900;
        local.tm_mon = c.month - 1;
        local.tm_mday = c.day;
        // Noon keeps the date well away from midnight, and -1 below lets mktime work out daylight
        // saving for that day.
        local.tm_hour = 12;
        local.tm_isdst = -1;
        EXPECT_EQ(ModalEvent::DateText(std::chrono::system_clock::from_time_t(std::mktime(&local))), c.text);
    }
}

TEST(ModalEvent, OnlyHttpsPagesAreOpenable)
{
    EXPECT_TRUE(ModalEvent::IsOpenableUrl("https://velmora.game/events/1"));
    // The refused list includes a bare scheme with no host and a near miss without the colon,
    // besides other schemes.
    for (const char* url : { "", "https://", "http://velmora.game/events/1", "javascript:alert(1)", "file:///etc/passwd",
             "HTTPS//velmora.game", "intent://open" })
        EXPECT_FALSE(ModalEvent::IsOpenableUrl(url)) << url;
}

// ---- The dialog ----

// A banner download that the test completes by hand.
struct PendingBanner {
    std::string url;
    // Called with a texture and a successful response, or with a null texture and a failed one.
    platform::HttpTextureDone done;
};

// A screen that is the popup root, banner downloads held by the test, and URL opening recorded.
class ModalEventTest : public testing::LobbyFixture {
protected:
    void SetUp() override
    {
        LobbyFixture::SetUp();
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        screen = GameObject::Create("Screen", &canvas->transform());
        // The root is set before a test opens a dialog, as popups are placed under this screen.
        PopupManager::SetRootTransform(&screen->transform());
        ModalEvent::SetBannerLoader(
            [this](const std::string& url, platform::HttpTextureDone done) { pending.push_back({ url, std::move(done) }); });
        // Returning true reports the page as opened, while the address is only recorded.
        platform::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        // Pins the language to English, which is why most expected file names end in "_en.png".
        platform::PlayerPrefs::SetInt("vlm_lang", 0);
    }
    void TearDown() override
    {
        // The opener captures this fixture, so it is removed before the fixture goes away.
        platform::Device::SetUrlOpener(nullptr);
        LobbyFixture::TearDown();
    }

    // Takes JSON text and passes on whatever shape it holds, so tests can also hand over something
    // other than a list. Returns null when no dialog was made.
    ModalEvent* Open(const char* events)
    {
        GameObject* dialog = PopupManager::Instance()->AddModalEvent(&screen->transform(), Json::Parse(events).value);
        return dialog ? dialog->GetComponent<ModalEvent>() : nullptr;
    }
    static void Complete(PendingBanner& banner, bool withPicture)
    {
        platform::HttpResponse response;
        response.success = withPicture;
        response.status = withPicture ? 200 : 404;
        response.error = withPicture ? "" : "HTTP 404";
        // Stays null for a failed download. On success the banner's address goes along with the
        // bytes, and tests read it back from the texture's path to tell whose picture is shown.
        std::shared_ptr<platform::Texture> texture;
        if (withPicture)
            texture = platform::Texture::FromEncoded(std::string("\x89PNG\r\n\x1a\n", 8) + "rest", banner.url);
        banner.done(texture, response);
    }
    // Cuts after the last slash, so ".../tmp/first_en.png" gives "first_en.png". Without a slash,
    // rfind gives npos, adding 1 wraps to 0, and the whole text is returned.
    static std::string FileOf(const std::string& url) { return url.substr(url.rfind('/') + 1); }

    GameObject* screen = nullptr;
    // Kept in order of request and not removed on completion, so the size counts downloads asked
    // for and an index names one of them.
    std::vector<PendingBanner> pending;
    std::vector<std::string> opened;
};

// The second event has no page and the third an empty one; paging must not depend on either.
constexpr const char* kThreeEvents
    = R"([{"img":"first","url":"https://velmora.game/e/1"},{"img":"second"},{"img":"third","url":""}])";

// The page is counted from 0, while the dialog's text counts from 1: page 2 of three shows "3 /
// 3".
struct PagingCase {
    const char* name;
    std::vector<bool> nexts; // true Next, false Prev
    int page;
};

TEST_F(ModalEventTest, PagesWrapAroundAndEachRefreshDownloadsTheBannerOnShow)
{
    // Three Next taps go 0, 1, 2 and back to 0. The last case goes 0, 1, 0, 1, 2.
    const PagingCase cases[] = {
        { "PrevOnTheFirstShowsTheLast", { false }, 2 },
        { "NextOnTheLastShowsTheFirst", { true, true, true }, 0 },
        { "BackAndForth", { true, false, true, true }, 2 },
    };
    const char* files[] = { "first_en.png", "second_en.png", "third_en.png" };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        pending.clear();
        ModalEvent* modal = Open(kThreeEvents);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->mNum, 3);
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(FileOf(pending[0].url), files[0]);
        for (bool next : c.nexts)
            ASSERT_TRUE(platform::ui::Tap(next ? modal->btnNext : modal->btnPrev));
        EXPECT_EQ(modal->mPage, c.page);
        // Opening asks for one banner and each tap for another, so three taps make four, even when
        // a page is seen again.
        ASSERT_EQ(pending.size(), c.nexts.size() + 1);
        EXPECT_EQ(FileOf(pending.back().url), files[c.page]);
        EXPECT_EQ(modal->txtPage->text(), std::to_string(c.page + 1) + " / 3");
        PopupManager::Instance()->CloseModal(&modal->gameObject());
        Frames(1);
    }
}

TEST_F(ModalEventTest, OneEventPagesToItselfAndDownloadsAgain)
{
    ModalEvent* modal = Open(R"([{"img":"solo"}])");
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(platform::ui::Tap(modal->btnPrev));
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    EXPECT_EQ(modal->mPage, 0);
    // One request for opening and one for each of the two taps, though the page stays 0.
    ASSERT_EQ(pending.size(), 3u);
    for (const PendingBanner& banner : pending)
        EXPECT_EQ(FileOf(banner.url), "solo_en.png");
}

TEST_F(ModalEventTest, BannerFileNameFollowsTheStoredLanguage)
{
    // Set before opening, because the first banner is requested as the dialog opens.
    platform::PlayerPrefs::SetInt("vlm_lang", 1);
    ASSERT_NE(Open(R"([{"img":"spring"}])"), nullptr);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].url, "https://files.velmora.game/tmp/spring_zh-cn.png");
}

TEST_F(ModalEventTest, LateBannerOfAnEventPagedAwayIsDropped)
{
    ModalEvent* modal = Open(kThreeEvents);
    ASSERT_NE(modal, nullptr);
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    ASSERT_EQ(pending.size(), 2u);
    Complete(pending[0], true); // the first event's picture, after the player paged on
    Frames(1);
    // A null texture together with the "event banner" sprite is how these tests recognise the
    // placeholder.
    EXPECT_EQ(modal->imgEvent->texture(), nullptr);
    EXPECT_EQ(modal->imgEvent->spriteRef().name, "event banner");
    // This download belongs to the page on show, so its picture is accepted.
    Complete(pending[1], true);
    Frames(1);
    ASSERT_NE(modal->imgEvent->texture(), nullptr);
    EXPECT_EQ(FileOf(modal->imgEvent->texture()->path), "second_en.png");

    // Paging on shows the placeholder until the next picture is there.
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    EXPECT_EQ(modal->imgEvent->texture(), nullptr);
}

TEST_F(ModalEventTest, FailedBannerShowsThePlaceholderAndIsLoggedOnce)
{
    ModalEvent* modal = Open(R"([{"img":"gone"},{"img":"other"}])");
    ASSERT_NE(modal, nullptr);
    // Capture starts after the dialog has opened, so it counts lines written from here on.
    platform::LogCapture log;
    Complete(pending[0], false);
    Frames(1);
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    // Of two events, the second Next wraps back to the first. pending then holds gone, other,
    // gone, so index 2 is the second failure of the same file, and the log must still name it
    // once.
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    ASSERT_EQ(pending.size(), 3u);
    Complete(pending[2], false);
    Frames(1);
    EXPECT_EQ(log.Count("gone_en.png"), 1);
    EXPECT_EQ(modal->imgEvent->texture(), nullptr);
    EXPECT_EQ(modal->imgEvent->spriteRef().name, "event banner");
    // Paging and closing still work.
    ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
    EXPECT_EQ(modal->mPage, 1);
    // The reference turns false once the object is destroyed, while the plain modal pointer must
    // not be used after closing.
    platform::Ref<GameObject> dialog = &modal->gameObject();
    ASSERT_TRUE(platform::ui::Tap(modal->btnClose));
    Frames(1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(PopupManager::Instance()->ModalCount(), 0);
}

TEST_F(ModalEventTest, BannerArrivingAfterTheDialogClosedTouchesNothing)
{
    ModalEvent* modal = Open(R"([{"img":"late"}])");
    ASSERT_NE(modal, nullptr);
    PopupManager::Instance()->CloseModal(&modal->gameObject());
    Frames(1);
    ASSERT_EQ(pending.size(), 1u);
    // The stored callback outlives the dialog. Nothing is asserted afterwards: the test passes
    // when the callback returns without using the destroyed dialog.
    Complete(pending[0], true);
    Frames(1);
}

struct TapCase {
    const char* event;
    const char* opened; // nullptr: nothing opened
};

TEST_F(ModalEventTest, TapOnTheBannerOpensOnlyAnHttpsPageAndKeepsTheDialog)
{
    // A missing address or one that is not text counts as no page. The javascript row needs the ~
    // delimiter, because its text contains )" and would end a plain raw string early.
    const TapCase cases[] = {
        { R"({"img":"a","url":"https://velmora.game/e/1"})", "https://velmora.game/e/1" },
        { R"({"img":"a","url":"http://velmora.game/e/1"})", nullptr },
        { R"~({"img":"a","url":"javascript:alert(1)"})~", nullptr },
        { R"({"img":"a","url":""})", nullptr },
        { R"({"img":"a"})", nullptr },
        { R"({"img":"a","url":5})", nullptr },
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.event);
        // The list is shared by all cases, so an address left from the case before would spoil the
        // comparison.
        opened.clear();
        ModalEvent* modal = Open(("[" + std::string(c.event) + "]").c_str());
        ASSERT_NE(modal, nullptr);
        ASSERT_TRUE(platform::ui::Tap(modal->btnEvent));
        EXPECT_EQ(opened, c.opened ? std::vector<std::string> { c.opened } : std::vector<std::string> {});
        EXPECT_EQ(PopupManager::Instance()->ModalCount(), 1);
        PopupManager::Instance()->CloseModal(&modal->gameObject());
        Frames(1);
    }
}

TEST_F(ModalEventTest, BoxStoresTodayWhenTickedAndForgetsItWhenUnticked)
{
    // Fixes the local day, so the text expected after ticking is known.
    SetLocalDay(2019, 3, 7);
    platform::PlayerPrefs::SetString(ModalEvent::kDontShowKey, "2019/3/7");
    ModalEvent* modal = Open(R"([{"img":"a"}])");
    ASSERT_NE(modal, nullptr);
    // It starts unticked whatever is stored.
    EXPECT_FALSE(modal->mIsDontShowToday);
    EXPECT_FALSE(modal->goCheck->activeSelf());
    // With the key gone, the value read after the tap can only have been written by the tap.
    platform::PlayerPrefs::DeleteKey(ModalEvent::kDontShowKey);

    ASSERT_TRUE(platform::ui::Tap(modal->btnDontShowToday));
    EXPECT_TRUE(modal->mIsDontShowToday);
    EXPECT_TRUE(modal->goCheck->activeSelf());
    EXPECT_EQ(platform::PlayerPrefs::GetString(ModalEvent::kDontShowKey), "2019/3/7");

    ASSERT_TRUE(platform::ui::Tap(modal->btnDontShowToday));
    EXPECT_FALSE(modal->mIsDontShowToday);
    EXPECT_FALSE(modal->goCheck->activeSelf());
    // Unticking removes the key itself; an empty value left behind would fail here.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(ModalEvent::kDontShowKey));
    EXPECT_EQ(PopupManager::Instance()->ModalCount(), 1);
}

TEST_F(ModalEventTest, BackKeyClosesTheDialog)
{
    platform::Ref<GameObject> dialog = &Open(R"([{"img":"a"}])")->gameObject();
    Frames(1);
    platform::Input::QueueKeyDown(platform::KeyCode::Escape);
    Frames(2);
    // The release is queued after the closing frames, so the key is not left held down.
    platform::Input::QueueKeyUp(platform::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(PopupManager::Instance()->ModalCount(), 0);
}

TEST_F(ModalEventTest, EventsOfTheWrongShapeShowNothingAndStillClose)
{
    struct ShapeCase {
        const char* events;
        int num;
        size_t downloads;
    };
    // An object in place of a list counts as no events. Inside a list, entries count whatever
    // their type, so the 5 makes the last case two events, but an entry without an image name asks
    // for no download.
    const ShapeCase cases[] = { { R"({"img":"a"})", 0, 0 }, { "[]", 0, 0 }, { R"([{"url":"https://x.org"}])", 1, 0 },
        { R"([5, {"img":"b"}])", 2, 0 } };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.events);
        pending.clear();
        ModalEvent* modal = Open(c.events);
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->mNum, c.num);
        // Read before the paging below, which moves the last case on to an event that does have an
        // image.
        EXPECT_EQ(pending.size(), c.downloads);
        // One step on and one back must end at page 0, also with no events, where there is no page
        // to wrap to.
        ASSERT_TRUE(platform::ui::Tap(modal->btnNext));
        ASSERT_TRUE(platform::ui::Tap(modal->btnPrev));
        EXPECT_EQ(modal->mPage, 0);
        ASSERT_TRUE(platform::ui::Tap(modal->btnClose));
        Frames(1);
        EXPECT_EQ(PopupManager::Instance()->ModalCount(), 0);
    }
}

} // namespace
} // namespace velmora
