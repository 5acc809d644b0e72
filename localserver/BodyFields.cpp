/*
 * Reads typed values out of a JSON request body while keeping a single fault message as shared
 * state. Text and Integer fetch through Find, which yields null once a fault stands, so later
 * reads fall back to an empty string or 0.
 */
#include "localserver/BodyFields.h"

#include <limits>

namespace velmora::localserver {

// Only a reference is kept, so the body must outlive this object.
BodyFields::BodyFields(const nlohmann::json& body)
    : mBody(body)
{
}

const nlohmann::json* BodyFields::Find(std::string_view key)
{
    if (!Ok())
        return nullptr;
    // A body that is not a JSON object also ends up here as a missing key, since find then returns
    // end().
    const auto found = mBody.find(key);
    if (found == mBody.end()) {
        Fail(key, "is missing");
        return nullptr;
    }
    return &*found;
}

void BodyFields::Fail(std::string_view key, std::string_view what)
{
    // Keeps the first fault; later ones never overwrite it.
    if (Ok())
        mFault = "\"" + std::string(key) + "\" " + std::string(what);
}

std::string BodyFields::Text(std::string_view key)
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return {};
    if (!value->is_string()) {
        Fail(key, "is not a text");
        return {};
    }
    return value->get<std::string>();
}

std::string BodyFields::NonEmptyText(std::string_view key)
{
    std::string text = Text(key);
    if (Ok() && text.empty())
        Fail(key, "is empty");
    return text;
}

int64_t BodyFields::Integer(std::string_view key)
{
    const nlohmann::json* value = Find(key);
    if (!value)
        return 0;
    if (value->is_number_unsigned()) {
        // A positive number arrives unsigned; one beyond the signed range names nothing we hand out.
        if (value->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Fail(key, "is out of range");
            return 0;
        }
        return static_cast<int64_t>(value->get<uint64_t>());
    }
    // A fraction such as 1.5 is refused, and so is 1.0, which JSON parsing stores as floating
    // point.
    if (!value->is_number_integer()) {
        Fail(key, "is not an integer");
        return 0;
    }
    return value->get<int64_t>();
}

} // namespace velmora::localserver
