/*
 * Turns runs of coloured text into textures and keeps them, so a string drawn frame after frame is
 * laid out once. Get rounds the size, builds a key from everything that shapes the picture and
 * calls Render on a miss. Render decodes the runs into one flat glyph list, cuts it into tokens,
 * breaks those into lines and draws them on a canvas that becomes the texture; tokens and lines
 * refer to glyphs by index. Get stamps entries with the frame counter that EndFrame advances, so
 * eviction depends on EndFrame being called once per frame.
 */
#include "platform/sdl/SdlTextCache.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace velmora::platform {

namespace {

struct Glyph {
    char32_t code;
    uint16_t run;
    SdlFonts::Face face;
};

// A space or a newline is a token of its own, and so is a character that allows a break before it;
// other characters gather into a word. A newline keeps width 0.
struct Token {
    enum class Kind { Word, Space, Newline };
    Kind kind;
    size_t begin; // glyph range [begin, end)
    size_t end;
    int width = 0;
};

// Clamps before scaling so that the cast cannot wrap round: 1.2 gives 255, 0.5 gives 128. The key
// and the drawing both use it, so colours that share a key also look the same.
uint8_t ToByte(float channel) { return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); }

// Decodes UTF-8, turning each malformed sequence into U+FFFD so a broken server text still
// shows where it is broken instead of vanishing.
void DecodeUtf8(const std::string& text, std::vector<char32_t>& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an impossible lead.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > size) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next possible lead and a
            // good character after a broken one survives. The bytes C0 80 therefore give two
            // U+FFFD.
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead. For E2 82 AC the mask is 0x0F, the lead
        // yields 2, and the next two bytes make it 0x82 and then 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Smallest code allowed for each length, indexed by length: a longer encoding than needed
        // is refused, as are surrogates and codes above 0x10FFFF.
        const char32_t minimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
        if (!valid || code < minimum[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
}

void AppendUtf8(char32_t code, std::string& out)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Chinese and Japanese text has no spaces: a line may break before any of these characters.
// Korean separates its words with spaces, so it wraps like Latin text.
bool BreaksAnywhere(char32_t code)
{
    // Hangul syllables (U+AC00 to U+D7A3) fall between the second and the first range, which is
    // what keeps Korean words whole.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF)
        || (code >= 0x20000 && code <= 0x3FFFF);
}

// Whatever changes the rendered pixels has to be part of the key, or two different texts would
// share a texture. Size 18, bold, width 300 and centred (0.5) begin as "18b3001"; each run then
// adds a separator, four colour bytes and its text.
std::string MakeKey(const std::vector<TextRun>& runs, int size, bool bold, int wrapWidth, float horizontalAlign)
{
    std::string key;
    key.reserve(32);
    key += std::to_string(size);
    key += bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += static_cast<char>('0' + std::lround(horizontalAlign * 2));
    for (const auto& run : runs) {
        key += '\x1f';
        key += static_cast<char>(ToByte(run.color.r));
        key += static_cast<char>(ToByte(run.color.g));
        key += static_cast<char>(ToByte(run.color.b));
        key += static_cast<char>(ToByte(run.color.a));
        key += run.text;
    }
    return key;
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFonts& fonts)
    : mRenderer(renderer)
    , mFonts(fonts)
{
}

// The textures belong to mRenderer, so the cache has to be destroyed while the renderer still
// exists.
SdlTextCache::~SdlTextCache()
{
    for (auto& [key, entry] : mEntries)
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
}

const SdlTextCache::Entry& SdlTextCache::Get(
    const std::vector<TextRun>& runs, float pixelSize, bool bold, int wrapWidth, float horizontalAlign)
{
    // Sizes are whole pixels from here on: 17.6 and 18.2 both become 18 and share an entry.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 400);
    std::string key = MakeKey(runs, size, bold, wrapWidth, horizontalAlign);
    auto it = mEntries.find(key);
    // A result without a texture is stored too, so blank text is not laid out again on every draw.
    if (it == mEntries.end())
        it = mEntries.emplace(std::move(key), Render(runs, size, bold, wrapWidth, horizontalAlign)).first;
    it->second.lastUsed = mFrame;
    return it->second;
}

void SdlTextCache::EndFrame()
{
    // Counting up first gives an entry drawn in the frame just ended an age of 1. The texture is
    // destroyed by hand because erasing the entry is not relied on to do it.
    ++mFrame;
    std::erase_if(mEntries, [this](auto& item) {
        if (mFrame - item.second.lastUsed <= kEvictAfterFrames)
            return false;
        if (item.second.texture)
            SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

SdlTextCache::Entry SdlTextCache::Render(
    const std::vector<TextRun>& runs, int size, bool bold, int wrapWidth, float horizontalAlign)
{
    // Counted before the early returns, so renders that end without a texture are included.
    ++mRenderCount;
    Entry entry;
    TTF_Font* primary = mFonts.Get(SdlFonts::Face::Primary, size, bold);
    TTF_Font* fallback = mFonts.Get(SdlFonts::Face::Fallback, size, bold);
    if (!primary)
        return entry;
    // Without a fallback font the primary one draws everything; without a primary font nothing is
    // drawn at all.
    auto fontOf = [&](SdlFonts::Face face) { return face == SdlFonts::Face::Fallback && fallback ? fallback : primary; };

    // Glyphs with the face that has them.
    std::vector<Glyph> glyphs;
    std::vector<char32_t> codes;
    // The run index must fit the 16 bits of Glyph::run, hence the bound.
    for (size_t r = 0; r < runs.size() && r < 0xFFFF; ++r) {
        codes.clear();
        DecodeUtf8(runs[r].text, codes);
        for (char32_t code : codes) {
            // Dropping the carriage return makes "\r\n" a single line break. A tab becomes one
            // space and other control characters vanish.
            if (code == '\r')
                continue;
            if (code == '\t')
                code = ' ';
            if (code < 0x20 && code != '\n')
                continue;
            // The fallback is chosen only when it has the glyph and the primary lacks it; a
            // character missing from both stays with the primary.
            SdlFonts::Face face = SdlFonts::Face::Primary;
            if (code != '\n' && !TTF_GlyphIsProvided32(primary, code) && fallback && fallback != primary
                && TTF_GlyphIsProvided32(fallback, code))
                face = SdlFonts::Face::Fallback;
            glyphs.push_back({ code, static_cast<uint16_t>(r), face });
        }
    }

    // Width of a glyph range, measured in stretches of one face.
    std::string utf8;
    auto measure = [&](size_t begin, size_t end) {
        int total = 0;
        size_t i = begin;
        while (i < end) {
            size_t j = i;
            utf8.clear();
            while (j < end && glyphs[j].face == glyphs[i].face)
                AppendUtf8(glyphs[j++].code, utf8);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(fontOf(glyphs[i].face), utf8.c_str(), &w, &h) == 0)
                total += w;
            i = j;
        }
        return total;
    };

    std::vector<Token> tokens;
    for (size_t i = 0; i < glyphs.size();) {
        const char32_t code = glyphs[i].code;
        Token token { Token::Kind::Word, i, i + 1 };
        if (code == '\n') {
            token.kind = Token::Kind::Newline;
        } else if (code == ' ') {
            token.kind = Token::Kind::Space;
        } else if (!BreaksAnywhere(code)) {
            // Words are gathered across runs, so a colour change inside a word does not allow a
            // line break there.
            while (token.end < glyphs.size() && glyphs[token.end].code != '\n' && glyphs[token.end].code != ' '
                && !BreaksAnywhere(glyphs[token.end].code))
                ++token.end;
        }
        if (token.kind != Token::Kind::Newline)
            token.width = measure(token.begin, token.end);
        tokens.push_back(token);
        i = token.end;
    }

    // Greedy line breaking; a word wider than the whole line is broken between characters.
    std::vector<std::vector<Token>> lines(1);
    // Trailing spaces do not count, so they neither widen the texture nor shift centred or
    // right-aligned lines; leading ones do count.
    auto contentWidth = [](const std::vector<Token>& line) {
        size_t end = line.size();
        while (end > 0 && line[end - 1].kind == Token::Kind::Space)
            --end;
        int width = 0;
        for (size_t i = 0; i < end; ++i)
            width += line[i].width;
        return width;
    };
    bool wrapped = false;
    auto place = [&](const Token& token) {
        // This reference may dangle once emplace_back below grows lines, so the later steps ask
        // for lines.back() afresh.
        auto& line = lines.back();
        const bool hasContent = std::any_of(line.begin(), line.end(), [](const Token& t) {
            return t.kind == Token::Kind::Word;
        });
        int lineWidth = 0;
        for (const auto& t : line)
            lineWidth += t.width;
        // A line holding no word yet takes the token however wide it is, which avoids starting
        // line after line for something that never fits. With width 100, a word of 60, a space of
        // 5 and a word of 45 make 110, so the second word moves down and the space is dropped.
        if (wrapWidth > 0 && hasContent && lineWidth + token.width > wrapWidth) {
            while (!lines.back().empty() && lines.back().back().kind == Token::Kind::Space)
                lines.back().pop_back();
            lines.emplace_back();
            wrapped = true;
        }
        lines.back().push_back(token);
    };
    for (const auto& token : tokens) {
        if (token.kind == Token::Kind::Newline) {
            lines.emplace_back();
            wrapped = false;
            continue;
        }
        if (token.kind == Token::Kind::Space) {
            if (wrapped && lines.back().empty())
                continue; // no leading space on a line that a wrap started
            lines.back().push_back(token);
            continue;
        }
        wrapped = false;
        // Twelve glyphs of 20 in a width of 100 end up as 5, 5 and 2 when the line starts empty.
        // The pieces first fill what is left of the current line, and a single glyph is never
        // split.
        if (wrapWidth > 0 && token.width > wrapWidth && token.end - token.begin > 1) {
            for (size_t g = token.begin; g < token.end; ++g) {
                Token single { Token::Kind::Word, g, g + 1 };
                single.width = measure(g, g + 1);
                place(single);
            }
        } else {
            place(token);
        }
    }

    // Every line, empty ones included, has the primary font's height, so "a\n\nb" takes three
    // lines.
    const int lineSkip = std::max(1, TTF_FontLineSkip(primary));
    const int primaryAscent = TTF_FontAscent(primary);
    int maxWidth = 0;
    std::vector<int> widths;
    for (const auto& line : lines) {
        widths.push_back(contentWidth(line));
        maxWidth = std::max(maxWidth, widths.back());
    }
    // Nothing but spaces or newlines, or no text at all: the entry stays without a texture.
    if (maxWidth == 0)
        return entry;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(
        0, maxWidth, lineSkip * static_cast<int>(lines.size()), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!canvas) {
        if (!mReportedFailure)
            Log::Error(std::string("[text] cannot allocate a text surface: ") + SDL_GetError());
        mReportedFailure = true;
        return entry;
    }
    SDL_FillRect(canvas, nullptr, 0);

    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        if (line.empty())
            continue;
        size_t end = line.size();
        while (end > 0 && line[end - 1].kind == Token::Kind::Space)
            --end;
        if (end == 0)
            continue;
        const size_t glyphEnd = line[end - 1].end;
        // Lines are aligned within the widest line, not within wrapWidth: a centred line of 120
        // beside one of 200 starts at x 40.
        int x = static_cast<int>(std::lround((maxWidth - widths[l]) * std::clamp(horizontalAlign, 0.0f, 1.0f)));
        // A line's tokens are neighbours in the glyph list, because they are placed in order and
        // removed only from the end; one index range therefore covers the line.
        size_t i = line.front().begin;
        while (i < glyphEnd) {
            size_t j = i;
            utf8.clear();
            while (j < glyphEnd && glyphs[j].face == glyphs[i].face && glyphs[j].run == glyphs[i].run)
                AppendUtf8(glyphs[j++].code, utf8);
            TTF_Font* font = fontOf(glyphs[i].face);
            const Color& c = runs[glyphs[i].run].color;
            const SDL_Color color { ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a) };
            if (SDL_Surface* piece = TTF_RenderUTF8_Blended(font, utf8.c_str(), color)) {
                // Copies colour and alpha as they are. Blending onto the transparent canvas would
                // darken the soft glyph edges, as alpha is applied again when the texture is
                // drawn.
                SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
                // Shifts the piece so that both fonts share a baseline: with ascents of 20 and 17
                // the fallback sits 3 pixels lower.
                SDL_Rect at { x, static_cast<int>(l) * lineSkip + primaryAscent - TTF_FontAscent(font), piece->w, piece->h };
                SDL_BlitSurface(piece, nullptr, canvas, &at);
                // Advances by the piece's own width, since the blit may clip the rectangle it was
                // given.
                x += piece->w;
                SDL_FreeSurface(piece);
            }
            i = j;
        }
    }

    entry.texture = SDL_CreateTextureFromSurface(mRenderer, canvas);
    if (entry.texture) {
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        entry.width = canvas->w;
        entry.height = canvas->h;
        // Has to happen before the canvas is freed below.
        if (mKeepPixels)
            entry.pixels = PixelImage::FromSurface(canvas);
    } else if (!mReportedFailure) {
        Log::Error(std::string("[text] cannot create a text texture: ") + SDL_GetError());
        mReportedFailure = true;
    }
    SDL_FreeSurface(canvas);
    return entry;
}

} // namespace velmora::platform
