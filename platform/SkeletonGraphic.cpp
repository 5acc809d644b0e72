/*
 * Plays named animations on numbered tracks and keeps what each slot shows, looking every name up
 * in a shared SkeletonData. SetSkeletonData resets the skin, slots and tracks, so it has to come
 * before any of them is chosen; Awake follows that order for the template's fields. Update feeds
 * frame time to Advance, which walks each track through its events, loop ends and hand-overs and
 * calls the listeners on the way. Listeners may call back into the figure, so after each such call
 * AdvanceTrack checks the rebuild count and the entry's serial before going on.
 */
#include "platform/SkeletonGraphic.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(SkeletonGraphic)

SkeletonGraphic::Error SkeletonGraphic::Fail(std::string text) const
{
    Log::Warning("[SkeletonGraphic] " + gameObject().name() + ": " + text);
    return text;
}

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<SkeletonData> data)
{
    ++mBuild;
    mData = std::move(data);
    // Entries hold plain pointers into the previous data's animations, so no track may be kept
    // across a change of data.
    mTracks.clear();
    mSlots.clear();
    mSkin.clear();
    if (!mData)
        return;
    if (!mData->path.empty())
        mDataPath = mData->path; // a copy of this object loads the same data
    if (const auto* skin = mData->DefaultSkin())
        mSkin = skin->name;
    // mSlots runs parallel to mData->slots; an index from SlotIndex is used for both.
    for (const auto& slot : mData->slots)
        mSlots.push_back({ slot.attachment, nullptr });
}

SkeletonGraphic::Error SkeletonGraphic::SetSkin(std::string_view skin)
{
    if (!mData)
        return Fail("no skeleton data to take the skin \"" + std::string(skin) + "\"");
    if (!mData->FindSkin(skin))
        return Fail("skeleton \"" + mData->name + "\" has no skin \"" + std::string(skin) + "\"");
    mSkin = std::string(skin);
    // Only the attachment name is put back; a sprite set on the slot stays, and a cleared slot
    // stays empty. A slot showing "axe" with the setup attachment "sword" returns to "sword" when
    // neither the new skin nor "default" lists "axe" for it.
    for (size_t i = 0; i < mSlots.size(); ++i) {
        auto& state = mSlots[i];
        if (!state.attachment.empty() && !mData->AllowsAttachment(mSkin, mData->slots[i].name, state.attachment))
            state.attachment = mData->slots[i].attachment;
    }
    return std::nullopt;
}

// Gives no index without data, so a caller that got one may use mData and mSlots directly.
std::optional<size_t> SkeletonGraphic::SlotIndex(std::string_view slot) const
{
    if (!mData)
        return std::nullopt;
    for (size_t i = 0; i < mData->slots.size(); ++i)
        if (mData->slots[i].name == slot)
            return i;
    return std::nullopt;
}

SkeletonGraphic::Error SkeletonGraphic::SetAttachment(std::string_view slot, std::string_view attachment)
{
    auto index = SlotIndex(slot);
    if (!index)
        return Fail("no slot \"" + std::string(slot) + "\"");
    if (!mData->AllowsAttachment(mSkin, slot, attachment))
        return Fail("slot \"" + std::string(slot) + "\" has no attachment \"" + std::string(attachment) + "\" in skin \""
            + mSkin + "\"");
    // Replacing the whole state also drops the sprite, which would otherwise still stand in for
    // the new attachment.
    mSlots[*index] = { std::string(attachment), nullptr };
    return std::nullopt;
}

SkeletonGraphic::Error SkeletonGraphic::ClearAttachment(std::string_view slot)
{
    auto index = SlotIndex(slot);
    if (!index)
        return Fail("no slot \"" + std::string(slot) + "\"");
    mSlots[*index] = {};
    return std::nullopt;
}

SkeletonGraphic::Error SkeletonGraphic::SetAttachmentSprite(std::string_view slot, const Sprite* sprite)
{
    auto index = SlotIndex(slot);
    if (!index)
        return Fail("no slot \"" + std::string(slot) + "\"");
    // The slot stores a bare pointer and does not own the sprite, so the sprite must outlive its
    // use here.
    mSlots[*index].sprite = sprite;
    return std::nullopt;
}

std::string SkeletonGraphic::Attachment(std::string_view slot) const
{
    auto index = SlotIndex(slot);
    return index ? mSlots[*index].attachment : std::string();
}

