#pragma once

#include "platform/Graphic.h"
#include "platform/SkeletonData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {

class Binder;
struct Material;
struct Sprite;

// A skeletal figure in the UI, as a stand-in: it keeps the skin, the slots' attachments and
// the animation tracks of its SkeletonData, fires completion and event callbacks on time,
// and draws one labelled Figure command over its rectangle. Time runs on scaled game time in
// the component's Update.
//
// Every call that names a skin, slot, attachment or animation returns nothing on success and
// the error text otherwise; on an error nothing changes.
//
// Template fields: "skeletonData" (resource path), "skin", "animation" (started on track 0
// at Awake), "loop".
class SkeletonGraphic : public Graphic {
public:
    using Error = std::optional<std::string>;
    // Called when an entry of a track reaches its end (every loop's end for a looping entry).
    using CompleteListener = std::function<void(int track, const std::string& animation)>;
    // Called when a track's animation passes one of its events.
    using EventListener = std::function<void(int track, const std::string& animation, const std::string& event)>;

    // Rebuilds the figure: default skin, setup attachments, no sprites, every track empty.
    // Null leaves an empty figure.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    const std::shared_ptr<SkeletonData>& skeletonData() const { return mData; }
    // Stored for the renderer; the stand-in draws without it.
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial = std::move(material); }
    const std::shared_ptr<Material>& material() const { return mMaterial; }

    // Switches the skin; attachments the new skin does not allow go back to the setup ones.
    Error SetSkin(std::string_view skin);
    const std::string& skin() const { return mSkin; }
    // Shows a named attachment in a slot (dropping a sprite put there).
    Error SetAttachment(std::string_view slot, std::string_view attachment);
    // Empties a slot (its attachment and any sprite).
    Error ClearAttachment(std::string_view slot);
    // Shows a sprite in a slot in place of its attachment; null goes back to the attachment.
    Error SetAttachmentSprite(std::string_view slot, const Sprite* sprite);
    // The attachment a slot shows; empty for an empty or unknown slot.
    std::string Attachment(std::string_view slot) const;
    // The sprite that replaces a slot's attachment; null for none.
    const Sprite* AttachmentSprite(std::string_view slot) const;

    // Plays an animation on a track at once, dropping the track's current and queued entries.
    Error SetAnimation(int track, std::string_view animation, bool loop);
    // Queues an animation after the track's last entry: it starts `delay` seconds after that
    // entry's end (a looping entry ends at the end of the loop in progress when it is left),
    // or at once when the track is empty.
    Error AddAnimation(int track, std::string_view animation, bool loop, float delay);
    // Empties a track, without callbacks.
    void ClearTrack(int track);
    // The animation playing on a track (a finished entry without a follower stays, holding
    // its last pose); empty when the track is empty.
    std::string CurrentAnimation(int track) const;

    // A second listener replaces the first.
    void SetCompleteListener(CompleteListener listener) { mOnComplete = std::move(listener); }
    void SetEventListener(EventListener listener) { mOnEvent = std::move(listener); }

    // A paused figure holds its pose: the frame's time no longer moves its tracks (a still
    // picture of a hero in a list). Advance still moves them.
    void SetPaused(bool paused) { mPaused = paused; }
    bool paused() const { return mPaused; }
    // Moves every track on by the given seconds, firing callbacks in time order (Update does
    // this with the scaled frame time).
    void Advance(float seconds);

    // One Figure command: skeleton name, skin and the animation of track 0 over the rectangle.
    void Populate(DrawList& list, const DrawContext& context) const override;
    void Bind(Binder& b) override;
    std::string_view TypeName() const override { return "SkeletonGraphic"; }

protected:
    // Loads the template's skeleton data and starts its skin and animation.
    void Awake() override;
    void Update() override;

private:
    struct Entry {
        const SkeletonData::Animation* animation = nullptr;
        bool loop = false;
        float delay = 0;
        uint64_t serial = 0;
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        double time = 0;           // seconds into the current entry
        double iterationStart = 0; // start of the loop in progress
        size_t nextEvent = 0;      // the next event of the loop in progress
        bool completed = false;    // the loop in progress has reached its end
        std::optional<double> switchAt; // when the first queued entry takes over
    };
    struct SlotState {
        std::string attachment;
        const Sprite* sprite = nullptr;
    };

    Error Fail(std::string text) const;
    Error CheckTrackAndAnimation(int track, std::string_view animation, const SkeletonData::Animation*& found) const;
    std::optional<size_t> SlotIndex(std::string_view slot) const;
    Entry MakeEntry(const SkeletonData::Animation& animation, bool loop, float delay);
    static void Start(Track& track, const Entry& entry);
    static void Schedule(Track& track);
    void AdvanceTrack(int index, double seconds);

    std::shared_ptr<SkeletonData> mData;
    std::shared_ptr<Material> mMaterial;
    std::string mSkin;
    std::vector<SlotState> mSlots; // by the index of the data's slots
    std::map<int, Track> mTracks;
    uint64_t mNextSerial = 1;
    uint64_t mBuild = 0; // counts rebuilds, so that a callback that rebuilds stops the advance
    CompleteListener mOnComplete;
    EventListener mOnEvent;

    // Template fields, applied at Awake.
    std::string mDataPath;
    std::string mStartSkin;
    std::string mStartAnimation;
    bool mStartLoop = false;
    bool mPaused = false;
};

} // namespace velmora::platform
