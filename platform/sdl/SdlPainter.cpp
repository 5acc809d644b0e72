#include "platform/sdl/SdlPainter.h"

#include "platform/Log.h"
#include "platform/SpriteAtlas.h"
#include "platform/Texture.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <string>
#include <system_error>
#include <vector>

namespace velmora::platform {

namespace {

// The smallest writing a placeholder's name is written in; a box too small for it goes without.
constexpr float kSmallestLabel = 8;

uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

SDL_Color ToSdl(Color c) { return { ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a) }; }

void Tint(SDL_Texture* texture, Color c)
{
    SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(texture, ToByte(c.a));
}

// The opacity of a decoded image, one byte per pixel, row by row from the top; empty when
// its pixels cannot be read.
std::vector<uint8_t> AlphaPlane(SDL_Surface* surface)
{
    std::vector<uint8_t> plane;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba)
        return plane;
    if (SDL_LockSurface(rgba) == 0) {
        plane.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                plane[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] = row[x * 4 + 3];
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return plane;
}

SDL_FPoint PivotPoint(const DrawCommand& command)
{
    // The pivot is a fraction of the rectangle from its top-left corner.
    const Rect& r = command.rect;
    return { r.x + command.pivot.x * r.w, r.y + command.pivot.y * r.h };
}

// Where along each axis the visible part of a horizontally or vertically filled image lies,
// as fractions of the rectangle from its top-left corner.
struct FillSpan {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

FillSpan FilledSpan(const DrawCommand& command)
{
    FillSpan span;
    const float amount = std::clamp(command.fillAmount, 0.0f, 1.0f);
    if (command.fill == ImageFill::Horizontal) {
        if (command.fillFromEnd)
            span.u0 = 1 - amount;
        else
            span.u1 = amount;
    } else if (command.fill == ImageFill::Vertical) {
        // A vertical fill grows from the bottom unless it starts at the top.
        if (command.fillFromEnd)
            span.v1 = amount;
        else
            span.v0 = 1 - amount;
    }
    return span;
}

// Whether a rectangle lies on whole pixels, so that what SDL paints of it is known exactly.
bool OnWholePixels(float x, float y, float w, float h)
{
    return std::floor(x) == x && std::floor(y) == y && std::floor(w) == w && std::floor(h) == h
        && std::fabs(x) < 1e6f && std::fabs(y) < 1e6f && w < 1e6f && h < 1e6f;
}

SDL_Rect ToSdlRect(float x, float y, float w, float h)
{
    return { static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h) };
}

std::array<float, 2> AnchorFractions(TextAnchor anchor)
{
    const int index = static_cast<int>(anchor);
    return { (index % 3) * 0.5f, (index / 3) * 0.5f };
}

} // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer)
    : SdlPainter(renderer, std::make_unique<SdlFonts>())
{
}

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts)
    : mRenderer(renderer)
    , mFonts(std::move(fonts))
    , mTexts(std::make_unique<SdlTextCache>(renderer, *mFonts))
{
    SDL_RendererInfo info {};
    mSoftware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0
        && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlPainter::~SdlPainter()
{
    mTexts.reset();
    for (auto& [key, scaled] : mPrescaled)
        SDL_DestroyTexture(scaled.texture);
    for (auto& [file, image] : mImages)
        if (image.texture)
            SDL_DestroyTexture(image.texture);
    for (auto& [key, picture] : mPictures)
        if (picture.image.texture)
            SDL_DestroyTexture(picture.image.texture);
    if (mWhite)
        SDL_DestroyTexture(mWhite);
    for (SDL_Texture* shape : mShapes)
        if (shape)
            SDL_DestroyTexture(shape);
}

Color SdlPainter::PlaceholderColor(std::string_view name, TextTone textOver)
{
    return PlaceholderArt::ColorOf(name, textOver);
}

void SdlPainter::SetTargetSurface(SDL_Surface* surface)
{
    mCanvas.reset();
    if (mSoftware && SurfaceCanvas::Supports(surface))
        mCanvas = std::make_unique<SurfaceCanvas>(surface);
    mTexts->SetKeepPixels(mCanvas != nullptr);
}

size_t SdlPainter::LastFullCover(const DrawList& list, bool& found) const
{
    found = false;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return 0;
    for (size_t i = list.size(); i-- > 0;) {
        const DrawCommand& c = list[i];
        // Only a plain, unrotated, unfilled rectangle of full alpha is sure to replace every pixel.
        if (c.kind != DrawCommand::Kind::Image || c.sprite || !c.spriteName.empty() || c.rotation != 0
            || c.fill != ImageFill::None || ToByte(c.color.a) != 255)
            continue;
        auto covers = [w, h](const Rect& r) { return r.x <= 0 && r.y <= 0 && r.x + r.w >= w && r.y + r.h >= h; };
        if (!covers(c.rect) || (c.clipped && !covers(c.clip)))
            continue;
        found = true;
        return i;
    }
    return 0;
}

bool SdlPainter::CoversTarget(const DrawList& list) const
{
    bool found = false;
    LastFullCover(list, found);
    return found;
}

void SdlPainter::Paint(const DrawList& list)
{
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    bool covered = false;
    const size_t first = LastFullCover(list, covered);
    const bool exact = PixelsExact();
    mDirect = mCanvas && exact;
    if (mDirect)
        mCanvas->SetClip(nullptr);
    FindOccluders(list, first, exact);
    for (size_t i = first; i < list.size(); ++i) {
        const DrawCommand& command = list[i];
        mActiveOccluders = mOccludersAbove.empty() ? 0 : mOccludersAbove[i];
        if (command.color.a <= 0 || command.rect.w <= 0 || command.rect.h <= 0)
            continue;
        if (command.clipped && (command.clip.w <= 0 || command.clip.h <= 0))
            continue;
        ApplyClip(command);
        switch (command.kind) {
        case DrawCommand::Kind::Image:
            PaintImage(command);
            break;
        case DrawCommand::Kind::Text:
            PaintText(command);
            break;
        case DrawCommand::Kind::Figure: {
            std::string label;
            for (const std::string* part : { &command.skeleton, &command.skin, &command.animation })
                if (!part->empty())
                    label += (label.empty() ? "" : "\n") + *part;
            // A figure stands alone on its stage: its names are always written.
            PaintPlaceholder(command, PlaceholderArt::Kind::Panel, PlaceholderColor(command.skeleton) * command.color,
                label.empty() ? "figure" : label);
            break;
        }
        }
    }
    mActiveOccluders = 0;
    mDirect = false;
    SDL_RenderSetClipRect(mRenderer, nullptr);
}

bool SdlPainter::PixelsExact() const
{
    float scaleX = 1, scaleY = 1;
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetScale(mRenderer, &scaleX, &scaleY);
    SDL_RenderGetLogicalSize(mRenderer, &logicalW, &logicalH);
    return mSoftware && scaleX == 1 && scaleY == 1 && logicalW == 0 && logicalH == 0
        && SDL_GetRenderTarget(mRenderer) == nullptr;
}

SurfaceCanvas* SdlPainter::Direct()
{
    if (!mDirect)
        return nullptr;
    SDL_RenderFlush(mRenderer);
    return mCanvas.get();
}

void SdlPainter::FillDirect(const SDL_Rect& area, SDL_Color color)
{
    SurfaceCanvas* canvas = Direct();
    // Looking for the gaps between covers pays off for large areas (a screen's background).
    constexpr int64_t kLargeArea = 128 * 128;
    if (color.a != 255 || mActiveOccluders == 0 || static_cast<int64_t>(area.w) * area.h < kLargeArea) {
        canvas->Fill(area, color);
        return;
    }
    for (const SDL_Rect& part : UncoveredParts(area, { mOccluders.data(), mActiveOccluders }))
        canvas->Fill(part, color);
}

void SdlPainter::FindOccluders(const DrawList& list, size_t first, bool exact)
{
    mOccluders.clear();
    mOccludersAbove.clear();
    for (auto& band : mBands)
        band.clear();
    // Only the software renderer's pixels are known exactly, and only without scaling.
    if (!exact)
        return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(mRenderer, &w, &h);
    mBands.resize(static_cast<size_t>(std::max(h, 1) + kBandHeight - 1) / kBandHeight);
    mOccludersAbove.assign(list.size(), 0);
    for (size_t i = list.size(); i-- > first;) {
        mOccludersAbove[i] = static_cast<uint32_t>(mOccluders.size());
        if (mOccluders.size() < kMostOccluders)
            AddOccluders(list[i]);
    }
}

void SdlPainter::AddOccluders(const DrawCommand& command)
{
    // Only what replaces its pixels whatever lies below hides anything: full alpha, no
    // rotation, no fill, and (for art) a scaled copy already found opaque.
    const Rect& r = command.rect;
    if (command.kind != DrawCommand::Kind::Image || command.rotation != 0 || command.fill != ImageFill::None
        || ToByte(command.color.a) != 255 || r.w <= 0 || r.h <= 0)
        return;
    if (command.clipped && (command.clip.w <= 0 || command.clip.h <= 0))
        return;
    if (!command.sprite && command.spriteName.empty()) {
        if (OnWholePixels(r.x, r.y, r.w, r.h))
            AddOccluder(command, ToSdlRect(r.x, r.y, r.w, r.h));
        return;
    }
    // A picture of its own is left out: looking at it would keep it decoded.
    if (command.sprite && command.sprite->texture)
        return;
    const AtlasImage* image = command.sprite ? &Image(*command.sprite) : nullptr;
    SliceParts parts;
    if (!image || !image->texture) {
        const std::string& name = !command.spriteName.empty() ? command.spriteName : command.sprite->name;
        const Color base = PlaceholderColor(name, command.textOver) * command.color;
        if (ToByte(base.a) != 255)
            return;
        const PlaceholderArt::Kind kind = PlaceholderArt::KindOf(name);
        if (SDL_Texture* shape = ShapeTexture(kind))
            AddSliceOccluders(command, shape, parts, PlaceholderGeometry(r, PlaceholderArt::ShapeOf(kind), parts), base);
        return;
    }
    const Sprite& sprite = *command.sprite;
    const SDL_Rect src { sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h };
    const auto& b = sprite.border;
    if (command.sliced && (b.left || b.right || b.top || b.bottom)) {
        const int count = SliceGeometry(src, b.left, b.right, b.top, b.bottom, { r.x, r.y, r.w, r.h }, parts);
        AddSliceOccluders(command, image->texture, parts, count, command.color);
        return;
    }
    SDL_Rect at;
    if (src.w > 0 && src.h > 0)
        AddOccluder(command, OpaquePart(image->texture, src, { r.x, r.y, r.w, r.h }, command.color, at));
}

SDL_Rect SdlPainter::OpaquePart(SDL_Texture* texture, const SDL_Rect& from, FloatRect to, Color tint, SDL_Rect& at) const
{
    // The same look-up CopyPrescaled makes when it paints the part.
    at = SnapToPixels(to);
    if (at.w <= 0 || at.h <= 0 || (at.w == from.w && at.h == from.h && !mDirect)
        || static_cast<int64_t>(at.w) * at.h > kMostPrescaledPixels)
        return {};
    const uint32_t rgb = (uint32_t(ToByte(tint.r)) << 16) | (uint32_t(ToByte(tint.g)) << 8) | ToByte(tint.b);
    const auto it = mPrescaled.find(PrescaledKey { texture, from.x, from.y, from.w, from.h, at.w, at.h, rgb });
    if (it == mPrescaled.end() || it->second.inner.w <= 0 || it->second.inner.h <= 0)
        return {};
    const SDL_Rect& inner = it->second.inner;
    return { at.x + inner.x, at.y + inner.y, inner.w, inner.h };
}

void SdlPainter::AddSliceOccluders(
    const DrawCommand& command, SDL_Texture* texture, const SliceParts& parts, int count, Color tint)
{
    // The opaque middle of a nine-slice joins the opaque parts of the edges beside it into
    // a column and a row, so a text across the edge of a panel is seen to be covered too.
    std::array<SDL_Rect, 9> opaque {}, at {};
    for (int i = 0; i < count; ++i)
        opaque[parts[i].cell] = OpaquePart(texture, parts[i].from, parts[i].to, tint, at[parts[i].cell]);
    auto same = [](const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; };
    const SDL_Rect& middle = opaque[4];
    if (middle.w > 0 && same(middle, at[4])) {
        SDL_Rect column = middle, row = middle;
        const SDL_Rect &top = opaque[1], &bottom = opaque[7], &left = opaque[3], &right = opaque[5];
        if (top.w > 0 && top.x == middle.x && top.w == middle.w && top.y + top.h == middle.y)
            column.y = top.y, column.h += top.h;
        if (bottom.w > 0 && bottom.x == middle.x && bottom.w == middle.w && bottom.y == middle.y + middle.h)
            column.h += bottom.h;
        if (left.w > 0 && left.y == middle.y && left.h == middle.h && left.x + left.w == middle.x)
            row.x = left.x, row.w += left.w;
        if (right.w > 0 && right.y == middle.y && right.h == middle.h && right.x == middle.x + middle.w)
            row.w += right.w;
        AddOccluder(command, column);
        AddOccluder(command, row);
    }
    for (int cell = 0; cell < 9; ++cell)
        if (opaque[cell].w > 0)
            AddOccluder(command, opaque[cell]);
}

void SdlPainter::AddOccluder(const DrawCommand& command, SDL_Rect at)
{
    if (command.clipped) {
        const SDL_Rect clip = ClipRect(command);
        if (!SDL_IntersectRect(&at, &clip, &at))
            return;
    }
    if (at.w <= 0 || at.h <= 0)
        return;
    // A list repainting rows exactly brings the same areas again.
    for (uint32_t k : mBands[BandOf(at.y)]) {
        const SDL_Rect& o = mOccluders[k];
        if (o.x <= at.x && o.y <= at.y && o.x + o.w >= at.x + at.w && o.y + o.h >= at.y + at.h)
            return;
    }
    const auto index = static_cast<uint32_t>(mOccluders.size());
    mOccluders.push_back(at);
    for (size_t band = BandOf(at.y), last = BandOf(at.y + at.h - 1); band <= last; ++band)
        mBands[band].push_back(index);
}

bool SdlPainter::Hidden(const SDL_Rect& area) const
{
    if (mActiveOccluders == 0)
        return false;
    // An occluder covering the area reaches its top row; the band lists are in order.
    for (uint32_t k : mBands[BandOf(area.y)]) {
        if (k >= mActiveOccluders)
            break;
        const SDL_Rect& o = mOccluders[k];
        if (o.x <= area.x && o.y <= area.y && o.x + o.w >= area.x + area.w && o.y + o.h >= area.y + area.h)
            return true;
    }
    return false;
}

size_t SdlPainter::BandOf(int y) const
{
    return static_cast<size_t>(std::clamp(y / kBandHeight, 0, static_cast<int>(mBands.size()) - 1));
}

void SdlPainter::CopyVisible(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at, const PixelImage* pixels)
{
    if (Hidden(at))
        return;
    if (pixels && !pixels->Empty() && mDirect) {
        Uint8 alpha = 255;
        SDL_GetTextureAlphaMod(texture, &alpha);
        const SDL_Rect from = src ? *src : SDL_Rect { 0, 0, pixels->width, pixels->height };
        Direct()->Copy(*pixels, from, { at.x, at.y }, alpha);
        return;
    }
    SDL_RenderCopy(mRenderer, texture, src, &at);
}

void SdlPainter::EndFrame()
{
    mTexts->EndFrame();
    ++mFrame;
    std::erase_if(mPrescaled, [this](auto& item) {
        if (mFrame - item.second.lastUsed <= SdlTextCache::kEvictAfterFrames)
            return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    // A picture that failed to decode stays listed (without pixels) while its texture lives,
    // so the failure is reported once however long it is shown.
    std::erase_if(mPictures, [this](auto& item) {
        const Picture& picture = item.second;
        const bool gone = picture.owner.expired();
        if (!gone && (!picture.image.texture || mFrame - picture.lastUsed <= SdlTextCache::kEvictAfterFrames))
            return false;
        FreeTexture(picture.image.texture);
        return true;
    });
}

size_t SdlPainter::DecodedPictures() const
{
    return static_cast<size_t>(
        std::count_if(mPictures.begin(), mPictures.end(), [](const auto& item) { return item.second.image.texture; }));
}

void SdlPainter::FreeTexture(SDL_Texture* texture)
{
    if (!texture)
        return;
    // A later texture may get the same address: its scaled copies must not be found again.
    std::erase_if(mPrescaled, [texture](auto& item) {
        if (item.first.texture != texture)
            return false;
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
    SDL_DestroyTexture(texture);
}

SDL_Rect SdlPainter::ClipRect(const DrawCommand& command)
{
    const Rect& c = command.clip;
    const int x0 = static_cast<int>(std::lround(c.x));
    const int y0 = static_cast<int>(std::lround(c.y));
    return { x0, y0, static_cast<int>(std::lround(c.x + c.w)) - x0, static_cast<int>(std::lround(c.y + c.h)) - y0 };
}

void SdlPainter::ApplyClip(const DrawCommand& command)
{
    if (!command.clipped) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        if (mDirect)
            mCanvas->SetClip(nullptr);
        return;
    }
    const SDL_Rect clip = ClipRect(command);
    SDL_RenderSetClipRect(mRenderer, &clip);
    if (mDirect)
        mCanvas->SetClip(&clip);
}

bool SdlPainter::PushClip(const DrawCommand& command, const FloatRect& rect)
{
    Rect area { rect.x, rect.y, rect.w, rect.h };
    if (command.clipped)
        area = area.Intersect(command.clip);
    const int x0 = static_cast<int>(std::lround(area.x));
    const int y0 = static_cast<int>(std::lround(area.y));
    const SDL_Rect clip { x0, y0, static_cast<int>(std::lround(area.x + area.w)) - x0,
        static_cast<int>(std::lround(area.y + area.h)) - y0 };
    if (clip.w <= 0 || clip.h <= 0)
        return false;
    SDL_RenderSetClipRect(mRenderer, &clip);
    if (mDirect)
        mCanvas->SetClip(&clip);
    return true;
}

void SdlPainter::PaintImage(const DrawCommand& command)
{
    const Rect& r = command.rect;
    const SDL_FPoint pivot = PivotPoint(command);
    const float angle = command.rotation;
    const FillSpan span = FilledSpan(command);
    const FloatRect region { r.x + span.u0 * r.w, r.y + span.v0 * r.h, (span.u1 - span.u0) * r.w,
        (span.v1 - span.v0) * r.h };
    if (command.fill != ImageFill::None && command.fillAmount <= 0)
        return;

    if (!command.sprite && command.spriteName.empty()) {
        // A plain rectangle.
        if (command.fill == ImageFill::Radial360) {
            PaintRadial(nullptr, {}, 1, 1, command, ToSdl(command.color));
        } else if (angle == 0) {
            const SDL_Color c = ToSdl(command.color);
            if (mDirect && OnWholePixels(region.x, region.y, region.w, region.h)) {
                const SDL_Rect area = ToSdlRect(region.x, region.y, region.w, region.h);
                if (!Hidden(area))
                    FillDirect(area, c);
                return;
            }
            // An opaque fill replaces what is below: no per-pixel blending needed.
            SDL_SetRenderDrawBlendMode(mRenderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(mRenderer, c.r, c.g, c.b, c.a);
            const SDL_FRect dst { region.x, region.y, region.w, region.h };
            // On whole pixels, a rectangle a later command paints over is left out.
            if (!OnWholePixels(region.x, region.y, region.w, region.h)
                || !Hidden(ToSdlRect(region.x, region.y, region.w, region.h)))
                SDL_RenderFillRectF(mRenderer, &dst);
            SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        } else {
            SDL_Texture* white = WhiteTexture();
            Tint(white, command.color);
            Copy(white, nullptr, region, angle, pivot);
        }
        return;
    }

    const AtlasImage* image = !command.sprite ? nullptr
        : command.sprite->texture               ? &PictureImage(*command.sprite)
                                                : &Image(*command.sprite);
    if (!image || !image->texture) {
        const std::string& name = !command.spriteName.empty() ? command.spriteName : command.sprite->name;
        const PlaceholderArt::Kind kind = PlaceholderArt::KindOf(name);
        // Only a bare icon is named: on anything else the shape says what it is, and the name
        // would stand in the way of the widget's own writing.
        const bool named = mWriteSpriteNames || (kind == PlaceholderArt::Kind::Icon && command.textOver == TextTone::None);
        PaintPlaceholder(command, kind, PlaceholderColor(name, command.textOver) * command.color, named ? name : std::string());
        return;
    }

    const Sprite& sprite = *command.sprite;
    // A picture of its own is shown whole, whatever size was known when its sprite was made.
    const SDL_Rect src = sprite.texture ? SDL_Rect { 0, 0, image->width, image->height }
                                        : SDL_Rect { sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h };
    SDL_Texture* texture = image->texture;
    if (command.fill == ImageFill::Radial360) {
        PaintRadial(texture, src, image->width, image->height, command, ToSdl(command.color));
        return;
    }
    Tint(texture, command.color);
    const auto& b = sprite.border;
    if (command.sliced && (b.left || b.right || b.top || b.bottom)) {
        // The filled part of a sliced image is revealed, not squeezed: clip to it.
        // FIXME: a rotated sliced image ignores its fill amount.
        const bool narrowed = command.fill != ImageFill::None && angle == 0;
        if (narrowed && !PushClip(command, region))
            return;
        CopySliced(texture, src, b.left, b.right, b.top, b.bottom, { r.x, r.y, r.w, r.h }, angle, pivot);
        if (narrowed)
            ApplyClip(command);
        return;
    }
    const int sx0 = src.x + static_cast<int>(std::lround(span.u0 * src.w));
    const int sx1 = src.x + static_cast<int>(std::lround(span.u1 * src.w));
    const int sy0 = src.y + static_cast<int>(std::lround(span.v0 * src.h));
    const int sy1 = src.y + static_cast<int>(std::lround(span.v1 * src.h));
    if (sx1 <= sx0 || sy1 <= sy0)
        return;
    const SDL_Rect part { sx0, sy0, sx1 - sx0, sy1 - sy0 };
    Copy(texture, &part, region, angle, pivot, true);
}

void SdlPainter::PaintPlaceholder(const DrawCommand& command, PlaceholderArt::Kind kind, Color base, const std::string& label)
{
    const Rect& r = command.rect;
    const SDL_FPoint pivot = PivotPoint(command);
    if (command.fill == ImageFill::Radial360) {
        PaintRadial(nullptr, {}, 1, 1, command, ToSdl(base));
    } else {
        const FillSpan span = FilledSpan(command);
        const bool narrowed = command.fill != ImageFill::None && command.rotation == 0;
        if (narrowed
            && !PushClip(command,
                { r.x + span.u0 * r.w, r.y + span.v0 * r.h, (span.u1 - span.u0) * r.w, (span.v1 - span.v0) * r.h }))
            return;
        SDL_Texture* shape = ShapeTexture(kind);
        Tint(shape, base);
        SliceParts parts;
        const int count = PlaceholderGeometry(r, PlaceholderArt::ShapeOf(kind), parts);
        for (int i = 0; i < count; ++i)
            Copy(shape, &parts[i].from, parts[i].to, command.rotation, pivot, true);
        if (narrowed)
            ApplyClip(command);
    }
    if (!label.empty())
        PaintLabel(command, label, PlaceholderArt::LabelColorOn(base), PlaceholderArt::ShapeOf(kind).pill);
}

int SdlPainter::PlaceholderGeometry(const Rect& r, const PlaceholderArt::Shape& shape, SliceParts& parts)
{
    // A pill's ends are half its height; other corners shrink with small boxes so a thin bar
    // still reads as a bar.
    const float margin = shape.pill ? std::min(r.w, r.h) / 2
                                    : std::min({ static_cast<float>(shape.slice), r.w / 3, r.h / 3 });
    // The texture is sliced at its corners; the screen margins scale with the box.
    const int s = shape.slice;
    const float k = std::max(margin, 1.0f) / s;
    const float xs[4] = { r.x, r.x + s * k, r.x + r.w - s * k, r.x + r.w };
    const float ys[4] = { r.y, r.y + s * k, r.y + r.h - s * k, r.y + r.h };
    const int us[4] = { 0, s, shape.size - s, shape.size };
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const FloatRect dst { xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row] };
            if (dst.w <= 0 || dst.h <= 0)
                continue;
            parts[count++] = { { us[col], us[row], us[col + 1] - us[col], us[row + 1] - us[row] }, dst, row * 3 + col };
        }
    return count;
}

std::string SdlPainter::FitLabel(const std::string& label, float& size, int width, int height)
{
    // The same names are fitted to the same boxes frame after frame: measured once.
    const std::string key = label + '\x1f' + std::to_string(width) + 'x' + std::to_string(height) + '@'
        + std::to_string(static_cast<int>(size));
    if (auto found = mFittedLabels.find(key); found != mFittedLabels.end()) {
        size = found->second.size;
        return found->second.text;
    }
    if (mFittedLabels.size() >= kMostFittedLabels)
        mFittedLabels.clear();
    std::string text = MeasureLabel(label, size, width, height);
    mFittedLabels[key] = { text, size };
    return text;
}

std::string SdlPainter::MeasureLabel(const std::string& label, float& size, int width, int height)
{
    // Lines break after a space or an underscore, or where the label has its own line
    // breaks; a word is never cut. The size comes down until every line and the lines
    // together fit.
    std::vector<std::string> pieces;
    std::string piece;
    for (const char c : label) {
        if (c == '\n') {
            pieces.push_back(piece + "\n");
            piece.clear();
            continue;
        }
        piece += c;
        if (c == ' ' || c == '_') {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (!piece.empty())
        pieces.push_back(piece);

    auto trimmed = [](std::string line) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\n'))
            line.pop_back();
        return line;
    };
    for (float px = std::floor(size); px >= kSmallestLabel; --px) {
        TTF_Font* font = mFonts->Get(SdlFonts::Face::Primary, static_cast<int>(px), false);
        if (!font)
            return {};
        auto fits = [&](const std::string& line) {
            int w = 0, h = 0;
            return TTF_SizeUTF8(font, trimmed(line).c_str(), &w, &h) == 0 && w <= width;
        };
        std::vector<std::string> lines;
        std::string line;
        bool fitted = true;
        for (const std::string& part : pieces) {
            if (!line.empty() && line.back() != '\n' && fits(line + part)) {
                line += part;
                continue;
            }
            if (!line.empty()) {
                lines.push_back(trimmed(line));
                line.clear();
            }
            if (!fits(part)) {
                fitted = false;
                break;
            }
            line = part;
        }
        if (!line.empty())
            lines.push_back(trimmed(line));
        if (!fitted || static_cast<int>(lines.size()) * TTF_FontLineSkip(font) > height)
            continue;
        size = px;
        std::string text;
        for (const std::string& each : lines)
            text += (text.empty() ? "" : "\n") + each;
        return text;
    }
    return {};
}

void SdlPainter::PaintLabel(const DrawCommand& command, const std::string& label, Color color, bool round)
{
    const Rect& r = command.rect;
    if (r.w < 8 || r.h < 8)
        return;
    // On a disc the writing keeps to the square inside it.
    const float room = round ? 0.75f : 1.0f;
    // A large picture (a panel, a button) named for the people who lay out templates gets its
    // name small in the top-left corner, faded, so that it covers little. Icons and figures
    // show their names in the middle.
    const bool corner = command.kind == DrawCommand::Kind::Image && r.w >= 240 && r.h >= 60;
    float size = corner ? 11.0f : std::clamp(std::min(r.h * 0.25f, r.w * 0.18f), kSmallestLabel, 16.0f);
    if (corner)
        color.a *= 0.6f;
    const std::string text = FitLabel(label, size, static_cast<int>(r.w * room) - 4, static_cast<int>(r.h * room) - 2);
    if (text.empty())
        return;
    const auto& entry = mTexts->Get({ TextRun { text, color } }, size, false, 0, corner ? 0.0f : 0.5f);
    if (!entry.texture)
        return;
    const bool clipToBox = command.rotation == 0;
    if (clipToBox && !PushClip(command, { r.x + 2, r.y + 1, r.w - 4, r.h - 2 }))
        return;
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    const float x = corner ? r.x + 8 : r.x + (r.w - entry.width) / 2;
    const float y = corner ? r.y + 4 : r.y + (r.h - entry.height) / 2;
    const FloatRect dst { std::round(x), std::round(y), static_cast<float>(entry.width), static_cast<float>(entry.height) };
    Copy(entry.texture, nullptr, dst, command.rotation, PivotPoint(command), false, &entry.pixels);
    if (clipToBox)
        ApplyClip(command);
}

void SdlPainter::PaintText(const DrawCommand& command)
{
    if (command.runs.empty() || command.fontSize <= 0)
        return;
    const Rect& r = command.rect;
    const auto [alignX, alignY] = AnchorFractions(command.alignment);
    const int wrapWidth = command.wrap ? std::max(1, static_cast<int>(std::floor(r.w))) : 0;
    const auto& entry = mTexts->Get(command.runs, command.fontSize, command.bold, wrapWidth, alignX);
    if (!entry.texture)
        return;
    // The runs carry the final colours: the UI folds the tint and the fade into them.
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, 255);
    // Whole pixels keep the glyphs sharp.
    const FloatRect dst { std::round(r.x + (r.w - entry.width) * alignX), std::round(r.y + (r.h - entry.height) * alignY),
        static_cast<float>(entry.width), static_cast<float>(entry.height) };
    Copy(entry.texture, nullptr, dst, command.rotation, PivotPoint(command), false, &entry.pixels);
}

void SdlPainter::Copy(SDL_Texture* texture, const SDL_Rect* src, FloatRect dst, float angle, SDL_FPoint pivot,
    bool stable, const PixelImage* pixels)
{
    const SDL_FRect to { dst.x, dst.y, dst.w, dst.h };
    if (angle == 0) {
        if (stable && mSoftware && src && CopyPrescaled(texture, *src, dst))
            return;
        // A 1:1 copy on whole pixels (a text) leaves out what later commands cover.
        if ((mActiveOccluders > 0 || (mDirect && pixels)) && OnWholePixels(dst.x, dst.y, dst.w, dst.h)) {
            int w = 0, h = 0;
            if (src)
                w = src->w, h = src->h;
            else
                SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
            if (w == static_cast<int>(dst.w) && h == static_cast<int>(dst.h)) {
                CopyVisible(texture, src, ToSdlRect(dst.x, dst.y, dst.w, dst.h), pixels);
                return;
            }
        }
        SDL_RenderCopyF(mRenderer, texture, src, &to);
        return;
    }
    const SDL_FPoint center { pivot.x - dst.x, pivot.y - dst.y };
    SDL_RenderCopyExF(mRenderer, texture, src, &to, angle, &center, SDL_FLIP_NONE);
}

bool SdlPainter::CopyPrescaled(SDL_Texture* texture, const SDL_Rect& src, FloatRect dst)
{
    // The software renderer scales on a slow per-pixel path, every frame. A part of an atlas
    // shown at one size frame after frame is scaled once into a texture of that size, which
    // is then copied 1:1 on the fast path (and tinted there).
    const SDL_Rect at = SnapToPixels(dst);
    const int w = at.w, h = at.h;
    if (w <= 0 || h <= 0)
        return true;
    // Painting into the target itself needs the pixels in memory: copies at their own size
    // are kept as well then.
    if (w == src.w && h == src.h && !mDirect) {
        CopyVisible(texture, &src, at);
        return true;
    }
    if (static_cast<int64_t>(w) * h > kMostPrescaledPixels)
        return false;
    // The tint's colour is baked in as well: a tinted copy would leave the fast path again.
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    const PrescaledKey key { texture, src.x, src.y, src.w, src.h, w, h, (uint32_t(r) << 16) | (uint32_t(g) << 8) | b };
    auto it = mPrescaled.find(key);
    if (it == mPrescaled.end()) {
        if (mPrescaled.size() >= kMostPrescaled)
            return false;
        SDL_Texture* scaled = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!scaled)
            return false;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        // The renderer keeps the screen's clip while it draws into the texture, and puts it back.
        SDL_SetRenderTarget(mRenderer, scaled);
        SDL_RenderCopy(mRenderer, texture, &src, nullptr);
        // Read back into a plain texture. An opaque result (the middle of most nine-slices,
        // most icons) is kept in the target's own pixel format: copied without blending in
        // that format, SDL moves whole rows with memcpy instead of converting pixel by pixel.
        bool opaque = false;
        SDL_Rect inner {};
        PixelImage image;
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels && SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0) {
            inner = OpaqueInside(pixels);
            opaque = inner.w == w && inner.h == h;
            if (mDirect)
                image = PixelImage::FromSurface(pixels);
            SDL_Texture* still = nullptr;
            if (opaque && mTargetFormat != SDL_PIXELFORMAT_ARGB8888) {
                if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, mTargetFormat, 0)) {
                    still = SDL_CreateTexture(mRenderer, mTargetFormat, SDL_TEXTUREACCESS_STATIC, w, h);
                    if (still && SDL_UpdateTexture(still, nullptr, converted->pixels, converted->pitch) != 0) {
                        SDL_DestroyTexture(still);
                        still = nullptr;
                    }
                    SDL_FreeSurface(converted);
                }
            }
            if (!still)
                still = SDL_CreateTextureFromSurface(mRenderer, pixels);
            if (still) {
                SDL_DestroyTexture(scaled);
                scaled = still;
            }
        }
        if (pixels)
            SDL_FreeSurface(pixels);
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureBlendMode(texture, mode);
        it = mPrescaled.emplace(key, Prescaled { scaled, mFrame, opaque, inner, std::move(image) }).first;
    }
    it->second.lastUsed = mFrame;
    SDL_SetTextureAlphaMod(it->second.texture, a);
    SDL_SetTextureBlendMode(it->second.texture, it->second.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    CopyVisible(it->second.texture, nullptr, at, &it->second.pixels);
    return true;
}

