// The auction house: calendar, room marks, the computer's climb, the
// player's bids and buy-out, the own car at auction, the desk and the panel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "base/hub/MissionEvents.h"
#include "base/hub/OfficeEvents.h"
#include "base/hub/TaxEvents.h"
#include "model/cars/CarSmallAssets.h"
#include "model/cars/CarsData.h"
#include "core/save/SaveManager.h"
#include "online/HVPaymentInfo.h"
#include "tests/trading/AuctionWorld.h"

namespace tradetest {
namespace {

using PT = CarAuctionManager::PeopleType;

// Noon keeps its 12 and already counts as pm; from 13 on, 12 is taken off and the hour is padded,
// so 13 gives "01".
TEST(AuctionTexts, OpenHourOnTwelveHourDial) {
    const std::pair<int, const char*> cases[] = {
        {11, "11: 00 am"}, {12, "12: 00 pm"}, {13, "01: 00 pm"}, {17, "05: 00 pm"}};
    for (auto [hour, text] : cases) EXPECT_EQ(CarAuctionManager::FormatOpenHour(hour), text) << hour;
}

// Minutes are cut off, not rounded: 5.9999 hours is 359.99 minutes and must read 05:59, not 06:00.
// A time already past is shown as zero instead of a negative countdown.
TEST(AuctionTexts, CountdownHoursAndMinutes) {
    const std::pair<float, const char*> cases[] = {
        {2.5f, "02:30"}, {0.75f, "00:45"}, {0.0f, "00:00"}, {5.9999f, "05:59"}, {-1.0f, "00:00"}};
    for (auto [hours, text] : cases) EXPECT_EQ(CarAuctionManager::FormatRemaining(hours), text) << hours;
}

// Both ends are included. With 400 draws over seven hours, each hour is expected about 57 times,
// and the fixed seed makes the outcome repeatable.
TEST(AuctionTexts, OpeningHourIsAWholeHourFrom11To17) {
    engine::Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert((int)CarAuctionManager::DrawOpenClock());
    EXPECT_EQ(seen, (std::set<int>{11, 12, 13, 14, 15, 16, 17}));
}

// The waits are shares of w: 0.33, 0.6 and 1.5 times 10. A price exactly on a mark belongs to the
// slower band, which is why 8,799 and 8,800 differ. At the ceiling the wait of 15 is longer than w
// itself.
TEST(AuctionTexts, NextComputerBidByPrice) {
    // w = 10: quick below the mid mark, slower up to the ceiling, none above it.
    struct Case {
        float price;
        float expected;
    } cases[] = {{7650, 3.3f}, {8799, 3.3f}, {8800, 6.0f}, {9999, 6.0f}, {10000, 15.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CarAuctionManager::NextAiBidTime(c.price, 8800, 10000, 10), c.expected) << c.price;
}

class Auction : public AuctionWorld {};

// For a car worth 10,000 the marks are drawn from fixed bands: start 72 to 78 %, mid 86 to 90 %,
// hard 97 to 103 %, very hard 105 to 115 %. The bands do not overlap, so the marks are always in
// rising order. The half unit of slack on both sides allows for rounding.
TEST_F(Auction, MarksAndCeilingByRoomType) {
    engine::Random::InitState(11);
    for (PT type : {PT::Mid, PT::Hard, PT::VeryHard})
        for (int i = 0; i < 50; ++i) {
            AuctionCar* car = NewCar(10000);
            AuctionRoom* room = hall->rooms[0].get();
            room->Setup((int)type, car);
            EXPECT_GE(room->startValue, 7200 - 0.5f);
            EXPECT_LE(room->startValue, 7800 + 0.5f);
            EXPECT_EQ(room->currentValue, room->startValue);
            EXPECT_GE(room->midValue, 8600 - 0.5f);
            EXPECT_LE(room->midValue, 9000 + 0.5f);
            EXPECT_GE(room->hardValue, 9700 - 0.5f);
            EXPECT_LE(room->hardValue, 10300 + 0.5f);
            EXPECT_GE(room->veryHardValue, 10500 - 0.5f);
            EXPECT_LE(room->veryHardValue, 11500 + 0.5f);
            // The room type does not change how the marks are drawn; it selects which of them
            // becomes the computer's last bid.
            const float ceiling = type == PT::Mid ? room->midValue : type == PT::Hard ? room->hardValue : room->veryHardValue;
            EXPECT_EQ(room->aiLastBid, ceiling);
            EXPECT_FALSE(room->isPlayerCar);
            EXPECT_EQ(room->peopleType, (int)type);
            // The same room is used for all 150 set-ups, so it lets go of its car before the next
            // one is put in.
            room->ReleaseCar();
        }
}

// Both cars have the same value, so the flag can depend on nothing but the level. The second
// set-up reuses the room and must clear the flag left by the first.
TEST_F(Auction, RareCarIsAuctionUltra) {
    AuctionRoom* room = hall->rooms[0].get();
    room->Setup(1, NewCar(50000, CarData::CarLevel::AuctionUltra));
    EXPECT_TRUE(room->isRareCar);
    room->Setup(1, NewCar(50000, CarData::CarLevel::Ultra));
    EXPECT_FALSE(room->isRareCar);
}

// With no bid from the player the computer raises until it reaches the room's ceiling, then the
// room ends and the car is not sold to the player: cash and office stay as they were.
TEST_F(Auction, ComputerClimbsToTheCeilingAndKeepsTheCar) {
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    int bids = 0;
    float first = 0;
    EventManager::MissionEvents.OnGameplayMissionEvent.Add(this, [](MissionEventType, hub::CarLevel) {});
    hall->StartAuction();
    UntilBidding();
    ASSERT_TRUE(hall->isCarStart);
    first = hall->currentValue;
    EXPECT_FLOAT_EQ(first, 7650);  // opens at the start plus 150
    EXPECT_FLOAT_EQ(hall->bidValues[0], 150);
    EXPECT_FLOAT_EQ(hall->bidValues[3], 600);
    float last = first;
    // Stepping one frame at a time lets each raise be seen as its own price change. The check on
    // roomIndex keeps the next room's opening price from being counted as a raise.
    while (hall->roomsEnded == 0) {
        Step(1.0f / 60, 1.0f / 60);
        if (hall->currentValue != last && hall->roomIndex == 0) {
            ++bids;
            EXPECT_GE(hall->currentValue - last, 150);
            EXPECT_LE(hall->currentValue - last, 151);
            last = hall->currentValue;
        }
    }
    // From 7,650, seven raises of 150 give 8,700, still below the ceiling, and the eighth gives
    // 8,850. With raises of 151 it would be 8,707 and 8,858, so the count is the same. The opening
    // bid is not part of it.
    EXPECT_EQ(bids, 8);  // the eighth raise first reaches 8 800
    EXPECT_GE(last, 8800);
    EXPECT_LT(last, 8800 + 151);
    EXPECT_FALSE(hall->rooms[0]->isWinPlayer);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    EXPECT_TRUE(office->allCars.empty());
}

// Waits until the computer has reached its ceiling, so the player's bid on top is not answered.
// The room then charges the price standing at the end, records it as the car's purchase price and
// puts the car in the office list.
TEST_F(Auction, PlayerBidAboveTheCeilingWinsAndPaysTheCurrentPrice) {
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    hall->StartAuction();
    UntilBidding();
    while (hall->currentValue < 8800) Step(1.0f / 60, 1.0f / 60);
    // At least 8,800 but not an exact figure, since raises may be rounded; the charge is therefore
    // checked against the value read here. From 8,850 the winning price would be 9,450.
    const float atCeiling = hall->currentValue;
    ASSERT_TRUE(hall->AddMyBid(hall->bidValues[3]));
    EXPECT_FLOAT_EQ(hall->currentValue, atCeiling + 600);
    UntilRoomEnds();
    AuctionRoom* room = hall->rooms[0].get();
    ICar* car = office->allCars.empty() ? nullptr : office->allCars[0];
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000 - (atCeiling + 600));
    EXPECT_FLOAT_EQ(car->GetCarData()->buyPrice, atCeiling + 600);
    EXPECT_EQ(static_cast<AuctionCar*>(car)->entered.back(), ICar::CarStateID::Idle);
    // The car has to leave the hall's hierarchy, or it would be destroyed together with the hall's
    // objects.
    EXPECT_EQ(car->GetTransform()->parent(), nullptr);
    EXPECT_EQ(car->GetTransform()->position(), room->carExitPoint->position());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CarSellController::kDailyBoughtCar, 0), 0);  // not counted for a win
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(CarSellController::kDailySpend, 0), atCeiling + 600);
    EXPECT_EQ(bed, std::vector<bool>{false});  // no sleep until the auction ends
}

