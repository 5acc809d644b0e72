// What the wallet apps send back, through the Android bridge as the phone delivers it, to
// every answer handler of the four wallet services, each waiting for the operation the first
// byte picks; and the masking of wallet answers for the log.
#include "FuzzSupport.h"

#include "platform/AndroidBridge.h"
#include "wallet/MEETONESDK.h"
#include "wallet/MYKEYSDK.h"
#include "wallet/MeetOneService.h"
#include "wallet/MyKeyService.h"
#include "wallet/NOVASDK.h"
#include "wallet/NovaService.h"
#include "wallet/ScatterService.h"
#include "wallet/TokenPocketLink.h"
#include "wallet/WalletLog.h"

#include <array>
#include <utility>

using velmora::platform::AndroidBridge;

namespace {

constexpr std::array<std::pair<const char*, const char*>, 14> kHandlers { {
    { "_ScatterService", "onTpAuthLogin" },
    { "_ScatterService", "onTpPushTransaction" },
    { "_MeetOneService", "OnAuth" },
    { "_MeetOneService", "OnLogin" },
    { "_MeetOneService", "OnBid" },
    { "_MeetOneService", "OnBuyCP" },
    { "_MyKeyService", "OnAuth" },
    { "_MyKeyService", "OnLogin" },
    { "_MyKeyService", "OnBid" },
    { "_MyKeyService", "OnBuyCP" },
    { "_NovaService", "OnAuth" },
    { "_NovaService", "OnLogin" },
    { "_NovaService", "OnBid" },
    { "_NovaService", "OnBuyCP" },
} };

// The wallet apps take every call and answer nothing by themselves: the input is the answer.
void SilentWalletApps()
{
    AndroidBridge::Reset();
    for (const char* name : { velmora::TokenPocketLink::kClassName, velmora::MEETONE::MEETONESDK::kAndroidClass,
             velmora::MYKEY::MYKEYSDK::kAndroidClass, velmora::NOVA::NOVASDK::kAndroidClass })
        AndroidBridge::RegisterClass(name, [](std::string_view, const velmora::platform::BridgeArgs&) {});
}

// Starts an operation on a service, so that its answer handlers find something waiting.
void Start(velmora::WalletService& service, uint8_t operation)
{
    service.Setup();
    switch (operation % 3) {
    case 0: service.Login(); break;
    case 1: service.Bid("a1", 1, "1.5000 EOS"); break;
    default: service.BuyCP(10, 1, 5); break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velmora::fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t operation = data[0];
    const std::string answer(velmora::fuzz::Text(data + 1, size - 1));

    velmora::WalletLog::Describe(answer);

    velmora::fuzz::Clear();
    SilentWalletApps();
    Start(*velmora::ScatterService::Instance(), operation);
    Start(*velmora::MeetOneService::Instance(), operation);
    Start(*velmora::MyKeyService::Instance(), operation);
    Start(*velmora::NovaService::Instance(), operation);
    velmora::fuzz::Frame();
    for (const auto& [object, handler] : kHandlers)
        AndroidBridge::SendMessage(object, handler, answer);
    velmora::fuzz::Frame();
    velmora::fuzz::Frame();
    velmora::fuzz::Clear();
    AndroidBridge::Reset();
    return 0;
}
