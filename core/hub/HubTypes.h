#pragma once
// Every type the hub's fields name. Services and scene objects travel as
// pointers, so most are only declared here; enumerations and nested types come
// from their own headers.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "cars/CarData.h"
#include "core/hub/ServiceStatsID.h"
#include "core/tax/TaxManager.h"
#include "engine/core/Action.h"
#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "online/MaxAdManager.h"
#include "online/SteamAchievementID.h"
#include "progression/ExpData.h"
#include "progression/MissionEventType.h"
#include "progression/TutorialManager.h"
#include "ui/panels/BaseUIPanel.h"
#include "ui/panels/CircleMenu.h"
#include "ui/panels/InfoPanel.h"
#include "ui/panels/WaypointPanel.h"
#include "ui/settings/SettingsManager.h"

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
class Tablet;
class TimeManager;
class TopSpeedPistEntryer;
class TowManager;
class TrashBox;
class TrashObj;
class TravelManager;
class TuningArea;
class UI_Manager;
class WashArea;

// The data object a panel opener passes along: the car (ICar*), an area, a
// manager or a record, read back by the panel's Init with std::any_cast.
using PanelData = std::any;