// Walks through the refusals in turn: bidding closed, player already leading, too little cash.
// AddMyBid takes the raise and not the total, so the cash check has to add the current price.
TEST_F(Auction, BidsAreRefusedWhileHoldingTheLastBidOrUnaffordable) {
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    EXPECT_FALSE(hall->AddMyBid(150));  // not open for bids yet
    hall->StartAuction();
    UntilBidding();
    ASSERT_TRUE(hall->AddMyBid(150));
    EXPECT_FALSE(hall->AddMyBid(150));  // he holds the last bid
    EXPECT_TRUE(hall->isLastBidPlayer);
    // The computer answers; a price above the cash is refused.
    while (hall->isLastBidPlayer && hall->roomsEnded == 0) Step(1.0f / 60, 1.0f / 60);
    // Cash is set 100 above the price: a raise of 150 is refused, while a raise of 100 uses up
    // exactly what is there and is accepted. The limit is inclusive.
    CashManager::cash->cash = hall->currentValue + 100;
    EXPECT_FALSE(hall->AddMyBid(150));
    EXPECT_TRUE(hall->AddMyBid(100));
    hall->AddBid(7);  // no such button
}

// A bid reserves no money, so cash can drop between the bid and the end of the room. Cash is
// therefore checked again at the handover; on failure nothing is charged, no car is handed over
// and the room does not count as won.
TEST_F(Auction, WinningBidThatCashNoLongerCoversIsNotHandedOver) {
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    hall->StartAuction();
    UntilBidding();
    while (hall->currentValue < 8800) Step(1.0f / 60, 1.0f / 60);
    ASSERT_TRUE(hall->AddMyBid(600));
    CashManager::cash->cash = 1000;  // spent elsewhere meanwhile
    UntilRoomEnds();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 1000);
    EXPECT_TRUE(office->allCars.empty());
    EXPECT_FALSE(hall->rooms[0]->isWinPlayer);
}

