#pragma once

#include "platform/Component.h"

#include <string>
#include <string_view>

namespace velmora {

// Gives the label of its object the text of a localisation term when it wakes, so a template
// names the term of a fixed label (a button's, a tab's) instead of every screen setting it.
// The term is the component's own field, so a copy of the label shows the same term's text.
class TermLabel : public platform::Component {
public:
    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "TermLabel"; }

    // The localisation term (template field "term").
    std::string mTerm;

protected:
    void Awake() override;
};

} // namespace velmora
