#pragma once
// Local reminders: a case or the free gifts are ready, the daily reward
// waits, a repair finished, and a return reminder an hour after each save.
// One pending reminder per type (its id). On the desktop the pending ones are
// kept in the data folder; one that falls due while the game runs without
// focus is shown through the desktop's notification service, or as a toast
// when there is none. Nothing arrives while the game is closed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/bases/SingletonBehaviour.h"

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

struct MobileNotificationDataForAndroid {
    NotificationType notificationType = NotificationType::BronzeCase;
    std::string title;                         // a localisation key
    std::vector<std::string> DescriptionList;  // localisation keys of alternative texts
};

struct MobileNotificationDataForIos {
    NotificationType notificationType = NotificationType::BronzeCase;
    std::string identifier;
    std::string subtitle;
    std::vector<std::string> DescriptionList;
};

struct MobileNotificationData_SO {
    std::string NotificationsTitle = "carlot";
    std::string IosNotificationsCategory = "carlot";
    std::string IosNotificationsThread = "carlot";
    std::string AndroidNotificationsChannelId = "carlot_reminders";
    std::string AndroidNotificationsChannelName = "Reminders";
    std::string AndroidNotificationsChannelDescription = "Cases, gifts, repairs and the day's trade";
    std::vector<MobileNotificationDataForIos> IosNotifications;
    std::vector<MobileNotificationDataForAndroid> AndroidNotifications;

    // The game's reminders, one record a type.
    static MobileNotificationData_SO Default();
    std::map<NotificationType, MobileNotificationDataForAndroid> GetAndroidDataDictionary() const;
    std::map<NotificationType, MobileNotificationDataForIos> GetIosDataDictionary() const;
    std::string GetNotificationIdentifierForIos(NotificationType type) const;
};

class MobileNotificationManager : public SingletonBehaviour<MobileNotificationManager> {
public:
    enum class Platform : int { iOS = 0, Android = 1 };
    struct Scheduled {
        NotificationType type;
        double delaySeconds;
        double scheduledAtRealtime;  // engine real time of the request
        std::int64_t dueUnix = 0;    // wall-clock second it falls due
        std::string title, text;
    };

    MobileNotificationData_SO mobileNotificationData = MobileNotificationData_SO::Default();
    bool _isAppInForeground = true;
    int callCount = 0;  // CallRandomNotification calls
    // The wall clock, seconds since 1970 (tests set their own).
    std::function<std::int64_t()> now;

    MobileNotificationManager();

    // The return reminder one hour after a save, chosen from the current
    // record's clock; nothing without a current record.
    void CallRandomNotification();
    void SetRandomNotification();
    void AddRandomNotification(NotificationType type);
    // The type the return reminder would take now (Neighbourhood without a record).
    static NotificationType ChooseReturnReminder();
    // A negative or not-a-number delay schedules nothing.
    void SetNotification(NotificationType type, double delaySeconds);
    void CancelNotification(NotificationType type);
    std::string GetNotificationDescription(NotificationType type, Platform platform);
    std::vector<std::string> GetDescriptionListByTypeAndPlatform(NotificationType type, Platform platform) const;
    std::string GetNotificationSubtitle(NotificationType type, Platform platform) const;

    const std::vector<Scheduled>& Pending() const { return pending_; }
    // Reminders shown so far in this run, and how (desktop or toast).
    struct Shown {
        NotificationType type;
        std::string title, text;
        bool desktop;
    };
    const std::vector<Shown>& ShownNotices() const { return shown_; }
    // The pending reminders' file: "notifications.json" in the data folder
    // (empty: kept in memory only).
    void UseFile(const std::string& path);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Arrive(const Scheduled& s);
    void Load();
    void Store() const;
    std::vector<Scheduled> pending_;
    std::vector<Shown> shown_;
    std::vector<int> inTray_;
    std::string file_;
};
