#pragma once

#include "platform/Object.h"

#include <type_traits>

namespace velmora::platform {

// A handle to a scene object or component that reads as empty once the target is destroyed
// (or marked for destruction). Keep a Ref, never a raw pointer, across frames and co_awaits.
template<class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* target)
        : mId(target ? static_cast<const Object*>(target)->Id() : ObjectId {})
    {
    }
    template<class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : mId(other.Id())
    {
    }

    // The target, or null when it is gone. A Ref is only ever made from a T, so the cast is exact.
    T* Get() const { return static_cast<T*>(Object::Resolve(mId)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectId Id() const { return mId; }
    bool operator==(const Ref& other) const { return mId == other.mId; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { mId = {}; }

private:
    ObjectId mId;
};

} // namespace velmora::platform
