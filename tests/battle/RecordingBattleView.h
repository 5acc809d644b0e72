/*
 * Lets tests run the battle engine with nothing drawn and check afterwards what it asked to be
 * shown. The overrides turn their arguments into words through Who, Effect, Number and local name
 * tables, and Log appends the line to one list that With, Has and IndexOf search. Calls that must
 * return something answer from small counters or a formula, so equal calls in an equal order give
 * an equal log. Dialogs are also kept whole, so a test can inspect them or run a callback itself.
 */
#pragma once

#include "battle/BattleView.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// A view that writes every call of the engine as one line ("damage M0 hit 70", "sound
// snd_block"), so a test reads what a fight showed, in order. Status figures get handles
// from 100 up; HUD rows have `iconPlaces` icon places per combatant.
class RecordingBattleView : public BattleView {
public:
    std::vector<std::string> calls;
    std::vector<DefeatDialog> defeatDialogs;
    // The view never presses OK: the callback waits here until a test calls it, so the state can
    // be checked on both sides of the press.
    struct Refusal {
        std::string text;
        std::function<void()> onOK;
    };
    std::vector<Refusal> refusals;
    int iconPlaces = 4;

    // The lines that begin with the prefix, in order.
    std::vector<std::string> With(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const auto& call : calls)
            if (call.starts_with(prefix))
                found.push_back(call);
        return found;
    }
    // Needs the whole line: after "damage M0 hit 70", Has("damage M0") is false while With("damage
    // M0") finds it.
    bool Has(std::string_view line) const { return std::find(calls.begin(), calls.end(), line) != calls.end(); }
    // Index of the first line equal to `line`, or -1.
    int IndexOf(std::string_view line) const
    {
        const auto it = std::find(calls.begin(), calls.end(), line);
        return it == calls.end() ? -1 : static_cast<int>(it - calls.begin());
    }

    static std::string Who(eTeamType team, int slot)
    {
        return (team == eTeamType::TT_HERO ? "H" : "M") + std::to_string(slot);
    }

    void SetUpSlot(eTeamType team, int slot, int curHp, int maxHp) override
    {
        Log("setup " + Who(team, slot) + " " + std::to_string(curHp) + "/" + std::to_string(maxHp));
        icons[Index(team, slot)] = 0;
    }
    // Computes a fixed place per combatant and logs nothing. Hero slot 1 stands at (-200, 10, 5)
    // and monster slot 1 at (200, 10, 5), so coordinates in a log line can be traced back to a
    // combatant.
    platform::Vec3 ActorPosition(eTeamType team, int slot) override
    {
        return { (team == eTeamType::TT_HERO ? -100.0f : 100.0f) * (slot + 1), 10.0f * slot, 5 };
    }
    void ShowDamage(eTeamType team, int slot, Common::DAMAGE_EFFECT_NUM style, int amount) override
    {
        // The enum value is the index, so the words must keep the enum's order and a new style
        // needs its word here. The same holds for the other name tables in this class.
        static const char* const kStyles[] = { "hit", "critical", "heal", "poison", "block" };
        Log("damage " + Who(team, slot) + " " + kStyles[static_cast<int>(style)] + " " + std::to_string(amount));
    }
    void ShowState(eTeamType team, int slot, Common::DAMAGE_STATE state) override
    {
        static const char* const kStates[] = { "block", "miss", "critical", "counterAttack", "doubleAttack" };
        Log("state " + Who(team, slot) + " " + kStates[static_cast<int>(state)]);
    }
    void SetGauge(eTeamType team, int slot, int curHp, int maxHp) override
    {
        Log("gauge " + Who(team, slot) + " " + std::to_string(curHp) + "/" + std::to_string(maxHp));
    }
    int AddEffectFigure(eTeamType team, int slot, Common::BATTLE_EFFECT effect) override
    {
        Log("figure+ " + Who(team, slot) + " " + Effect(effect));
        // One counter serves both teams, so no two figures of a view share a handle and a
        // "figure-" line names exactly one.
        return nextFigure++;
    }
    int AddEffectIcon(eTeamType team, int slot, Common::BATTLE_EFFECT effect) override
    {
        // The reference makes the post-increment count in the array itself. With four places, five
        // calls return 0, 1, 2, 3 and then -1, and the refused one is logged too.
        int& used = icons[Index(team, slot)];
        const int icon = used < iconPlaces ? used++ : -1;
        Log("icon+ " + Who(team, slot) + " " + Effect(effect) + " " + std::to_string(icon));
        return icon;
    }
    void DestroyEffectFigure(eTeamType team, int slot, int figure) override
    {
        Log("figure- " + Who(team, slot) + " " + std::to_string(figure));
    }
    // Only logs: the count of used places stays as it is until SetUpSlot sets it back to 0.
    void RemoveEffectIcon(eTeamType team, int slot, int icon) override
    {
        Log("icon- " + Who(team, slot) + " " + std::to_string(icon));
    }
    void ClearEffectFigures(eTeamType team, int slot) override { Log("figures-all " + Who(team, slot)); }
    void FadeOut(eTeamType team, int slot, float) override { Log("fadeout " + Who(team, slot)); }
    void FadeIn(eTeamType team, int slot, float) override { Log("fadein " + Who(team, slot)); }
    void HideActionFigures() override { Log("action"); }
    void PlayAnimation(eTeamType team, int slot, Common::HERO_ANIMATION animation, bool) override
    {
        Log("anim " + Who(team, slot) + " " + std::to_string(static_cast<int>(animation)));
    }
    // Leaves no line, so the log shows animations that were played but not those that were added.
    void AddAnimation(eTeamType, int, Common::HERO_ANIMATION, bool) override { }
    void Approach(eTeamType team, int slot, eTeamType targetTeam, int targetSlot, float offsetX, float) override
    {
        Log("approach " + Who(team, slot) + " " + Who(targetTeam, targetSlot) + " " + Number(offsetX));
    }
    void MoveBy(eTeamType team, int slot, float dx, float, float delay) override
    {
        Log(std::string(delay > 0 ? "dodge " : "step ") + Who(team, slot) + " " + Number(dx));
    }
    void MoveHome(eTeamType team, int slot, platform::Vec3, float) override { Log("home " + Who(team, slot)); }
    void Shake(eTeamType team, int slot, float dx, float, float) override
    {
        Log("shake " + Who(team, slot) + " " + Number(dx));
    }
    void PlaySkill(eTeamType team, int actor, int skillCode, int direction, float) override
    {
        Log("skill " + Who(team, actor) + " " + std::to_string(skillCode) + " " + std::to_string(direction));
    }
    void PlaceHitEffect(int fx, platform::Vec3 position) override
    {
        Log("spark " + std::to_string(fx) + " at " + Number(position.x) + "," + Number(position.y) + "," + Number(position.z));
    }
    void SetHitEffect(int fx, Common::FX_CODE code, bool flip) override
    {
        // Code 0 has an empty word, which leaves a trailing space, as in "spark 2 "; an exact
        // match through Has must include it.
        static const char* const kCodes[] = { "", "hit", "critical", "block" };
        Log("spark " + std::to_string(fx) + " " + kCodes[static_cast<int>(code)] + (flip ? " flipped" : ""));
    }
    void ShowHitEffect(int fx) override { Log("spark " + std::to_string(fx) + " shown"); }
    void PlaySound(GameSoundManager::GameSound sound) override
    {
        static const char* const kSounds[] = { "snd_click", "snd_hit", "snd_critical", "snd_block", "snd_bow", "snd_buff",
            "snd_claw", "snd_congrats", "snd_debuff", "snd_debuff_hit", "snd_equip", "snd_heal", "snd_magic",
            "snd_magic_hit", "snd_revive", "snd_skill", "snd_slide", "snd_swing", "snd_upgrade", "snd_wand" };
        Log(std::string("sound ") + kSounds[static_cast<int>(sound)]);
    }
    void OpenDefeatDialog(const DefeatDialog& dialog) override
    {
        Log("defeat " + dialog.text + " " + std::to_string(dialog.needCP));
        defeatDialogs.push_back(dialog);
    }
    void OpenResurrectionRefused(platform::Transform*, const std::string& text, std::function<void()> onOK) override
    {
        Log("refused " + text);
        refusals.push_back({ text, std::move(onOK) });
    }

private:
    void Log(std::string line) { calls.push_back(std::move(line)); }
    // Four entries per team: slot 2 of the team with value 1 lands at 6. The mask keeps the slot
    // within 0 to 3, so the result fits icons for team values 0 and 1.
    static size_t Index(eTeamType team, int slot) { return static_cast<size_t>(team) * 4 + static_cast<size_t>(slot & 3); }
    static std::string Effect(Common::BATTLE_EFFECT effect)
    {
        static const char* const kEffects[] = { "", "stun", "poison", "confuse", "silence", "taunt", "buff", "debuff" };
        return kEffects[static_cast<int>(effect)];
    }
    static std::string Number(float value)
    {
        // std::to_string writes six decimals: 12.5 goes from "12.500000" to "12.5". For 100 the
        // erasing stops at the point, which leaves "100." and then "100", so zeros of the whole
        // part survive.
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.ends_with('.'))
            text.pop_back();
        return text;
    }

    int icons[8] = {};
    int nextFigure = 100;
};

} // namespace velmora::testing