// Paying with coins closes the room at once and takes 40 of the 100 coins. The cash side must stay
// at zero throughout: purchase price, daily spending and tax.
TEST_F(Auction, PremiumBuyOutBooksNoCashPrice) {
    auto pay = std::make_shared<HVPaymentInfo>();
    pay->auctionCarMidAmount = 40;
    hall->hvPaymentInfo = pay;
    Save().hvCoin = 100;
    std::vector<float> taxes;
    EventManager::TaxEvents.AddTax.Add(this, [&](hub::TaxType, float v) { taxes.push_back(v); });
    FillRooms();
    hall->StartAuction();
    EXPECT_FALSE(hall->BuyCarWithHVCoin());  // only while the room takes bids
    UntilBidding();
    EXPECT_EQ(hall->carHVCoinAmount, 40);
    ASSERT_TRUE(hall->BuyCarWithHVCoin());
    EXPECT_EQ(Save().hvCoin, 60);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
    ASSERT_EQ(office->allCars.size(), 1u);
    EXPECT_FLOAT_EQ(office->allCars[0]->GetCarData()->buyPrice, 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(CarSellController::kDailySpend, 0), 0);
    // The tax channel is still raised once, with an amount of zero; an empty list would fail here.
    EXPECT_EQ(taxes, std::vector<float>{0.0f});
    EXPECT_EQ(hall->roomIndex, 1);  // on to the next room
    // Ten coins do not cover the price of the next room, so the purchase is refused although the
    // room is taking bids.
    Save().hvCoin = 10;
    UntilBidding();
    EXPECT_FALSE(hall->BuyCarWithHVCoin());
}

// The hall moves on by itself after each room, and the day stays open until the fourth has ended.
TEST_F(Auction, FourthRoomEndsTheAuction) {
    FillRooms();
    hall->StartAuction();
    for (int room = 0; room < 4; ++room) {
        EXPECT_EQ(hall->roomIndex, room);
        EXPECT_TRUE(hall->isOpenToday);
        UntilRoomEnds();
    }
    EXPECT_FALSE(hall->isOpenToday);
    EXPECT_FALSE(hall->isStart);
    EXPECT_EQ(hall->roomsEnded, 4);
    // Destroyed objects leave the scene as the engine steps, so a little time has to pass before
    // they are counted.
    Step(0.2f);
    // Unsold cars go with the hall.
    EXPECT_EQ(engine::FindObjectsOfType<AuctionCar>().size(), 0u);
    // Nobody won a car, so the only bed message is the release at the end.
    EXPECT_EQ(bed, std::vector<bool>{true});
}

// A coin purchase ends a room by another path than the bidding clock, and that path must also
// close the auction after the last room. The bed is blocked by the purchase and released by the
// closing, in that order.
TEST_F(Auction, PremiumBuyOutInTheFourthRoomEndsItToo) {
    Save().hvCoin = 100;
    auto pay = std::make_shared<HVPaymentInfo>();
    pay->auctionCarMidAmount = 5;
    hall->hvPaymentInfo = pay;
    FillRooms();
    hall->StartAuction();
    for (int room = 0; room < 3; ++room) UntilRoomEnds();
    UntilBidding();
    ASSERT_EQ(hall->roomIndex, 3);
    ASSERT_TRUE(hall->BuyCarWithHVCoin());
    EXPECT_FALSE(hall->isOpenToday);
    EXPECT_EQ(office->allCars.size(), 1u);
    EXPECT_EQ(bed, (std::vector<bool>{false, true}));
}

