/*
 * Runs the auction hall from the morning draw of an opening hour to the last room's sale. On an
 * open day the rooms are stocked with cars; when the clock reaches the hour, a coroutine stages
 * one room at a time and then opens its bidding, which Update drives by a timer until nobody bids
 * in time. Ending a room settles the money and starts the next room or closes the hall. The flags
 * isOpenToday, isStart and isCarStart gate these stages in that order, and the game save keeps the
 * player's own car and its agreed price, so a load can either put it up again or pay it out.
 */
#include "trading/auction/CarAuctionManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/hub/HubNotices.h"
#include "base/hub/HubServices.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/PlayerEvents.h"
#include "base/hub/TimeEvents.h"
#include "base/hub/UIEvents.h"
#include "model/cars/CarData.h"
#include "model/cars/CarSaveData.h"
#include "model/cars/CarsData.h"
#include "cars/car/CarContainer.h"
#include "cars/car/CarSaveLoadController.h"
#include "cars/car/CarSettings.h"
#include "cars/car/CarTradeControllers.h"
#include "cars/car/PoolManager.h"
#include "core/economy/EconomyData.h"
#include "model/save/GameManagerSave.h"
#include "base/helpers/HVHelper.h"
#include "model/office/IOfficeYard.h"
#include "core/money/CashCalls.h"
#include "model/save/GameData.h"
#include "model/save/GameDataHandler.h"
#include "core/save/GameSaver.h"
#include "core/save/SaveManager.h"
#include "core/user/UserStats.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Localization.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "online/GameAnalyticsEventManager.h"
#include "online/HVPaymentInfo.h"
#include "model/progression/TutorialManager.h"
#include "trading/CarSellController.h"
#include "trading/auction/CarAuctionPanel.h"
#include "ui/inventory/PlayerInventory.h"
#include "ui/widgets/UiKit.h"

namespace {
std::string ReplaceFirstArg(std::string text, const std::string& with) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, with);
    return text;
}
void AddDailyFloat(const char* key, float v) {
    engine::PlayerPrefs::SetFloat(key, engine::PlayerPrefs::GetFloat(key, 0.0f) + v);
}
PlayerInventory* Inventory() {
    return EventManager::PlayerEvents.Inventory.IsSet() ? EventManager::PlayerEvents.Inventory() : nullptr;
}
std::shared_ptr<GameManagerSave> Save() {
    return GameDataHandler::gameData ? GameDataHandler::gameData->gameManagerSave : nullptr;
}
void WriteGameManager() {
    GameSaver::SaveTrade();
}
void SetBed(bool on) {
    EventManager::PlayerEvents.OnAuctionSleepAllowed.Invoke(on);
}
IOfficeYard* Yard() {
    return EventManager::OfficeEvents.Yard.IsSet() ? EventManager::OfficeEvents.Yard() : nullptr;
}
// Draws a random element and removes it, so the same person or group is not drawn twice from one
// pool. The list must not be empty. Range's upper bound is exclusive for integers, which makes
// size() a valid limit here.
template <class T>
T Pick(std::vector<T>& list) {
    const int i = engine::Random::Range(0, (int)list.size());
    T v = list[(size_t)i];
    list.erase(list.begin() + i);
    return v;
}
}  // namespace

// --- AuctionFigure ---

void AuctionFigure::Bid() {
    // Raises the arm for 0.8 seconds; Update lowers it again. A second bid within that time pushes
    // the deadline back, and a bidUntil of 0 means the arm is at rest.
    if (!arm) return;
    arm->SetLocalRotation(engine::Quaternion::Euler(-150, 0, 0));
    bidUntil = engine::Time::time + 0.8f;
}

void AuctionFigure::Update() {
    if (arm && bidUntil > 0 && engine::Time::time >= bidUntil) {
        arm->SetLocalRotation(engine::Quaternion::identity());
        bidUntil = 0;
    }
}

// --- AuctionRoom ---

void AuctionRoom::Setup(int type, ICar* c) {
    // Derives the room's prices from the market value. For a car worth 10000 the bidding starts
    // between 7200 and 7800, midValue falls between 8600 and 9000, hardValue between 9700 and
    // 10300, and veryHardValue between 10500 and 11500. Without a record all of them are 0.
    car = c;
    carObject = c && c->GetTransform() ? engine::Ref<engine::GameObject>(c->GetTransform()->gameObject())
                                       : engine::Ref<engine::GameObject>();
    auto data = c ? c->GetCarData() : nullptr;
    const float mv = data ? data->marketValue : 0.0f;
    startValue = currentValue = mv - mv * engine::Random::Range(22.0f, 28.0f) / 100.0f;
    midValue = mv - mv * engine::Random::Range(10.0f, 14.0f) / 100.0f;
    hardValue = mv - mv * engine::Random::Range(-3.0f, 3.0f) / 100.0f;
    veryHardValue = mv + mv * engine::Random::Range(5.0f, 15.0f) / 100.0f;
    // The kind of crowd decides aiLastBid, the price at which the computer bidders stop. It is a
    // threshold and not an exact end price: a bid made just below it can carry the price past it.
    switch ((CarAuctionManager::PeopleType)type) {
        case CarAuctionManager::PeopleType::VeryHard: aiLastBid = veryHardValue; break;
        case CarAuctionManager::PeopleType::Hard: aiLastBid = hardValue; break;
        default: aiLastBid = midValue; break;
    }
    isPlayerCar = false;
    peopleType = type;
    marketValue = mv;
    isRareCar = data && data->level == CarData::CarLevel::AuctionUltra;
}