const Sprite* SkeletonGraphic::AttachmentSprite(std::string_view slot) const
{
    auto index = SlotIndex(slot);
    return index ? mSlots[*index].sprite : nullptr;
}

// Runs before the callers touch mTracks, because mTracks[track] would create the track even for a
// call that fails. On success found points into mData and is valid only as long as that data is
// held.
SkeletonGraphic::Error SkeletonGraphic::CheckTrackAndAnimation(int track, std::string_view animation,
    const SkeletonData::Animation*& found) const
{
    if (track < 0)
        return Fail("track " + std::to_string(track) + " is not a track");
    if (!mData)
        return Fail("no skeleton data to play \"" + std::string(animation) + "\"");
    found = mData->FindAnimation(animation);
    if (!found)
        return Fail("skeleton \"" + mData->name + "\" has no animation \"" + std::string(animation) + "\"");
    return std::nullopt;
}

// A negative delay counts as zero. Serials are not reset by a rebuild, so two plays of the same
// animation can be told apart.
SkeletonGraphic::Entry SkeletonGraphic::MakeEntry(const SkeletonData::Animation& animation, bool loop, float delay)
{
    return { &animation, loop, std::max(0.0f, delay), mNextSerial++ };
}

void SkeletonGraphic::Start(Track& track, const Entry& entry)
{
    track.current = entry;
    track.time = 0;
    track.iterationStart = 0;
    track.nextEvent = 0;
    track.completed = false;
    // Schedule reads the current entry, its time and the loop start, so it comes after they are
    // reset.
    Schedule(track);
}

void SkeletonGraphic::Schedule(Track& track)
{
    track.switchAt.reset();
    if (!track.current || track.queue.empty())
        return;
    const Entry& current = *track.current;
    const double duration = current.animation->duration;
    // The end of the loop in progress for a looping entry, of the whole entry otherwise.
    const double end = current.loop ? track.iterationStart + duration : duration;
    // An entry that ended long ago does not hand its follower the time since.
    track.switchAt = std::max(end + track.queue.front().delay, track.time);
}

SkeletonGraphic::Error SkeletonGraphic::SetAnimation(int track, std::string_view animation, bool loop)
{
    const SkeletonData::Animation* found = nullptr;
    if (auto error = CheckTrackAndAnimation(track, animation, found))
        return error;
    Track& state = mTracks[track];
    // Cleared before Start, so that Schedule finds no follower and leaves switchAt unset.
    state.queue.clear();
    Start(state, MakeEntry(*found, loop, 0));
    return std::nullopt;
}

SkeletonGraphic::Error SkeletonGraphic::AddAnimation(int track, std::string_view animation, bool loop, float delay)
{
    const SkeletonData::Animation* found = nullptr;
    if (auto error = CheckTrackAndAnimation(track, animation, found))
        return error;
    Track& state = mTracks[track];
    Entry entry = MakeEntry(*found, loop, delay);
    // With nothing to wait for, the entry starts here and its delay is not used.
    if (!state.current) {
        Start(state, entry);
        return std::nullopt;
    }
    state.queue.push_back(entry);
    // Only the front entry has a switch time; those behind it get theirs when Start makes their
    // predecessor current.
    if (state.queue.size() == 1)
        Schedule(state);
    return std::nullopt;
}

void SkeletonGraphic::ClearTrack(int track)
{
    auto it = mTracks.find(track);
    if (it == mTracks.end())
        return;
    // The track stays in the map with no current entry, which AdvanceTrack takes as nothing to do;
    // the old times are reset by the next Start.
    it->second.current.reset();
    it->second.queue.clear();
    it->second.switchAt.reset();
}

std::string SkeletonGraphic::CurrentAnimation(int track) const
{
    auto it = mTracks.find(track);
    if (it == mTracks.end() || !it->second.current)
        return {};
    return it->second.current->animation->name;
}

void SkeletonGraphic::Advance(float seconds)
{
    if (!mData || seconds < 0)
        return;
    // Listeners may add tracks or rebuild the map, so the numbers are copied first. Tracks move
    // one after another in ascending order, each through the whole span; a number first used by a
    // listener waits for the next call.
    std::vector<int> indexes;
    for (const auto& [index, track] : mTracks)
        indexes.push_back(index);
    for (int index : indexes)
        AdvanceTrack(index, seconds);
}