SDL_Rect SdlPainter::OpaqueInside(const SDL_Surface* pixels)
{
    // Rows with a see-through pixel are peeled off the top and the bottom; what is left
    // counts only when every row of it is opaque (a hole in the middle leaves nothing).
    const int w = pixels->w, h = pixels->h;
    auto alpha = [pixels](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) + y * pixels->pitch);
        return row[x] >> 24;
    };
    auto rowOpaque = [&](int y) {
        for (int x = 0; x < w; ++x)
            if (alpha(x, y) != 0xFF)
                return false;
        return true;
    };
    int top = 0, bottom = h;
    while (top < h && !rowOpaque(top))
        ++top;
    while (bottom > top && !rowOpaque(bottom - 1))
        --bottom;
    for (int y = top; y < bottom; ++y)
        if (!rowOpaque(y))
            return {};
    if (top >= bottom)
        return {};
    return { 0, top, w, bottom - top };
}

SDL_Rect SdlPainter::SnapToPixels(FloatRect dst)
{
    const int x0 = static_cast<int>(std::lround(dst.x)), y0 = static_cast<int>(std::lround(dst.y));
    return { x0, y0, static_cast<int>(std::lround(dst.x + dst.w)) - x0, static_cast<int>(std::lround(dst.y + dst.h)) - y0 };
}

