/*
 * Feeds byte strings to the texture code and checks that only those opening with a complete PNG or
 * JPEG signature become a texture. The signature test and the factory have to agree on each row.
 */
#include "platform/Log.h"
#include "platform/Texture.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::tests {
namespace {

using platform::Texture;

TEST(Texture, EncodedBytesAreKeptOnlyWithAPictureSignature)
{
    // The png row holds NUL bytes and so needs its explicit length; built from the bare literal,
    // the string would end after 8 bytes.
    struct Case {
        const char* label;
        std::string bytes;
        bool picture;
    } cases[] = {
        { "png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true },
        { "jpeg", std::string("\xFF\xD8\xFF\xDB", 4), true },
        { "empty", "", false },
        { "png cut short", std::string("\x89PNG\r\n", 6), false },
        { "png without its line ends", "\x89PNG and more text", false },
        { "gif", "GIF89a....", false },
        { "html", "<!doctype html>", false },
        { "two jpeg bytes", std::string("\xFF\xD8", 2), false },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Texture::HasImageSignature(c.bytes), c.picture) << c.label;
        // Created before the call it watches and anew for each row, so a message from an earlier
        // row cannot satisfy the check.
        platform::LogCapture log;
        auto texture = Texture::FromEncoded(c.bytes, "banner_en");
        ASSERT_EQ(texture != nullptr, c.picture) << c.label;
        if (texture) {
            EXPECT_EQ(*texture->encoded, c.bytes) << c.label;
            EXPECT_EQ(texture->path, "banner_en") << c.label;
            EXPECT_TRUE(texture->file.empty()) << c.label;
        } else {
            EXPECT_TRUE(log.Contains("banner_en")) << c.label;
        }
    }
}

} // namespace
} // namespace velmora::tests
