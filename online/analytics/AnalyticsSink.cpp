#include "online/analytics/AnalyticsSink.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>


namespace analytics {

namespace fs = std::filesystem;

AnalyticsSink::AnalyticsSink(fs::path folder, std::uintmax_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {
    worker_ = std::thread([this] { Run(); });
}

AnalyticsSink::~AnalyticsSink() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void AnalyticsSink::Append(std::string jsonLine) {
    {
        std::lock_guard lock(mutex_);
        // A stalled disk must not grow the queue without end.
        if (queue_.size() >= 10000) queue_.pop_front();
        queue_.push_back(std::move(jsonLine));
    }
    wake_.notify_one();
}

void AnalyticsSink::SetBatchSender(BatchSender sender, size_t batchSize) {
    std::lock_guard lock(mutex_);
    sender_ = std::move(sender);
    batchSize_ = std::max<size_t>(1, batchSize);
}

void AnalyticsSink::Flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

std::string AnalyticsSink::DayFileName(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d.jsonl", &tm);
    return buf;
}

void AnalyticsSink::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty() && stop_) break;
        std::vector<std::string> lines(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        busy_ = true;
        BatchSender sender = sender_;
        const size_t batch = batchSize_;
        lock.unlock();
        Write(lines);
        std::vector<std::string> toSend;
        if (sender) {
            unsent_.insert(unsent_.end(), lines.begin(), lines.end());
            if (unsent_.size() > 2000) unsent_.erase(unsent_.begin(), unsent_.end() - 2000);
            if (unsent_.size() >= batch) toSend.swap(unsent_);
        }
        // A refused batch stays for the next try; the lines are on disk either way.
        if (!toSend.empty() && !sender(toSend)) unsent_.insert(unsent_.begin(), toSend.begin(), toSend.end());
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

void AnalyticsSink::Write(const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const fs::path file = folder_ / DayFileName(now);
    std::uintmax_t size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        if (!warned_) failed_ = true;
        warned_ = true;
        return;
    }
    for (const auto& line : lines) {
        // Today's file alone never passes the cap.
        if (size + line.size() + 1 > cap_) break;
        out << line << '\n';
        size += line.size() + 1;
    }
    out.close();
    Trim();
}

void AnalyticsSink::Trim() {
    std::error_code ec;
    std::vector<std::pair<std::string, std::uintmax_t>> files;
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        if (!e.is_regular_file(ec) || e.path().extension() != ".jsonl") continue;
        const auto size = e.file_size(ec);
        files.emplace_back(e.path().filename().string(), size);
        total += size;
    }
    std::sort(files.begin(), files.end());  // day names sort oldest first
    for (size_t i = 0; total > cap_ && i + 1 < files.size(); ++i) {
        fs::remove(folder_ / files[i].first, ec);
        total -= files[i].second;
    }
}

}  // namespace analytics
