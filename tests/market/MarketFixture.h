#pragma once

#include "heroes/ItemsFixture.h"

#include "market/BidRoad.h"
#include "platform/InputField.h"
#include "platform/Localization.h"
#include "platform/Text.h"

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// The market's screens on the game's templates: the item screens' fixture with the three
// sale fees priced, a wallet player signed in, no payment under way, and the server clock
// held at "2024-03-05 06:07:08".
class MarketFixture : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        store->Products = Parse(R"({"15":10,"16":20,"17":40})");
        store->Wallet = "tp";
        store->UserInfo.Set("wallet", platform::Json("tp"));
        store->BidId = 0;
        BidRoad::ResetPayment();
        // The server clock held still, so the texts counted from it do not move.
        DataManager::SetMonotonicClock([] { return std::chrono::steady_clock::time_point(); });
        ASSERT_TRUE(store->InitDBTime("2024-03-05 06:07:08"));
    }
    void TearDown() override
    {
        DataManager::SetMonotonicClock(nullptr);
        ItemsFixture::TearDown();
    }

    // A fresh engine, store and screen for the next case of a table.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    void SignInGuest()
    {
        store->Wallet = "GUEST";
        store->UserInfo.Set("wallet", platform::Json("GUEST"));
    }

    // Publishes an answer as the request queue does: the loading overlay closes, then the
    // store's handler and the listeners run.
    static void Reply(const std::string& path, const platform::Json& json)
    {
        PopupManager::CloseLoading();
        Answer(path, json);
    }

    // Hides the overlay of the requests sent, whose answers the case does not wait for, so
    // the next tap reaches the screen.
    static void SkipAnswers() { PopupManager::CloseLoading(); }

    static std::string Term(std::string_view term) { return platform::Localization::Get(term); }
    static std::string TextOf(const platform::Ref<platform::Text>& text) { return text ? text->text() : std::string(); }
    // The localised texts of the terms, for comparing with the info dialogs open.
    static std::vector<std::string> Terms(std::initializer_list<std::string_view> terms)
    {
        std::vector<std::string> texts;
        for (std::string_view term : terms)
            texts.push_back(Term(term));
        return texts;
    }
    // Closes every info dialog open now.
    void CloseInfos()
    {
        for (auto* info : canvas->GetComponentsInChildren<ModalInfo>())
            PopupManager::Instance()->CloseModal(&info->gameObject());
        Frames(1);
    }
};

} // namespace velmora::testing
