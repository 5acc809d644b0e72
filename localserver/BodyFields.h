#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::localserver {

// Reads the members of a request body by the types the client sends. The first member that
// is missing or of another type is remembered as the fault, and every read after it gives an
// empty value, so a route reads all it needs and then asks once whether the body was whole.
class BodyFields {
public:
    explicit BodyFields(const nlohmann::json& body);

    // A JSON string.
    std::string Text(std::string_view key);
    // A JSON string that is not empty.
    std::string NonEmptyText(std::string_view key);
    // An integral JSON number within 64 signed bits (the 1 and 0 flags included).
    int64_t Integer(std::string_view key);

    bool Ok() const { return mFault.empty(); }
    // Why the body was refused, for the refusal's message: empty while it is whole.
    const std::string& Fault() const { return mFault; }

private:
    const nlohmann::json* Find(std::string_view key);
    void Fail(std::string_view key, std::string_view what);

    const nlohmann::json& mBody;
    std::string mFault;
};

} // namespace velmora::localserver
