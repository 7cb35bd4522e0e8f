/*
 * Schedules reminders that call the player back, at most one pending for each type, and keeps them
 * in a JSON file so that they outlast a run. SetNotification fixes the text and the due time,
 * Update takes out what is due, and Arrive shows it as a desktop notice or, if that fails, through
 * an event. Pending reminders and notices in the tray are separate lists: only the first is saved,
 * and the second is emptied when the game regains focus.
 */
#include "online/MobileNotificationManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/helpers/HVRandom.h"
#include "base/hub/HubNotices.h"
#include "model/save/GameDataHandler.h"
#include "engine/backend/DesktopNotice.h"
#include "engine/core/DataFile.h"
#include "engine/resources/Localization.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// A reminder further away than this is past any calendar the game keeps.
constexpr double kLongestDelay = 366.0 * 24.0 * 3600.0;
constexpr float kToastSeconds = 6.0f;
}  // namespace

MobileNotificationData_SO MobileNotificationData_SO::Default() {
    MobileNotificationData_SO d;
    // Builds localisation keys, not texts: bronze_case with a count of 2 gives
    // notification_bronze_case_title, notification_bronze_case_1 and notification_bronze_case_2. A
    // higher count needs matching new keys.
    auto add = [&](NotificationType type, const char* stem, int count) {
        MobileNotificationDataForAndroid rec;
        rec.notificationType = type;
        rec.title = std::string("notification_") + stem + "_title";
        for (int i = 1; i <= count; ++i) rec.DescriptionList.push_back("notification_" + std::string(stem) + "_" + std::to_string(i));
        d.AndroidNotifications.push_back(rec);
    };
    add(NotificationType::BronzeCase, "bronze_case", 2);
    add(NotificationType::SilverCase, "silver_case", 2);
    add(NotificationType::GoldCase, "gold_case", 2);
    add(NotificationType::FreeGifts, "free_gifts", 2);
    add(NotificationType::DailyReward, "daily_reward", 2);
    add(NotificationType::Auction, "auction", 2);
    add(NotificationType::CarMarket, "car_market", 2);
    add(NotificationType::Neighbourhood, "neighbourhood", 2);
    add(NotificationType::Repair, "repair", 2);
    // Shares the texts of Repair but is a type of its own, so both can be pending without
    // replacing each other.
    add(NotificationType::Repair2, "repair", 2);
    return d;
}

std::map<NotificationType, MobileNotificationDataForAndroid> MobileNotificationData_SO::GetAndroidDataDictionary() const {
    std::map<NotificationType, MobileNotificationDataForAndroid> m;
    for (const auto& r : AndroidNotifications) m.emplace(r.notificationType, r);  // the first of a type wins
    return m;
}

std::map<NotificationType, MobileNotificationDataForIos> MobileNotificationData_SO::GetIosDataDictionary() const {
    std::map<NotificationType, MobileNotificationDataForIos> m;
    for (const auto& r : IosNotifications) m.emplace(r.notificationType, r);
    return m;
}

std::string MobileNotificationData_SO::GetNotificationIdentifierForIos(NotificationType type) const {
    auto m = GetIosDataDictionary();
    auto it = m.find(type);
    return it == m.end() ? std::string() : it->second.identifier;
}

// The default clock gives whole seconds since the Unix epoch. Due times are compared again in a
// later run, where a time counted from startup would mean nothing.
MobileNotificationManager::MobileNotificationManager()
    : now([] {
          using namespace std::chrono;
          return (std::int64_t)duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
      }) {}

void MobileNotificationManager::Awake() {
    SingletonBehaviour<MobileNotificationManager>::Awake();
    if (Instance() != this) return;
    engine::DontDestroyOnLoad(gameObject());
    // Starting clears whatever an earlier run left in the tray.
    engine::DesktopNotice::CloseAll();
}

void MobileNotificationManager::UseFile(const std::string& path) {
    file_ = path;
    Load();
    // Reminders that fell due while the game was closed never arrived; they
    // are cleared at start like the ones in the tray.
    const auto t = now();
    // The sizes are compared so that the file is rewritten only when an entry was dropped.
    const size_t before = pending_.size();
    std::erase_if(pending_, [t](const Scheduled& s) { return s.dueUnix <= t; });
    if (pending_.size() != before) Store();
}

