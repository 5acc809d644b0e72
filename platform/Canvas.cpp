/*
 * Fits top-level canvases to the screen, converts between screen and world coordinates, and lists
 * the active canvases in drawing order. UpdateRect takes its factor from the CanvasScaler on the
 * same object, and runs on enabling so the size is set from the start.
 */
#include "platform/Canvas.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"

#include "platform/CanvasScaler.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <algorithm>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Canvas)

void Canvas::Bind(Binder& b)
{
    b.Value("sortingOrder", mSortingOrder);
}

void Canvas::OnEnable()
{
    EventSystem::Install();
    UpdateRect();
}

float Canvas::scaleFactor() const
{
    // A disabled scaler counts as none, giving factor 1.
    const auto* scaler = gameObject().GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->scaleFactor() : 1.0f;
}

void Canvas::UpdateRect()
{
    Transform& t = transform();
    if (t.parent())
        return; // a nested canvas is laid out like any other child
    const float factor = scaleFactor();
    // Placement set on a top-level canvas by other code is overwritten here on each update.
    t.SetPivot({ 0.5f, 0.5f });
    t.SetAnchoredPosition({ 0, 0 });
    t.SetLocalRotationZ(0);
    t.SetLocalScale({ factor, factor, 1 });
    // Size times scale covers the screen: 540 x 960 pixels at factor 0.5 gives a size of 1080 x
    // 1920.
    t.SetSizeDelta({ static_cast<float>(Screen::width()) / factor, static_cast<float>(Screen::height()) / factor });
}

Vec2 Canvas::ScreenToWorld(Vec2 screen)
{
    // On a 1080 x 1920 screen the top-left pixel (0, 0) becomes (-540, 960).
    return { screen.x - Screen::width() * 0.5f, Screen::height() * 0.5f - screen.y };
}

Vec2 Canvas::WorldToScreen(Vec2 world)
{
    return { world.x + Screen::width() * 0.5f, Screen::height() * 0.5f - world.y };
}

std::vector<Canvas*> Canvas::ActiveCanvases()
{
    std::vector<Canvas*> canvases;
    ForEachRootObject([&](GameObject& root) {
        if (root.activeInHierarchy())
            if (auto* canvas = root.GetComponent<Canvas>(); canvas && canvas->enabled())
                canvases.push_back(canvas);
        return true;
    });
    // ForEachRootObject already walks scenes in load order and roots in order.
    std::stable_sort(canvases.begin(), canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return canvases;
}

} // namespace velmora::platform