void AuctionRoom::SetupByPlayerAuctionCar(ICar* c, float finalBid) {
    car = c;
    carObject = c && c->GetTransform() ? engine::Ref<engine::GameObject>(c->GetTransform()->gameObject())
                                       : engine::Ref<engine::GameObject>();
    auto data = c ? c->GetCarData() : nullptr;
    const float mv = data ? data->marketValue : 0.0f;
    // A player's car starts at half its market value and is bid up towards the agreed finalBid.
    // With midValue at 0 the quick first bidding phase of NextAiBidTime is skipped, so the bids
    // come at its middle pace.
    isPlayerCar = true;
    startValue = currentValue = mv * 0.5f;
    marketValue = mv;
    midValue = hardValue = veryHardValue = 0;
    aiLastBid = finalBid;
    isRareCar = data && data->level == CarData::CarLevel::AuctionUltra;
}

// Only lets go of the car without destroying it. Won cars go through here before Reset, which
// would otherwise still hold a reference to them.
void AuctionRoom::ReleaseCar() {
    car = nullptr;
    carObject = nullptr;
}

void AuctionRoom::SetDoor(float scale, float seconds) {
    if (!door) return;
    engine::Transform* t = door->transform();
    // Zero or negative seconds set the height at once and keep the other two axes; otherwise a
    // tween moves the door there.
    if (seconds <= 0) {
        engine::Vector3 s = t->localScale();
        s.y = scale;
        t->SetLocalScale(s);
    } else
        engine::Tweens::ScaleY(t, scale, seconds);
}

void AuctionRoom::Reset() {
    // A car still parented here was neither won nor sold off the stage.
    if (carObject && carObject->transform()->parent()) engine::Destroy(carObject.get());
    ReleaseCar();
    SetDoor(kDoorClosed, 0.1f);
    if (lastBidText) lastBidText->text = "";
    if (lastPlayerText) lastPlayerText->text = "";
    if (auctionState) auctionState->SetEnabled(false);
    isRareCar = isPlayerCar = isWinPlayer = false;
    buyPrice = 0;
    peopleType = 0;
    startValue = marketValue = currentValue = veryHardValue = hardValue = midValue = aiLastBid = 0;
}

// --- CarAuctionManager ---

std::string CarAuctionManager::FormatOpenHour(int hour) {
    const int dial = hour > 12 ? hour - 12 : hour;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d: 00 %s", dial, hour > 11 ? "pm" : "am");
    return buf;
}

std::string CarAuctionManager::FormatRemaining(float hours) {
    // A time already past shows as 00:00.
    if (hours < 0) hours = 0;
    const int whole = (int)std::floor(hours);
    // Rounded to the minute first, so 0.75 h is 45 minutes and not 44.
    int minutes = (int)std::floor((hours - (float)whole) * 60.0f + 1e-3f);
    int h = whole;
    // The same addition can lift a value just short of a full hour to 60 minutes, which is carried
    // over so the text never reads 01:60.
    if (minutes >= 60) {
        minutes -= 60;
        ++h;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, minutes);
    return buf;
}

// Seconds of bid timer until the next computer bid, where w is the time after which a room closes.
// With w = 10, a price below midValue gets 3.3, one below the ceiling gets 6, and from the ceiling
// on it is 15. That last value lies beyond w, so the room closes before another computer bid can
// fall due; this is how the computer bidders drop out.
float CarAuctionManager::NextAiBidTime(float price, float midValue, float ceiling, float w) {
    if (price < midValue) return w * 30.0f / 100.0f + 0.3f;
    if (price < ceiling) return w - w * 35.0f / 100.0f - w * 5.0f / 100.0f;
    return w + 5.0f;
}

// Whole hours from 11 to 17, since the upper bound is exclusive.
float CarAuctionManager::DrawOpenClock() { return (float)engine::Random::Range(11, 18); }

void CarAuctionManager::Awake() {
    auctionCars.clear();
    if (!hvPaymentInfo) hvPaymentInfo = engine::Resources::Load<HVPaymentInfo>(HVPaymentInfo::kPath);
    if (!userStats) userStats = engine::Resources::Load<UserStats>(UserStats::kAssetPath);
}

void CarAuctionManager::OnEnable() {
    EventManager::CarAuctionManager.Set(this, [this] { return this; });
    auto& t = EventManager::TimeEvents;
    t.NewClock.Add(this, &CarAuctionManager::NewClock);
    t.OnGetAuctionTime.Add(this, &CarAuctionManager::OnSetAuctionTime);
    t.OnCheckAuctionClock.Add(this, &CarAuctionManager::OnCheckAuctionClock);
}

void CarAuctionManager::OnDisable() {
    EventManager::CarAuctionManager.Clear(this);
    auto& t = EventManager::TimeEvents;
    t.NewClock.Remove(this, &CarAuctionManager::NewClock);
    t.OnGetAuctionTime.Remove(this, &CarAuctionManager::OnSetAuctionTime);
    t.OnCheckAuctionClock.Remove(this, &CarAuctionManager::OnCheckAuctionClock);
}

// Joins the day cycle and keeps the time manager for the ticket's day check. A ticket price from
// the economy data replaces the one set on this object.
void CarAuctionManager::Start() {
    if (EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) {
            tm->RegisterOnDay(this);
            registered_ = true;
            timeManager_ = tm;
        }
    Localize();
    engine::Localization::OnLanguageChanged.Add(this, [this] { Localize(); });
    if (auto e = EconomyData::Instance()) ticketPrice = e->auctionDailyTicketPrice;
}

void CarAuctionManager::OnDestroy() {
    engine::Localization::OnLanguageChanged.Remove(this);
    if (registered_ && EventManager::TimeEvents.TimeManager.IsSet())
        if (TimeManager* tm = EventManager::TimeEvents.TimeManager()) tm->UnregisterOnDay(this);
    registered_ = false;
}

