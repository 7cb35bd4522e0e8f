#pragma once
#include "engine/core/Object.h"

class TutorialManager : public engine::Behaviour {
public:
    class TutorialItem {
    public:
        enum class TutorialID : int {
            None = 0,
            CollectTrash = 1,
            UpdateSign = 2,
            TravelTo = 3,
            TraveledToNeighborhood = 4,
            BuyCar = 5,
            ToSell = 6,
            OpenOffice = 7,
            Customer = 8,
            OnSell = 9,
            Sleep = 10,
            END = 11,
            AllTrashCollected = 12,
            GoNeighborhoodWithFastTravel = 13,
            CarBuyed = 14,
            NiceDrive = 15,
            CarRepair = 16,
            DoneRepair = 17,
            ModifyCar = 18,
            AfterModifyCar = 19,
            ParkToOffice = 20,
            ParkedToTheOffice = 21,
            PutOnSale = 22,
            SaleCompleted = 23,
            EarnCase = 24,
            OnEarnCase = 25,
            WonReward = 26,
            SkillTreeIntroduction = 27,
            OpenSkillTreeMenu = 28,
            FocusOnExpertise = 29,
            Expertise = 30,
            EnterVINNumber = 31,
            ExpertiseEnd = 32,
            CarBuyDamagePanelShow = 33,
            CarBuyPricePanelShow = 34,
        };
    };

    bool isTutorial = false;
    bool isOpenedShop = false;
};
