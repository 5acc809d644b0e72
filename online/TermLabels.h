#pragma once

#include "platform/Localization.h"
#include "platform/Ref.h"
#include "platform/Text.h"

#include <vector>

namespace velmora {

// Labels whose template text is a localisation term: each is given the term's text in the
// current language, once. A label gone from the scene is passed over.
inline void LocalizeTermLabels(const std::vector<platform::Ref<platform::Text>>& labels)
{
    for (const auto& ref : labels)
        if (platform::Text* label = ref.Get())
            label->SetText(platform::Localization::Get(label->text()));
}

} // namespace velmora
