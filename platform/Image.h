#pragma once

#include "platform/Graphic.h"
#include "platform/SpriteRef.h"

#include <memory>
#include <string>

namespace velmora::platform {

struct Sprite;
struct Texture;

// A sprite (or a plain coloured rectangle without one) drawn over the object's rectangle.
// A sprite named by a SpriteRef is looked up when the reference changes; one that cannot be
// found is logged once and drawn as a placeholder showing its name.
// Template fields: "color", "raycastTarget", "sprite" ("atlas:name"), "imageType"
// (Simple/Sliced/Filled), "fillMethod" (Horizontal/Vertical/Radial360), "fillOrigin"
// (Start/End), "fillAmount", "preserveAspect", "alphaHitTestMinimumThreshold".
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts: Horizontal Left/Right, Vertical Bottom/Top, Radial360 Top only.
    enum class FillOrigin { Start, End };

    // The sprite drawn; null for a plain rectangle (or a reference that does not resolve).
    const Sprite* sprite() const;
    // A sprite given by code; null draws a plain rectangle of the colour. A sprite of an
    // atlas is also remembered by name, so a copy of the object shows it too.
    void SetSprite(const Sprite* sprite);
    // A sprite by atlas and name (an empty reference draws a plain rectangle).
    void SetSprite(const SpriteRef& sprite);
    // Shows the whole picture and keeps it alive until another sprite or picture replaces it;
    // null draws a plain rectangle. A picture is not part of the template fields, so a copy
    // of the object does not show it.
    void SetTexture(std::shared_ptr<Texture> texture);
    // The picture given to SetTexture while it is shown; null otherwise.
    std::shared_ptr<Texture> texture() const;
    const SpriteRef& spriteRef() const { return mSpriteRef; }
    Type type() const { return mType; }
    void SetType(Type type) { mType = type; }
    FillMethod fillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method) { mFillMethod = method; }
    FillOrigin fillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(FillOrigin origin) { mFillOrigin = origin; }
    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1; only drawn for the Filled type.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return mPreserveAspect; }
    // Fits the sprite inside the rectangle at its own aspect (placed by the pivot).
    void SetPreserveAspect(bool preserve) { mPreserveAspect = preserve; }

    // Sizes the rectangle to the sprite's pixel size; does nothing without a sprite, or for a
    // picture not decoded yet.
    void SetNativeSize();

    float alphaHitTestMinimumThreshold() const { return mAlphaHitThreshold; }
    // Taps pass through where the sprite's opacity is below the threshold (0 takes them over
    // the whole rectangle); a sprite whose pixels are not known counts as opaque.
    void SetAlphaHitTestMinimumThreshold(float threshold) { mAlphaHitThreshold = threshold; }
    bool HitTest(Vec2 world) const override;

    void Populate(DrawList& list, const DrawContext& context) const override;
    void Bind(Binder& b) override;

private:
    SpriteRef mSpriteRef;
    // The sprite behind mSpriteRef, found again whenever the reference differs from the one
    // it was found for (a template or a copy writes the reference directly).
    mutable const Sprite* mSprite = nullptr;
    mutable SpriteRef mResolvedRef;
    mutable bool mResolved = false;
    // The sprite of a picture given to SetTexture (its rect follows the decoded size).
    std::shared_ptr<Sprite> mPicture;
    Type mType = Type::Simple;
    FillMethod mFillMethod = FillMethod::Horizontal;
    FillOrigin mFillOrigin = FillOrigin::Start;
    float mFillAmount = 1;
    bool mPreserveAspect = false;
    float mAlphaHitThreshold = 0;
};

} // namespace velmora::platform
