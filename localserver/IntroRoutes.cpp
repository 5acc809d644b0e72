#include "localserver/IntroRoutes.h"

namespace velmora::localserver {

namespace {

// The client counts answers and reads nothing of them; "seq" is sent back for whoever watches.
nlohmann::json Ping(LocalContext& c)
{
    return LocalContext::Success({ { "seq", c.body.value("seq", nlohmann::json()) } });
}

nlohmann::json GetProducts(LocalContext& c) { return LocalContext::Success({ { "products", c.seed.Products() } }); }

// A client older than the required version must update; one older than the latest may.
nlohmann::json CheckUpdate(LocalContext& c)
{
    const int64_t version = c.fields.Integer("version");
    c.fields.NonEmptyText("platform");
    if (!c.fields.Ok())
        return LocalContext::Refusal(c.fields.Fault());
    const nlohmann::json& update = c.seed.Update();
    return LocalContext::Success({ { "updateURL", update.value("updateURL", std::string()) },
        { "needUpdate", version < update.value("requiredVersion", int64_t { 0 }) },
        { "recommendUpdate", version < update.value("latestVersion", int64_t { 0 }) } });
}

} // namespace

void IntroRoutes::Register(LocalRoutes& routes)
{
    routes["/ping"] = { false, Ping };
    routes["/getProducts"] = { false, GetProducts };
    routes["/checkUpdate"] = { false, CheckUpdate };
}

} // namespace velmora::localserver
