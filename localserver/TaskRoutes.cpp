/*
 * Sends each timed-task request to the handler that owns the task, chosen by the id in the path,
 * so one wildcard route serves both kinds.
 */
#include "localserver/TaskRoutes.h"

#include "localserver/EnchantRoutes.h"
#include "localserver/HeroRoutes.h"

#include <string>
#include <string_view>

namespace velmora::localserver {

namespace {

nlohmann::json TaskAction(LocalContext& c)
{
    const std::string_view path = c.Path();
    // The min keeps substr from throwing on a path shorter than the prefix.
    const std::string_view rest = path.substr(std::min(path.size(), kTaskRoute.size()));
    const std::string_view id = rest.substr(0, rest.find('/'));
    if (HeroRoutes::HasTask(c, id))
        return HeroRoutes::TaskAction(c);
    return EnchantRoutes::TaskAction(c);
}

} // namespace

void TaskRoutes::Register(LocalRoutes& routes)
{
    routes[std::string(kTaskRoute) + "*"] = { true, TaskAction };
}

} // namespace velmora::localserver
