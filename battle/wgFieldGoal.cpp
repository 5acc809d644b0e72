/*
 * Recounts the minimap's cells from scratch on each RefreshGoal and writes the revealed share into
 * the label; no tally is kept between calls.
 */
#include "battle/wgFieldGoal.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(wgFieldGoal)

void wgFieldGoal::Bind(platform::Binder& b) { b.Ref("objMinimap", objMinimap); }

std::string wgFieldGoal::RateText(int visited, int total)
{
    if (total < 1)
        return "0%";
    // Widened to 64 bits before the multiplication so that it cannot overflow; 2 of 3 gives 200 /
    // 3 = 66%.
    return std::to_string(static_cast<int64_t>(visited) * 100 / total) + "%";
}

void wgFieldGoal::RefreshGoal()
{
    int total = 0;
    int visited = 0;
    if (platform::GameObject* cells = objMinimap.Get()) {
        for (const auto& cell : cells->transform().children()) {
            // Cells marked destroyed can still be among the children and must not count.
            if (cell->IsMarkedDestroyed())
                continue;
            ++total;
            // Being active in the hierarchy needs the parents active too, so cells under a hidden
            // minimap count as unvisited.
            if (const platform::Transform* box = cell->transform().Find("imgBox"); box && box->gameObject().activeInHierarchy())
                ++visited;
        }
    }
    platform::Transform* label = transform().Find("txtGoal");
    platform::Text* text = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
    if (!text) {
        platform::Log::Error("wgFieldGoal: no \"txtGoal\" label");
        return;
    }
    text->SetText(RateText(visited, total));
}

} // namespace velmora
