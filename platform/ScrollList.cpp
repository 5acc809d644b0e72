/*
 * Moves a content object inside a viewport. Drag, wheel, SetNormalizedPosition and ClampContent
 * share one path: GetBounds measures both rectangles in the viewport's space, ClampMove limits the
 * wanted move, MoveContent applies it to the anchored position, and NotifyIfMoved reports the
 * result. Bounds are out of date once the content moves, so they are measured afresh for each
 * move.
 */
#include "platform/ScrollList.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/GameObject.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(ScrollList)

void ScrollList::Bind(Binder& b)
{
    b.Ref("content", mContent);
    b.Ref("viewport", mViewport);
    b.Value("horizontal", mHorizontal);
    b.Value("vertical", mVertical);
    b.Value("scrollSensitivity", mScrollSensitivity);
}

void ScrollList::SetContent(GameObject* content)
{
    mContent = content;
    // Taken after the new content is set, so the swap becomes the baseline and is not itself
    // reported as a move.
    mLastPosition = normalizedPosition();
}

GameObject* ScrollList::viewport() const
{
    GameObject* view = mViewport.Get();
    return view ? view : &gameObject();
}

void ScrollList::OnEnable()
{
    mDragging = false;
    mLastPosition = normalizedPosition();
}

bool ScrollList::GetBounds(Bounds& out) const
{
    const GameObject* content = mContent.Get();
    if (!content)
        return false;
    const Transform& view = viewport()->transform();
    const Transform& c = content->transform();
    const Rect r = c.rect();
    // All four corners are converted, because rotation or a negative scale can make any of them
    // the extreme.
    const Vec2 corners[4] = { { r.x, r.y }, { r.xMax(), r.y }, { r.x, r.yMax() }, { r.xMax(), r.yMax() } };
    Vec2 lo = view.WorldToLocal(c.LocalToWorld(corners[0]));
    Vec2 hi = lo;
    for (const Vec2 corner : corners) {
        const Vec2 p = view.WorldToLocal(c.LocalToWorld(corner));
        lo = { std::min(lo.x, p.x), std::min(lo.y, p.y) };
        hi = { std::max(hi.x, p.x), std::max(hi.y, p.y) };
    }
    out.view = view.rect();
    out.content = { lo.x, lo.y, hi.x - lo.x, hi.y - lo.y };
    return true;
}

Vec2 ScrollList::ClampMove(const Bounds& b, Vec2 move) const
{
    auto axis = [](bool enabled, float viewMin, float viewMax, float contentMin, float contentMax, float want,
                    bool restAtMax) {
        if (!enabled)
            return 0.0f;
        // Content that fits has no room to scroll and rests at its edge whatever move is wanted.
        // Past this test the lower clamp limit lies below the upper one, as std::clamp needs. View
        // 0..100 with content -50..150 allows moves from -50 to 50, so a wanted 80 becomes 50.
        if (contentMax - contentMin <= viewMax - viewMin)
            return restAtMax ? viewMax - contentMax : viewMin - contentMin;
        // The content must keep covering the viewport on both sides.
        return std::clamp(want, viewMax - contentMax, viewMin - contentMin);
    };
    return { axis(mHorizontal, b.view.x, b.view.xMax(), b.content.x, b.content.xMax(), move.x, false),
        axis(mVertical, b.view.y, b.view.yMax(), b.content.y, b.content.yMax(), move.y, true) };
}

void ScrollList::MoveContent(Vec2 viewportDelta)
{
    GameObject* content = mContent.Get();
    if (!content || (viewportDelta.x == 0 && viewportDelta.y == 0))
        return;
    Transform& c = content->transform();
    Vec2 delta = viewportDelta;
    if (const Transform* parent = c.parent()) {
        // The content's anchored position lives in its parent's space.
        const Transform& view = viewport()->transform();
        // Converting two points and subtracting cancels the offset between the spaces and leaves
        // only their rotation and scale.
        const Vec2 a = parent->WorldToLocal(view.LocalToWorld({ 0, 0 }));
        const Vec2 b = parent->WorldToLocal(view.LocalToWorld(viewportDelta));
        delta = b - a;
    }
    c.SetAnchoredPosition(c.anchoredPosition() + delta);
}

