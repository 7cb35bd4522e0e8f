/*
 * Gives code one place to reach a running service: a getter for each, declared in namespace
 * EventManager as an inline variable that starts unset.
 */
#pragma once
#include "base/hub/SubHubFields.h"

// Declarations are enough because the getters carry pointers; a file that calls into a service
// includes that service's own header.
class BankManager;
class CarAuctionManager;
class CasePurchasing;
class Computer;
class DecorationManager;
class DragRaceCityManager;
class ExpertiseManager;
class FreeGifts;
class GameManager;
class GameSaver;
class IRepairBays;
class MainMenu;
class NTPServer;
class RepairMainArea;
class TutorialManager;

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

// Inside EventManager a name such as GameManager now means the getter, which is why the list
// writes the types with a leading ::.
CARLOT_HUB_DECLARE(CARLOT_HUB_SERVICES_FIELDS)
