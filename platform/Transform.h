#pragma once

#include "platform/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace velmora::platform {

class GameObject;

// Placement of a scene object in its parent, plus the UI rectangle. A parent owns its
// children; the order of the children is the drawing order (later siblings draw on top).
//
// Rectangle rules: the anchors are fractions of the parent's rectangle; the rectangle's size
// is (anchorMax - anchorMin) * parent size + sizeDelta; the pivot (fractions of the own
// rectangle) sits at anchoredPosition from the anchor reference point. With the default
// centred anchors and pivot, the local position is the offset from the parent's centre.
// Coordinates grow to the right and upward.
class Transform {
public:
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return mGameObject; }
    Transform* parent() const { return mParent; }
    // The topmost ancestor (the object itself when it has no parent).
    Transform& root();
    const Transform& root() const;
    bool IsChildOf(const Transform& ancestor) const; // true for the object itself too

    size_t childCount() const { return mChildren.size(); }
    Transform* GetChild(size_t index) const;
    // A descendant by a "/"-separated path of child names; null when a step is missing.
    Transform* Find(std::string_view path) const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return mChildren; }

    // Moves the object under a new parent (null: to the top level of its scene). With
    // worldPositionStays the world position and scale are kept, otherwise the local ones.
    // The object becomes the parent's last child.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    // Moves the object to an index among its siblings (clamped to the valid range).
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 position() const;
    void SetPosition(Vec3 position);
    Vec3 localScale() const { return mLocalScale; }
    void SetLocalScale(Vec3 scale) { mLocalScale = scale; }
    Vec3 lossyScale() const;
    // Rotation about z in degrees, counter-clockwise.
    float localRotationZ() const { return mLocalRotationZ; }
    void SetLocalRotationZ(float degrees) { mLocalRotationZ = degrees; }
    float rotationZ() const;

    Vec2 anchorMin() const { return mAnchorMin; }
    Vec2 anchorMax() const { return mAnchorMax; }
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    Vec2 pivot() const { return mPivot; }
    void SetPivot(Vec2 pivot) { mPivot = pivot; }
    Vec2 sizeDelta() const { return mSizeDelta; }
    void SetSizeDelta(Vec2 sizeDelta) { mSizeDelta = sizeDelta; }
    Vec2 anchoredPosition() const { return mAnchoredPosition; }
    void SetAnchoredPosition(Vec2 position) { mAnchoredPosition = position; }
    // Sets the rectangle's size whatever the anchors (adjusting sizeDelta).
    void SetSize(Vec2 size);
    Vec2 size() const;
    // The rectangle in the object's own space (the pivot at the origin).
    Rect rect() const;

    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;
    // The axis-aligned bounds of the rectangle in world space.
    Rect WorldRect() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Lifecycle;
    friend class Scene;

    Vec2 AnchorReference() const;

    GameObject& mGameObject;
    Transform* mParent = nullptr;
    std::vector<std::unique_ptr<GameObject>> mChildren;

    Vec2 mAnchoredPosition;
    float mLocalZ = 0;
    Vec3 mLocalScale { 1, 1, 1 };
    float mLocalRotationZ = 0;
    Vec2 mAnchorMin { 0.5f, 0.5f };
    Vec2 mAnchorMax { 0.5f, 0.5f };
    Vec2 mPivot { 0.5f, 0.5f };
    Vec2 mSizeDelta { 100, 100 };
};

} // namespace velmora::platform
