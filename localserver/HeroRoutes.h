#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// The hero page's requests: the hero's abilities, its skills with their levels and states,
// equipping and taking off skills within the level's limit, and skill training as a timed
// task, started normally or finished at once for crystals, rushed or cancelled through the
// task requests ("/task/<id>/complete" and "/cancel").
//
// An account keeps its trained levels under "skills" (the code's decimal text -> level) and
// its running training under "skillTask".
class HeroRoutes {
public:
    static void Register(LocalRoutes& routes);
    // Whether the task of this id is the account's running training.
    static bool HasTask(LocalContext& c, std::string_view id);
    // "/task/<id>/complete" and "/cancel" of the running training.
    static nlohmann::json TaskAction(LocalContext& c);
};

} // namespace velmora::localserver
