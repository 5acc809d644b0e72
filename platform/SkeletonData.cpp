/*
 * Reads a skeleton description from JSON into slots, skins and animations, and answers lookups on
 * it by name. FromJson reads in that order, because skins are checked against the slots already
 * read, and gives back either complete data or null with one logged error. The reading functions
 * share a Reader that holds the first fault. FromAsset adds the path and a fallback name.
 */
#include "platform/SkeletonData.h"

#include "platform/Log.h"

#include <algorithm>
#include <optional>

namespace velmora::platform {

namespace {

// Collects the first fault found while reading; later checks are skipped once there is one.
struct Reader {
    std::string fault;
    // Returns false so that a reading function can record the fault and stop in one return
    // statement.
    bool Fail(std::string text)
    {
        if (fault.empty())
            fault = std::move(text);
        return false;
    }
};

// A list member that may be missing (an empty list) but must be an array when present.
std::optional<std::vector<Json>> ReadList(const Json& parent, std::string_view member, Reader& reader)
{
    // Missing and null both give an empty list; nullopt is kept for a member of the wrong type,
    // whose fault is then already recorded.
    Json list = parent[member];
    if (!list.IsValid() || list.IsNull())
        return std::vector<Json> {};
    if (!list.IsArray()) {
        reader.Fail("\"" + std::string(member) + "\" is not an array");
        return std::nullopt;
    }
    return list.Items();
}

std::optional<std::string> ReadName(const Json& entry, std::string_view what, size_t index, Reader& reader)
{
    // The index counts from 0, so "slot 2 has no name" is about the third entry.
    auto name = entry["name"].GetString();
    if (!entry.IsObject() || !name || name->empty()) {
        reader.Fail(std::string(what) + " " + std::to_string(index) + " has no name");
        return std::nullopt;
    }
    return name;
}

template<class T>
bool Unique(const std::vector<T>& entries, const std::string& name)
{
    return std::none_of(entries.begin(), entries.end(), [&](const T& e) { return e.name == name; });
}

bool ReadSlots(const Json& document, SkeletonData& data, Reader& reader)
{
    auto list = ReadList(document, "slots", reader);
    if (!list)
        return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        auto name = ReadName(entry, "slot", i, reader);
        if (!name)
            return false;
        if (!Unique(data.slots, *name))
            return reader.Fail("slot \"" + *name + "\" is repeated");
        SkeletonData::Slot slot { *name, {} };
        // Without an attachment the slot keeps an empty text, which AllowsAttachment does not
        // match.
        if (Json attachment = entry["attachment"]; attachment.IsValid() && !attachment.IsNull()) {
            if (!attachment.IsString())
                return reader.Fail("the attachment of slot \"" + *name + "\" is not a text");
            slot.attachment = attachment.AsString();
        }
        data.slots.push_back(std::move(slot));
    }
    return true;
}

bool ReadSkins(const Json& document, SkeletonData& data, Reader& reader)
{
    auto list = ReadList(document, "skins", reader);
    if (!list)
        return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        auto name = ReadName(entry, "skin", i, reader);
        if (!name)
            return false;
        if (!Unique(data.skins, *name))
            return reader.Fail("skin \"" + *name + "\" is repeated");
        SkeletonData::Skin skin { *name, {} };
        Json attachments = entry["attachments"];
        if (attachments.IsValid() && !attachments.IsNull()) {
            if (!attachments.IsObject())
                return reader.Fail("the attachments of skin \"" + *name + "\" are not an object");
            for (const auto& [slotName, names] : attachments.Members()) {
                // Needs data.slots to be filled already. An unknown slot name fails the whole
                // document instead of being dropped.
                if (!data.FindSlot(slotName))
                    return reader.Fail("skin \"" + *name + "\" names the unknown slot \"" + slotName + "\"");
                if (!names.IsArray())
                    return reader.Fail("skin \"" + *name + "\", slot \"" + slotName + "\": not an array");
                SkeletonData::SkinSlot slot { slotName, {} };
                for (const Json& item : names.Items()) {
                    auto text = item.GetString();
                    if (!text || text->empty())
                        return reader.Fail("skin \"" + *name + "\", slot \"" + slotName + "\": an attachment is not a name");
                    slot.attachments.push_back(*text);
                }
                skin.slots.push_back(std::move(slot));
            }
        }
        data.skins.push_back(std::move(skin));
    }
    return true;
}