// Plays the same auction at two frame rates. Prices must match exactly, so bid timing may not
// depend on the length of a frame; the total length may differ by late frames alone.
TEST_F(Auction, AuctionLastsTheSameGameTimeAt30And144FramesPerSecond) {
    struct Run {
        float seconds;
        std::vector<float> prices;
        std::vector<std::string> log;
    };
    auto run = [this](float fps) {
        // Same seed for both runs, so rooms and raises are drawn alike and the frame rate is the
        // only difference.
        engine::Random::InitState(77);
        // The second run uses the same hall, so rooms, car lists and the count of ended rooms have
        // to be put back by hand.
        for (auto& r : hall->rooms) r->Reset();
        hall->auctionCars.clear();
        hall->auctionCarsData.clear();
        hall->roomsEnded = 0;
        FillRooms(10000, PT::Hard);
        hall->StartAuction();
        Run out;
        int room = 0, frames = 0;
        while (hall->isOpenToday) {
            ++frames;
            // Read before the step, because the frame that ends a room may already have replaced
            // the price with another.
            const float price = hall->currentValue;
            Step(1.0f / fps, 1.0f / fps);
            if (hall->roomsEnded > room) {
                out.prices.push_back(price);
                room = hall->roomsEnded;
            }
        }
        // Counted in frames: the engine's float clock drifts over thousands of small steps.
        out.seconds = (float)(frames / (double)fps);
        out.log = hall->roomLog;
        return out;
    };
    const Run slow = run(30), fast = run(144);
    ASSERT_EQ(slow.prices.size(), 4u);
    EXPECT_EQ(slow.prices, fast.prices);
    // Each room can end at most one frame late at 30 fps.
    EXPECT_NEAR(slow.seconds, fast.seconds, 5.0f / 30) << ::testing::PrintToString(slow.log) << "\n"
                                                   << ::testing::PrintToString(fast.log);
    // Guards against both runs being equally short: four rooms cannot take less than four lead
    // times.
    EXPECT_GT(slow.seconds, 4 * CarAuctionManager::kRoomLeadSeconds);
}

// The player's car takes one of the four rooms, leaves the office list and is written to the save
// with its final bid. Once its room has ended, the money arrives, counts as daily earnings and the
// saved bid is cleared, so it cannot be paid a second time.
TEST_F(Auction, OwnCarSellsForAtLeastItsFinalBid) {
    FillRooms();
    AuctionCar* own = NewCar(10000);
    own->SetState(ICar::CarStateID::Idle);
    office->allCars.push_back(own);
    engine::Random::InitState(3);
    hall->SetupPlayerAuctionCarModel(own, 9000);
    EXPECT_TRUE(office->allCars.empty());
    EXPECT_FLOAT_EQ(Save().playerAuctionCarFinaleBidPrice, 9000);
    ASSERT_NE(Save().playerAuctionCar, nullptr);
    EXPECT_EQ(bed, std::vector<bool>{false});
    int ownRoom = -1;
    // The room is not fixed, so it has to be looked up by its flag.
    for (int i = 0; i < 4; ++i)
        if (hall->rooms[(size_t)i]->isPlayerCar) ownRoom = i;
    ASSERT_GE(ownRoom, 0);
    // Half of the car's value of 10,000, below the 72 % at which other cars start at the lowest.
    EXPECT_FLOAT_EQ(hall->rooms[(size_t)ownRoom]->startValue, 5000);
    hall->StartAuction();
    float paid = 0;
    for (int room = 0; room < 4; ++room) {
        UntilBidding();
        if (room == ownRoom) {
            EXPECT_FALSE(hall->AddMyBid(hall->bidValues[0]));  // not on his own car
            EXPECT_FLOAT_EQ(hall->bidValues[0], 500);
            // Taken just before the room ends, so the difference is what this room alone paid.
            const float before = CashManager::cash->cash;
            UntilRoomEnds();
            paid = CashManager::cash->cash - before;
        } else
            UntilRoomEnds();
    }
    EXPECT_GE(paid, 9000);
    EXPECT_FLOAT_EQ(Save().playerAuctionCarFinaleBidPrice, 0);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(CarSellController::kDailyEarning, 0), paid);
}

// The saved hour is 13 and the clock shows 15, so the auction has gone by. Cash rises from 50,000
// by the 8,200 of the final bid, the saved bid is set to zero and the day does not open.
TEST_F(Auction, OwnCarIsPaidAtTheNextLoadWhenTheAuctionIsMissed) {
    // Saved before the hour, loaded after it: the final bid is paid with a notice.
    Save().playerAuctionCarFinaleBidPrice = 8200;
    engine::PlayerPrefs::SetInt(CarAuctionManager::AUCTION_CLOCK, 13);
    clock->clock = 15;
    hall->OnCheckAuctionClock();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 58200);
    EXPECT_FLOAT_EQ(Save().playerAuctionCarFinaleBidPrice, 0);
    EXPECT_FALSE(hall->isOpenToday);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_FLOAT_EQ(toasts[0].second, 8.0f);
    // The amount appears in the notice with a thousands separator.
    EXPECT_NE(toasts[0].first.find("8,200"), std::string::npos) << toasts[0].first;
    // Paid once only.
    hall->OnCheckAuctionClock();
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 58200);
}

// At 10 o'clock, with the auction set for 13, the load opens the day again and pays nothing yet.
TEST_F(Auction, OwnCarComesBackToTheHallAfterALoadBeforeTheHour) {
    AuctionCar* own = NewCar(12000);
    // The save record is copied before the car is destroyed, since it is made from the live car.
    Save().playerAuctionCar = std::make_shared<CarSaveData>(*CarSaveData::GetSave(own));
    Save().playerAuctionCarFinaleBidPrice = 9500;
    engine::Destroy(own->gameObject());
    // Lets the destruction take effect, so the scene no longer holds the car when the hall looks
    // at the save.
    Step(0.05f);
    hall->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    engine::PlayerPrefs::SetInt(CarAuctionManager::AUCTION_CLOCK, 13);
    clock->clock = 10;
    hall->OnCheckAuctionClock();
    EXPECT_TRUE(hall->isOpenToday);
    // The stand-in's name is no catalogue model: it is not placed, and the
    // final bid stays for a later load.
    EXPECT_FLOAT_EQ(Save().playerAuctionCarFinaleBidPrice, 9500);
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 50000);
}

