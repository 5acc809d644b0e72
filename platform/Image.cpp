/*
 * Works out which sprite an image shows, turns its settings into a draw command, and decides
 * whether a tap lands on it. The sprite arrives as a plain pointer, as an atlas reference, or as a
 * texture wrapped in a sprite the component owns. Drawing, hit testing and native sizing all ask
 * sprite(), which looks the sprite up again when the reference differs from the one its cached
 * pointer was recorded for.
 */
#include "platform/Image.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SpriteAtlas.h"

#include <algorithm>

namespace velmora::platform {

VELMORA_REGISTER_COMPONENT(Image)

const Sprite* Image::sprite() const
{
    // The picture counts as shown only while the reference is the one recorded with it. Once Bind
    // writes another reference, the lookup below takes over, although mPicture is still held.
    if (mPicture && mResolved && mResolvedRef == mSpriteRef && mSprite == mPicture.get()) {
        // The backend fills in the size when it decodes the picture.
        mPicture->rect.w = mPicture->texture->width;
        mPicture->rect.h = mPicture->texture->height;
        return mSprite;
    }
    if (!mResolved || !(mResolvedRef == mSpriteRef)) {
        // Recorded before the lookup, so one that fails is neither repeated nor logged again on
        // later calls.
        mResolved = true;
        mResolvedRef = mSpriteRef;
        mSprite = mSpriteRef.empty() ? nullptr : mSpriteRef.Resolve();
        if (!mSprite && !mSpriteRef.empty())
            Log::Warning("[ui] Image " + gameObject().name() + ": no sprite " + mSpriteRef.ToString());
    }
    return mSprite;
}

void Image::SetSprite(const Sprite* sprite)
{
    if (!mPicture || sprite != mPicture.get())
        mPicture.reset();
    mSpriteRef = sprite && sprite->atlas ? SpriteRef { sprite->atlas->Path(), sprite->name } : SpriteRef {};
    // The pointer is kept as given; the reference only serves copies.
    mResolvedRef = mSpriteRef;
    mResolved = true;
    // A plain pointer without ownership: the sprite has to stay alive while it is shown here.
    mSprite = sprite;
}

void Image::SetSprite(const SpriteRef& sprite)
{
    mPicture.reset();
    mSpriteRef = sprite;
}

void Image::SetTexture(std::shared_ptr<Texture> texture)
{
    if (!texture) {
        SetSprite(static_cast<const Sprite*>(nullptr));
        return;
    }
    auto picture = std::make_shared<Sprite>(Sprite::FromTexture(std::move(texture)));
    // SetSprite compares its argument with mPicture, so the new picture must be in place first to
    // be recognised and kept.
    mPicture = picture;
    SetSprite(picture.get());
}

std::shared_ptr<Texture> Image::texture() const
{
    return mPicture && sprite() == mPicture.get() ? mPicture->texture : nullptr;
}

void Image::Bind(Binder& b)
{
    Graphic::Bind(b);
    b.Value("sprite", mSpriteRef);
    b.Enum("imageType", mType, { { "Simple", Type::Simple }, { "Sliced", Type::Sliced }, { "Filled", Type::Filled } });
    b.Enum("fillMethod", mFillMethod,
        { { "Horizontal", FillMethod::Horizontal }, { "Vertical", FillMethod::Vertical },
            { "Radial360", FillMethod::Radial360 } });
    b.Enum("fillOrigin", mFillOrigin, { { "Start", FillOrigin::Start }, { "End", FillOrigin::End } });
    b.Value("fillAmount", mFillAmount);
    b.Value("preserveAspect", mPreserveAspect);
    b.Value("alphaHitTestMinimumThreshold", mAlphaHitThreshold);
    // Binding writes the field past its setter, so the range is enforced here: 1.5 becomes 1.
    SetFillAmount(mFillAmount);
}

bool Image::HitTest(Vec2 world) const
{
    if (!Graphic::HitTest(world))
        return false;
    const Sprite* shown = sprite();
    if (mAlphaHitThreshold <= 0 || !shown)
        return true;
    // The sprite is stretched over the whole rectangle (the simple and sliced looks alike here).
    const Rect r = transform().rect();
    const Vec2 local = transform().WorldToLocal(world);
    // Fractions of the rectangle: with r.x = -50 and r.w = 100, a local x of 25 gives 0.75. A side
    // of zero length reads 0 instead of dividing by zero.
    const float u = r.w > 0 ? (local.x - r.x) / r.w : 0;
    const float v = r.h > 0 ? (local.y - r.y) / r.h : 0;
    return shown->AlphaAt(u, v) >= mAlphaHitThreshold;
}

void Image::SetFillAmount(float amount) { mFillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize()
{
    const Sprite* shown = sprite();
    // A picture's size is unknown until the painter has decoded it.
    if (!shown || shown->rect.w <= 0 || shown->rect.h <= 0)
        return;
    transform().SetSize({ static_cast<float>(shown->rect.w), static_cast<float>(shown->rect.h) });
}

void Image::Populate(DrawList& list, const DrawContext& context) const
{
    DrawCommand command = BaseCommand(context, DrawCommand::Kind::Image);
    const Sprite* shown = sprite();
    command.sprite = shown;
    // An unresolved reference still passes its name on for the placeholder.
    command.spriteName = shown ? shown->name : mSpriteRef.name;

    if (mPreserveAspect && shown && shown->rect.w > 0 && shown->rect.h > 0 && command.rect.w > 0
        && command.rect.h > 0) {
        const float spriteAspect = static_cast<float>(shown->rect.w) / static_cast<float>(shown->rect.h);
        const float rectAspect = command.rect.w / command.rect.h;
        // The tighter side sets the scale. A 200 by 100 sprite in a 100 by 100 rectangle has
        // aspect 2 against 1 and becomes 100 by 50; a 100 by 200 one becomes 50 by 100.
        const float w = spriteAspect > rectAspect ? command.rect.w : command.rect.h * spriteAspect;
        const float h = spriteAspect > rectAspect ? command.rect.w / spriteAspect : command.rect.h;
        // Keep the pivot where it was, so a bottom-pivoted portrait stands on its line.
        const float px = command.rect.x + command.pivot.x * command.rect.w;
        const float py = command.rect.y + command.pivot.y * command.rect.h;
        // For that 50 high result, a pivot.y of 0.5 moves y by 50 - 25 = 25, while a pivot.y of 0
        // leaves it alone.
        command.rect = { px - command.pivot.x * w, py - command.pivot.y * h, w, h };
    }

    if (mType == Type::Sliced) {
        const auto& b = shown ? shown->border : Sprite::Border {};
        // One border is enough to slice; with none, or no sprite, the command stays unsliced.
        command.sliced = b.left > 0 || b.right > 0 || b.top > 0 || b.bottom > 0;
    } else if (mType == Type::Filled) {
        if (mFillAmount <= 0)
            return; // an empty fill draws nothing
        switch (mFillMethod) {
        case FillMethod::Horizontal: command.fill = ImageFill::Horizontal; break;
        case FillMethod::Vertical: command.fill = ImageFill::Vertical; break;
        case FillMethod::Radial360: command.fill = ImageFill::Radial360; break;
        }
        command.fillAmount = mFillAmount;
        command.fillFromEnd = mFillOrigin == FillOrigin::End;
    }
    list.push_back(std::move(command));
}

} // namespace velmora::platform
