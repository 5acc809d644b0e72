#pragma once

#include "platform/DrawList.h"
#include "platform/sdl/PlaceholderArt.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlTextCache.h"
#include "platform/sdl/SurfaceCanvas.h"

#include <SDL.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora::platform {

struct Texture;

// Paints a draw list with an SDL renderer, in list order. Sprites come from their atlas
// images (decoded once per file) or from a picture of their own (decoded when first shown,
// kept while it is shown and freed once it is gone or unused for a while); a sprite without
// pixels, and a figure, is painted as a
// placeholder: a plain shape of the kind its name suggests (PlaceholderArt), in a tone the
// texts over it read on, so every screen can be read and played without the game's art. A
// bare icon and a figure carry their names, small and never cut inside a word.
class SdlPainter {
public:
    // Does not own the renderer; the painter must go before it.
    explicit SdlPainter(SDL_Renderer* renderer);
    // The same with fonts searched in other folders (tests).
    SdlPainter(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Paints every command over what the target already holds. Commands below the last
    // opaque plain rectangle over the whole target are skipped: nothing of them would show.
    // On the software renderer, what a later opaque, unrotated part of the list paints over
    // (plain rectangles and already scaled opaque art) is not painted first: the pixels
    // that end up on the target are the same.
    void Paint(const DrawList& list);
    // Whether painting the list replaces every pixel of the target (so clearing it first is wasted).
    bool CoversTarget(const DrawList& list) const;
    // Ends a frame: texts not drawn for a while leave the cache.
    void EndFrame();

    // Sprite borders are drawn at the size they have at the reference resolution, so on a
    // smaller screen they shrink with the canvas: scale is screen pixels per reference pixel.
    void SetSliceScale(float scale) { mSliceScale = scale > 0 ? scale : 1; }
    // The pixel format of what the renderer draws into (an SDL_PIXELFORMAT_* value): opaque
    // art kept in it is copied without conversion. Unknown (ARGB8888) by default.
    void SetTargetFormat(uint32_t format) { mTargetFormat = format; }
    // The surface the software renderer draws into, when the caller knows it: fills and 1:1
    // copies are then painted straight into its pixels (SDL's own blitters are several times
    // slower there), the rest still through the renderer, in list order. nullptr: all
    // through the renderer.
    void SetTargetSurface(SDL_Surface* surface);

    // Whether every placeholder writes its sprite's name (for the people who lay out
    // templates); otherwise only a bare icon does.
    void SetWriteSpriteNames(bool write) { mWriteSpriteNames = write; }

    // The placeholder colour of a name under texts of that tone (PlaceholderArt::ColorOf).
    static Color PlaceholderColor(std::string_view name, TextTone textOver = TextTone::None);

    const SdlTextCache& Texts() const { return *mTexts; }
    // Pictures of their own (not atlas images) currently held decoded.
    size_t DecodedPictures() const;

private:
    struct AtlasImage {
        SDL_Texture* texture = nullptr; // nullptr when the file has no usable pixels
        int width = 0;
        int height = 0;
    };
    struct FloatRect {
        float x, y, w, h;
    };
    // One part of a nine-slice: where in the texture, where on the screen.
    struct SlicePart {
        SDL_Rect from;
        FloatRect to;
        int cell; // row * 3 + column in the nine-slice
    };
    using SliceParts = std::array<SlicePart, 9>;
    struct PrescaledKey {
        SDL_Texture* texture;
        int x, y, w, h;  // the part of the texture
        int toW, toH;    // the size it is shown at
        uint32_t tint;   // the colour baked in, 0xRRGGBB
        bool operator==(const PrescaledKey&) const = default;
    };
    struct PrescaledHash {
        size_t operator()(const PrescaledKey& k) const
        {
            size_t h = std::hash<const void*>()(k.texture);
            for (int v : { k.x, k.y, k.w, k.h, k.toW, k.toH, static_cast<int>(k.tint) })
                h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct Prescaled {
        SDL_Texture* texture;
        uint64_t lastUsed;
        bool opaque; // every pixel fully covers what is below
        SDL_Rect inner; // the band of whole rows that are opaque, if any (empty otherwise)
        PixelImage pixels; // the same in memory, when the painter paints into its target itself
    };
    // A decoded picture of its own, for as long as its texture lives and it is shown.
    struct Picture {
        std::weak_ptr<Texture> owner;
        AtlasImage image;
        uint64_t lastUsed = 0;
    };
    struct FittedLabel {
        std::string text;
        float size;
    };
    static constexpr size_t kMostFittedLabels = 1024;
    static constexpr size_t kMostPrescaled = 2048;
    static constexpr int64_t kMostPrescaledPixels = 1080 * 1920;
    // Bounds on the covering test, so a crowded list costs little to look through.
    static constexpr size_t kMostOccluders = 2048;
    // Occluders are also listed by the bands of screen rows they reach, so a look-up only
    // goes through those that reach the area's top row.
    static constexpr int kBandHeight = 32;

    // Index of the last command that paints every pixel of the target opaquely; 0 when none does.
    size_t LastFullCover(const DrawList& list, bool& found) const;
    // Whether what the renderer paints is known to the pixel: the software renderer, unscaled.
    bool PixelsExact() const;
    // Collects, for every command from first on, the screen areas later commands paint opaquely.
    // exact: what PixelsExact says of this frame (only then are the areas known).
    void FindOccluders(const DrawList& list, size_t first, bool exact);
    void AddOccluders(const DrawCommand& command);
    // Adds at (within the command's clip) as an occluder.
    void AddOccluder(const DrawCommand& command, SDL_Rect at);
    // The screen pixels a part copied through a scaled copy already kept paints opaquely
    // (empty when none or not known yet); at receives all the pixels it paints.
    SDL_Rect OpaquePart(SDL_Texture* texture, const SDL_Rect& from, FloatRect to, Color tint, SDL_Rect& at) const;
    // Adds the opaque parts of a nine-slice, its middle joined with the edges beside it.
    void AddSliceOccluders(
        const DrawCommand& command, SDL_Texture* texture, const SliceParts& parts, int count, Color tint);
    // The opaque band of whole rows of an ARGB8888 surface; empty when there is none.
    static SDL_Rect OpaqueInside(const SDL_Surface* pixels);
    // Whether an occluder of the command being painted covers every pixel of area.
    bool Hidden(const SDL_Rect& area) const;
    // The band of rows holding y (bands beyond the target's edges hold what reaches past them).
    size_t BandOf(int y) const;
    // A 1:1 copy to at, left out when later commands cover it; from the pixels in memory
    // when there are some and the painter paints into the target itself.
    void CopyVisible(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& at, const PixelImage* pixels = nullptr);
    // The canvas over the target when this list is painted into it directly (what the
    // renderer still holds is painted first, to keep the order); nullptr otherwise.
    SurfaceCanvas* Direct();
    // A plain rectangle on whole pixels straight into the target; an opaque one only where
    // later commands do not paint over it.
    void FillDirect(const SDL_Rect& area, SDL_Color color);
    void PaintImage(const DrawCommand& command);
    void PaintText(const DrawCommand& command);
    // The kind's shape in the colour base over the command's box, with the label (if any) on it.
    void PaintPlaceholder(const DrawCommand& command, PlaceholderArt::Kind kind, Color base, const std::string& label);
    // round: the box is a disc or a pill, whose writing keeps away from the rounded ends.
    void PaintLabel(const DrawCommand& command, const std::string& label, Color color, bool round);
    // The label broken into lines that fit width x height at size or below (size is lowered
    // to what fits); empty when not even the smallest writing fits.
    std::string FitLabel(const std::string& label, float& size, int width, int height);
    // FitLabel's work, without its memory of earlier fits.
    std::string MeasureLabel(const std::string& label, float& size, int width, int height);

    // Copies src of texture to dst rotated about the pivot (screen pixels) when angle != 0.
    // stable: the texture lives as long as the painter, so its scaled copies may be kept.
    // pixels: the texture's pixels in memory, if kept (texts).
    void Copy(SDL_Texture* texture, const SDL_Rect* src, FloatRect dst, float angle, SDL_FPoint pivot,
        bool stable = false, const PixelImage* pixels = nullptr);
    // Copies through a kept copy already scaled to dst; false when it cannot (not cached).
    bool CopyPrescaled(SDL_Texture* texture, const SDL_Rect& src, FloatRect dst);
    // The parts of a nine-slice of src over dst; returns how many there are.
    int SliceGeometry(SDL_Rect src, int left, int right, int top, int bottom, FloatRect dst, SliceParts& parts) const;
    // The parts of a placeholder shape over r; returns how many there are.
    static int PlaceholderGeometry(const Rect& r, const PlaceholderArt::Shape& shape, SliceParts& parts);
    // The whole pixels a copy to dst lands on through CopyPrescaled.
    static SDL_Rect SnapToPixels(FloatRect dst);
    void CopySliced(SDL_Texture* texture, SDL_Rect src, int left, int right, int top, int bottom,
        FloatRect dst, float angle, SDL_FPoint pivot);
    // The pie of a radial fill as triangles; texture may be null (plain colour).
    void PaintRadial(SDL_Texture* texture, SDL_Rect src, int textureW, int textureH, const DrawCommand& command,
        SDL_Color color);
    // Narrows the clipping to rect (within the command's own clip); false when nothing is left.
    bool PushClip(const DrawCommand& command, const FloatRect& rect);
    void ApplyClip(const DrawCommand& command);
    // The whole pixels of a clipped command's clip.
    static SDL_Rect ClipRect(const DrawCommand& command);

    const AtlasImage& Image(const Sprite& sprite);
    // The decoded pixels of a sprite's own picture; a texture-less image when they cannot be had.
    const AtlasImage& PictureImage(const Sprite& sprite);
    // Frees a texture that may come and go, with the scaled copies made of it.
    void FreeTexture(SDL_Texture* texture);
    SDL_Texture* WhiteTexture();
    // The white shape of a placeholder kind, made on first use.
    SDL_Texture* ShapeTexture(PlaceholderArt::Kind kind);

    SDL_Renderer* mRenderer;
    std::unique_ptr<SdlFonts> mFonts;
    std::unique_ptr<SdlTextCache> mTexts;
    std::unordered_map<std::string, AtlasImage> mImages;
    std::unordered_map<const Texture*, Picture> mPictures;
    SDL_Texture* mWhite = nullptr;
    std::array<SDL_Texture*, 6> mShapes {};
    float mSliceScale = 1;
    bool mSoftware = false;
    bool mWriteSpriteNames = false;
    std::unordered_map<std::string, FittedLabel> mFittedLabels; // by label, room and first size
    std::unique_ptr<SurfaceCanvas> mCanvas;
    bool mDirect = false; // the list being painted goes into mCanvas
    uint32_t mTargetFormat = SDL_PIXELFORMAT_ARGB8888;
    uint64_t mFrame = 0;
    std::unordered_map<PrescaledKey, Prescaled, PrescaledHash> mPrescaled;
    // Areas painted opaquely, the latest command's first; command i lies below the first
    // mOccludersAbove[i] of them. mActiveOccluders: those of the command being painted.
    std::vector<SDL_Rect> mOccluders;
    std::vector<uint32_t> mOccludersAbove;
    std::vector<std::vector<uint32_t>> mBands; // per band, the occluders reaching it, in order
    size_t mActiveOccluders = 0;
};

} // namespace velmora::platform
