#pragma once

#include "platform/Json.h"

namespace velmora::platform {
class Transform;
}

namespace velmora {

// The equip and disenchant steps that the item dialog and the compare dialog share.
class GearActions {
public:
    // The button sound and "/hero/equip" for the record's "_id", unless an equip of this
    // dialog is still waiting for its answer.
    void Equip(const platform::Json& itemInfo);
    // An equip answer arrived: a true "result" keeps the two-hand rule for the equipped
    // group (a refused equip changes no hand). The dialog closes either way.
    void OnEquipAnswer(const platform::Json& answer, int group);
    // Whether an equip of this dialog waits for its answer.
    bool EquipPending() const { return mEquipPending; }

    // The two-hand rule after an equip of the group: a two-handed weapon takes the off-hand
    // item off (slot 1); an off-hand item takes a two-handed weapon off the main hand (slot 0).
    static void ClearOtherHand(int group);
    // The button sound and the yes/no question "warning_disenchant" over the dialog; yes
    // sends "/item/disenchant" for the record's "_id". A record whose "state" is not 0 is
    // busy on the server: it is refused with a log line and nothing is asked or sent.
    static void AskDisenchant(platform::Transform* parent, const platform::Json& itemInfo);

private:
    bool mEquipPending = false;
};

} // namespace velmora