bool ReadAnimations(const Json& document, SkeletonData& data, Reader& reader)
{
    auto list = ReadList(document, "animations", reader);
    if (!list)
        return false;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        auto name = ReadName(entry, "animation", i, reader);
        if (!name)
            return false;
        if (!Unique(data.animations, *name))
            return reader.Fail("animation \"" + *name + "\" is repeated");
        Json duration = entry["duration"];
        // 0 is accepted; events of such an animation can only lie at time 0.
        if (!duration.IsNumber() || duration.AsDouble() < 0)
            return reader.Fail("animation \"" + *name + "\" has no duration of 0 or more seconds");
        SkeletonData::Animation animation { *name, duration.AsFloat(), {} };
        auto events = ReadList(entry, "events", reader);
        if (!events)
            return false;
        for (size_t e = 0; e < events->size(); ++e) {
            const Json& event = (*events)[e];
            auto eventName = ReadName(event, "event", e, reader);
            if (!eventName)
                return false;
            Json time = event["time"];
            // The upper limit is compared as float because the duration was stored rounded. An
            // event at 0.7 in an animation of 0.7 seconds passes, while 0.7 as a double would
            // exceed the stored value of about 0.69999999. An event exactly at the end is allowed.
            if (!time.IsNumber() || time.AsDouble() < 0 || time.AsFloat() > animation.duration)
                return reader.Fail("event \"" + *eventName + "\" of animation \"" + *name + "\" lies outside it");
            animation.events.push_back({ *eventName, time.AsFloat() });
        }
        // The document may list events in any order. The sort is stable, so equal times keep their
        // written order: 0.5, 0.2, 0.5 becomes 0.2 and then the two at 0.5 as listed.
        std::stable_sort(animation.events.begin(), animation.events.end(),
            [](const auto& a, const auto& b) { return a.time < b.time; });
        data.animations.push_back(std::move(animation));
    }
    return true;
}

} // namespace

std::shared_ptr<SkeletonData> SkeletonData::FromAsset(const Asset& asset)
{
    auto data = FromJson(asset.json, asset.file.string());
    if (data) {
        data->path = asset.path;
        // Without a name in the document the last part of the path serves, extension included:
        // a/hero.json gives hero.json. A path without a slash is used whole.
        if (data->name.empty()) {
            auto slash = asset.path.rfind('/');
            data->name = slash == std::string::npos ? asset.path : asset.path.substr(slash + 1);
        }
    }
    return data;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& document, std::string_view source)
{
    Reader reader;
    auto data = std::make_shared<SkeletonData>();
    if (!document.IsObject()) {
        reader.Fail("not a JSON object");
    } else {
        if (Json name = document["name"]; name.IsValid() && !name.IsNull()) {
            if (!name.IsString())
                reader.Fail("\"name\" is not a text");
            else
                data->name = name.AsString();
        }
        // Each step runs only if the one before succeeded. The combined result is not used;
        // reader.fault decides below, so a step that returns false must have recorded a fault.
        if (reader.fault.empty())
            ReadSlots(document, *data, reader) && ReadSkins(document, *data, reader) && ReadAnimations(document, *data, reader);
    }
    if (!reader.fault.empty()) {
        Log::Error("[SkeletonData] " + std::string(source) + ": " + reader.fault);
        return nullptr;
    }
    return data;
}

// The pointer leads into the slots vector, so it holds only while the data lives and that vector
// is not changed. Names match by exact, case-sensitive text. FindSkin and FindAnimation work the
// same way on their own vectors.
const SkeletonData::Slot* SkeletonData::FindSlot(std::string_view slot) const
{
    for (const auto& entry : slots)
        if (entry.name == slot)
            return &entry;
    return nullptr;
}

const SkeletonData::Skin* SkeletonData::FindSkin(std::string_view skin) const
{
    for (const auto& entry : skins)
        if (entry.name == skin)
            return &entry;
    return nullptr;
}

const SkeletonData::Animation* SkeletonData::FindAnimation(std::string_view animation) const
{
    for (const auto& entry : animations)
        if (entry.name == animation)
            return &entry;
    return nullptr;
}

const SkeletonData::Skin* SkeletonData::DefaultSkin() const
{
    // A skin called default wins wherever it stands in the list; otherwise the first one is taken,
    // and without skins the result is null.
    if (const Skin* named = FindSkin("default"))
        return named;
    return skins.empty() ? nullptr : &skins.front();
}

bool SkeletonData::AllowsAttachment(std::string_view skin, std::string_view slot, std::string_view attachment) const
{
    const Slot* found = FindSlot(slot);
    if (!found || attachment.empty())
        return false;
    // A slot's own attachment is allowed under every skin, even an unknown one.
    if (found->attachment == attachment)
        return true;
    auto listed = [&](const Skin* in) {
        if (!in)
            return false;
        for (const auto& entry : in->slots)
            if (entry.slot == slot)
                return std::find(entry.attachments.begin(), entry.attachments.end(), attachment) != entry.attachments.end();
        return false;
    };
    // Looks for a skin called default rather than using DefaultSkin(): with only red and blue,
    // what red lists is not allowed under blue, although red comes first. An unknown skin still
    // gets what default lists.
    return listed(FindSkin("default")) || listed(FindSkin(skin));
}

} // namespace velmora::platform
