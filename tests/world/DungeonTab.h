#pragma once

#include "foundation/PrefabLoader.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "world/wgDungeonField.h"
#include "world/wgRanking.h"
#include "world/wgRankingParts.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora::testing {

// The dungeon tab's template copied under a parent, with its league panel and ranking list,
// activated as the world-map page activates them: the panel, then the list.
struct DungeonTab {
    platform::GameObject* tab = nullptr;
    wgDungeonField* league = nullptr;
    wgRanking* ranking = nullptr;

    // The copy; its members stay null (and the test fails) when the template or a widget is missing.
    static DungeonTab Make(platform::Transform& parent)
    {
        DungeonTab made;
        auto prefab = PrefabLoader::GetPrefab("wgDungeonField");
        EXPECT_NE(prefab, nullptr);
        if (!prefab)
            return made;
        made.tab = prefab->Instantiate(&parent);
        made.league = made.tab->GetComponentInChildren<wgDungeonField>();
        made.ranking = made.tab->GetComponentInChildren<wgRanking>();
        EXPECT_NE(made.league, nullptr);
        EXPECT_NE(made.ranking, nullptr);
        return made;
    }
    bool Whole() const { return league && ranking; }
    void Activate() const
    {
        league->OnActivate();
        ranking->OnActivate();
    }
};

// The ranking rows under a content object, in order, without those on their way out.
inline std::vector<wgRankingParts*> RankingRows(const platform::Ref<platform::GameObject>& content)
{
    std::vector<wgRankingParts*> rows;
    if (content)
        for (const auto& child : content->transform().children())
            if (!child->IsMarkedDestroyed())
                if (auto* row = child->GetComponent<wgRankingParts>())
                    rows.push_back(row);
    return rows;
}

} // namespace velmora::testing
