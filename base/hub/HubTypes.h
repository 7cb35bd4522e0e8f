#pragma once
// Every type the hub's fields name, for a file that wants them all at once.
// Each group header includes only the small headers and declarations its own
// fields need; services and scene objects travel as pointers, so they are only
// declared. The enumerations and records the fields carry by value come from
// small headers in this folder, aliased back into their owners
// (CarData::CarLevel is hub::CarLevel).
#include "base/hub/CarLevel.h"
#include "base/hub/ExpData.h"
#include "base/hub/ForwardTypes.h"
#include "base/hub/InputType.h"
#include "base/hub/InterstitialAdType.h"
#include "base/hub/MissionEventType.h"
#include "base/hub/PanelData.h"
#include "base/hub/PanelID.h"
#include "base/hub/PanelInfo.h"
#include "base/hub/ServiceStatsID.h"
#include "base/hub/SteamAchievementID.h"
#include "base/hub/TaxType.h"
#include "base/hub/TutorialID.h"
#include "base/hub/WaypointID.h"

namespace engine {
class AudioClip;
}

class AudioManager;
class BankManager;
class CarAuctionManager;
class CasePurchasing;
class Computer;
class DecorationManager;
class DragRaceCityManager;
class DragRaceManager;
class DragRaceStreetRacerController;
class ExpertiseManager;
class FirstPersonLook;
class FreeGifts;
class GameManager;
class GameSaver;
class ICar;
class IInputModes;
class IOfficeYard;
class IRepairBays;
class ITowSlots;
class MainMenu;
class MyHouse;
class NTPServer;
class Office;
class OfficeInsideArea;
class PlayerInventory;
class SkillManager;
class TaxManager;
class TimeManager;
class TopSpeedPistEntryer;
class TowManager;
class TrashBox;
class TrashObj;
class TravelManager;
class TutorialManager;
class UI_Manager;
