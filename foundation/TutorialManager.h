#pragma once

#include "foundation/Singleton.h"
#include "platform/Json.h"
#include "platform/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace velmora {

class wgTutorial;

// The scripted tutorials of the first play after hero creation: the party tutorial (lobby
// into a field), the battle tutorial (the first fight) and the skill tutorial (training and
// equipping a skill), run in that order. It holds the script and the progress; the overlay
// wgTutorial shows the steps. The progress is kept in the preference "Tutorial" so that each
// screen knows which tutorial is due:
//   absent (read as -1): none is due, 0 party, 1 battle, 2 skill, 3 the tutorials are over.
//
// Found in the scene or made on first use ("_TutorialManager", kept across loads). Creating it
// reads the script "Data/Tutorial/Tutorial" and makes the overlay from the template
// "wgTutorial" as a top-level object of its own, for a screen to attach under itself.
class TutorialManager : public FindOrCreateSingleton<TutorialManager> {
public:
    static constexpr std::string_view kClassName = "TutorialManager";
    // The script asset: {"tutorial": [[party steps], [battle steps], [skill steps]]}, each
    // step {"type": 0 for text, else a button step, "param_1": text term or frame "0"/"1"/"2"}.
    static constexpr std::string_view kScriptPath = "Data/Tutorial/Tutorial";
    // The stored progress.
    static constexpr std::string_view kPrefKey = "Tutorial";

    enum class TUTORIAL : int32_t { TUTORIAL_PARTY = 0, TUTORIAL_BATTLE = 1, TUTORIAL_SKILL = 2, TUTORIAL_END = 3 };
    // Button steps of the party tutorial, by step index.
    enum class T_PARTY : int32_t { T_PARTY_CLICK_BATTLE_MENU = 2, T_PARTY_CLICK_EASY_BTN = 4, T_PARTY_CLICK_START_BTN = 5 };
    // Button steps of the skill tutorial, by step index.
    enum class T_SKILL : int32_t {
        T_SKILL_CLICK_HERO_MENU = 1,
        T_SKILL_CLICK_TRAINING_TAB = 2,
        T_SKILL_CLICK_SKILL_ICON = 4,
        T_SKILL_CLICK_TRAINING_BTN = 5,
        T_SKILL_CLICK_IMMEDIATELY_BTN = 7,
        T_SKILL_CLICK_SKILL_TAB = 8,
        T_SKILL_CLICK_SKILL_ICON_2 = 10,
        T_SKILL_CLICK_SKILL_EQUIP = 11,
    };

    // The step object of mCurStep in the running tutorial; an empty handle when there is none
    // (the tutorials are over, or the script is short or missing).
    platform::Json GetTutorialData() const;
    // Advances one step. True while the running tutorial has steps left. At its end: the next
    // tutorial is stored under "Tutorial", the step goes back to 0, the overlay is hidden and
    // the answer is false. Called once the tutorials are over, it removes the manager; with
    // an mTutorial that names no tutorial it logs and ends them all as SkipStep does.
    bool NextStep();
    // Ends every tutorial: stores 3 and removes the manager (the overlay removes itself).
    void SkipStep();

    // The steps of each tutorial, in TUTORIAL order (empty arrays when the script is unusable).
    const std::array<platform::Json, 3>& arrTutorialInfo() const { return mTutorialInfo; }
    // Reads a script document into three step arrays; false, with the reason, for a document
    // that is not an object whose "tutorial" holds three arrays.
    static bool ReadScript(const platform::Json& document, std::array<platform::Json, 3>& steps, std::string& error);

    TUTORIAL mTutorial = TUTORIAL::TUTORIAL_PARTY;
    int mCurStep = 0;
    platform::Ref<wgTutorial> mWgTutorial;

protected:
    // Reads the script and makes the overlay.
    void Awake() override;

private:
    void LoadScript();

    std::array<platform::Json, 3> mTutorialInfo;
};

} // namespace velmora