void SkeletonGraphic::AdvanceTrack(int index, double seconds)
{
    const uint64_t build = mBuild;
    auto trackIt = mTracks.find(index);
    if (trackIt == mTracks.end() || !trackIt->second.current)
        return;
    double target = trackIt->second.time + seconds;

    // One happening at a time, in time order: the events of the loop in progress, its end,
    // the switch to the next entry. A callback may change the track; then the advance stops.
    while (true) {
        Track& track = trackIt->second;
        if (!track.current)
            return;
        // A copy, since a listener may put another entry in track.current; the serial is still
        // needed afterwards.
        const Entry entry = *track.current;
        const auto& animation = *entry.animation;
        const double duration = animation.duration;

        // A looping entry starts its next loop once the previous loop's end was reported; a
        // looping entry of no length completes once, as a plain one would.
        if (track.completed && entry.loop && duration > 0 && track.nextEvent >= animation.events.size()) {
            // Adding the duration instead of taking the current time keeps the loops evenly spaced
            // whatever the frame length: 0, 0.6, 1.2.
            track.iterationStart += duration;
            track.nextEvent = 0;
            track.completed = false;
        }

        std::optional<double> happening;
        bool isEvent = false;
        if (track.nextEvent < animation.events.size()) {
            happening = track.iterationStart + animation.events[track.nextEvent].time;
            isEvent = true;
        } else if (!track.completed) {
            happening = track.iterationStart + duration;
        }

        // On a tie the event or completion wins over the switch, so an entry followed without
        // delay still reports its end. With length 0.6 and an event at 0.3, going from 0.2 to 0.7
        // fires the event, then the completion, and leaves the time at 0.7.
        const bool happensFirst = happening && *happening <= target && (!track.switchAt || *happening <= *track.switchAt);
        if (happensFirst) {
            // The time, and below it nextEvent or completed, is brought up to date before the
            // listener runs: AddAnimation called from there schedules from these values, and no
            // happening is reported twice.
            track.time = *happening;
            const uint64_t serial = entry.serial;
            if (isEvent) {
                const std::string& eventName = animation.events[track.nextEvent].name;
                ++track.nextEvent;
                if (mOnEvent)
                    mOnEvent(index, animation.name, eventName);
            } else {
                track.completed = true;
                if (mOnComplete)
                    mOnComplete(index, animation.name);
            }
            if (mBuild != build)
                return;
            // A different serial means the listener started something else, even if it is the same
            // animation again. That entry keeps its own time and the rest of this advance is
            // dropped.
            trackIt = mTracks.find(index);
            if (trackIt == mTracks.end() || !trackIt->second.current || trackIt->second.current->serial != serial)
                return;
            continue;
        }
        if (track.switchAt && *track.switchAt <= target) {
            // Turns the target into the next entry's time: with a switch at 0.7 and a target of
            // 1.0, the follower starts at 0 and still has 0.3 seconds to play.
            target -= *track.switchAt;
            Entry next = track.queue.front();
            track.queue.pop_front();
            Start(track, next);
            continue;
        }
        // Time goes on growing after a plain entry has ended, which is why Schedule never sets a
        // switch earlier than the current time.
        track.time = target;
        return;
    }
}

void SkeletonGraphic::Update()
{
    if (!mPaused)
        Advance(Time::deltaTime());
}

void SkeletonGraphic::Populate(DrawList& list, const DrawContext& context) const
{
    DrawCommand command = BaseCommand(context, DrawCommand::Kind::Figure);
    command.skeleton = mData ? mData->name : std::string();
    command.skin = mSkin;
    command.animation = CurrentAnimation(0);
    list.push_back(std::move(command));
}

void SkeletonGraphic::Bind(Binder& b)
{
    Graphic::Bind(b);
    b.Value("skeletonData", mDataPath);
    b.Value("skin", mStartSkin);
    b.Value("animation", mStartAnimation);
    b.Value("loop", mStartLoop);
}

void SkeletonGraphic::Awake()
{
    // Data given before Awake is kept, and the template's path is then not loaded.
    if (!mData && !mDataPath.empty()) {
        // A missing or malformed file is logged by Resources and SkeletonData; the figure stays empty.
        if (auto data = Resources::Load<SkeletonData>(mDataPath))
            SetSkeletonData(std::move(data));
    }
    if (!mData)
        return;
    // The skin and animation come after the data, since SetSkeletonData would reset both.
    if (!mStartSkin.empty())
        SetSkin(mStartSkin);
    if (!mStartAnimation.empty())
        SetAnimation(0, mStartAnimation, mStartLoop);
}

} // namespace velmora::platform