int SdlPainter::SliceGeometry(
    SDL_Rect src, int left, int right, int top, int bottom, FloatRect dst, SliceParts& parts) const
{
    // Margins keep their (scaled) size unless the rectangle is too small for both of them.
    float l = left * mSliceScale, rr = right * mSliceScale;
    float t = top * mSliceScale, bb = bottom * mSliceScale;
    if (l + rr > dst.w && l + rr > 0) {
        const float k = dst.w / (l + rr);
        l *= k, rr *= k;
    }
    if (t + bb > dst.h && t + bb > 0) {
        const float k = dst.h / (t + bb);
        t *= k, bb *= k;
    }
    const float xs[4] = { dst.x, dst.x + l, dst.x + dst.w - rr, dst.x + dst.w };
    const float ys[4] = { dst.y, dst.y + t, dst.y + dst.h - bb, dst.y + dst.h };
    const int us[4] = { src.x, src.x + left, src.x + src.w - right, src.x + src.w };
    const int vs[4] = { src.y, src.y + top, src.y + src.h - bottom, src.y + src.h };
    int count = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const FloatRect to { xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row] };
            const SDL_Rect from { us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row] };
            if (to.w <= 0 || to.h <= 0 || from.w <= 0 || from.h <= 0)
                continue;
            parts[count++] = { from, to, row * 3 + col };
        }
    return count;
}

