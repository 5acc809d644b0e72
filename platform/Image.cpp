#include "platform/Image.h"

#include "platform/GameObject.h"
#include "platform/SpriteAtlas.h"

#include <algorithm>

namespace velmora::platform {

void Image::SetFillAmount(float amount) { mFillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize()
{
    if (!mSprite)
        return;
    transform().SetSize({ static_cast<float>(mSprite->rect.w), static_cast<float>(mSprite->rect.h) });
}

void Image::Populate(DrawList& list, const DrawContext& context) const
{
    DrawCommand command = BaseCommand(context, DrawCommand::Kind::Image);
    command.sprite = mSprite;
    if (mSprite)
        command.spriteName = mSprite->name;

    if (mPreserveAspect && mSprite && mSprite->rect.w > 0 && mSprite->rect.h > 0 && command.rect.w > 0
        && command.rect.h > 0) {
        const float spriteAspect = static_cast<float>(mSprite->rect.w) / static_cast<float>(mSprite->rect.h);
        const float rectAspect = command.rect.w / command.rect.h;
        const float w = spriteAspect > rectAspect ? command.rect.w : command.rect.h * spriteAspect;
        const float h = spriteAspect > rectAspect ? command.rect.w / spriteAspect : command.rect.h;
        // Keep the pivot where it was, so a bottom-pivoted portrait stands on its line.
        const float px = command.rect.x + command.pivot.x * command.rect.w;
        const float py = command.rect.y + command.pivot.y * command.rect.h;
        command.rect = { px - command.pivot.x * w, py - command.pivot.y * h, w, h };
    }

    if (mType == Type::Sliced) {
        const auto& b = mSprite ? mSprite->border : Sprite::Border {};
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
