#pragma once

#include "platform/Json.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmora::testing {

// A field JSON of N x N areas in the store's layout: "stageSize" and "areas" with "id", "obj"
// and "routes" (up, down, left, right). Areas are joined in pairs of neighbours; every
// other route is closed. Objects default to 0 (none).
inline platform::Json FieldGrid(int stageSize, const std::map<int, int>& objects,
    const std::vector<std::pair<int, int>>& links)
{
    platform::Json areas = platform::Json::Array();
    for (int id = 1; id <= stageSize * stageSize; ++id) {
        platform::Json area = platform::Json::Object();
        area.Set("id", platform::Json(id));
        auto obj = objects.find(id);
        area.Set("obj", platform::Json(obj == objects.end() ? 0 : obj->second));
        platform::Json routes = platform::Json::Array();
        for (int i = 0; i < 4; ++i)
            routes.Add(platform::Json(0));
        area.Set("routes", routes);
        areas.Add(area);
    }
    auto join = [&](int from, int to) {
        const int diff = to - from;
        const int direction = diff == -stageSize ? 0 : diff == stageSize ? 1 : diff == -1 ? 2 : 3;
        areas[static_cast<size_t>(from - 1)]["routes"].SetAt(static_cast<size_t>(direction), platform::Json(to));
    };
    for (auto [a, b] : links) {
        join(a, b);
        join(b, a);
    }
    platform::Json field = platform::Json::Object();
    field.Set("stageSize", platform::Json(stageSize));
    field.Set("areas", areas);
    return field;
}

// Every neighbour joined to every other: an open N x N field.
inline platform::Json OpenFieldGrid(int stageSize, const std::map<int, int>& objects)
{
    std::vector<std::pair<int, int>> links;
    for (int id = 1; id <= stageSize * stageSize; ++id) {
        if ((id - 1) % stageSize + 1 < stageSize)
            links.emplace_back(id, id + 1);
        if (id + stageSize <= stageSize * stageSize)
            links.emplace_back(id, id + stageSize);
    }
    return FieldGrid(stageSize, objects, links);
}

} // namespace velmora::testing
