/*
 * Keeps the parent/child tree of scene objects and computes their placement in it. Nothing derived
 * is cached: world position, scale, rotation and size are worked out on each call by walking up
 * the parents, so a change to a parent shows in its descendants at once. Positions are stored as
 * an offset from an anchor point that depends on the parent's rectangle, and the position setters
 * convert into that form. Reparenting and reordering move the owning pointers between child lists
 * and the scene's root list.
 */
#include "platform/Transform.h"

#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

#include <cmath>

namespace velmora::platform {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Counter-clockwise for positive degrees: (1, 0) turned by 90 becomes (0, 1). A zero angle returns
// the input bit for bit.
Vec2 Rotate(Vec2 v, float degrees)
{
    if (degrees == 0)
        return v;
    const float r = degrees * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return { v.x * c - v.y * s, v.x * s + v.y * c };
}

} // namespace

Transform::Transform(GameObject& owner)
    : mGameObject(owner)
{
}

// Defined here because the header only forward-declares GameObject, and destroying the owned
// children needs the complete type.
Transform::~Transform() = default;

Transform& Transform::root()
{
    Transform* t = this;
    while (t->mParent)
        t = t->mParent;
    return *t;
}

const Transform& Transform::root() const
{
    const Transform* t = this;
    while (t->mParent)
        t = t->mParent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->mParent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::GetChild(size_t index) const
{
    return index < mChildren.size() ? &mChildren[index]->transform() : nullptr;
}

// Takes one name per round and descends, so "a/b" looks for a child "a" and then for "b" among its
// children. The first sibling with a matching name wins, children marked destroyed are passed
// over, and an empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->mChildren) {
            if (!child->IsMarkedDestroyed() && child->name() == step) {
                next = &child->transform();
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// Ownership passes through a local pointer: the object is taken out of its old list, then pushed
// onto the new one. World values must be read before that, since they depend on the old chain of
// parents.
void Transform::SetParent(Transform* newParent, bool worldPositionStays)
{
    if (newParent == mParent && newParent) {
        SetAsLastSibling();
        return;
    }
    // IsChildOf is true for the object itself, so this also rejects parenting an object to itself.
    if (newParent && newParent->IsChildOf(*this))
        return; // would make a cycle
    GameObject& self = mGameObject;
    const bool wasActive = self.activeInHierarchy();
    const Vec3 worldPosition = position();
    const Vec3 worldScale = lossyScale();
    const float worldRotation = rotationZ();
    // Read while the object is still attached, so that an object leaving its parent becomes a root
    // of the same scene.
    Scene* scene = self.scene();

    std::unique_ptr<GameObject> taken;
    if (mParent) {
        auto& siblings = mParent->mChildren;
        for (auto it = siblings.begin(); it != siblings.end(); ++it) {
            if (it->get() == &self) {
                taken = std::move(*it);
                siblings.erase(it);
                break;
            }
        }
    } else if (self.mScene) {
        taken = self.mScene->TakeRoot(&self);
    } else {
        return; // a detached object is owned by whoever made it; attach it through its owner
    }
    mParent = nullptr;

    if (newParent) {
        mParent = newParent;
        newParent->mChildren.push_back(std::move(taken));
    } else {
        Scene* target = scene ? scene : SceneManager::GetActiveScene();
        self.mScene = target;
        target->mRoots.push_back(std::move(taken));
    }

    if (worldPositionStays) {
        const Vec3 parentScale = mParent ? mParent->lossyScale() : Vec3 { 1, 1, 1 };
        // Under a parent scaled to zero no local scale can restore the world scale, so the world
        // value is stored unchanged instead of dividing by zero.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        mLocalScale = { safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
            safeDiv(worldScale.z, parentScale.z) };
        // World rotation is a plain sum along the chain, so subtracting the parent's is enough: 90
        // degrees under a parent at 30 gives 60.
        mLocalRotationZ = worldRotation - (mParent ? mParent->rotationZ() : 0.0f);
        SetPosition(worldPosition);
    }

    // Activity depends on the ancestors, so the move itself can switch the object on or off.
    // Lifecycle is told only on a real change, and only once the new placement is set.
    const bool nowActive = self.activeInHierarchy();
    if (!wasActive && nowActive)
        Lifecycle::Activate(self);
    else if (wasActive && !nowActive)
        Lifecycle::Deactivate(self);
}

int Transform::GetSiblingIndex() const
{
    // A detached object has no sibling list; its own children stand in, never contain it, and the
    // result is 0.
    const auto& siblings = mParent ? mParent->mChildren
                                   : (mGameObject.mScene ? mGameObject.mScene->rootObjects() : mChildren);
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &mGameObject)
            return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index)
{
    std::vector<std::unique_ptr<GameObject>>* siblings = nullptr;
    if (mParent)
        siblings = &mParent->mChildren;
    else if (mGameObject.mScene)
        siblings = &mGameObject.mScene->mRoots;
    if (!siblings || siblings->empty())
        return;
    const int from = GetSiblingIndex();
    int to = index < 0 ? 0 : index;
    if (to >= static_cast<int>(siblings->size()))
        to = static_cast<int>(siblings->size()) - 1;
    if (from == to)
        return;
    // The index is the final position, counted after the removal. With A B C D, moving B from 1 to
    // 3 leaves A C D and inserts at the end: A C D B.
    auto moving = std::move((*siblings)[from]);
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + to, std::move(moving));
}