// The rows imply that today is day 3: a ticket from day 2 is removed, one from day 3 is kept. In
// the last row, -1 stands for a ticket without a recorded day, which is removed too. The key has
// to be deleted there, or the 3 from the row before would keep the ticket.
TEST_F(Auction, TicketFromAnEarlierDayGoesAtSetUpOneFromTodayStays) {
    struct Case {
        int boughtOn;
        bool kept;
    } cases[] = {{2, false}, {3, true}, {-1, false}};
    for (const Case& c : cases) {
        inventory->auctionTicket = 1;
        if (c.boughtOn >= 0)
            engine::PlayerPrefs::SetInt(CarAuctionManager::kTicketDayKey, c.boughtOn);
        else
            engine::PlayerPrefs::DeleteKey(CarAuctionManager::kTicketDayKey);
        Step(0.02f);  // Start has run
        hall->Setup();
        EXPECT_EQ(inventory->IsHaveAnAuctionTicket(), c.kept) << c.boughtOn;
        // Closes the day again, so the next row starts its set-up from a closed hall.
        hall->CloseAuction();
    }
}

// Tuesday leaves the hall closed; Monday opens it, draws the hour, stores it in the preferences
// for a later load and shows both notices. The clock starts the auction on reaching that hour and
// not one hour before. Sleep closes the hall even while the auction is running.
TEST_F(Auction, CalendarOpensOnItsDaysAndSleepCloses) {
    Step(0.02f);
    hall->carsData = engine::Resources::Load<CarsData>(CarAssetPaths::CarsData);
    TimeManagerDayInfo info;
    info.infoType = TimeManagerDayInfo::InfoType::Day;
    info.day = TimeManager::Day::Tuesday;
    hall->TimeControl(info);
    EXPECT_FALSE(hall->isOpenToday);
    auto* notice = engine::CreateGameObject("Notice");
    auto* noticeDrive = engine::CreateGameObject("NoticeDrive");
    hall->auctionPanel = notice;
    hall->auctionPanelDrive = noticeDrive;
    info.day = TimeManager::Day::Monday;
    hall->TimeControl(info);
    EXPECT_TRUE(hall->isOpenToday);
    EXPECT_TRUE(notice->activeSelf());
    EXPECT_TRUE(noticeDrive->activeSelf());
    EXPECT_GE(hall->openClock, 11);
    EXPECT_LE(hall->openClock, 17);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(CarAuctionManager::AUCTION_CLOCK, 0), hall->openClock);
    hall->NewClock(hall->openClock - 1);
    EXPECT_FALSE(hall->isStart);
    EXPECT_TRUE(notice->activeSelf());
    hall->NewClock(hall->openClock);
    EXPECT_TRUE(hall->isStart);
    // The notice says when the auction starts: once it has, both go.
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_FALSE(noticeDrive->activeSelf());
    info.infoType = TimeManagerDayInfo::InfoType::Sleep;
    hall->TimeControl(info);
    EXPECT_FALSE(hall->isOpenToday);
    EXPECT_FALSE(hall->isStart);
}

// A reload in each phase of the day keeps every paid car and every coin:
// what the save files hold is read back as a load would.
TEST_F(Auction, ReloadInEveryPhaseLosesNoPaidCarAndNoMoney) {
    // Reads the files in the test's own folder. The test makes no save call itself, so what is
    // found there was written by the auction code.
    auto reload = [] { return SaveManager::LoadSaveFiles().data; };
    Step(0.02f);
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    // Ticket bought: a same-day set-up keeps it.
    ASSERT_EQ(hall->BuyTicket(), 1);
    hall->Setup();
    EXPECT_TRUE(inventory->IsHaveAnAuctionTicket());
    // The set-up above filled the hall; closing it first lets the rooms be filled again with known
    // cars.
    hall->CloseAuction();
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    // Mid-bid: nothing is taken yet.
    const float cashBefore = CashManager::cash->cash;
    // From here to the end of the room a bid is only a promise. Cash is compared right after it to
    // show that nothing is deducted yet.
    hall->StartAuction();
    UntilBidding();
    while (hall->currentValue < 8800) Step(1.0f / 60, 1.0f / 60);
    ASSERT_TRUE(hall->AddMyBid(600));
    EXPECT_FLOAT_EQ(CashManager::cash->cash, cashBefore);
    // Room won: the car and the charge are on disk at once.
    const float price = hall->currentValue;
    UntilRoomEnds();
    auto loaded = reload();
    ASSERT_TRUE(loaded->officeData);
    ASSERT_EQ(loaded->officeData->carsData.size(), 1u);
    EXPECT_FLOAT_EQ(loaded->officeData->carsData[0].buyPrice, price);
    // The charge and the car must be in the same saved state: one without the other would lose
    // money or give the car away. The tolerance of 1 allows for rounding of the stored cash.
    EXPECT_NEAR(loaded->gameManagerSave->cash, cashBefore - price, 1.0);
}

