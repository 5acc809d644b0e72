#pragma once

#include "localserver/LocalContext.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace velmora::localserver {

// One request path the model answers.
struct LocalRoute {
    // Whether the request needs the access token of a signed-in user with an account.
    bool signedIn = true;
    std::function<nlohmann::json(LocalContext&)> answer;
};

// The start of every "/task/<id>/<action>" path; the route "/task/*" answers them all.
inline constexpr std::string_view kTaskRoute = "/task/";

// The routes by request path.
using LocalRoutes = std::map<std::string, LocalRoute, std::less<>>;

} // namespace velmora::localserver
