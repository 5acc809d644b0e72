#pragma once

#include "foundation/TutorialManager.h"
#include "platform/Component.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::platform {
class Button;
class GameObject;
class Text;
class Transform;
}

namespace velmora {

// The tutorial overlay. A text step shows a message box with an OK button; a button step puts
// a highlight frame over one real button of the screen, and a tap on the frame presses that
// button for the player (its own handlers run) and goes on. A skip button ends every tutorial.
//
// The target of a button step is found by object names, child by child, from the topmost
// ancestor of the overlay (the screen's root). A step whose target or frame cannot be found
// is logged and ends the tutorials as a skip would, so a renamed screen object never leaves
// the player stuck behind the overlay.
class wgTutorial : public platform::Component {
public:
    using TUTORIAL = TutorialManager::TUTORIAL;

    // Where a button step points: names from the root, then optionally the first child of the
    // object reached; follow keeps the frame on the target every frame.
    struct TargetPath {
        std::vector<std::string_view> names;
        bool firstChild = false;
        bool follow = false;
    };

    // Activates the overlay and shows the current step.
    void StartTutorial();
    // Shows the current step of the manager; also run when the overlay starts.
    void CheckTutorial();
    // The tap on the highlight frame: presses the target button, hides the frame, advances.
    void OnClickNext();
    // The OK of a text step: hides the text panel and advances.
    void OnClickOK();
    // Ends every tutorial and removes the overlay.
    void OnClickSkip();
    // Advances the manager and shows the next step while the running tutorial has one.
    void NextStep();

    // The target of a button step of a tutorial; nothing when the step has no mapped button
    // (the overlay itself is the target then).
    static std::optional<TargetPath> TargetOf(TUTORIAL tutorial, int step);
    // Follows the names child by child from root. A name ending in "(Clone)" also matches a
    // child named without it, as template copies keep their template's name. Null when a
    // step is missing (or, with firstChild, the last object has no child).
    static platform::Transform* Resolve(platform::Transform& root, const TargetPath& path);
    // The path as "a/b/c" for log lines.
    static std::string Describe(const TargetPath& path);

    void Bind(platform::Binder& b) override;
    std::string_view TypeName() const override { return "wgTutorial"; }

    platform::Ref<platform::GameObject> objPanelModalTutorial;
    platform::Ref<platform::GameObject> objModalTutorial;
    platform::Ref<platform::Text> txtDescription;
    platform::Ref<platform::GameObject> objTouchItemArea;
    platform::Ref<platform::GameObject> objTouchMercenaryArea;
    platform::Ref<platform::GameObject> objTouchButtonArea;
    platform::Ref<platform::Button> btnOK;
    platform::Ref<platform::Text> txtOK;
    platform::Ref<platform::Button> btnSkip;
    platform::Ref<platform::Text> txtSkip;

    platform::Ref<platform::GameObject> objTargetBtnImg; // the frame in use
    std::function<void()> mEventClick;                   // presses the target button
    platform::Json objJsonData;                          // the step shown
    platform::Ref<platform::GameObject> tra;             // the target
    bool bMove = false;                                  // keep the frame on a moving target
    // The manager that made this overlay. Asking through it rather than through the accessor
    // keeps an overlay that outlived its manager from making a new one (which would start
    // the tutorials over).
    platform::Ref<TutorialManager> mManager;

    // Local y of the message box during the battle tutorial and otherwise.
    static constexpr float kBattleMessageY = -200;
    static constexpr float kMessageY = -500;
    // Sibling position the overlay takes among its parent's children on a button step.
    static constexpr int kOverlaySiblingIndex = 4;

protected:
    // Wires the OK, skip and frame buttons and localises their labels.
    void Awake() override;
    // Shows the current step.
    void Start() override;
    // Keeps the frame on a moving target.
    void Update() override;

private:
    void ShowTextStep(const platform::Json& step, TUTORIAL tutorial);
    void ShowButtonStep(const platform::Json& step, TUTORIAL tutorial, int index);
    // The manager; null (logged, and the overlay removed) when it is gone.
    TutorialManager* Manager();
    // Logs why the tutorial cannot go on and ends it as a skip.
    void Abandon(const std::string& why);
    void PlaceFrame();
};

} // namespace velmora
