#include "platform/Graphic.h"

#include "platform/Binder.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"

#include <cmath>

namespace velmora::platform {

void Graphic::Bind(Binder& b)
{
    b.Value("color", mColor);
    b.Value("raycastTarget", mRaycastTarget);
}

void Graphic::Populate(DrawList&, const DrawContext&) const { }

bool Graphic::HitTest(Vec2 world) const { return transform().rect().Contains(transform().WorldToLocal(world)); }

Color Graphic::DrawColor(const DrawContext& context) const
{
    Color c = mColor * mTransitionTint;
    c.a *= context.alpha;
    return c;
}

DrawCommand Graphic::BaseCommand(const DrawContext& context, DrawCommand::Kind kind) const
{
    const Transform& t = transform();
    const Rect local = t.rect();
    const Vec3 scale = t.lossyScale();
    const float w = local.w * std::fabs(scale.x);
    const float h = local.h * std::fabs(scale.y);
    const Vec2 pivot = t.pivot();
    const Vec2 screenPivot = Canvas::WorldToScreen(t.LocalToWorld({ 0, 0 }));

    DrawCommand command;
    command.kind = kind;
    // The rectangle as it would lie unrotated; the backend turns it about the pivot, which
    // is given in fractions of the rectangle from its top-left corner.
    command.rect = { screenPivot.x - pivot.x * w, screenPivot.y - (1 - pivot.y) * h, w, h };
    command.pivot = { pivot.x, 1 - pivot.y };
    command.rotation = -t.rotationZ(); // world angles turn counter-clockwise, screen angles clockwise
    command.color = DrawColor(context);
    command.clipped = context.clipped;
    command.clip = context.clip;
    return command;
}

} // namespace velmora::platform
