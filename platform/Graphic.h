#pragma once

#include "platform/Component.h"
#include "platform/DrawContext.h"
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace velmora::platform {

// Base of everything the UI draws and hits. A graphic draws its object's rectangle; the
// draw list builder calls Populate on every enabled graphic of an active object, in
// sibling order, so a new kind of drawable only overrides Populate.
class Graphic : public Component {
public:
    Color color() const { return mColor; }
    void SetColor(Color color) { mColor = color; }
    // Whether the pointer can hit this graphic (a hit goes to the nearest handler above it).
    bool raycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool target) { mRaycastTarget = target; }
    // Tint set by a selectable's colour transition, multiplied with the colour when drawn.
    Color transitionTint() const { return mTransitionTint; }
    void SetTransitionTint(Color tint) { mTransitionTint = tint; }

    // Appends this graphic's draw commands; the default draws nothing.
    virtual void Populate(DrawList& list, const DrawContext& context) const;
    // Whether a world point lies on the graphic (its rectangle, whatever rotation and scale).
    virtual bool HitTest(Vec2 world) const;

    // Template fields: "color", "raycastTarget".
    void Bind(Binder& b) override;


protected:
    // A command covering the object's rectangle in screen pixels with the rotation, the
    // colour (tint and groups' alpha applied) and the clip of the context.
    DrawCommand BaseCommand(const DrawContext& context, DrawCommand::Kind kind) const;
    Color DrawColor(const DrawContext& context) const;

private:
    Color mColor = Color::White();
    Color mTransitionTint = Color::White();
    bool mRaycastTarget = true;
};

} // namespace velmora::platform
