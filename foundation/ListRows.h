#pragma once

#include "foundation/PrefabLoader.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <string>
#include <string_view>

namespace velmora {

// What every list of rows does with its scroll content: rows are destroyed all at once and
// made again, one per record, from a template.

// Destroys every child of the content; they are hidden at once, so the layout leaves them
// out before they are freed at the frame's end.
inline void ClearRows(const platform::Ref<platform::GameObject>& content)
{
    platform::GameObject* list = content.Get();
    if (!list)
        return;
    for (const auto& child : list->transform().children()) {
        if (child->IsMarkedDestroyed())
            continue;
        child->SetActive(false);
        platform::Destroy(child.get());
    }
}

// A new row of `templateName` as the last child of the content, by its component; null when
// the content or the template is missing (the loader reports the template) or the template
// lacks the component (logged).
template<class Row>
Row* AddRow(const platform::Ref<platform::GameObject>& content, std::string_view templateName)
{
    platform::GameObject* list = content.Get();
    if (!list)
        return nullptr;
    const auto prefab = PrefabLoader::GetPrefab(templateName);
    if (!prefab)
        return nullptr;
    platform::GameObject* row = prefab->Instantiate(&list->transform());
    Row* component = row ? row->GetComponent<Row>() : nullptr;
    if (row && !component)
        platform::Log::Error("[List] the template " + std::string(templateName) + " has no row component");
    return component;
}

} // namespace velmora
