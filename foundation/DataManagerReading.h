#pragma once

// The reading rules that the store's answer handlers share, in whichever source file they
// stand (DataManager.cpp and the DataManager<Subject>.cpp files beside it). Internal to the
// store: no other code includes this.
#include "foundation/Common.h"
#include "foundation/JsonNumber.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::storeread {

using platform::Json;
using platform::Log;

// The store's reading rules. A text member is a JSON text, or a number written as its
// shortest decimal text; any other kind of value has no text.
inline std::string ReadText(const Json& value)
{
    return value.IsString() || value.IsNumber() ? value.AsString() : std::string();
}

// Every integer member is read by the one rule for the numbers of answers (ReadAnswerInteger, which
// leaves a missing code matching nothing); here a missing or unreadable one counts as 0.
inline int64_t ReadLong(const Json& value) { return ReadAnswerInteger(value).value_or(0); }

// A 64-bit value where the store keeps 32 bits: a count or a code past the range saturates
// rather than wrapping into a small number.
inline int SaturatedInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

inline int ReadInt(const Json& value) { return SaturatedInt(ReadLong(value)); }

// Counts add up to the largest count rather than overflowing.
inline int64_t SaturatedAdd(int64_t a, int64_t b)
{
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

// Whether a member is there at all: a missing member and a JSON null are both absent.
inline bool Present(const Json& value) { return static_cast<bool>(value); }

// A member that can be read as a text: a JSON text or a number.
inline bool IsText(const Json& value) { return value.IsString() || value.IsNumber(); }

// An array of item records.
inline bool IsRecordList(const Json& value)
{
    if (!value.IsArray())
        return false;
    for (const Json& record : value.Items())
        if (!record.IsObject())
            return false;
    return true;
}

// An array of "_id" texts.
inline bool IsIdList(const Json& value)
{
    if (!value.IsArray())
        return false;
    for (const Json& id : value.Items())
        if (!IsText(id))
            return false;
    return true;
}

// The answer handlers log only what is malformed; a failed "result" is the screens' to show.
// No member value goes into the line, so nothing the server sent (a token least of all)
// reaches the log.
inline void Malformed(std::string_view path, std::string_view what)
{
    Log::Warning("[DataManager] " + std::string(path) + " answer " + std::string(what) + "; nothing changed");
}

// Kind of an item record: 3 stackables, 5 equipment, 6 pets.
inline int64_t ItemKind(const Json& record) { return ReadLong(record["code"]) / 100000; }

inline bool IsEquipped(const Json& record) { return ReadInt(record["equipState"]) == static_cast<int>(Common::EQUIP_STATE::equipped); }

// Position of the first record with that "_id"; an empty id matches nothing.
inline std::optional<size_t> FindById(const Json& array, std::string_view id)
{
    if (id.empty() || !array.IsArray())
        return std::nullopt;
    const size_t count = array.Size();
    for (size_t i = 0; i < count; ++i)
        if (ReadText(array[i]["_id"]) == id)
            return i;
    return std::nullopt;
}

// The arrays are absent until the first inventory answer; an item arriving before that
// starts an empty array rather than being lost.
inline Json& EnsureArray(Json& slot)
{
    if (!slot.IsArray())
        slot = Json::Array();
    return slot;
}

// Keeps bad server text short and printable in the log.
inline std::string Printable(std::string_view text)
{
    std::string out;
    for (char c : text.substr(0, 64))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (text.size() > 64)
        out += "...";
    return out;
}

// A list of records to add: absent means none; anything but a list of records is malformed.
inline bool RecordsToAdd(const Json& list, std::string_view path, std::string_view member, bool required)
{
    if (!Present(list) && !required)
        return false;
    if (!IsRecordList(list)) {
        Malformed(path, "with \"" + std::string(member) + "\" that is not a list of items");
        return false;
    }
    return true;
}

} // namespace velmora::storeread