// Night and missing time data give Neighbourhood. On days 1, 4 and 6 the clock must be below the
// stored AuctionClock: with 15 stored, 14 gives Auction and 15 gives Neighbourhood. With nothing
// stored the limit is 0.
NotificationType MobileNotificationManager::ChooseReturnReminder() {
    auto data = GameDataHandler::gameData;
    if (!data || !data->timeSave) return NotificationType::Neighbourhood;
    const auto& t = *data->timeSave;
    if (t.inNight) return NotificationType::Neighbourhood;
    switch (t.currentDayIndex) {
        case 1:
        case 4:
        case 6:
            return t.clock < engine::PlayerPrefs::GetInt("AuctionClock", 0) ? NotificationType::Auction
                                                                             : NotificationType::Neighbourhood;
        case 2:
        case 5:
        case 7:
            return NotificationType::CarMarket;
        default:
            return NotificationType::Neighbourhood;
    }
}

void MobileNotificationManager::CallRandomNotification() {
    ++callCount;
    SetRandomNotification();
}

void MobileNotificationManager::SetRandomNotification() {
    // Without game data the reminders already pending stay as they are.
    if (!GameDataHandler::gameData) return;
    const NotificationType type = ChooseReturnReminder();
    // One return reminder at a time: a later save may pick another kind.
    for (NotificationType other : {NotificationType::Auction, NotificationType::CarMarket, NotificationType::Neighbourhood})
        if (other != type) CancelNotification(other);
    AddRandomNotification(type);
}

// One hour ahead. A repeated call replaces the pending entry of that type, so the hour runs from
// the latest call.
void MobileNotificationManager::AddRandomNotification(NotificationType type) { SetNotification(type, 3600.0); }

// Replaces the pending reminder of this type and closes its notice. A refused delay or a type
// without an Android record returns earlier and leaves both in place.
void MobileNotificationManager::SetNotification(NotificationType type, double delaySeconds) {
    // isfinite also catches NaN, which the comparison with 0 would let through. A delay of 0 is
    // accepted and is due at once.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) {
        engine::Debug::LogWarning("Reminder " + std::to_string(int(type)) + " not scheduled: its delay is not a time ahead.");
        return;
    }
    // A huge finite delay must be cut before llround, whose result could not hold it; 400 days
    // become 366.
    delaySeconds = std::min(delaySeconds, kLongestDelay);
    auto records = mobileNotificationData.GetAndroidDataDictionary();
    if (!records.count(type)) return;
    if (std::find(inTray_.begin(), inTray_.end(), int(type)) != inTray_.end()) {
        engine::DesktopNotice::Close(int(type));
        std::erase(inTray_, int(type));
    }
    std::erase_if(pending_, [type](const Scheduled& s) { return s.type == type; });
    // With now() at 1000 and a delay of 3600 the due time is 4600. The description is picked and
    // translated here, so the entry keeps this wording until it arrives, even after a restart.
    Scheduled s{type, delaySeconds, engine::Time::realtimeSinceStartup, now() + (std::int64_t)std::llround(delaySeconds),
                mobileNotificationData.NotificationsTitle, GetNotificationDescription(type, Platform::Android)};
    pending_.push_back(std::move(s));
    Store();
}

void MobileNotificationManager::CancelNotification(NotificationType type) {
    const size_t before = pending_.size();
    std::erase_if(pending_, [type](const Scheduled& s) { return s.type == type; });
    if (std::find(inTray_.begin(), inTray_.end(), int(type)) != inTray_.end()) {
        engine::DesktopNotice::Close(int(type));
        std::erase(inTray_, int(type));
    }
    // The tray list is not in the file, so closing a notice alone needs no write.
    if (pending_.size() != before) Store();
}

std::vector<std::string> MobileNotificationManager::GetDescriptionListByTypeAndPlatform(NotificationType type,
                                                                                        Platform platform) const {
    if (platform == Platform::Android) {
        auto m = mobileNotificationData.GetAndroidDataDictionary();
        auto it = m.find(type);
        return it == m.end() ? std::vector<std::string>{} : it->second.DescriptionList;
    }
    auto m = mobileNotificationData.GetIosDataDictionary();
    auto it = m.find(type);
    return it == m.end() ? std::vector<std::string>{} : it->second.DescriptionList;
}

std::string MobileNotificationManager::GetNotificationDescription(NotificationType type, Platform platform) {
    const auto keys = GetDescriptionListByTypeAndPlatform(type, platform);
    if (keys.empty()) return {};
    std::string text = engine::Localization::Get(HVHelper::GetRandomItemToList(keys));
    // Replaces the first placeholder only: "Visit {0} today" with an office named Ace becomes
    // "Visit Ace today". Without office data the placeholder is just removed.
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        auto& data = GameDataHandler::gameData;
        const std::string office = data && data->officeData ? data->officeData->officeName : std::string();
        text.replace(at, 3, office);
    }
    return text;
}