void SdlPainter::CopySliced(SDL_Texture* texture, SDL_Rect src, int left, int right, int top, int bottom,
    FloatRect dst, float angle, SDL_FPoint pivot)
{
    SliceParts parts;
    const int count = SliceGeometry(src, left, right, top, bottom, dst, parts);
    for (int i = 0; i < count; ++i)
        Copy(texture, &parts[i].from, parts[i].to, angle, pivot, true);
}

void SdlPainter::PaintRadial(
    SDL_Texture* texture, SDL_Rect src, int textureW, int textureH, const DrawCommand& command, SDL_Color color)
{
    // A pie from the top, clockwise (counter-clockwise when filled from the end). Between
    // its two edges the outline follows the rectangle, so its corners become vertices.
    const float amount = std::clamp(command.fillAmount, 0.0f, 1.0f);
    if (amount <= 0)
        return;
    const Rect& r = command.rect;
    const float hw = r.w / 2, hh = r.h / 2;
    const float sweep = amount * 2 * std::numbers::pi_v<float>;
    auto boundary = [&](float angle) {
        const float dx = std::sin(angle), dy = -std::cos(angle);
        const float sx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float sy = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float s = std::min(sx, sy);
        return SDL_FPoint { dx * s, dy * s };
    };
    const float corner = std::atan2(hw, hh);
    const float pi = std::numbers::pi_v<float>;
    std::vector<SDL_FPoint> outline { boundary(0) };
    for (float a : { corner, pi - corner, pi + corner, 2 * pi - corner })
        if (a < sweep)
            outline.push_back(boundary(a));
    outline.push_back(boundary(sweep));

    const SDL_FPoint pivot = PivotPoint(command);
    const float radians = command.rotation * pi / 180;
    const float cosA = std::cos(radians), sinA = std::sin(radians);
    const float cx = r.x + hw, cy = r.y + hh;
    auto vertex = [&](SDL_FPoint local) {
        if (command.fillFromEnd)
            local.x = -local.x;
        SDL_FPoint p { cx + local.x, cy + local.y };
        const float ox = p.x - pivot.x, oy = p.y - pivot.y;
        p = { pivot.x + ox * cosA - oy * sinA, pivot.y + ox * sinA + oy * cosA };
        const float u = (local.x + hw) / r.w, v = (local.y + hh) / r.h;
        SDL_FPoint uv { (src.x + u * src.w) / textureW, (src.y + v * src.h) / textureH };
        return SDL_Vertex { p, color, uv };
    };
    std::vector<SDL_Vertex> vertices;
    const SDL_Vertex center = vertex({ 0, 0 });
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        vertices.push_back(center);
        vertices.push_back(vertex(outline[i]));
        vertices.push_back(vertex(outline[i + 1]));
    }
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(mRenderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

const SdlPainter::AtlasImage& SdlPainter::Image(const Sprite& sprite)
{
    const std::string key = sprite.imageFile.string();
    if (auto it = mImages.find(key); it != mImages.end())
        return it->second;
    AtlasImage image;
    std::error_code ec;
    if (key.empty()) {
        // An atlas made without an image: placeholders on purpose, nothing to report.
    } else if (!std::filesystem::is_regular_file(sprite.imageFile, ec)) {
        Log::Info("[draw] atlas image " + sprite.imageFile.filename().string()
            + " is not there: its sprites are drawn as placeholders");
    } else if (SDL_Surface* surface = IMG_Load(key.c_str())) {
        // The hit tests of images with an opacity threshold read the sprites' alpha.
        const std::vector<uint8_t> alpha = AlphaPlane(surface);
        if (!alpha.empty()) {
            if (sprite.atlas)
                sprite.atlas->TakeImageAlpha(alpha.data(), surface->w, surface->h);
            else
                sprite.TakeAlpha(alpha.data(), surface->w, surface->h);
        }
        image.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        image.width = surface->w;
        image.height = surface->h;
        SDL_FreeSurface(surface);
        if (image.texture)
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
        else
            Log::Warning("[draw] cannot upload atlas image " + sprite.imageFile.filename().string() + ": "
                + SDL_GetError());
    } else {
        Log::Warning("[draw] cannot decode atlas image " + sprite.imageFile.filename().string() + ": " + IMG_GetError()
            + "; its sprites are drawn as placeholders");
    }
    return mImages.emplace(key, image).first->second;
}

const SdlPainter::AtlasImage& SdlPainter::PictureImage(const Sprite& sprite)
{
    const std::shared_ptr<Texture>& texture = sprite.texture;
    auto it = mPictures.find(texture.get());
    // A texture gone since may have left its address to this one: then it is another picture.
    if (it != mPictures.end() && it->second.owner.expired()) {
        FreeTexture(it->second.image.texture);
        mPictures.erase(it);
        it = mPictures.end();
    }
    if (it != mPictures.end()) {
        it->second.lastUsed = mFrame;
        return it->second.image;
    }

    Picture picture { texture, {}, mFrame };
    SDL_Surface* surface = nullptr;
    if (texture->encoded && !texture->encoded->empty()) {
        SDL_RWops* bytes = SDL_RWFromConstMem(texture->encoded->data(), static_cast<int>(texture->encoded->size()));
        surface = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
    } else if (!texture->file.empty()) {
        surface = IMG_Load(texture->file.string().c_str());
    } else {
        SDL_SetError("it holds no picture");
    }
    if (surface) {
        picture.image.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
        if (picture.image.texture) {
            SDL_SetTextureBlendMode(picture.image.texture, SDL_BLENDMODE_BLEND);
            picture.image.width = surface->w;
            picture.image.height = surface->h;
            texture->width = surface->w;
            texture->height = surface->h;
        } else {
            Log::Warning("[draw] cannot upload picture " + texture->path + ": " + SDL_GetError()
                + "; it is drawn as a placeholder");
        }
        SDL_FreeSurface(surface);
    } else {
        Log::Warning("[draw] cannot decode picture " + texture->path + ": " + IMG_GetError()
            + "; it is drawn as a placeholder");
    }
    return mPictures.emplace(texture.get(), std::move(picture)).first->second.image;
}

SDL_Texture* SdlPainter::WhiteTexture()
{
    if (mWhite)
        return mWhite;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_FillRect(surface, nullptr, 0xFFFFFFFFu);
    mWhite = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (mWhite)
        SDL_SetTextureBlendMode(mWhite, SDL_BLENDMODE_BLEND);
    return mWhite;
}

SDL_Texture* SdlPainter::ShapeTexture(PlaceholderArt::Kind kind)
{
    SDL_Texture*& texture = mShapes[static_cast<size_t>(kind)];
    if (texture)
        return texture;
    const PlaceholderArt::Shape& shape = PlaceholderArt::ShapeOf(kind);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, shape.size, shape.size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < shape.size; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < shape.size; ++x) {
            float coverage = 0, shade = 1;
            PlaceholderArt::Pixel(shape, x, y, coverage, shade);
            const uint8_t grey = static_cast<uint8_t>(std::lround(255 * shade));
            row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, static_cast<uint8_t>(std::lround(coverage * 255)));
        }
    }
    SDL_UnlockSurface(surface);
    texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    SDL_FreeSurface(surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

} // namespace velmora::platform
