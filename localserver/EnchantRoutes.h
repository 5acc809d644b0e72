#pragma once

#include "localserver/LocalRoute.h"

namespace velmora::localserver {

// Enchanting and the pet skill-up: the odds and previews, and the attempts, whose outcome is
// drawn from the seed's odds unless the seed fixes it. A normal enchant is a timed task kept
// in the account's "tasks", whose "/task/<id>/complete", "/claim" and "/cancel" the task
// route hands here.
class EnchantRoutes {
public:
    static void Register(LocalRoutes& routes);
    // "item_enchant" while an enchanting task's time is over and it waits for its claim.
    static void AddRedDots(LocalContext& c, nlohmann::json& reddot);
    // "/task/<id>/complete", "/claim" and "/cancel" of the tasks kept under "tasks".
    static nlohmann::json TaskAction(LocalContext& c);
};

} // namespace velmora::localserver
