/*
 * Names the kinds of experience event, each with its number written out so that adding or
 * reordering entries does not shift the others.
 */
#pragma once

class ExpData {
public:
    enum class ExpType : int {
        None = 0,
        clearOneDirty = 1,
        clearOneCar = 2,
        buyCar = 3,
        sellCar = 4,
        throwOneTrash = 5,
        clearAllOffice = 6,
        upgradeOffice1 = 7,
        upgradeOffice2 = 8,
        upgradeSecurity1 = 9,
        upgradeSecurity2 = 10,
        upgradeSecurity3 = 11,
        upgradeTowSlot1 = 12,
        upgradeTowSlot2 = 13,
        upgradeTowSlot3 = 14,
        nearPassingTrafficCar = 15,
    };
};
