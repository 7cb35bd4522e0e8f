#pragma once
// Where every analytics event goes: one JSON object a line, appended to a
// file a day ("YYYY-MM-DD.jsonl") in one folder that is kept under a size cap
// by removing the oldest days. A worker thread writes; Append only queues,
// so nothing in play waits for a disk or a network.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace analytics {

class AnalyticsSink {
public:
    static constexpr std::uintmax_t kDefaultCap = 10u * 1024u * 1024u;
    // Sends a batch of lines to the services; returns whether they were taken.
    // Runs on the worker thread.
    using BatchSender = std::function<bool(const std::vector<std::string>& lines)>;

    explicit AnalyticsSink(std::filesystem::path folder, std::uintmax_t capBytes = kDefaultCap);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Queues one line (without its newline); never blocks on input or output.
    void Append(std::string jsonLine);
    void SetBatchSender(BatchSender sender, size_t batchSize = 20);
    // Waits until every queued line is written (tests and shutdown).
    void Flush();
    const std::filesystem::path& Folder() const { return folder_; }
    // True once after a write failed (the worker never logs itself).
    bool TakeFailure() { return failed_.exchange(false); }
    // The file for a UTC day, from seconds since 1970.
    static std::string DayFileName(std::int64_t unixSeconds);

private:
    void Run();
    void Write(const std::vector<std::string>& lines);
    void Trim();

    std::filesystem::path folder_;
    std::uintmax_t cap_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    std::vector<std::string> unsent_;
    BatchSender sender_;
    size_t batchSize_ = 20;
    bool busy_ = false, stop_ = false, warned_ = false;
    std::atomic<bool> failed_{false};
    std::thread worker_;
};

}  // namespace analytics