std::string MobileNotificationManager::GetNotificationSubtitle(NotificationType type, Platform platform) const {
    if (platform == Platform::Android) {
        auto m = mobileNotificationData.GetAndroidDataDictionary();
        auto it = m.find(type);
        return it == m.end() ? std::string() : engine::Localization::Get(it->second.title);
    }
    auto m = mobileNotificationData.GetIosDataDictionary();
    auto it = m.find(type);
    return it == m.end() ? std::string() : engine::Localization::Get(it->second.subtitle);
}

void MobileNotificationManager::Update() {
    if (pending_.empty()) return;
    // One clock reading serves both the copy and the erase; a second, later one could remove an
    // entry that was not copied.
    const auto t = now();
    std::vector<Scheduled> due;
    for (const auto& s : pending_)
        if (s.dueUnix <= t) due.push_back(s);
    if (due.empty()) return;
    // Removed and stored before anything is shown, so a listener called from Arrive can schedule
    // again without disturbing the loop, and a saved removal keeps the reminder from returning
    // after a restart.
    std::erase_if(pending_, [t](const Scheduled& s) { return s.dueUnix <= t; });
    Store();
    for (const auto& s : due) Arrive(s);
}

void MobileNotificationManager::Arrive(const Scheduled& s) {
    // While the player is in the game a reminder is not shown.
    if (_isAppInForeground) return;
    const bool desktop = engine::DesktopNotice::Show(int(s.type), s.title, s.text);
    if (desktop)
        inTray_.push_back(int(s.type));
    else
        EventManager::NewNotification.Invoke(s.text.empty() ? s.title : s.text, kToastSeconds);
    // Records both ways of showing. A reminder that came due in the foreground is not listed and
    // is not retried, since Update has already removed it.
    shown_.push_back({s.type, s.title, s.text, desktop});
}

void MobileNotificationManager::OnApplicationFocus(bool focused) {
    _isAppInForeground = focused;
    if (!focused) return;
    // Back in the game: the reminders it sent are not needed any more.
    for (int id : inTray_) engine::DesktopNotice::Close(id);
    inTray_.clear();
}

void MobileNotificationManager::Load() {
    // Emptied first, so the early returns below leave no reminders instead of those from an
    // earlier file.
    pending_.clear();
    if (file_.empty()) return;
    if (!std::filesystem::exists(file_)) return;
    std::string error;
    auto j = engine::ReadJsonFile(file_, engine::DataKind::Settings, &error).value_or(engine::Json());
    if (!j.is_array()) {
        engine::Debug::LogWarning("Reminders file " + file_ + " is not readable" +
                                  (error.empty() ? std::string() : " (" + error + ")") + "; starting with none.");
        return;
    }
    // A field of the wrong kind drops its entry (or, for a text, itself), never the run.
    auto text = [](const engine::Json& e, const char* key) {
        auto it = e.find(key);
        return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    for (const auto& e : j) {
        if (!e.is_object()) continue;
        auto idIt = e.find("id");
        if (idIt == e.end() || !idIt->is_number_integer()) continue;
        const std::int64_t id = idIt->get<std::int64_t>();
        // Checked before the cast to the enum. Repair2 acts as the highest value, so a type placed
        // after it needs a new bound here, or its saved reminders are dropped.
        if (id < 0 || id > int(NotificationType::Repair2)) continue;
        Scheduled s{NotificationType(id), 0.0, 0.0, 0, text(e, "title"), text(e, "text")};
        // contains comes first because operator[] on a const JSON object requires the key to
        // exist.
        if (!e.contains("due") || !e["due"].is_number_integer()) continue;
        s.dueUnix = e["due"].get<std::int64_t>();
        // When the file holds a type twice, the later entry wins, which keeps one reminder for
        // each type.
        std::erase_if(pending_, [&](const Scheduled& p) { return p.type == s.type; });
        pending_.push_back(std::move(s));
    }
}

void MobileNotificationManager::Store() const {
    if (file_.empty()) return;
    nlohmann::json j = nlohmann::json::array();
    for (const auto& s : pending_) j.push_back({{"id", int(s.type)}, {"due", s.dueUnix}, {"title", s.title}, {"text", s.text}});
    // The error_code overloads report a failed folder or rename without throwing, so such a
    // failure does not break the caller.
    std::error_code ec;
    const std::filesystem::path path(file_);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The text goes to a neighbouring file that is renamed over the target at the end, so a failed
    // open leaves the previous reminders in place.
    const std::string tmp = file_ + ".tmp";
    {
        // The inner block ends the stream's life, so its buffer is flushed and the file closed
        // before the rename.
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return;
        out << j.dump(1);
        if (!out) return;
    }
    std::filesystem::rename(tmp, path, ec);
}