void CarAuctionManager::Localize() {
    auto L = [](const char* k) { return engine::Localization::Get(k); };
    remaingTime = L("ui_auction_remaingTime");
    buyTicket = L("ui_auction_buyTicket");
    alreadyHaveTicket = L("ui_auction_alreadyHaveTicket");
    nowBuyingTicket = L("ui_auction_nowBuyingTicket");
    noMoney = L("ui_auction_noMoney");
    todayClosed = L("ui_auction_todayClosed");
    startToClock = L("ui_auction_startToClock");
    isStarting = L("ui_auction_isStarting");
    isStartText = L("ui_auction_isStart");
    wasStart = L("ui_auction_wasStart");
}

bool CarAuctionManager::Tutorial() const {
    return TutorialRunning();
}

std::shared_ptr<CarsData> CarAuctionManager::Catalogue() const {
    return carsData ? carsData : engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
}

void CarAuctionManager::StopRoutines() {
    if (roomRoutine_) StopCoroutine(roomRoutine_);
    roomRoutine_ = nullptr;
}

// Reacts to the day cycle. A Day event on an open day draws the hour and stocks the hall, a Sleep
// event clears it, and during the tutorial the hall stays shut whatever the day.
void CarAuctionManager::TimeControl(TimeManagerDayInfo info) {
    if (Tutorial()) {
        if (isOpenToday) engine::Debug::Log("Auction: closed during the tutorial");
        isOpenToday = false;
        StopRoutines();
        uikit::Show(ticketSaler, false);
        return;
    }
    const bool openDay = std::find(openDays.begin(), openDays.end(), info.day) != openDays.end();
    if (info.infoType == TimeManagerDayInfo::InfoType::Day && openDay) {
        // The hour is drawn before Setup because Setup writes it into the notices, and stored
        // afterwards by OnSetAuctionTime so that a load on the same day finds it again.
        openClock = (int)DrawOpenClock();
        Setup();
        OnSetAuctionTime();
    } else if (info.infoType == TimeManagerDayInfo::InfoType::Sleep && openDay) {
        if (isOpenToday) engine::Debug::Log("Auction: the day ends, the hall is cleared");
        isOpenToday = false;
        StopRoutines();
        ResetAuction();
    }
}

void CarAuctionManager::OnSetAuctionTime() {
    TimeManager* tm = EventManager::TimeEvents.TimeManager.IsSet() ? EventManager::TimeEvents.TimeManager() : nullptr;
    if (!tm) return;
    _currentDay = (TimeManager::Day)tm->CurrentDayIndex();
    // The stored hour is left alone on days without an auction.
    if (std::find(openDays.begin(), openDays.end(), _currentDay) != openDays.end())
        engine::PlayerPrefs::SetInt(AUCTION_CLOCK, openClock);
}

void CarAuctionManager::NewClock(int hour) {
    // The auction opens on the exact hour only. isStart keeps a repeated clock event from
    // restarting a running auction, and isOpenToday, cleared by EndAuction, keeps one from
    // reopening a finished one.
    if (!isOpenToday || hour != openClock || isStart) return;
    StartAuction();
    SetNullAuctionCarSaveData();
}

// Once the auction has begun, the saved car is dropped but its agreed price stays. A load from
// here on finds a price above 0 and pays it out, and the car can no longer be put up a second
// time. Without a pending price nothing is saved.
void CarAuctionManager::SetNullAuctionCarSaveData() {
    auto save = Save();
    if (!save || save->playerAuctionCarFinaleBidPrice <= 0) return;
    save->playerAuctionCar = nullptr;
    if (EventManager::GameSaver.IsSet())
        if (GameSaver* saver = EventManager::GameSaver()) saver->SaveGame();
}

// Rebuilds the hall from the stored hour. Before that hour on an open day the rooms are stocked
// again and the player's saved car returns to one of them. In other cases, the exact hour
// included, a pending car is paid out and the hall closes.
void CarAuctionManager::OnCheckAuctionClock() {
    TimeManager* tm = EventManager::TimeEvents.TimeManager.IsSet() ? EventManager::TimeEvents.TimeManager() : nullptr;
    _currentDay = tm ? (TimeManager::Day)tm->CurrentDayIndex() : TimeManager::Day::None;
    openClock = engine::PlayerPrefs::GetInt(AUCTION_CLOCK, 0);
    const bool openDay = std::find(openDays.begin(), openDays.end(), _currentDay) != openDays.end();
    if (!Tutorial() && tm && openDay && tm->clock < (float)openClock) {
        // Setup has to come first: it refills the rooms, and the player's car then takes over one
        // that is already stocked.
        Setup();
        SetAuctionByLastPlayerAuctionCar();
    } else {
        SetCashByLastPlayerAuctionCar();
        CloseAuction();
    }
}

void CarAuctionManager::CloseAuction() {
    if (isOpenToday) engine::Debug::Log("Auction: the hall closes for the day");
    isOpenToday = false;
    StopRoutines();
    uikit::Show(ticketSaler, false);
    ResetAuction();
}

void CarAuctionManager::SetNotices(bool on) {
    uikit::Show(auctionPanel, on);
    uikit::Show(auctionPanelDrive, on);
    // The text is filled in only when the notices go up, so openClock must hold the day's hour by
    // then.
    if (!on) return;
    const std::string text = ReplaceFirstArg(startToClock, FormatOpenHour(openClock));
    if (auctionText) auctionText->text = text;
    if (auctionTextDrive) auctionTextDrive->text = text;
}

bool CarAuctionManager::HasTicket() {
    PlayerInventory* inv = Inventory();
    return inv && inv->IsHaveAnAuctionTicket();
}

