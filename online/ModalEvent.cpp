/*
 * Shows a list of events one page at a time and loads the picture for the page on show. SetEvents,
 * OnClickPrev and OnClickNext set mPage and call Refresh, which puts up the placeholder and starts
 * a LoadBanner sequence. Quick paging can leave several downloads under way, so each sequence
 * compares its own page with mPage before it draws. The pictures come from a replaceable loader
 * shared by all dialogs, or from the HTTP client when none is set. The static helpers choose the
 * language, build the address and write the date.
 */
#include "online/ModalEvent.h"

#include "foundation/Common.h"
#include "foundation/GameSoundManager.h"
#include "foundation/PopupManager.h"
#include "foundation/net/FileServer.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/HttpUrl.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Text.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/UiGlue.h"

#include <ctime>
#include <utility>

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalEvent)

namespace {

using platform::Json;
using platform::Log;

// A function-local static is built on first use, so it is ready whenever it is called, even during
// static initialisation. It holds an empty function until SetBannerLoader fills it.
ModalEvent::BannerLoader& Loader()
{
    static ModalEvent::BannerLoader sLoader;
    return sLoader;
}

// What one download handed back, shared with its callback: the dialog may be gone by the
// time the answer arrives, and the callback must then touch nothing of it.
struct BannerDownload {
    // Set by any answer, good or bad, because LoadBanner waits on this flag alone. Whether texture
    // is null then tells failure from success.
    bool done = false;
    std::shared_ptr<platform::Texture> texture;
    std::string error;
};

} // namespace

// ---- Texts and addresses ----

std::string_view ModalEvent::LanguageCode(int language)
{
    if (language == static_cast<int>(Common::LANGUAGE::kor))
        return "ko";
    // Lower case on the file server, unlike the localisation code "zh-CN".
    if (language == static_cast<int>(Common::LANGUAGE::chn))
        return "zh-cn";
    // A stored value outside the known languages, such as 7, also ends here, so the file name
    // always gets a code.
    return "en";
}

int ModalEvent::StoredLanguage()
{
    using platform::SystemLanguage;
    int systemDefault = static_cast<int>(Common::LANGUAGE::eng);
    // The three Chinese system values share one game language, and a system language not listed
    // keeps the English default set above.
    switch (platform::Device::SystemLanguage()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional:
        systemDefault = static_cast<int>(Common::LANGUAGE::chn);
        break;
    case SystemLanguage::Korean:
        systemDefault = static_cast<int>(Common::LANGUAGE::kor);
        break;
    default:
        break;
    }
    // The system language is only the fallback. On a Korean device with 1 stored, the result is 1
    // and the banner is the "zh-cn" one.
    return platform::PlayerPrefs::GetInt("vlm_lang", systemDefault);
}

// An img of "spring" with the code "ko" gives the path "/tmp/spring_ko.png". Only img is escaped;
// escaping the folder too would change its slashes.
std::string ModalEvent::BannerUrl(std::string_view img, std::string_view languageCode)
{
    // "img" comes from the server: escaped, it stays one file name on the file server
    // whatever it holds ("/", "..", spaces, "?").
    return FileServer::Url(std::string(kBannerFolder) + platform::HttpUrl::Escape(img) + "_" + std::string(languageCode) + ".png");
}

std::string ModalEvent::DateText(std::chrono::system_clock::time_point when)
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm local {};
    // localtime_r fills the caller's own tm, while localtime would share one static buffer between
    // callers.
    if (!localtime_r(&seconds, &local)) {
        Log::Error("[ModalEvent] the local date cannot be read");
        return {};
    }
    // tm_year counts from 1900 and tm_mon from 0, so the fields 119, 2 and 7 are written as
    // 2019/3/7.
    return std::to_string(local.tm_year + 1900) + "/" + std::to_string(local.tm_mon + 1) + "/"
        + std::to_string(local.tm_mday);
}

