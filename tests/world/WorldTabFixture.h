#pragma once

#include "heroes/ItemsFixture.h"
#include "heroes/ObjHero.h"
#include "platform/Engine.h"
#include "platform/Ui.h"
#include "world/wgFieldInfo.h"
#include "world/wgMercenarySlot.h"
#include "world/wgWorldField.h"
#include "world/wgWorldMercenaryList.h"

#include <string>
#include <vector>

namespace velmora::testing {

// The world-map answers and taps the carousels' tests share.
class WorldMapFixture : public ItemsFixture {
protected:
    // A "/worldmap/getFieldInfo" answer for a field between prev and next, with heroes "h1"...
    static platform::Json FieldAnswer(int code, int prev, int next, int heroes = 0, int hardLeft = 2)
    {
        std::string mercenaries;
        for (int i = 1; i <= heroes; ++i)
            mercenaries += std::string(i > 1 ? "," : "") + R"({"_id":"h)" + std::to_string(i)
                + R"(","name":"Hero )" + std::to_string(i) + R"(","level":)" + std::to_string(i)
                + R"(,"classCode":100,"equippedGears":[],"equippedPets":[]})";
        return Parse(R"({"result":true,"fieldInfo":{"code":)" + std::to_string(code) + R"(,"prev":)"
            + std::to_string(prev) + R"(,"next":)" + std::to_string(next) + R"(,"difficulty":1},"numLimits":[[5,5],[5,5],[)"
            + std::to_string(hardLeft) + R"(,3]],"mercenaryList":[)" + mercenaries + "]}");
    }

    // Taps as a finger would, once the loading overlay of the requests sent so far is gone.
    template<class T>
    static bool Press(const platform::Ref<T>& target)
    {
        CloseAnyLoading();
        return platform::ui::Tap(target);
    }

    void AnswerFields(std::string_view availableFields, int recent)
    {
        Answer("/worldmap/getFields", Parse(R"({"result":true,"availableFields":)" + std::string(availableFields)
            + R"(,"recentFieldInfo":{"code":)" + std::to_string(recent) + "}}"));
    }

    void AnswerField(const platform::Json& answer) { Answer("/worldmap/getFieldInfo", answer); }
};

// The world tab on its own template, wired as the world-map page wires it, and activated in
// the page's order: the carousel, then the mercenary list.
class WorldTabFixture : public WorldMapFixture {
protected:
    void SetUp() override
    {
        WorldMapFixture::SetUp();
        auto prefab = PrefabLoader::GetPrefab("wgWorld");
        ASSERT_NE(prefab, nullptr);
        tab = prefab->Instantiate(&screen->transform());
        field = tab->GetComponentInChildren<wgWorldField>();
        list = tab->GetComponentInChildren<wgWorldMercenaryList>();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(list, nullptr);
        list->SetHeroInfoCB([this](const platform::Json& hero) { field->SetMercenary(hero); });
        list->SetFieldMoveCB([this] { return field->IsFieldMoving(); });
        field->SetActivePartyCB([this](bool active) { list->SetActiveParty(active); });
        Frames(1);
    }

    void Activate()
    {
        field->OnActivate();
        list->OnActivate();
    }

    // The cards of the list that show a hero.
    std::vector<wgMercenarySlot*> HeroCards() const
    {
        std::vector<wgMercenarySlot*> cards;
        for (const auto& card : list->lstMercenarySlot)
            if (card && card->mHeroInfo)
                cards.push_back(card.Get());
        return cards;
    }

    // The "_id" of the party figures shown, in figure order.
    std::vector<std::string> Party() const
    {
        std::vector<std::string> ids;
        for (const auto& figure : field->objParties)
            if (figure && figure->gameObject().activeSelf())
                ids.push_back(figure->GetHeroInfo()["_id"].AsString());
        return ids;
    }

    wgFieldInfo* Centre() const { return field->mFieldInfoList[1].Get(); }

    int StarsShown(const wgFieldInfo& card) const
    {
        int shown = 0;
        for (const auto& star : card.imgDifficulty)
            shown += Shown(star) ? 1 : 0;
        return shown;
    }

    static bool Locked(const platform::Ref<platform::Button>& button)
    {
        platform::Transform* lock = button->transform().Find("imgLock");
        return !button->interactable() && lock && lock->gameObject().activeSelf();
    }

    platform::GameObject* tab = nullptr;
    wgWorldField* field = nullptr;
    wgWorldMercenaryList* list = nullptr;
};

} // namespace velmora::testing
