#pragma once

#include "foundation/Common.h"
#include "foundation/Subscriptions.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class InputField;
class Text;
}

namespace velmora {

// Stakes EOS for CPU and NET bandwidth, or unstakes it, from the account dialog's resource
// tab (PopupManager::AddModalEosStake, which calls SetInfo). Both always go through the
// TokenPocket service, whichever wallet signed in: the other wallets offer no staking. On the
// wallet's outcome the account is asked for again and the dialog closes; a wallet failure
// raises nothing, so the dialog stays.
//
// The typed amounts are read exactly into units of 0.0001 EOS: a float would hand the wallet
// 1234.5677 for a typed 1234.5678. A text that is not such an amount, a negative amount, or
// two zero amounts send nothing.
class ModalEosStake : public platform::Component {
public:
    // The two amounts of a tap, in units of 0.0001 EOS.
    struct StakeAmounts {
        int64_t cpu = 0;
        int64_t net = 0;
    };
    // The amounts of the two texts (an empty text is 0); nothing, with the reason logged,
    // when a text is not an exact amount, an amount is negative, or both are 0.
    static std::optional<StakeAmounts> ReadAmounts(std::string_view cpuText, std::string_view netText);

    // Shows the stake or the unstake panel and button; any other value changes nothing.
    void SetInfo(Common::STAKE_STATE state);
    // Hands the typed amounts to the wallet's staking.
    void OnClickStake();
    // Hands the typed amounts to the wallet's unstaking.
    void OnClickUnstake();
    // Closes the dialog (also the back key).
    void OnClickClose();
    // "/scatter/stake": asks for the account again and closes the dialog.
    void OnScatterStake(const std::string& cmd, const platform::Json& json);
    // "/scatter/unstake": as OnScatterStake.
    void OnScatterUnstake(const std::string& cmd, const platform::Json& json);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "ModalEosStake"; }

    platform::Ref<platform::GameObject> objPanelStake;
    platform::Ref<platform::GameObject> objPanelUnstake;
    platform::Ref<platform::InputField> txtCpu;
    platform::Ref<platform::InputField> txtNet;
    platform::Ref<platform::GameObject> objBtnStake;
    platform::Ref<platform::GameObject> objBtnUnstake;
    platform::Ref<platform::Button> btnClose;
    // Labels whose template text is a localisation term.
    std::vector<platform::Ref<platform::Text>> txtTerms;

protected:
    // Wires the buttons, localises the labels and subscribes the two outcome listeners.
    void Awake() override;
    // The back key, once per press and only while this is the top dialog.
    void Update() override;
    // Drops the subscriptions.
    void OnDestroy() override;

private:
    void HandOver(bool stake);
    void Finish();
    Subscriptions mSubscriptions;
};

} // namespace velmora
