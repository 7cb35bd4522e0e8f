#pragma once
// The auction house of the town: on its weekdays four cars are auctioned one
// room after another from a random whole hour between 11 and 17. Computer
// bidders raise the price up to a ceiling set by the room's difficulty; the
// player bids with cash from his seat, or buys the car outright with premium
// currency. He may also put one idle car of his own up, which the computer
// buys for at least a final bid fixed in advance.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/cars/ICar.h"
#include "core/time/ITimeControl.h"
#include "core/time/TimeManager.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/Widgets.h"

namespace engine {
class AudioSource;
}
class CarData;
class CarsData;
class CarAuctionPanel;
class HVPaymentInfo;
struct UserStats;

class CarAuctionManager;

// A seated figure in the hall; the player's raises an arm at each bid.
class AuctionFigure : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> arm;  // turned up while bidding
    float bidUntil = 0;                  // s of game time the arm stays up
    void Bid();
    void Update() override;
};

// One of the hall's four rooms: it prices the one car shown in it.
class AuctionRoom : public engine::MonoBehaviour {
public:
    ICar* car = nullptr;                        // the car offered here
    engine::Ref<engine::GameObject> carObject;  // its scene object (null once gone)
    bool isWinPlayer = false;
    float buyPrice = 0.0f;  // money, the player's price for the car
    engine::Ref<engine::Transform> carSpawnPoint, carShowPoint, carExitPoint;
    engine::Ref<engine::GameObject> door;  // closed at vertical scale 1.5, open at 0.1
    engine::Ref<engine::Text> lastBidText, lastPlayerText;
    engine::Ref<engine::Image> auctionState;  // the state light
    int peopleType = 0;                        // CarAuctionManager::PeopleType
    float startValue = 0, marketValue = 0, currentValue = 0;  // money
    float veryHardValue = 0, hardValue = 0, midValue = 0;     // money, the price marks
    float aiLastBid = 0;                                      // money, the computer's ceiling
    engine::Ref<engine::GameObject> rareEffects;
    bool isRareCar = false, isPlayerCar = false;

    static constexpr float kDoorClosed = 1.5f;  // vertical scale
    static constexpr float kDoorOpen = 0.1f;

    void Setup(int type, ICar* car);
    void SetupByPlayerAuctionCar(ICar* car, float finalBid);
    void Reset();
    bool IsPlayerCar() const { return isPlayerCar; }
    // The room lets go of its car without destroying it.
    void ReleaseCar();
    bool HasCar() const { return car && carObject; }
    void SetDoor(float scale, float seconds);
};

class CarAuctionManager : public engine::MonoBehaviour, public ITimeControl {
public:
    enum class PeopleType { None = 0, Mid = 1, Hard = 2, VeryHard = 3 };

    static constexpr const char* AUCTION_CLOCK = "AuctionClock";
    // Preference holding the game day (total days) the held ticket was bought on.
    static constexpr const char* kTicketDayKey = "AuctionTicketDay";
    static constexpr float kOpeningBid = 150.0f;  // money, the computer's first bid of a room
    static constexpr float kRoomLeadSeconds = 9.2f;
    // The bid timer's speed term is given per frame at this rate and scaled
    // by the frame time, so a room lasts as long at any frame rate.
    static constexpr float kBidSpeedFrameRate = 60.0f;

    // Scene references.
    std::shared_ptr<CarsData> carsData;  // the shared catalogue when not set
    std::vector<engine::Ref<AuctionRoom>> rooms;
    std::vector<engine::Ref<engine::GameObject>> peoples;  // one seated person each
    std::vector<engine::Ref<engine::GameObject>> groups;
    engine::Ref<engine::GameObject> playerModel, crestClubMembersModel, auctionMainCam, ticketSaler;
    engine::Ref<CarAuctionPanel> panel;
    std::vector<TimeManager::Day> openDays{TimeManager::Day::Monday, TimeManager::Day::Thursday,
                                           TimeManager::Day::Saturday};
    engine::Ref<engine::AudioSource> speakPeoplesSource, jazzMusicSource, startBidSource, endBidSource, bidSound,
        aiBidSound;
    engine::Ref<engine::Text> ticketPriceText;
    std::shared_ptr<UserStats> userStats;  // the player's name and the bidders' names
    engine::Color startColor{0.24f, 0.77f, 0.49f, 1.0f};
    engine::Color endColor{0.90f, 0.28f, 0.30f, 1.0f};
    std::shared_ptr<HVPaymentInfo> hvPaymentInfo;
    float waitNewBidTime = 10.0f;  // bid-timer units (about s): a room's quiet time before it ends
    // Places a car for a record at a point, parented to it (the car pool when not set).
    std::function<ICar*(const std::shared_ptr<CarData>&, engine::Transform* at)> spawnCar;
    // The HUD notices (on foot and driving) with their texts; each may be missing.
    engine::Ref<engine::GameObject> auctionPanel, auctionPanelDrive;
    engine::Ref<engine::Text> auctionText, auctionTextDrive;