// The huge index relies on the clamp in SetSiblingIndex to land on the last place.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// The anchors mark out an area of the parent's rectangle, and the pivot picks a point in it. For a
// 200 by 100 parent with a centred pivot, both anchors at (1, 1) give its top right corner, (100,
// 50).
Vec2 Transform::AnchorReference() const
{
    if (!mParent)
        return {};
    const Rect p = mParent->rect();
    const Vec2 areaMin { p.x + mAnchorMin.x * p.w, p.y + mAnchorMin.y * p.h };
    const Vec2 areaMax { p.x + mAnchorMax.x * p.w, p.y + mAnchorMax.y * p.h };
    return { Lerp(areaMin.x, areaMax.x, mPivot.x), Lerp(areaMin.y, areaMax.y, mPivot.y) };
}

Vec3 Transform::localPosition() const
{
    const Vec2 ref = AnchorReference();
    return { ref.x + mAnchoredPosition.x, ref.y + mAnchoredPosition.y, mLocalZ };
}

void Transform::SetLocalPosition(Vec3 position)
{
    const Vec2 ref = AnchorReference();
    mAnchoredPosition = { position.x - ref.x, position.y - ref.y };
    mLocalZ = position.z;
}

Vec3 Transform::position() const
{
    const Vec3 local = localPosition();
    if (!mParent)
        return local;
    const Vec2 xy = mParent->LocalToWorld({ local.x, local.y });
    // LocalToWorld covers x and y only; z ignores rotation and just scales and adds up the chain.
    return { xy.x, xy.y, mParent->position().z + local.z * mParent->lossyScale().z };
}

void Transform::SetPosition(Vec3 position)
{
    if (!mParent) {
        SetLocalPosition(position);
        return;
    }
    const Vec2 xy = mParent->WorldToLocal({ position.x, position.y });
    const float parentZScale = mParent->lossyScale().z;
    const float z = parentZScale == 0 ? 0 : (position.z - mParent->position().z) / parentZScale;
    SetLocalPosition({ xy.x, xy.y, z });
}

// Multiplies axis by axis and leaves rotation out.
Vec3 Transform::lossyScale() const
{
    Vec3 s = mLocalScale;
    for (const Transform* t = mParent; t; t = t->mParent)
        s = { s.x * t->mLocalScale.x, s.y * t->mLocalScale.y, s.z * t->mLocalScale.z };
    return s;
}

float Transform::rotationZ() const
{
    float r = 0;
    for (const Transform* t = this; t; t = t->mParent)
        r += t->mLocalRotationZ;
    return r;
}

// The anchored position and size delta stay as they are, so under a parent new anchors can move
// and resize the rectangle.
void Transform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax)
{
    mAnchorMin = anchorMin;
    mAnchorMax = anchorMax;
}

Vec2 Transform::size() const
{
    if (!mParent)
        return mSizeDelta;
    const Vec2 parentSize = mParent->size();
    return { (mAnchorMax.x - mAnchorMin.x) * parentSize.x + mSizeDelta.x,
        (mAnchorMax.y - mAnchorMin.y) * parentSize.y + mSizeDelta.y };
}

// Size is the anchored share plus the delta, so shifting the delta by the difference suffices.
// Stretched across a 200 wide parent with delta -20 the width is 180; asking for 150 makes the
// delta -50.
void Transform::SetSize(Vec2 size)
{
    const Vec2 current = this->size();
    mSizeDelta = { mSizeDelta.x + size.x - current.x, mSizeDelta.y + size.y - current.y };
}

Rect Transform::rect() const
{
    const Vec2 s = size();
    return { -mPivot.x * s.x, -mPivot.y * s.y, s.x, s.y };
}

Vec2 Transform::LocalToWorld(Vec2 local) const
{
    Vec2 p = local;
    for (const Transform* t = this; t; t = t->mParent) {
        // Scale, then rotate, then offset, at each level. Point (10, 0) with scale 2, 90 degrees
        // and position (5, 5) goes to (20, 0), (0, 20) and (5, 25).
        p = Rotate({ p.x * t->mLocalScale.x, p.y * t->mLocalScale.y }, t->mLocalRotationZ);
        const Vec3 lp = t->localPosition();
        p = { p.x + lp.x, p.y + lp.y };
    }
    return p;
}

// Undoes LocalToWorld from the root down: each level removes offset, rotation and scale in reverse
// order. An axis scaled to zero has no inverse and yields 0.
Vec2 Transform::WorldToLocal(Vec2 world) const
{
    Vec2 p = world;
    if (mParent)
        p = mParent->WorldToLocal(world);
    const Vec3 lp = localPosition();
    p = Rotate({ p.x - lp.x, p.y - lp.y }, -mLocalRotationZ);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return { safeDiv(p.x, mLocalScale.x), safeDiv(p.y, mLocalScale.y) };
}

Rect Transform::WorldRect() const
{
    const Rect r = rect();
    // All four corners are needed because rotation can make any of them the extreme one: a 100 by
    // 100 square turned 45 degrees has bounds about 141 wide.
    const Vec2 corners[4] = { LocalToWorld({ r.x, r.y }), LocalToWorld({ r.xMax(), r.y }),
        LocalToWorld({ r.x, r.yMax() }), LocalToWorld({ r.xMax(), r.yMax() }) };
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

} // namespace velmora::platform
