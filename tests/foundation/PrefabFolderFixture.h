#pragma once

#include "foundation/PrefabLoader.h"
#include "ScopedResourceRoot.h"
#include "support/EngineFixture.h"

#include <string_view>

namespace velmora::testing {

// A resource folder of its own on a clean engine, with the template loader's caches emptied
// before and after.
class PrefabFolderFixture : public EngineFixture {
protected:
    // How the loader's error line for a name it cannot find begins.
    static constexpr std::string_view kMissing
        = "NO PREFAB ERROR - PLEASE CHECK THE PREFAB FOLDER(resources/prefabs) : ";

    void SetUp() override
    {
        EngineFixture::SetUp();
        PrefabLoader::ResetCache();
    }
    void TearDown() override
    {
        PrefabLoader::ResetCache();
        EngineFixture::TearDown();
    }

    tests::ScopedResourceRoot mRoot;
};

} // namespace velmora::testing