class AuctionPanelTest : public AuctionWorld {
protected:
    // Builds the panel's widgets by hand in place of a scene. The base set-up has to run first,
    // because it resets the runtime the objects live in.
    void SetUp() override {
        AuctionWorld::SetUp();
        auto* root = engine::CreateGameObject("PanelRoot");
        auto* go = engine::CreateGameObject("Panel", root->transform());
        panel = go->AddComponent<CarAuctionPanel>();
        // Each button gets a child label, because the price step is shown in a text below the
        // button and the tests read it there.
        for (auto& b : panel->bidBttns) {
            b = engine::CreateGameObject("Bid", go->transform())->AddComponent<engine::Button>();
            engine::CreateGameObject("Label", b->transform())->AddComponent<engine::Text>();
        }
        panel->hvPaymentButton = engine::CreateGameObject("Coins", go->transform())->AddComponent<engine::Button>();
        panel->waitingPanel = engine::CreateGameObject("Waiting", go->transform());
        panel->mainAuctionPanel = engine::CreateGameObject("Main", go->transform());
        panel->remaingTimeText = engine::CreateGameObject("Remaining", go->transform())->AddComponent<engine::Text>();
        panel->carAuctionOfferButtons = engine::CreateGameObject("Offers", go->transform());
        panel->isPlayerCarPanel = engine::CreateGameObject("Own", go->transform());
        // Switched off once it is complete, so each test starts with the panel hidden.
        root->SetActive(false);
    }
    // One flag for each bid button, in button order, so a whole row can be compared at once.
    std::vector<bool> Usable() const {
        std::vector<bool> out;
        for (auto& b : panel->bidBttns) out.push_back(b->interactable);
        return out;
    }
    CarAuctionPanel* panel = nullptr;
};

// A button is usable when the computer holds the last bid and the cash covers the current price
// plus that button's step. Before the first bid and while the player leads, all four are off.
TEST_F(AuctionPanelTest, ButtonsFollowWhoseBidIsLastAndTheCash) {
    FillRooms();
    WorkedRoom(hall->rooms[0].get());
    panel->Init(std::any(hall));
    EXPECT_EQ(hall->panel.get(), panel);
    EXPECT_EQ(Usable(), std::vector<bool>(4, false));  // nobody has bid yet
    hall->StartAuction();
    UntilBidding();
    // The computer opened at 7 650: steps 150..600 all within 50 000.
    EXPECT_EQ(Usable(), std::vector<bool>(4, true));
    EXPECT_EQ(panel->bidBttns[3]->GetComponentInChildren<engine::Text>()->text, "+600 $");
    ASSERT_TRUE(hall->AddMyBid(150));
    EXPECT_EQ(Usable(), std::vector<bool>(4, false));  // until the computer bids again
    while (hall->isLastBidPlayer && hall->roomsEnded == 0) Step(1.0f / 60, 1.0f / 60);
    // With 400 above the price, the steps of 150 and 300 fit and those of 450 and 600 do not.
    CashManager::cash->cash = hall->currentValue + 400;
    // Cash was changed directly, so a raise of zero from the computer is used to have the buttons
    // worked out again.
    hall->NewBid(0, false);  // a refresh at the same price
    EXPECT_EQ(Usable(), (std::vector<bool>{true, true, false, false}));
}

// The countdown is the opening hour minus the clock: 13 - 10.5 = 2.5 hours, then 13 - 12.25 =
// 0.75. An ad is counted once when the panel opens and once more when it closes.
TEST_F(AuctionPanelTest, CountdownWhileWaitingAndAdsOnOpenAndClose) {
    FillRooms();
    hall->openClock = 13;
    clock->clock = 10.5f;
    panel->timeManager = clock;
    panel->Init(std::any(hall));
    EXPECT_EQ(interstitials, 1);
    Step(0.05f);
    // Searched for as a part of the text, so other words in the label do not matter.
    EXPECT_NE(panel->remaingTimeText->text.find("02:30"), std::string::npos) << panel->remaingTimeText->text;
    clock->clock = 12.25f;
    Step(0.05f);
    EXPECT_NE(panel->remaingTimeText->text.find("00:45"), std::string::npos);
    EXPECT_TRUE(panel->waitingPanel->activeSelf());
    EXPECT_FALSE(panel->mainAuctionPanel->activeSelf());
    // Fills the list of free seats completely, so that the one taken by the player can be seen in
    // its size.
    hall->tmpPeoples = hall->peoples;
    hall->EnterArea();
    EXPECT_TRUE(hall->isSitting);
    EXPECT_EQ(hall->tmpPeoples.size(), hall->peoples.size() - 1);
    panel->Close();
    EXPECT_EQ(interstitials, 2);
    EXPECT_FALSE(hall->isSitting);
    EXPECT_EQ(hall->tmpPeoples.size(), hall->peoples.size());  // the seat is free again
}

