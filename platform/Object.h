#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::platform {

// Identity of a scene object or component: a slot index plus the generation of that slot.
// A destroyed object's slot gets a new generation, so an old id never resolves to a newer
// object that reuses the slot.
struct ObjectId {
    uint32_t index = 0; // 0 is "no object"
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Base of GameObject and Component: registers itself in the handle table for its lifetime.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return mId; }
    // True from the moment Destroy marked the object (it is freed at the end of the frame).
    bool IsMarkedDestroyed() const { return mMarkedDestroyed; }

    // The live object behind an id, or null when it was destroyed or marked for destruction.
    static Object* Resolve(ObjectId id);
    // Like Resolve, but also finds objects marked for destruction (the engine frees them).
    static Object* ResolveIncludingMarked(ObjectId id);
    // Number of objects alive (marked ones included); for tests and diagnostics.
    static size_t LiveCount();

protected:
    friend class Lifecycle;
    void MarkDestroyed() { mMarkedDestroyed = true; }

private:
    ObjectId mId;
    bool mMarkedDestroyed = false;
};

} // namespace velmora::platform
