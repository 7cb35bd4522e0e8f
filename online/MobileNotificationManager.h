#pragma once
// Local reminder notifications (offline stand-in): schedules are recorded,
// one pending reminder per type, a new one of a type replacing the old.
#include <vector>

#include "core/base/SingletonBehaviour.h"

enum class NotificationType : int {
    BronzeCase = 0,
    SilverCase = 1,
    GoldCase = 2,
    FreeGifts = 3,
    DailyReward = 4,
    Auction = 5,
    CarMarket = 6,
    Neighbourhood = 7,
    Repair = 8,
    Repair2 = 9,  // the second repair lift's own reminder
};

class MobileNotificationManager : public SingletonBehaviour<MobileNotificationManager> {
public:
    struct Scheduled {
        NotificationType type;
        double delaySeconds;
        double scheduledAtRealtime;  // engine real time of the request
    };

    // The return reminder one hour after a save, chosen from the current
    // record's clock; nothing without a current record.
    void CallRandomNotification();
    // The type the return reminder would take now (Neighbourhood without a record).
    static NotificationType ChooseReturnReminder();
    void SetNotification(NotificationType type, double delaySeconds);
    void CancelNotification(NotificationType type);

    const std::vector<Scheduled>& Pending() const { return pending_; }
    int callCount = 0;  // CallRandomNotification calls, for tests

private:
    std::vector<Scheduled> pending_;
};
