/*
 * Takes the term from the template and writes its localised text into the Text on the same object;
 * without a term or a Text, nothing changes.
 */
#include "foundation/TermLabel.h"

#include "platform/Binder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/Text.h"

namespace velmora {

VELMORA_REGISTER_COMPONENT(TermLabel)

void TermLabel::Bind(platform::Binder& b)
{
    b.Value("term", mTerm);
}

void TermLabel::Awake()
{
    if (platform::Text* text = gameObject().GetComponent<platform::Text>(); text && !mTerm.empty())
        text->SetText(platform::Localization::Get(mTerm));
}

} // namespace velmora
