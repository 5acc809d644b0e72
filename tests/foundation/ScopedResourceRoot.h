#pragma once

#include "platform/Resources.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace velmora::tests {

// A fresh resource folder made the root while the object lives; the previous root comes
// back afterwards when it still exists.
class ScopedResourceRoot {
public:
    ScopedResourceRoot()
        : mPrevious(platform::Resources::Root())
    {
        EXPECT_TRUE(platform::Resources::SetRoot(mFolder.Path()));
    }
    ~ScopedResourceRoot()
    {
        std::error_code ec;
        if (!mPrevious.empty() && std::filesystem::is_directory(mPrevious, ec))
            platform::Resources::SetRoot(mPrevious);
    }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

    const TempFolder& Folder() const { return mFolder; }

private:
    TempFolder mFolder;
    std::filesystem::path mPrevious;
};

} // namespace velmora::tests
