#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::platform {

enum class JsonType { Null, Bool, Number, String, Array, Object };

struct JsonNode;

// A handle to a shared JSON node. Copying a Json copies the reference: every holder of a
// handle sees the same node, so a listener that keeps part of an answer keeps the very
// node the others see. Clone() is the one deep copy.
//
// Reading never throws and never fails: a missing member or an index out of range reads
// as an empty (null) handle; AsInt() truncates a number toward zero or parses a decimal
// text; AsString() writes a number as its shortest decimal text (plain notation from 1e-5 up
// to 1e15, so 100000 reads "100000"); null reads as 0 / "".
class Json {
public:
    // An empty handle: reads as null. Writing through it does nothing.
    Json() = default;
    Json(std::nullptr_t) { }
    Json(bool value);
    Json(int value);
    Json(int64_t value);
    Json(double value);
    Json(const char* value);
    Json(std::string value);
    Json(std::string_view value);

    static Json Null();   // a real node holding null (can be stored in a container)
    static Json Object(); // a new empty object
    static Json Array();  // a new empty array

    // Parses a text. A malformed text gives an empty handle and the message; nothing is thrown.
    struct ParseResult;
    static ParseResult Parse(std::string_view text);

    JsonType Type() const;
    bool IsNull() const { return Type() == JsonType::Null; }
    bool IsBool() const { return Type() == JsonType::Bool; }
    bool IsNumber() const { return Type() == JsonType::Number; }
    bool IsString() const { return Type() == JsonType::String; }
    bool IsArray() const { return Type() == JsonType::Array; }
    bool IsObject() const { return Type() == JsonType::Object; }
    // Whether the handle refers to a node at all (a missing member does not).
    bool IsValid() const { return mNode != nullptr; }
    explicit operator bool() const { return IsValid() && !IsNull(); }

    // Lenient readers.
    int AsInt() const;
    int64_t AsLong() const;
    double AsDouble() const;
    float AsFloat() const;
    bool AsBool() const;     // a boolean; a number is true when not 0; a text "true"/"1"
    std::string AsString() const;
    // Exact readers: nothing when the node is not of that kind.
    std::optional<int64_t> GetInteger() const; // integral number (or integral text)
    std::optional<std::string> GetString() const; // only a JSON text

    // Objects: members in insertion order.
    Json operator[](std::string_view key) const;
    Json operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    bool Has(std::string_view key) const;
    // Sets (or replaces, keeping its place) a member; a non-object handle is left alone.
    Json& Set(std::string_view key, Json value);
    bool Remove(std::string_view key);
    std::vector<std::string> Keys() const;
    // Member pairs in insertion order (empty for a non-object).
    std::vector<std::pair<std::string, Json>> Members() const;

    // Arrays.
    Json operator[](size_t index) const;
    Json operator[](int index) const;
    Json& Add(Json value);
    Json& SetAt(size_t index, Json value); // ignored when out of range
    bool RemoveAt(size_t index);
    void Clear(); // empties an array or object
    std::vector<Json> Items() const;

    // Number of members or items (0 for scalars).
    size_t Size() const;

    Json Clone() const;
    // Compact text: numbers as their shortest round-trip text, whole numbers without ".0".
    std::string Dump() const;

    // Whether both handles refer to the same node.
    bool SameNode(const Json& other) const { return mNode == other.mNode; }
    // Structural equality.
    bool operator==(const Json& other) const;

    // Internal: the node (for the parser and writer).
    const std::shared_ptr<JsonNode>& Node() const { return mNode; }
    explicit Json(std::shared_ptr<JsonNode> node)
        : mNode(std::move(node))
    {
    }

private:
    std::shared_ptr<JsonNode> mNode;
};

struct Json::ParseResult {
    Json value;        // empty when the text was malformed
    std::string error; // empty on success
    bool Ok() const { return error.empty(); }
};

} // namespace velmora::platform