    // Day state.
    std::vector<std::shared_ptr<CarData>> auctionCarsData;
    std::vector<ICar*> auctionCars;
    std::vector<engine::Ref<engine::GameObject>> tmpPeoples, inPeoples, tmpGroups, inGroup;
    engine::Ref<engine::GameObject> tmpPlayerModel;
    bool isStart = false, isCarWait = false, isCarStart = false, isWaitingPlayer = false, isSitting = false;
    bool playerWinTheCar = false;
    int roomIndex = 0;
    float startValue = 0, currentValue = 0;  // money
    std::array<float, 4> bidValues{};        // money, the bid steps
    bool isLastBidPlayer = false;
    float tmpWaitNewBidTime = 0;  // the bid timer
    float aiBindTime = 0;         // timer value of the next computer bid
    int openClock = 0;            // h, the opening hour
    bool isOpenToday = false;
    float newCustomerTime = 0;  // s, crowd timer
    float ticketPrice = 0;      // money
    int carHVCoinAmount = 0;    // premium coins, the current room's buy-out
    TimeManager::Day _currentDay = TimeManager::Day::None;
    float auctionBidSpeed = 0;

    // Localised texts.
    std::string remaingTime, buyTicket, alreadyHaveTicket, nowBuyingTicket, noMoney, todayClosed, startToClock,
        isStarting, isStartText, wasStart;

    // ITimeControl
    std::string Name() const override { return "CarAuction"; }
    bool CheckDay() const override { return true; }
    bool CheckNight() const override { return false; }
    bool CheckSleep() const override { return true; }
    bool InitMe() const override { return false; }
    void TimeControl(TimeManagerDayInfo info) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void Localize();
    void OnSetAuctionTime();
    void NewClock(int hour);
    void OnCheckAuctionClock();
    void Setup();
    void StartAuction();
    void CloseAuction();
    void ResetAuction();
    void EnterArea();
    void ExitArea();
    void InitUI(CarAuctionPanel* p);
    void AddBid(int index);
    // A cash bid; refused while the player holds the last bid, outside the
    // bidding, or when his cash does not cover the new price.
    bool AddMyBid(float amount);
    void NewBid(float amount, bool isPlayer);
    void EndCarAuction();
    bool BuyCarWithHVCoin();
    void EndAuction();
    void SetupPlayerAuctionCarModel(ICar* car, float finalBid);
    void SetAuctionByLastPlayerAuctionCar();
    void SetCashByLastPlayerAuctionCar();
    void SetNullAuctionCarSaveData();
    // Buys the day's ticket: 1 bought, 2 the cash does not cover it, 0 one is held.
    int BuyTicket();
    static bool HasTicket();

    AuctionRoom* CurrentRoom() const;
    // The opening hour on a 12-hour dial: 17 reads "05: 00 pm".
    static std::string FormatOpenHour(int hour);
    // The countdown to the opening: 2.5 h reads "02:30".
    static std::string FormatRemaining(float hours);
    // The next computer bid's timer value after a bid (w: waitNewBidTime).
    static float NextAiBidTime(float price, float midValue, float ceiling, float w);
    static float DrawOpenClock();

    // Notes for tests and the scripted run.
    int roomsEnded = 0;
    float auctionEndedAt = -1;  // s of game time since the scene started
    std::vector<std::string> roomLog;  // one line per ended room: price and bids

private:
    engine::Coroutine RoomStart();
    void CreateCarModels();
    void NextRoomOrEnd();
    void LogRoom(const AuctionRoom* room);
    void BookWonRoom(AuctionRoom& room);
    void StopRoutines();
    void SetNotices(bool on);
    void RefreshPanelState();
    void RefreshPanelBids();
    static void Toast(const std::string& text, float seconds);
    static void PlaySound(const engine::Ref<engine::AudioSource>& s);
    std::shared_ptr<CarsData> Catalogue() const;
    ICar* Spawn(const std::shared_ptr<CarData>& data, engine::Transform* at);
    bool Tutorial() const;
    std::string BidderName(bool isPlayer) const;

    engine::CoroutineHandle roomRoutine_;
    bool registered_ = false;
    int bidsThisRoom_ = 0;
    float roomClock_ = 0;  // s since the current room's routine started
    float carryOver_ = 0;  // s the last room's timer ran past its end
    TimeManager* timeManager_ = nullptr;
};