int CarAuctionManager::BuyTicket() {
    PlayerInventory* inv = Inventory();
    // Result 1 means the ticket was bought and 2 is returned when there is no inventory; other
    // results are passed on from the inventory unchanged.
    if (!inv) return 2;
    const int r = inv->AddAuctionTicket(ticketPrice);
    if (r == 1) {
        engine::Haptics::Play(engine::HapticType::Medium);
        // A reload the same day keeps it (see Setup).
        if (timeManager_) engine::PlayerPrefs::SetInt(kTicketDayKey, timeManager_->totalDay);
    }
    return r;
}

// Prepares a fresh auction day: ambience, notices, ticket desk, seating pools and one car draw per
// room. Club members draw from their own selection. It ends by spawning the cars, and isOpenToday
// lets Update begin to seat visitors.
void CarAuctionManager::Setup() {
    if (panel) panel->manager = this;
    if (ticketPriceText) ticketPriceText->text = HVHelper::GetFormatWithDollar(ticketPrice);
    for (auto* s : {speakPeoplesSource.get(), jazzMusicSource.get()})
        if (s) {
            s->volume = 0.1f;
            s->SetEnabled(true);
            if (!s->isPlaying()) s->Play();
        }
    SetNotices(true);
    // A ticket serves one auction day: one from an earlier day goes, one
    // bought today survives a reload.
    if (PlayerInventory* inv = Inventory(); inv && inv->IsHaveAnAuctionTicket()) {
        // The two fallbacks differ on purpose of the comparison: with neither a time manager nor a
        // stored day, -1 and -2 do not match, and the ticket is removed.
        const int today = timeManager_ ? timeManager_->totalDay : -1;
        if (engine::PlayerPrefs::GetInt(kTicketDayKey, -2) != today) inv->RemoveAuctionTicket();
    }
    uikit::Show(ticketSaler, true);
    newCustomerTime = 10;
    // The pools are copies, so seating people empties tmpPeoples and tmpGroups while the full
    // lists stay intact for the next day. inPeoples and inGroup remember who was shown, for
    // ResetAuction to hide.
    tmpPeoples = peoples;
    tmpGroups = groups;
    inPeoples.clear();
    inGroup.clear();
    auctionCars.clear();
    auctionCarsData.clear();
    auto save = Save();
    const bool member = save && save->crestClubMember;
    uikit::Show(crestClubMembersModel, member);
    if (auto cat = Catalogue())
        for (size_t i = 0; i < rooms.size(); ++i) {
            auto entry = member ? cat->GetRandomCarForCrestClubMemberAuction() : cat->GetRandomCarForAuction();
            if (entry) auctionCarsData.push_back(entry->CreateAuctionData(*entry));
        }
    isOpenToday = true;
    CreateCarModels();
}