std::string ModalEvent::TodayText() { return DateText(platform::Time::Now()); }

bool ModalEvent::IsOpenableUrl(std::string_view url)
{
    // Only an https page leaves the game; any other scheme in a server answer is ignored.
    constexpr std::string_view kScheme = "https://";
    return url.size() > kScheme.size() && url.substr(0, kScheme.size()) == kScheme;
}

// Takes effect with the next banner; a download already started keeps the loader it was given to.
void ModalEvent::SetBannerLoader(BannerLoader loader) { Loader() = std::move(loader); }

// ---- Dialog ----

void ModalEvent::Bind(platform::Binder& b)
{
    b.Ref("imgEvent", imgEvent);
    b.Ref("goCheck", goCheck);
    b.Ref("btnEvent", btnEvent);
    b.Ref("btnPrev", btnPrev);
    b.Ref("btnNext", btnNext);
    b.Ref("btnDontShowToday", btnDontShowToday);
    b.Ref("btnClose", btnClose);
    b.Ref("txtTitle", txtTitle);
    b.Ref("txtDontShowToday", txtDontShowToday);
    b.Ref("txtClose", txtClose);
    b.Ref("txtPage", txtPage);
}

void ModalEvent::Awake()
{
    platform::OnClick(btnEvent, this, &ModalEvent::OnClickEvent);
    platform::OnClick(btnPrev, this, &ModalEvent::OnClickPrev);
    platform::OnClick(btnNext, this, &ModalEvent::OnClickNext);
    platform::OnClick(btnDontShowToday, this, &ModalEvent::OnClickDontShowToday);
    platform::OnClick(btnClose, this, &ModalEvent::OnClickClose);
    platform::SetText(txtTitle, platform::Localization::Get("event_title"));
    platform::SetText(txtDontShowToday, platform::Localization::Get("event_dontshow"));
    platform::SetText(txtClose, platform::Localization::Get("close"));
    // The template's sprite has to be remembered before a banner first replaces it, or
    // ShowPlaceholder would bring back an old banner.
    if (auto* image = imgEvent.Get())
        mPlaceholder = image->spriteRef();
    // The box always starts unticked, whatever the stored day says.
    mIsDontShowToday = false;
    platform::SetActive(goCheck, false);
}

void ModalEvent::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

void ModalEvent::SetEvents(Json events)
{
    // An empty array takes the place of anything else, so mNum becomes 0, the paging buttons
    // return early and CurrentEvent yields an empty handle.
    if (!events.IsArray()) {
        Log::Warning("[ModalEvent::SetEvents] the events are not an array; none is shown");
        events = Json::Array();
    }
    mEvents = std::move(events);
    mPage = 0;
    mNum = static_cast<int32_t>(mEvents.Size());
    Refresh();
}

Json ModalEvent::CurrentEvent() const
{
    // With no events, page 0 already fails the second test, so an empty list is never indexed.
    // Refresh recognises the empty handle with IsValid.
    if (mPage < 0 || mPage >= mNum)
        return {};
    return mEvents[static_cast<size_t>(mPage)];
}

void ModalEvent::OnClickPrev()
{
    GameSoundManager::PlayButtonSound();
    if (mNum <= 0)
        return;
    // With three events, page 0 goes to 2 and page 2 to 1. A single event stays on page 0, yet
    // Refresh still loads its banner again.
    mPage = mPage == 0 ? mNum - 1 : mPage - 1;
    Refresh();
}

void ModalEvent::OnClickNext()
{
    GameSoundManager::PlayButtonSound();
    if (mNum <= 0)
        return;
    // With three events, page 1 goes to 2; from page 2 the test 3 < 3 fails and the page returns
    // to 0.
    mPage = mPage + 1 < mNum ? mPage + 1 : 0;
    Refresh();
}

