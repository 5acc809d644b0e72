#pragma once

#include "platform/Component.h"
#include "platform/HttpClient.h"
#include "platform/Json.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/SpriteRef.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace velmora::platform {
class Button;
class GameObject;
class Image;
class Text;
}

namespace velmora {

// The game server's event banners, one page per event, opened by the lobby through
// PopupManager::AddModalEvent: paging with wrap-around, a tap on the picture that opens the
// event's web page, and a don't-show-today box kept in "vlm_event_dontshow".
//
// Each banner is a PNG on the file server, in kBannerFolder: "img" + "_" + language code + ".png".
// Every refresh downloads the banner of the event on show; a download that completes after
// the player paged away is dropped. While a picture loads, or when it cannot be had, the
// template's placeholder sprite shows (a failed banner is logged once per dialog).
class ModalEvent : public platform::Component {
public:
    // The banners' folder on the file server.
    static constexpr std::string_view kBannerFolder = "/tmp/";
    // The stored day on which the box was ticked.
    static constexpr std::string_view kDontShowKey = "vlm_event_dontshow";
    // Where a banner comes from: starts a download of url and calls done inside a later
    // frame, as HttpClient::GetTexture does.
    using BannerLoader = std::function<void(const std::string& url, platform::HttpTextureDone done)>;

    // Keeps the events, shows the first one and starts its download. Called once, by the
    // popup manager; anything but an array counts as no events.
    void SetEvents(platform::Json events);
    // Pages back, from the first event to the last.
    void OnClickPrev();
    // Pages on, from the last event to the first.
    void OnClickNext();
    // Opens the web page of the event on show when its "url" is an https address.
    void OnClickEvent();
    // Flips the box: ticked stores today in "vlm_event_dontshow", unticked deletes the key.
    void OnClickDontShowToday();
    // Closes the dialog through the popup manager (also the back key).
    void OnClickClose();

    // The code in a banner's file name for a "vlm_lang" value: 2 "ko", 1 "zh-cn", else "en".
    static std::string_view LanguageCode(int language);
    // "vlm_lang", read with the default the system language gives (Chinese 1, Korean 2, else 0).
    static int StoredLanguage();
    // The banner's address: the file server (FileServer::BaseUrl, so in local play the local
    // server) + kBannerFolder + the escaped "img" + "_" + code + ".png".
    static std::string BannerUrl(std::string_view img, std::string_view languageCode);
    // A local date as year "/" month "/" day without leading zeros ("2019/3/7").
    static std::string DateText(std::chrono::system_clock::time_point when);
    // Today, from Time::Now() on the local clock, as DateText writes it.
    static std::string TodayText();
    // Whether an event's "url" may be opened: an https address.
    static bool IsOpenableUrl(std::string_view url);

    // Replaces where banners are downloaded from (tests); an empty loader restores the
    // game's HTTP client.
    static void SetBannerLoader(BannerLoader loader);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalEvent"; }

    platform::Ref<platform::Image> imgEvent;
    platform::Ref<platform::GameObject> goCheck;
    platform::Json mEvents = platform::Json::Array();
    int32_t mPage = 0;
    int32_t mNum = 0;
    bool mIsDontShowToday = false;

    platform::Ref<platform::Button> btnEvent;
    platform::Ref<platform::Button> btnPrev;
    platform::Ref<platform::Button> btnNext;
    platform::Ref<platform::Button> btnDontShowToday;
    platform::Ref<platform::Button> btnClose;
    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtDontShowToday;
    platform::Ref<platform::Text> txtClose;
    platform::Ref<platform::Text> txtPage;

    // The event on show; an empty handle when there is none.
    platform::Json CurrentEvent() const;

protected:
    // Wires the buttons, localises the labels and starts with the box unticked.
    void Awake() override;
    // The back key closes the dialog.
    void Update() override;

private:
    // Shows the placeholder and the page number and starts the banner of mPage.
    void Refresh();
    // Waits for one banner; only the event still on show takes its picture.
    platform::Sequence LoadBanner(int32_t page, std::string url);
    void ShowPlaceholder();

    platform::SpriteRef mPlaceholder;
    // Banner addresses that failed in this dialog, so quick paging writes one line each.
    std::set<std::string, std::less<>> mReportedFailures;
};

} // namespace velmora