// A spawnCar hook, when set, replaces the pool entirely. Otherwise the ICar component is looked
// for on the pooled object and then upwards through its parents; null means there was no pool, no
// spawn point or no such component.
ICar* CarAuctionManager::Spawn(const std::shared_ptr<CarData>& data, engine::Transform* at) {
    if (spawnCar) return spawnCar(data, at);
    if (!PoolManager::Instance || !at) return nullptr;
    engine::GameObject* go = PoolManager::Instance->GetCar(data, at->position(), at->rotation(), at);
    for (engine::Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        for (auto* c : t->gameObject()->GetComponents<engine::Component>())
            if (auto* car = dynamic_cast<ICar*>(c)) return car;
    return nullptr;
}

void CarAuctionManager::CreateCarModels() {
    for (size_t i = 0; i < auctionCarsData.size() && i < rooms.size(); ++i) {
        AuctionRoom* room = rooms[i].get();
        if (!room) continue;
        ICar* car = Spawn(auctionCarsData[i], room->carSpawnPoint.get());
        if (!car) {
            engine::Debug::LogWarning("Auction: no car for room " + std::to_string(i));
            // The empty entry keeps later cars at the same index as their rooms.
            auctionCars.push_back(nullptr);
            continue;
        }
        if (auto* a = car->CarAuctionController()) a->SetupAuctionCar(auctionCarsData[i]);
        auctionCars.push_back(car);
        // Draws a crowd type from 1 to 3.
        room->Setup(engine::Random::Range(1, 4), car);
    }
}

AuctionRoom* CarAuctionManager::CurrentRoom() const {
    return roomIndex >= 0 && (size_t)roomIndex < rooms.size() ? rooms[(size_t)roomIndex].get() : nullptr;
}

// Has two jobs by stage: before the opening it seats visitors, and afterwards it advances the room
// clock and, once bidding is open, the bid timer. The coroutine's waits depend on roomClock_, so
// staging moves only while the hall is open.
void CarAuctionManager::Update() {
    if (!isOpenToday) return;
    const float dt = engine::Time::deltaTime;
    if (!isStart) {
        newCustomerTime -= dt;
        if (newCustomerTime <= 0) {
            // The first visitor comes after 10 seconds, later ones every 15 to 19.
            newCustomerTime = (float)engine::Random::Range(15, 20);
            // Four seats stay free for the player.
            if (tmpPeoples.size() >= 5) {
                auto p = Pick(tmpPeoples);
                uikit::Show(p, true);
                inPeoples.push_back(p);
            }
            if (!tmpGroups.empty()) {
                auto g = Pick(tmpGroups);
                uikit::Show(g, true);
                inGroup.push_back(g);
            }
        }
    }
    if (isStart) roomClock_ += dt;
    if (!isCarStart) return;
    // The computer bid is checked before the closing limit, so a bid that is due is placed before
    // the room can close on the same frame.
    if (tmpWaitNewBidTime > aiBindTime) {
        // The bid fell due part-way through the frame: the rest of the frame
        // counts towards the next one, so bids keep their pace at any frame rate.
        const float over = tmpWaitNewBidTime - aiBindTime;
        // The raise is the smallest of the four steps plus up to 1. With a start value of 7500
        // that is 150 to 151. NewBid zeroes the timer, which is why the overshoot is saved before
        // the call and put back after it.
        NewBid(engine::Random::Range(bidValues[0], bidValues[0] + 1.0f), false);
        tmpWaitNewBidTime = over;
    }
    if (tmpWaitNewBidTime > waitNewBidTime) {
        // The time past the limit is handed to the next room's clock. It must be stored before
        // EndCarAuction, which may start that room's coroutine straight away.
        carryOver_ = tmpWaitNewBidTime - waitNewBidTime;
        EndCarAuction();
        return;
    }
    // The timer runs faster than real time as auctionBidSpeed grows, which shortens both the gaps
    // between computer bids and the time left to answer the last one.
    tmpWaitNewBidTime += dt + auctionBidSpeed * dt * kBidSpeedFrameRate;
}

void CarAuctionManager::EnterArea() {
    isSitting = true;
    uikit::Show(auctionMainCam, true);
    // The player takes a seat from the same pool as the visitors, so nobody is seated on it later;
    // ExitArea gives it back.
    if (!tmpPeoples.empty()) {
        auto seat = Pick(tmpPeoples);
        if (playerModel && seat) {
            playerModel->transform()->SetPositionAndRotation(seat->transform()->position(),
                                                             seat->transform()->rotation());
            playerModel->SetActive(true);
        }
        tmpPlayerModel = seat;
    }
    if (EventManager::UIEvents.OpenPanelEvent.IsSet())
        EventManager::UIEvents.OpenPanelEvent(hub::PanelID::CarAuctionPanel, PanelData(this));
    RefreshPanelState();
}

void CarAuctionManager::ExitArea() {
    if (tmpPlayerModel) tmpPeoples.push_back(tmpPlayerModel);
    tmpPlayerModel = nullptr;
    uikit::Show(playerModel, false);
    isSitting = false;
    uikit::Show(auctionMainCam, false);
}

void CarAuctionManager::InitUI(CarAuctionPanel* p) {
    panel = p;
    if (p) p->manager = this;
}

void CarAuctionManager::RefreshPanelState() {
    if (panel) panel->UpdateAuctionState();
}
void CarAuctionManager::RefreshPanelBids() {
    if (panel) panel->UpdateBidPanels();
}

void CarAuctionManager::PlaySound(const engine::Ref<engine::AudioSource>& s) {
    if (s) {
        s->Stop();
        s->Play();
    }
}

void CarAuctionManager::Toast(const std::string& text, float seconds) {
    if (EventManager::NewNotification.IsSet()) EventManager::NewNotification(text, seconds);
}

void CarAuctionManager::StartAuction() {
    roomLog.clear();
    roomsEnded = 0;
    // From here Update stops seating visitors and starts to advance roomClock_, which RoomStart
    // waits on.
    isStart = true;
    // The opening hour has come: the "starts at" notice would only mislead.
    SetNotices(false);
    if (speakPeoplesSource) engine::Tweens::Value(speakPeoplesSource->volume, 0.1f, 5.0f, [s = speakPeoplesSource](float v) { if (s) s->volume = v; });
    if (jazzMusicSource) engine::Tweens::Value(jazzMusicSource->volume, 0.05f, 10.0f, [s = jazzMusicSource](float v) { if (s) s->volume = v; });
    if (isSitting) {
        uikit::Show(auctionMainCam, true);
        RefreshPanelState();
    }
    roomIndex = 0;
    StopRoutines();
    roomRoutine_ = StartCoroutine(RoomStart());
}

// Stages the current room by points on roomClock_: the door opens at 0.5 s, the car moves out at
// 1.7, the room is announced at 3.2, the start is called at 8.2, and bidding opens at
// kRoomLeadSeconds. Until that last step isCarStart is false, so neither bids nor a coin purchase
// are accepted.
engine::Coroutine CarAuctionManager::RoomStart() {
    // The room's steps wait on one clock from its start, so frame rounding
    // does not add up over the steps.
    roomClock_ = std::max(0.0f, carryOver_);
    // Cleared once used, so a room that follows a coin purchase, which sets no carry-over, starts
    // its clock at 0.
    carryOver_ = 0;
    AuctionRoom* room = CurrentRoom();
    if (!room) co_return;
    auto data = room->car ? room->car->GetCarData() : nullptr;
    if (data && hvPaymentInfo) {
        using L = CarData::CarLevel;
        switch (data->level) {
            case L::VeryLow: carHVCoinAmount = hvPaymentInfo->auctionCarVeryLowAmount; break;
            case L::Low: carHVCoinAmount = hvPaymentInfo->auctionCarLowAmount; break;
            case L::Mid: carHVCoinAmount = hvPaymentInfo->auctionCarMidAmount; break;
            case L::High: carHVCoinAmount = hvPaymentInfo->auctionCarHighAmount; break;
            case L::Ultra: carHVCoinAmount = hvPaymentInfo->auctionCarUltraAmount; break;
            case L::AuctionUltra: carHVCoinAmount = hvPaymentInfo->auctionCarAuctionUltraAmount; break;
            default: break;
        }
    }
    if (panel) panel->SetPremium(CashManager::CheckHVCoin(carHVCoinAmount), carHVCoinAmount);
    startValue = room->startValue;
    currentValue = room->currentValue;
    if (isSitting) engine::Haptics::Play(engine::HapticType::Medium);
    // The four raises on offer, as shares of the start value: for 7500 they are 150, 300, 450 and
    // 600. On a player's car the first step is 10 percent, so a start of 5000 is raised by about
    // 500 each time and reaches its agreed price in few bids.
    bidValues = {startValue * (room->isPlayerCar ? 10.0f : 2.0f) / 100.0f, startValue * 4.0f / 100.0f,
                 startValue * 6.0f / 100.0f, startValue * 8.0f / 100.0f};
    if (room->lastPlayerText) room->lastPlayerText->text = isStarting;
    co_await engine::WaitUntil([this] { return roomClock_ >= 0.5f; });

    if (room->isRareCar) uikit::Show(room->rareEffects, true);
    room->SetDoor(AuctionRoom::kDoorOpen, 0.5f);
    co_await engine::WaitUntil([this] { return roomClock_ >= 1.7f; });

    if (room->HasCar() && room->carShowPoint) {
        engine::Transform* t = room->car->GetTransform();
        // Lines the number plate up with the show point, not the car's own origin. If the plate
        // sits 0.5 to the side of the origin and the show point is at x = 4, the car is sent to
        // 3.5. The height is taken from the show point as it is, and a car without a plate uses
        // its origin.
        engine::Vector3 anchor = t->position();
        if (auto* s = room->car->CarSettings(); s && !s->plateCanvasTransforms.empty() && s->plateCanvasTransforms[0])
            anchor = s->plateCanvasTransforms[0]->position();
        const engine::Vector3 show = room->carShowPoint->position();
        const engine::Vector3 target(show.x - (anchor.x - t->position().x), show.y, show.z - (anchor.z - t->position().z));
        engine::Tweens::Move(t, target, 0.5f);
        engine::Tweens::Rotate(t, room->carShowPoint->rotation(), 0.5f);
    }
    co_await engine::WaitUntil([this] { return roomClock_ >= 3.2f; });

    isCarWait = true;
    if (panel) panel->UpdatePlayerCarState(room->isPlayerCar);
    if (isSitting) {
        RefreshPanelState();
        RefreshPanelBids();
    }
    if (room->lastPlayerText) room->lastPlayerText->text = isStartText;
    if (room->auctionState) {
        room->auctionState->color = startColor;
        room->auctionState->SetEnabled(true);
    }
    co_await engine::WaitUntil([this] { return roomClock_ >= 8.2f; });

    if (isSitting) RefreshPanelState();
    if (room->lastPlayerText) room->lastPlayerText->text = wasStart;
    PlaySound(startBidSource);
    co_await engine::WaitUntil([this] { return roomClock_ >= kRoomLeadSeconds; });

    // Set before the opening bid, so that the panel refreshes see an open room. That bid counts as
    // a computer's, which leaves the player free to answer it.
    isCarStart = true;
    RefreshPanelState();
    NewBid(kOpeningBid, false);
    // The part of the frame past the lead counts on the bid timer.
    tmpWaitNewBidTime = std::max(0.0f, roomClock_ - kRoomLeadSeconds);
}

std::string CarAuctionManager::BidderName(bool isPlayer) const {
    if (!userStats) return isPlayer ? "Player" : "Bidder";
    if (isPlayer) return userStats->GetSteamName();
    std::string name = userStats->GetRandomName();
    return name.empty() ? "Bidder" : name;
}

// Common path for player and computer bids: amount is the raise, not the new price. It restarts
// the timer, sets the delay of the next computer bid and records who leads. It does not check
// whether the bid is allowed; AddMyBid does that for the player.
void CarAuctionManager::NewBid(float amount, bool isPlayer) {
    currentValue += amount;
    ++bidsThisRoom_;
    // Each bid adds 0.001 up to a limit of 0.1, reached after 100 bids. The end of the room sets
    // it back to 0.
    auctionBidSpeed = std::clamp(auctionBidSpeed + 0.001f, 0.0f, 0.1f);
    tmpWaitNewBidTime = 0;
    AuctionRoom* room = CurrentRoom();
    if (room) {
        if (room->lastBidText) room->lastBidText->text = HVHelper::GetFormatWithDollar(currentValue);
        if (room->lastPlayerText) room->lastPlayerText->text = BidderName(isPlayer);
        // Uses the price after this raise, so a bid that reaches aiLastBid already gets the long
        // delay that lets the room close.
        aiBindTime = NextAiBidTime(currentValue, room->midValue, room->aiLastBid, waitNewBidTime);
    }
    if (isPlayer) {
        if (isSitting) PlaySound(bidSound);
        isWaitingPlayer = false;
        if (playerModel)
            if (auto* figure = playerModel->GetComponentInChildren<AuctionFigure>()) figure->Bid();
    } else {
        if (isSitting) {
            PlaySound(aiBidSound);
            engine::Haptics::Play(engine::HapticType::Light);
        }
        isWaitingPlayer = true;
    }
    isLastBidPlayer = isPlayer;
    RefreshPanelBids();
}

void CarAuctionManager::AddBid(int index) {
    if (index < 0 || index > 3) return;
    AddMyBid(bidValues[(size_t)index]);
}

// Refuses a bid while the player already leads, before bidding opens, on the player's own car, or
// beyond the player's cash. No money is taken here; the cash is checked again and charged when the
// room ends.
bool CarAuctionManager::AddMyBid(float amount) {
    if (isLastBidPlayer || !isCarStart) return false;
    AuctionRoom* room = CurrentRoom();
    if (room && room->isPlayerCar) return false;
    // Only a price the player can pay is accepted.
    if (!CashManager::CheckCash(currentValue + amount)) return false;
    isWaitingPlayer = false;
    engine::Haptics::Play(engine::HapticType::Medium);
    NewBid(amount, true);
    return true;
}

// Hands the won car over and saves. The caller must have taken the payment and set buyPrice, since
// that price goes into the books.
void CarAuctionManager::BookWonRoom(AuctionRoom& room) {
    // Booked at once, so that a load before the auction ends keeps the car.
    ICar* car = room.HasCar() ? room.car : nullptr;
    if (car) {
        if (engine::Transform* t = car->GetTransform()) {
            // The car leaves the stage before ReleaseCar and Reset; Reset destroys a car it still
            // holds under a parent.
            t->SetParent(nullptr, true);
            if (room.carExitPoint)
                t->SetPositionAndRotation(room.carExitPoint->position(), room.carExitPoint->rotation());
        }
        if (auto* a = car->CarAuctionController()) a->OnBuyAuction(room.buyPrice);
    }
    room.ReleaseCar();
    playerWinTheCar = true;
    // Sleep stays blocked until EndAuction allows it again.
    SetBed(false);
    if (IOfficeYard* yard = Yard())
        yard->SaveOfficeAndGameManager();
    else
        WriteGameManager();
}

// Settles the room at the last price. If the player leads, the cash is charged and the car booked;
// if the car is the player's own, the price reached is paid out; if a computer bidder leads, no
// money moves and the car stays on stage until Reset destroys it.
void CarAuctionManager::EndCarAuction() {
    PlaySound(endBidSource);
    auctionBidSpeed = 0;
    // Closes bidding first, so that neither Update nor a button press can add a bid to a settled
    // room.
    isCarWait = isCarStart = false;
    AuctionRoom* room = CurrentRoom();
    if (room && room->auctionState) room->auctionState->color = endColor;
    if (room && isLastBidPlayer && !room->isPlayerCar) {
        if (CashManager::CheckCash(currentValue)) {
            CashManager::AddCash(-currentValue, true);
            room->isWinPlayer = true;
            room->buyPrice = currentValue;
            BookWonRoom(*room);
        } else {
            // Cash spent elsewhere since the bid: the car is not handed over cheap.
            engine::Debug::LogWarning("Auction: the cash no longer covers the winning bid " +
                                      std::to_string((long long)std::lround(currentValue)));
            Toast(noMoney, 4.0f);
        }
    } else if (room && room->isPlayerCar) {
        // The player gets the price actually reached on stage, which can lie somewhat above the
        // agreed one. Clearing the saved price before the write keeps a later load from paying for
        // the same car again.
        CashManager::AddCash(currentValue, true);
        if (auto save = Save()) {
            save->playerAuctionCarFinaleBidPrice = 0;
            save->playerAuctionCar = nullptr;
        }
        WriteGameManager();
        AddDailyFloat(CarSellController::kDailyEarning, currentValue);
    }
    LogRoom(room);
    NextRoomOrEnd();
}

// Must run before NextRoomOrEnd: after the last room that call resets the price, the room index
// and the win flag that this line reports.
void CarAuctionManager::LogRoom(const AuctionRoom* room) {
    ++roomsEnded;
    std::string line = "room " + std::to_string(roomIndex + 1) + " " + std::to_string((long long)std::lround(currentValue)) +
                       " after " + std::to_string(bidsThisRoom_) + " bids, " +
                       (room && room->isWinPlayer ? "won by the player" : "not won") + " at " +
                       std::to_string(engine::Time::time);
    roomLog.push_back(line);
    engine::Debug::Log("Auction: " + line);
    bidsThisRoom_ = 0;
}

void CarAuctionManager::NextRoomOrEnd() {
    // At most four rooms are played, even if more are set up.
    if (roomIndex >= 3 || (size_t)roomIndex + 1 >= rooms.size()) {
        EndAuction();
        return;
    }
    ++roomIndex;
    // Without this, a player who won the last room would count as leading here too.
    isLastBidPlayer = false;
    isWaitingPlayer = false;
    RefreshPanelState();
    RefreshPanelBids();
    // The previous coroutine needs no stopping, because a room can only end after isCarStart was
    // set in that coroutine's last step.
    roomRoutine_ = StartCoroutine(RoomStart());
}

// Buys the car outright while its bidding is open, even when a computer bidder leads. It closes
// the room in the same way as EndCarAuction but charges coins, and returns false without changing
// anything when refused.
bool CarAuctionManager::BuyCarWithHVCoin() {
    AuctionRoom* room = CurrentRoom();
    if (!isCarStart || !room || room->isPlayerCar) return false;
    if (!CashManager::CheckHVCoin(carHVCoinAmount)) return false;
    GameAnalyticsEventManager::OnUseHVCoin("Auction");
    CashManager::AddHVCoin(-carHVCoinAmount);
    PlaySound(endBidSource);
    auctionBidSpeed = 0;
    isLastBidPlayer = true;
    if (room->lastPlayerText) room->lastPlayerText->text = BidderName(true);
    isCarWait = isCarStart = false;
    if (room->auctionState) room->auctionState->color = endColor;
    room->isWinPlayer = true;
    // Paid in coins: no cash price, no daily spend, no car tax on cash never paid.
    room->buyPrice = 0;
    BookWonRoom(*room);
    LogRoom(room);
    NextRoomOrEnd();
    return true;
}

// Closes the hall after the last room. Clearing isOpenToday stops Update and keeps the same hour
// from starting a second auction.
void CarAuctionManager::EndAuction() {
    StopRoutines();
    isOpenToday = false;
    for (auto* s : {speakPeoplesSource.get(), jazzMusicSource.get()})
        if (s) s->Stop();
    for (auto& r : rooms) {
        if (!r) continue;
        r->SetDoor(AuctionRoom::kDoorClosed, 0.1f);
        uikit::Show(r->rareEffects, false);
    }
    auctionEndedAt = engine::Time::time;
    // Destroys the cars left on stage, including a player's car that was sold. Won cars were
    // released earlier and are not touched.
    ResetAuction();
    if (isSitting) {
        engine::Haptics::Play(engine::HapticType::Medium);
        if (EventManager::UIEvents.ToGame.IsSet()) EventManager::UIEvents.ToGame();
        ExitArea();
    }
    SetBed(true);
    if (IOfficeYard* yard = Yard(); playerWinTheCar && yard) yard->SaveOfficeAndGameManager();
    playerWinTheCar = false;
}

// Returns the hall to its empty state and is also used when the day ends or a load finds the hall
// closed. It does not touch the player's saved car or price.
void CarAuctionManager::ResetAuction() {
    SetNotices(false);
    auctionCarsData.clear();
    auctionCars.clear();
    for (auto& p : inPeoples) uikit::Show(p, false);
    for (auto& g : inGroup) uikit::Show(g, false);
    for (auto& r : rooms)
        if (r) r->Reset();
    auctionBidSpeed = currentValue = startValue = tmpWaitNewBidTime = 0;
    roomIndex = 0;
    isLastBidPlayer = isStart = isCarWait = isCarStart = isWaitingPlayer = false;
    uikit::Show(ticketSaler, false);
    uikit::Show(crestClubMembersModel, false);
}

// Puts the player's car in a random room in place of the one drawn for it. The two car lists are
// widened to the number of rooms first, because they can be shorter and are written by room index.
void CarAuctionManager::SetupPlayerAuctionCarModel(ICar* car, float finalBid) {
    if (!car || rooms.empty()) return;
    const int i = engine::Random::Range(0, (int)rooms.size());
    AuctionRoom* room = rooms[(size_t)i].get();
    if (!room) return;
    // The replaced car is destroyed before the room takes the new one, as ReleaseCar alone would
    // leave it standing on the spawn point.
    if (room->carObject) engine::Destroy(room->carObject.get());
    room->ReleaseCar();
    if (auctionCars.size() < rooms.size()) auctionCars.resize(rooms.size(), nullptr);
    if (auctionCarsData.size() < rooms.size()) auctionCarsData.resize(rooms.size());
    auctionCars[(size_t)i] = car;
    auctionCarsData[(size_t)i] = car->GetCarData();
    if (engine::Transform* t = car->GetTransform(); t && room->carSpawnPoint) {
        t->SetPositionAndRotation(room->carSpawnPoint->position(), room->carSpawnPoint->rotation());
        t->SetParent(room->carSpawnPoint.get(), true);
    }
    car->SetState(ICar::CarStateID::Auction);
    // Called after the car is parented to the spawn point, so that Reset later recognises it as
    // still on stage and removes it.
    room->SetupByPlayerAuctionCar(car, finalBid);
    // The auction's copy first: the yard's write that drops the car holds it.
    if (auto save = Save()) {
        if (auto rec = CarSaveData::GetSave(car)) save->playerAuctionCar = std::make_shared<CarSaveData>(*rec);
        save->playerAuctionCarFinaleBidPrice = finalBid;
    }
    if (IOfficeYard* yard = Yard()) yard->RemoveAuctionCar(car);
    SetBed(false);
    WriteGameManager();
}

void CarAuctionManager::SetAuctionByLastPlayerAuctionCar() {
    auto save = Save();
    // A price above 0 is the mark of a car still waiting for its sale.
    if (!save || save->playerAuctionCarFinaleBidPrice <= 0) return;
    ICar* car = nullptr;
    if (save->playerAuctionCar) {
        CarSaveData rec = *save->playerAuctionCar;
        auto cat = Catalogue();
        auto entry = cat ? cat->GetCarByName(rec.name.value_or("")) : nullptr;
        auto record = entry ? entry->Load(rec) : nullptr;
        if (record) {
            if (spawnCar)
                car = spawnCar(record, nullptr);
            else if (PoolManager::Instance) {
                engine::GameObject* go = PoolManager::Instance->GetCar(
                    record, engine::Vector3(rec.pos.x, rec.pos.y, rec.pos.z),
                    engine::Quaternion::Euler(engine::Vector3(rec.rot.x, rec.rot.y, rec.rot.z)));
                // Searches upwards as Spawn does. The break matters: the next component would
                // otherwise overwrite the car found with null.
                for (engine::Transform* t = go ? go->transform() : nullptr; t && !car; t = t->parent())
                    for (auto* c : t->gameObject()->GetComponents<engine::Component>())
                        if ((car = dynamic_cast<ICar*>(c))) break;
            }
        }
    }
    if (!car) {
        // Paid out at a later load that does not fall before the hour.
        engine::Debug::LogWarning("Auction: the player's saved auction car could not be placed again");
        return;
    }
    if (auto* c = car->CarContainer()) c->Load();
    SetupPlayerAuctionCarModel(car, save->playerAuctionCarFinaleBidPrice);
    engine::Debug::LogWarning("The player's car was put up at the auction again after the load");
}

// Pays the agreed price for a car whose auction was not played to its end. Car and price are
// cleared before the save is written, so the next load finds 0 and pays nothing. Unlike a sale on
// stage, this pays exactly the agreed amount, and it tells the player so in a notice.
void CarAuctionManager::SetCashByLastPlayerAuctionCar() {
    auto save = Save();
    if (!save || save->playerAuctionCarFinaleBidPrice <= 0) return;
    const float b = save->playerAuctionCarFinaleBidPrice;
    save->playerAuctionCar = nullptr;
    save->playerAuctionCarFinaleBidPrice = 0;
    CashManager::AddCash(b, true);
    AddDailyFloat(CarSellController::kDailyEarning, b);
    WriteGameManager();
    Toast(ReplaceFirstArg(engine::Localization::Get("auction_sell_car_whenPlayerNotInGame"), HVHelper::GetFormatWithDollar(b)),
          8.0f);
}