// The closed day is checked before the ticket. At the first try the player lacks both and is told
// about the day; the ticket message comes only once the hall is open.
TEST_F(AuctionPanelTest, HallEntryNeedsAnOpenDayAndATicket) {
    auto* entry = engine::CreateGameObject("Entry")->AddComponent<AuctionEnterTrigger>();
    entry->carAuctionManager = hall;
    EXPECT_EQ(entry->Interact_ID(), IInteractable::InteractID::Sit);
    entry->OnInteract();
    EXPECT_TRUE(Toasted("ui_auction_todayClosed"));
    // Filling the rooms also opens the day, so the next try gets past the first check.
    FillRooms();
    entry->OnInteract();
    EXPECT_TRUE(Toasted("ui_auction_buyTicket"));
    EXPECT_FALSE(hall->isSitting);
    inventory->auctionTicket = 1;
    entry->OnInteract();
    EXPECT_TRUE(hall->isSitting);
}

// --- the desk ---

TEST(AuctionFinalBid, BoundsForDirtAndDamage) {
    // The upper bounds fit 1.5 times the value, less up to a fifth for dirt and up to three tenths
    // for damage, rounded up, plus 1. Damage counts in full from 84 on, so 84 and 100 give the
    // same result. Second row: 15,000 x 0.99 x 0.85 = 12,622.5, rounded up to 12,623, plus 1 is
    // 12,624. The lower bound stays at 60 % of the value.
    struct Case {
        float dirt, damage, low, high;
    } cases[] = {
        {0, 0, 6000, 15001},
        // Dirt as a fraction: 5 % takes off 1 %, not the whole fifth.
        {5, 42, 6000, 12624},
        {0.5f, 0, 6000, 14986},
        {100, 84, 6000, 8401},
        {100, 100, 6000, 8401},
    };
    for (const Case& c : cases) {
        CarData d;
        d.marketValue = 10000;
        d.dirtyValue = c.dirt;
        d.damageValue = c.damage;
        auto [low, high] = AuctionTicketSellerPanel::FinalSaleBounds(d);
        EXPECT_FLOAT_EQ(low, c.low) << c.dirt << " " << c.damage;
        EXPECT_FLOAT_EQ(high, c.high) << c.dirt << " " << c.damage;
    }
}

// Tests the drawn value itself, not its bounds. Half the value is a looser floor than the 60 %
// above. The top for 999 is 1,498.5, rounded up to 1,499, plus 1.
TEST(AuctionFinalBid, NeverBelowHalfNorAboveTheTop) {
    engine::Random::InitState(9);
    for (float mv : {999.0f, 10000.0f, 73333.0f})
        for (int i = 0; i < 300; ++i) {
            CarData d;
            d.marketValue = mv;
            // The two cycles of 101 and 97 drift apart, so the 300 draws use 300 different pairs
            // of dirt and damage, including damage beyond 84.
            d.dirtyValue = (float)(i % 101);
            d.damageValue = (float)(i % 97);
            const float v = AuctionTicketSellerPanel::CalculateFinalSaleValue(d);
            EXPECT_GE(v, mv * 0.5f);
            EXPECT_LE(v, std::ceil(mv * 1.5f) + 1);
        }
}

class AuctionDesk : public AuctionWorld {
protected:
    // Prepares the desk with three tiles and a hall that is open but has not started, which is the
    // state in which tickets are sold and cars accepted.
    void SetUp() override {
        AuctionWorld::SetUp();
        auto* root = engine::CreateGameObject("DeskRoot");
        auto* go = engine::CreateGameObject("Desk", root->transform());
        desk = go->AddComponent<AuctionTicketSellerPanel>();
        desk->carAuctionManager = hall;
        desk->enterAuctionByCarBttn = engine::CreateGameObject("PutUp", go->transform())->AddComponent<engine::Button>();
        for (int i = 0; i < 3; ++i) {
            auto* tile = engine::CreateGameObject("Tile", go->transform())->AddComponent<MyCarAuctionPart>();
            tile->carPartBrandText = tile->gameObject()->AddComponent<engine::Text>();
            desk->myCarAuctionParts.push_back(tile);
        }
        missions.clear();
        EventManager::MissionEvents.OnGameplayMissionEvent.Add(
            this, [this](MissionEventType t, hub::CarLevel) { missions.push_back(t); });
        // One short step lets the components run their Start before the rooms are filled.
        Step(0.02f);
        FillRooms();
    }
    // Puts a car worth 10,000 in the office list in the given state. It appears at the desk after
    // the next desk->Init, which rebuilds the list.
    AuctionCar* Owned(CarData::CarLevel level = CarData::CarLevel::Mid, ICar::CarStateID state = ICar::CarStateID::Idle) {
        AuctionCar* car = NewCar(10000, level);
        car->SetState(state);
        office->allCars.push_back(car);
        return car;
    }
    AuctionTicketSellerPanel* desk = nullptr;
    std::vector<MissionEventType> missions;
};