Vec2 ScrollList::normalizedPosition() const
{
    Bounds b;
    if (!GetBounds(b))
        return { 0, 1 };
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize, float rest) {
        const float room = contentSize - viewSize;
        // A view of 0..100 over content that starts at -50 with size 200 leaves 100 of room and
        // gives 0.5. The rest value also avoids a division by zero.
        return room > 0 ? std::clamp((viewMin - contentMin) / room, 0.0f, 1.0f) : rest;
    };
    return { axis(b.view.x, b.view.w, b.content.x, b.content.w, 0.0f),
        axis(b.view.y, b.view.h, b.content.y, b.content.h, 1.0f) };
}

void ScrollList::SetNormalizedPosition(Vec2 position)
{
    Bounds b;
    if (!GetBounds(b))
        return;
    const Vec2 p { std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f) };
    // Where the content's lower-left corner goes for that position, as a move from now.
    const Vec2 want { b.view.x - p.x * (b.content.w - b.view.w) - b.content.x,
        b.view.y - p.y * (b.content.h - b.view.h) - b.content.y };
    // For a view at y 0 with height 100 and content 300 high, position 1 wants the content's
    // bottom at -200, so the tops meet; position 0 wants it at 0.
    MoveContent(ClampMove(b, want));
    NotifyIfMoved();
}

void ScrollList::ClampContent()
{
    Bounds b;
    if (!GetBounds(b))
        return;
    // A zero move comes back changed when the content is out of bounds, or fits the viewport but
    // is off its resting edge.
    MoveContent(ClampMove(b, { 0, 0 }));
    NotifyIfMoved();
}

void ScrollList::NotifyIfMoved()
{
    const Vec2 now = normalizedPosition();
    if (std::fabs(now.x - mLastPosition.x) < 1e-5f && std::fabs(now.y - mLastPosition.y) < 1e-5f)
        return;
    // Stored before the call, so a handler that sets the position again compares with this one.
    // The handler is copied because it may replace onValueChanged while it runs.
    mLastPosition = now;
    if (onValueChanged) {
        auto handler = onValueChanged;
        handler(now);
    }
}

void ScrollList::OnBeginDrag(const PointerEventData&)
{
    if (GameObject* content = mContent.Get()) {
        mDragging = true;
        mDragContentStart = content->transform().anchoredPosition();
    }
}

void ScrollList::OnDrag(const PointerEventData& data)
{
    GameObject* content = mContent.Get();
    if (!mDragging || !content)
        return;
    // Measured from the press, so the content stays under the finger; clamping from the
    // start position means pulling back past a bound moves at once.
    content->transform().SetAnchoredPosition(mDragContentStart);
    // Read after the reset above: the move counts from the press, so the limits must count from
    // the start position as well.
    Bounds b;
    if (!GetBounds(b))
        return;
    const Transform& view = viewport()->transform();
    const Vec2 move = view.WorldToLocal(data.world) - view.WorldToLocal(data.pressWorld);
    MoveContent(ClampMove(b, move));
    NotifyIfMoved();
}

void ScrollList::OnEndDrag(const PointerEventData&) { mDragging = false; }

void ScrollList::OnScroll(const PointerEventData& data)
{
    Bounds b;
    if (!GetBounds(b) || data.wheel == 0)
        return;
    // A step away from the user goes toward the start: the top, or the left.
    const float step = data.wheel * mScrollSensitivity;
    // In the viewport y points up, so a wheel of 1 at sensitivity 60 moves the content 60 down,
    // toward showing its top. With both axes on, the wheel scrolls vertically.
    const Vec2 move = mVertical ? Vec2 { 0, -step } : Vec2 { step, 0 };
    MoveContent(ClampMove(b, move));
    NotifyIfMoved();
}

} // namespace velmora::platform
