#pragma once
// Every type the hub's fields name. Services and scene objects travel as
// pointers, so they are only declared here; the enumerations and records the
// fields carry by value come from small headers in this folder, aliased back
// into their owners (CarData::CarLevel is hub::CarLevel).
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/hub/CarLevel.h"
#include "base/hub/ExpData.h"
#include "base/hub/ForwardTypes.h"
#include "base/hub/InputType.h"
#include "base/hub/InterstitialAdType.h"
#include "base/hub/MissionEventType.h"
#include "base/hub/PanelID.h"
#include "base/hub/PanelInfo.h"
#include "base/hub/ServiceStatsID.h"
#include "base/hub/SteamAchievementID.h"
#include "base/hub/TaxType.h"
#include "base/hub/TutorialID.h"
#include "base/hub/WaypointID.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}

class AudioManager;
class BankManager;
class BlackjackGame;
class CarAuctionManager;
class CasePurchasing;
class Computer;
class Customer;
class DecorationManager;
class DragRaceCityManager;
class DragRaceManager;
class DragRaceStreetRacerController;
class ExpertiseManager;
class FastTravelArea;
class FirstPersonLook;
class FreeGifts;
class GameManager;
class GameSaver;
class ICar;
class IInputModes;
class IOfficeYard;
class IRepairBays;
class ITowSlots;
class InfoPanel;
class MainMenu;
class MyHouse;
class NTPServer;
class Office;
class OfficeInsideArea;
class PaintArea;
class PlayerInventory;
class RepairArea;
class RepairMainArea;
class SkillManager;
class TaxManager;
class Tablet;
class TimeManager;
class TopSpeedPistEntryer;
class TowManager;
class TrashBox;
class TrashObj;
class TravelManager;
class TuningArea;
class TutorialManager;
class UI_Manager;
class WashArea;

// The data object a panel opener passes along: the car (ICar*), an area, a
// manager or a record, read back by the panel's Init with std::any_cast.
using PanelData = std::any;
