#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

#include <vector>

namespace velmora::platform {

// The root of a UI tree, on a top-level object. The canvas object sits at the world origin
// (the screen centre) and covers the screen: with a CanvasScaler its scale is the scaler's
// factor and its size the screen size divided by it, so children lay out in reference units.
// World space is screen pixels with the origin at the screen centre and y growing upward.
class Canvas : public Component {
public:
    // Canvases with a higher order draw on top (and are hit first).
    int sortingOrder() const { return mSortingOrder; }
    void SetSortingOrder(int order) { mSortingOrder = order; }

    // Matches the canvas object's scale and size to the screen (the UI does it every frame).
    void UpdateRect();
    // The scale the canvas applies to its children (1 without a CanvasScaler).
    float scaleFactor() const;

    // Screen pixels (origin top-left, y down) to world space and back.
    static Vec2 ScreenToWorld(Vec2 screen);
    static Vec2 WorldToScreen(Vec2 world);

    // The active canvases on top-level objects in drawing order: sortingOrder, then the
    // scenes' load order, then the top-level order.
    static std::vector<Canvas*> ActiveCanvases();

    // Template fields: "sortingOrder".
    void Bind(Binder& b) override;
protected:
    void OnEnable() override;

private:
    int mSortingOrder = 0;
};

} // namespace velmora::platform
