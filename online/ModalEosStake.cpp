/*
 * Reads two typed EOS amounts and passes them to ScatterService as a stake or an unstake. Both
 * buttons run through HandOver, where ReadAmounts either turns the texts into whole units or stops
 * the tap. The wallet's outcome comes back as an event, and both listeners end in Finish, which
 * requests the account and closes the dialog.
 */
#include "online/ModalEosStake.h"

#include "foundation/EventManager.h"
#include "foundation/GameSoundManager.h"
#include "foundation/net/APIService.h"
#include "foundation/PopupManager.h"
#include "foundation/TextBlanks.h"
#include "online/TermLabels.h"
#include "platform/Binder.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/UiGlue.h"
#include "wallet/EosAmount.h"
#include "wallet/ScatterService.h"

namespace velmora {

using platform::GameObject;
using platform::Transform;

VELMORA_REGISTER_COMPONENT(ModalEosStake)

using platform::Json;
using platform::Log;

namespace {

// One typed amount: an empty text is 0.
std::optional<int64_t> ReadOne(std::string_view text, std::string_view name)
{
    // Blank text is caught before Parse so that one field can be left empty: a blank CPU with a
    // NET of 1.5 becomes 0 and 15000 units.
    if (TrimBlanks(text).empty())
        return 0;
    const auto units = EosAmount::Parse(text);
    if (!units)
        Log::Warning("[ModalEosStake] the " + std::string(name) + " amount is not an EOS amount with at most four decimals; nothing is sent");
    else if (*units < 0)
        Log::Warning("[ModalEosStake] the " + std::string(name) + " amount is negative; nothing is sent");
    else
        return units;
    // Both logged failures end here. The empty result is distinct from 0, which is a valid amount
    // as long as the other one is not 0.
    return std::nullopt;
}

} // namespace

std::optional<ModalEosStake::StakeAmounts> ModalEosStake::ReadAmounts(std::string_view cpuText, std::string_view netText)
{
    // Both texts are read before either result is tested, so a single tap logs what is wrong with
    // each field.
    const auto cpu = ReadOne(cpuText, "CPU");
    const auto net = ReadOne(netText, "NET");
    if (!cpu || !net)
        return std::nullopt;
    // Only the pair 0 and 0 is refused; staking for CPU alone or NET alone goes through.
    if (*cpu == 0 && *net == 0) {
        Log::Info("[ModalEosStake] both amounts are 0; nothing is sent");
        return std::nullopt;
    }
    return StakeAmounts { *cpu, *net };
}

void ModalEosStake::Bind(platform::Binder& b)
{
    b.Ref("objPanelStake", objPanelStake);
    b.Ref("objPanelUnstake", objPanelUnstake);
    b.Ref("txtCpu", txtCpu);
    b.Ref("txtNet", txtNet);
    b.Ref("objBtnStake", objBtnStake);
    b.Ref("objBtnUnstake", objBtnUnstake);
    b.Ref("btnClose", btnClose);
    b.RefList("txtTerms", txtTerms);
}

void ModalEosStake::Awake()
{
    // The buttons are children of this dialog, so they never outlive it.
    platform::OnClick(objBtnStake, this, &ModalEosStake::OnClickStake);
    platform::OnClick(objBtnUnstake, this, &ModalEosStake::OnClickUnstake);
    platform::OnClick(btnClose, this, &ModalEosStake::OnClickClose);
    LocalizeTermLabels(txtTerms);
    mSubscriptions.Listen("/scatter/stake", this, &ModalEosStake::OnScatterStake);
    mSubscriptions.Listen("/scatter/unstake", this, &ModalEosStake::OnScatterUnstake);
}

void ModalEosStake::Update()
{
    if (!platform::Input::GetKeyDown(platform::KeyCode::Escape))
        return;
    if (PopupManager::Instance()->TakeBackKey(gameObject()))
        OnClickClose();
}

// The listeners are bound to this object, so both must be dropped before it goes away; an answer
// arriving later would otherwise call into a destroyed dialog.
void ModalEosStake::OnDestroy() { mSubscriptions.Reset(); }

void ModalEosStake::SetInfo(Common::STAKE_STATE state)
{
    // Without this test any other value would count as not unstake below and bring up the stake
    // side.
    if (state != Common::STAKE_STATE::stake && state != Common::STAKE_STATE::unstake)
        return;
    // One flag drives all four objects, so the visible button belongs to the visible panel and the
    // opposite pair is hidden.
    const bool unstake = state == Common::STAKE_STATE::unstake;
    platform::SetActive(objPanelStake, !unstake);
    platform::SetActive(objBtnStake, !unstake);
    platform::SetActive(objPanelUnstake, unstake);
    platform::SetActive(objBtnUnstake, unstake);
}

void ModalEosStake::OnClickStake() { HandOver(true); }

void ModalEosStake::OnClickUnstake() { HandOver(false); }

void ModalEosStake::HandOver(bool stake)
{
    GameSoundManager::PlayButtonSound();
    const platform::InputField* cpuField = txtCpu.Get();
    const platform::InputField* netField = txtNet.Get();
    // A missing input field reads as empty text and so as 0. With both missing, ReadAmounts sees
    // two zeros and the tap sends nothing.
    const auto amounts = ReadAmounts(cpuField ? cpuField->text() : std::string(), netField ? netField->text() : std::string());
    if (!amounts)
        return;
    ScatterService* wallet = ScatterService::Instance();
    // The dialog stays open; the service shows the loading overlay until the wallet answers.
    if (stake)
        (void)wallet->Stake(amounts->cpu, amounts->net);
    else
        (void)wallet->UnStake(amounts->cpu, amounts->net);
}

void ModalEosStake::OnClickClose() { PopupManager::Instance()->CloseModal(&gameObject()); }

// The payload is not read, here or for unstaking: the arrival of the event alone counts as the
// outcome.
void ModalEosStake::OnScatterStake(const std::string&, const Json&) { Finish(); }

void ModalEosStake::OnScatterUnstake(const std::string&, const Json&) { Finish(); }

// The account's answer is not handled in this dialog, so it can close right after sending the
// request.
void ModalEosStake::Finish()
{
    // The account dialog beneath refreshes its resource tab from this answer.
    APIService::GetAccount();
    // Closing marks the dialog at once, so a second outcome in this frame reaches it no more.
    OnClickClose();
}

GameObject* PopupManager::AddModalEosStake(Transform* parent, Common::STAKE_STATE state)
{
    // The callback captures state by reference, so it has to run before this function returns.
    return OpenDialog<ModalEosStake>(parent, "ModalEosStake", [&](ModalEosStake& modal) { modal.SetInfo(state); });
}

} // namespace velmora