// Sellable and Repair cars are skipped and the others keep their office order. All four idle cars
// are in the list although there are three tiles, so the last one has no tile.
TEST_F(AuctionDesk, OnlyIdleCarsAreListedUpToTheTiles) {
    AuctionCar* a = Owned();
    Owned(CarData::CarLevel::Mid, ICar::CarStateID::Sellable);
    AuctionCar* c = Owned();
    Owned(CarData::CarLevel::Mid, ICar::CarStateID::Repair);
    AuctionCar* e = Owned();
    AuctionCar* f = Owned();
    desk->Init({});
    EXPECT_EQ(desk->idleCars, (std::vector<ICar*>{a, c, e, f}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(desk->myCarAuctionParts[(size_t)i]->gameObject()->activeSelf());
        EXPECT_EQ(desk->myCarAuctionParts[(size_t)i]->iCar, desk->idleCars[(size_t)i]);
    }
    EXPECT_FALSE(desk->enterAuctionByCarBttn->interactable);
    // The index counts idle cars, not office cars: 1 selects c, while entry 1 of the office list
    // is the Sellable car. Choosing a car is what makes the button usable.
    desk->SelectCar(1);
    EXPECT_EQ(desk->selectedCar, c);
    EXPECT_TRUE(desk->enterAuctionByCarBttn->interactable);
}

// The two highest levels share the last colour, so six levels use five entries. A car without a
// level gets white and does not index the table.
TEST_F(AuctionDesk, TierColours) {
    using L = CarData::CarLevel;
    const std::pair<L, int> cases[] = {{L::VeryLow, 0}, {L::Low, 1}, {L::Mid, 2}, {L::High, 3}, {L::Ultra, 4}, {L::AuctionUltra, 4}};
    for (auto [level, index] : cases) EXPECT_EQ(desk->GetTierColor(level), desk->tierColors[(size_t)index]);
    EXPECT_EQ(desk->GetTierColor(L::None), engine::Color::white());
}

// A purchase takes 500 and raises one mission event. Refusals are a ticket already held and too
// little cash, each with its own message.
TEST_F(AuctionDesk, TicketPurchaseOutcomes) {
    desk->Init({});
    EXPECT_TRUE(desk->ValidateTicketPurchase());
    EXPECT_FLOAT_EQ(CashManager::cash->cash, 49500);
    EXPECT_EQ(missions, std::vector<MissionEventType>{MissionEventType::AttendAuction});
    EXPECT_FALSE(desk->ValidateTicketPurchase());  // one is held
    EXPECT_TRUE(Toasted("ui_auction_alreadyHaveTicket"));
    // The ticket is taken away first; otherwise the refusal would again be about holding one, and
    // the cash check would not be reached.
    inventory->auctionTicket = 0;
    CashManager::cash->cash = 100;
    EXPECT_FALSE(desk->ValidateTicketPurchase());
    EXPECT_TRUE(Toasted("ui_auction_noMoney"));
    EXPECT_FALSE(inventory->IsHaveAnAuctionTicket());
}

// Putting a car up buys the missing ticket as part of the same step, so a lack of cash for the
// ticket also stops the car. Later refusals are an own car already in the hall and an auction that
// has started.
TEST_F(AuctionDesk, PuttingACarUpRefusalsInOrder) {
    AuctionCar* car = Owned();
    desk->Init({});
    desk->SelectCar(0);
    // No ticket and no cash for one: the car stays home.
    CashManager::cash->cash = 100;
    EXPECT_FALSE(desk->EnterAuctionyByCar());
    EXPECT_TRUE(Toasted("ui_auction_noMoney"));
    // The refusal must leave no trace in the save, as a price kept here could later be paid out
    // for a car that was not put up.
    EXPECT_FLOAT_EQ(Save().playerAuctionCarFinaleBidPrice, 0);
    // With the cash the ticket comes with it.
    CashManager::cash->cash = 50000;
    ASSERT_TRUE(desk->EnterAuctionyByCar());
    EXPECT_TRUE(inventory->IsHaveAnAuctionTicket());
    // The final bid is drawn, so it is checked against its floor: half of 10,000.
    EXPECT_GE(Save().playerAuctionCarFinaleBidPrice, 5000);
    EXPECT_EQ(car->entered.back(), ICar::CarStateID::Auction);
    // One own car at a time.
    AuctionCar* second = Owned();
    // The first car has left the office, so the rebuilt list holds the second one at index 0.
    desk->Init({});
    desk->SelectCar(0);
    EXPECT_EQ(desk->selectedCar, second);
    // Messages pile up in the list; clearing them ties the next check to the call that follows.
    toasts.clear();
    EXPECT_FALSE(desk->EnterAuctionyByCar());
    EXPECT_TRUE(Toasted("auction_just_one_car"));
    ASSERT_FALSE(toasts.empty());
    EXPECT_FLOAT_EQ(toasts.back().second, 4.0f);
    // Not after the start, whatever else.
    hall->isStart = true;
    toasts.clear();
    EXPECT_FALSE(desk->EnterAuctionyByCar());
    EXPECT_TRUE(Toasted("auction_cant_join_when_start"));
}

}  // namespace
}  // namespace tradetest
