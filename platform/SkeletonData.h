#pragma once

#include "platform/Asset.h"
#include "platform/Json.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

// The description of a skeletal figure that the stand-in animates: slots with their setup
// attachment, skins listing the attachments each slot may take, and animations with their
// length and timed events. A JSON file:
//   {"kind":"skeleton", "name":"hero",
//    "slots":[{"name":"weapon", "attachment":"sword"}],
//    "skins":[{"name":"default", "attachments":{"weapon":["sword","axe"]}}, {"name":"knight"}],
//    "animations":[{"name":"Attack", "duration":0.6, "events":[{"name":"hit", "time":0.3}]}]}
// Every list is optional; "attachment" of a slot is optional (the slot starts empty).
struct SkeletonData {
    static constexpr std::string_view kAssetKind = "skeleton";
    // nullptr (logged with the file and the fault) for malformed data.
    static std::shared_ptr<SkeletonData> FromAsset(const Asset& asset);
    // Reads a skeleton document; source names it in error lines. nullptr (logged) when the
    // document is malformed: a list that is not an array, an entry without a name or with a
    // repeated one, a skin naming an unknown slot, an attachment that is not a text, a
    // negative or missing duration, an event outside its animation.
    static std::shared_ptr<SkeletonData> FromJson(const Json& document, std::string_view source);

    struct Slot {
        std::string name;
        std::string attachment; // the setup attachment; empty for none
    };
    struct SkinSlot {
        std::string slot;
        std::vector<std::string> attachments;
    };
    struct Skin {
        std::string name;
        std::vector<SkinSlot> slots;
    };
    struct Event {
        std::string name;
        float time = 0;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Event> events; // ordered by time
    };

    std::string name; // the "name" member, else the last segment of the path
    std::string path;
    std::vector<Slot> slots;
    std::vector<Skin> skins;
    std::vector<Animation> animations;

    const Slot* FindSlot(std::string_view slot) const;
    const Skin* FindSkin(std::string_view skin) const;
    const Animation* FindAnimation(std::string_view animation) const;
    // The skin a figure starts with: "default" when there is one, else the first; null for none.
    const Skin* DefaultSkin() const;
    // Whether a slot may show an attachment under a skin: its setup attachment, or one that
    // the "default" skin or the given skin lists for the slot.
    bool AllowsAttachment(std::string_view skin, std::string_view slot, std::string_view attachment) const;
};

} // namespace velmora::platform
