#pragma once

#include "platform/PointerTarget.h"
#include "platform/Ref.h"

#include <functional>

namespace velmora::platform {

class GameObject;

// A scroll view: the content object moves inside the viewport (which should carry a Mask)
// by drag and by the mouse wheel, always clamped so that the content covers the viewport
// (a content smaller than the viewport rests at the top, or at the left when horizontal).
// Positions are normalised: x 0 left .. 1 right, y 0 bottom .. 1 top.
class ScrollList : public PointerTarget {
public:
    std::function<void(Vec2)> onValueChanged;

    GameObject* content() const { return mContent.Get(); }
    void SetContent(GameObject* content);
    // The clipping area; the scroll list's own object when none is set.
    GameObject* viewport() const;
    void SetViewport(GameObject* viewport) { mViewport = viewport; }
    bool horizontal() const { return mHorizontal; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    bool vertical() const { return mVertical; }
    void SetVertical(bool on) { mVertical = on; }
    // Reference units the content moves per wheel step.
    float scrollSensitivity() const { return mScrollSensitivity; }
    void SetScrollSensitivity(float units) { mScrollSensitivity = units; }

    // Where the viewport looks along the content; (0, 1) when the content does not scroll.
    Vec2 normalizedPosition() const;
    // Moves the content there (each part clamped to 0..1 on the axes that scroll).
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({ normalizedPosition().x, y }); }

    // Pulls the content back inside its bounds after its size changed (the layout pass
    // calls it) and reports a position change.
    void ClampContent();

    // Template fields: "content", "viewport", "horizontal", "vertical", "scrollSensitivity".
    void Bind(Binder& b) override;
    bool HandlesDrag() const override { return true; }
    bool HandlesScroll() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    struct Bounds {
        Rect view;    // the viewport rectangle in its own space
        Rect content; // the content's bounds in the viewport's space
    };
    bool GetBounds(Bounds& out) const;
    // The smallest change to a move (viewport space) that keeps the content in bounds.
    Vec2 ClampMove(const Bounds& bounds, Vec2 move) const;
    void MoveContent(Vec2 viewportDelta);
    void NotifyIfMoved();

    Ref<GameObject> mContent;
    Ref<GameObject> mViewport;
    bool mHorizontal = false;
    bool mVertical = true;
    float mScrollSensitivity = 60;
    Vec2 mLastPosition { 0, 1 };
    Vec2 mDragContentStart; // content anchoredPosition when the drag began
    bool mDragging = false;
};

} // namespace velmora::platform
