#pragma once

#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <string_view>

namespace velmora::platform {
class GameObject;
class Text;
class Toggle;
}

namespace velmora {

// One notice of the account dialog, an accordion row: the title always, the content while
// the row is open. A tap opens or folds it; when the list's content object carries a toggle
// group the row joins it, so opening one notice folds the one open before.
class wgNoticeItem : public platform::Component {
public:
    // Row heights in reference units, folded and open.
    static constexpr float kFoldedHeight = 120;
    static constexpr float kOpenHeight = 480;

    // Keeps the notice ({"title", "content"}) and draws it folded.
    void SetItem(platform::Json item);
    // Opens or folds the row.
    void SetOpen(bool open);
    bool IsOpen() const;

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgNoticeItem"; }

    platform::Ref<platform::Text> txtTitle;
    platform::Ref<platform::Text> txtContent;
    platform::Ref<platform::Toggle> toggle;
    platform::Ref<platform::GameObject> objContent;
    platform::Json mItem;

protected:
    // Joins the toggle group of the list's content object, if it has one, and follows the toggle.
    void Start() override;
};

} // namespace velmora
