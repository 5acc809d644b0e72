#pragma once

#include "ItemsFixture.h"

#include "foundation/ModalInfo.h"
#include "heroes/UIInventory.h"
#include "heroes/wgEquipmentInInventory.h"
#include "heroes/wgHeroEquipInventory.h"
#include "platform/Localization.h"
#include "platform/Ui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace velmora::testing {

// The inventory page on the game's templates, with gear of each kind a material rule cares
// about: a plain sword and ring, an epic axe, a worn helm, three stones of one stack, a chest
// without level or grade, and gear at the top of the level table.
class UpgradeTabFixture : public ItemsFixture {
protected:
    void SetUp() override
    {
        ItemsFixture::SetUp();
        store->SetInventory(Parse(R"([
            {"_id":"helm","code":500012,"group":211,"grade":1,"level":1,"exp":0,"equipState":1},
            {"_id":"sword","code":500004,"group":111,"grade":1,"level":1,"exp":0,"equipState":0},
            {"_id":"ring","code":500005,"group":330,"grade":2,"level":1,"exp":0,"equipState":0},
            {"_id":"axe","code":500006,"group":121,"grade":4,"level":1,"exp":0,"equipState":0},
            {"_id":"boots","code":500008,"group":241,"grade":3,"level":2,"exp":45,"equipState":0},
            {"_id":"top","code":500009,"group":231,"grade":1,"level":30,"exp":290,"equipState":0},
            {"_id":"stone","code":303002,"group":501,"grade":1,"amount":3,"equipState":0},
            {"_id":"chest","code":301001,"amount":2}])"));
        page = Make<UIInventory>("wgInventory");
        ASSERT_NE(page, nullptr);
        Frames(1);
        page->OnActivate();
    }

    // The page's tab `tab` opened and its grid drawn.
    wgHeroEquipInventory* OpenTab(int tab)
    {
        page->OnClickTab(tab);
        Frames(1);
        CloseAnyLoading();
        TakeButtonSounds();
        return grid = tab == 1 ? page->equipmentLevelup.heroEquipInventory.Get() : page->equipmentCombine.heroEquipInventory.Get();
    }
    // The requests of the path queued since the last call (nothing sends the queue here).
    std::vector<platform::Json> Sent(const std::string& path)
    {
        const std::vector<platform::Json> all = Queued(path);
        size_t& seen = mSeen[path];
        std::vector<platform::Json> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(seen, all.size())), all.end());
        seen = all.size();
        return fresh;
    }
    // The grid's record of the item.
    platform::Json GridRecord(const std::string& id) const
    {
        for (const auto& cell : grid->lstItemSlot)
            if (cell->GetItemInfo()["_id"].AsString() == id)
                return cell->GetItemInfo();
        return {};
    }
    wgEquipmentInInventory* GridCell(const std::string& id) const { return grid->GetItemObj(GridRecord(id)); }
    // Taps the grid's cell of the item, once the loading overlay of any request is gone.
    void Pick(const std::string& id)
    {
        CloseAnyLoading();
        wgEquipmentInInventory* cell = GridCell(id);
        ASSERT_NE(cell, nullptr) << id;
        ASSERT_TRUE(platform::ui::Tap(&cell->gameObject())) << id;
    }
    bool Marked(const std::string& id) const
    {
        wgEquipmentInInventory* cell = GridCell(id);
        return cell && cell->goCheck->activeInHierarchy();
    }
    // The texts of the info dialogs open, closing them.
    std::vector<std::string> TakeInfoDialogs()
    {
        std::vector<std::string> texts;
        while (auto* dialog = platform::FindObjectOfType<ModalInfo>()) {
            texts.push_back(dialog->txtInfo->text());
            popup->CloseModal(&dialog->gameObject());
            Frames(1);
        }
        return texts;
    }
    // Taps a button or cell of the tab, once the loading overlay is gone.
    template<class T>
    bool TapOn(const platform::Ref<T>& target)
    {
        CloseAnyLoading();
        return platform::ui::Tap(target);
    }
    static std::vector<std::string> Refusal(const char* term) { return { platform::Localization::Get(term) }; }
    // The "_id" texts of a body's list.
    static std::vector<std::string> Ids(const platform::Json& list)
    {
        std::vector<std::string> ids;
        for (const auto& id : list.Items())
            ids.push_back(id.AsString());
        return ids;
    }

    UIInventory* page = nullptr;
    wgHeroEquipInventory* grid = nullptr;

private:
    std::map<std::string, size_t> mSeen;
};

} // namespace velmora::testing
