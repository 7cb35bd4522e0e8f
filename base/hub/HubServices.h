#pragma once
#include "base/hub/HubTypes.h"
#include "base/hub/SubHubFields.h"

// The single-instance services, each set by its owner while it is enabled.
#define CARLOT_HUB_SERVICES_FIELDS(GETTER, UNSET, EMPTY) \
    GETTER(::MainMenu*, MainMenu)                        \
    GETTER(::GameManager*, GameManager)                  \
    GETTER(::GameSaver*, GameSaver)                      \
    GETTER(::BankManager*, BankManager)                  \
    GETTER(::TutorialManager*, TutorialManager)          \
    GETTER(::DecorationManager*, DecorationManager)      \
    GETTER(::DragRaceCityManager*, DragRaceCityManager)  \
    GETTER(::Computer*, Computer)                        \
    GETTER(::CarAuctionManager*, CarAuctionManager)      \
    GETTER(::ExpertiseManager*, ExpertiseManager)        \
    GETTER(::FreeGifts*, FreeGifts)                      \
    GETTER(::NTPServer*, NTPServer)                      \
    GETTER(::CasePurchasing*, CasePurchasing)            \
    GETTER(::RepairMainArea*, RepairMainArea)            \
    GETTER(::IRepairBays*, RepairBays)

CARLOT_HUB_DECLARE(CARLOT_HUB_SERVICES_FIELDS)