void ModalEvent::OnClickEvent()
{
    GameSoundManager::PlayButtonSound();
    const std::string url = CurrentEvent()["url"].AsString();
    // An event without an address ends the tap silently; one whose address is refused below is
    // logged, without the address itself.
    if (url.empty())
        return;
    if (!IsOpenableUrl(url)) {
        Log::Warning("[ModalEvent] the event's page is not an https address; not opened");
        return;
    }
    platform::Device::OpenURL(url);
}

void ModalEvent::OnClickDontShowToday()
{
    GameSoundManager::PlayButtonSound();
    // Flag, tick mark and stored day change together. Awake clears the flag but leaves the stored
    // key, so the first tap in a reopened dialog stores today again and only the second deletes
    // the key.
    mIsDontShowToday = !mIsDontShowToday;
    platform::SetActive(goCheck, mIsDontShowToday);
    if (mIsDontShowToday)
        platform::PlayerPrefs::SetString(kDontShowKey, TodayText());
    else
        platform::PlayerPrefs::DeleteKey(kDontShowKey);
}

void ModalEvent::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

void ModalEvent::ShowPlaceholder()
{
    if (auto* image = imgEvent.Get())
        image->SetSprite(mPlaceholder);
}

void ModalEvent::Refresh()
{
    // Goes first so that the previous event's picture does not stay under the new page number
    // while loading, or when one of the early returns below is taken.
    ShowPlaceholder();
    platform::SetText(txtPage, mNum > 0 ? std::to_string(mPage + 1) + " / " + std::to_string(mNum) : std::string());
    const Json event = CurrentEvent();
    if (!event.IsValid())
        return;
    const std::string img = event["img"].AsString();
    if (img.empty()) {
        Log::Warning("[ModalEvent] event " + std::to_string(mPage) + " names no banner");
        return;
    }
    StartSequence(LoadBanner(mPage, BannerUrl(img, LanguageCode(StoredLanguage()))));
}

// Both parameters are taken by value because the coroutine outlives the call in Refresh; a
// reference to the temporary address would dangle after the first suspension.
platform::Sequence ModalEvent::LoadBanner(int32_t page, std::string url)
{
    auto download = std::make_shared<BannerDownload>();
    auto done = [download](std::shared_ptr<platform::Texture> texture, const platform::HttpResponse& response) {
        download->done = true;
        download->texture = std::move(texture);
        download->error = response.error;
    };
    if (Loader())
        Loader()(url, std::move(done));
    else
        platform::HttpClient::Instance().GetTexture(url, std::move(done));
    // The condition holds a plain pointer into the state this frame keeps alive: GCC 12 may
    // destroy the temporaries of a co_await expression twice, which an owning capture would
    // turn into a double release.
    const BannerDownload* state = download.get();
    co_await platform::WaitUntil([state] { return state->done; });

    // The player may have paged away meanwhile: only the event on show takes a picture.
    if (page != mPage)
        co_return;
    // Paging away and back starts a second download for the same page. Both pass the page test
    // above and may draw, but each brings a picture of the event on show.
    if (download->texture) {
        if (auto* image = imgEvent.Get())
            image->SetTexture(download->texture);
        co_return;
    }
    ShowPlaceholder();
    // insert reports true only for an address not yet in the set, so a banner that fails again
    // after wrapping round adds no second line. The same event in another language has another
    // address and is logged separately.
    if (mReportedFailures.insert(url).second) {
        // The address holds no secret; the reason is the client's own short text.
        const std::string why = download->error.empty() ? "no picture" : download->error;
        Log::Warning("[ModalEvent] banner " + url + " could not be shown: " + why);
    }
}

GameObject* PopupManager::AddModalEvent(Transform* parent, Json events)
{
    // The callback moves the events out of this function's own parameter, which it holds by
    // reference, so it must run before the return and no more than once.
    return OpenDialog<ModalEvent>(parent, "ModalEvent",
        [&](ModalEvent& modal) { modal.SetEvents(std::move(events)); });
}

} // namespace velmora
