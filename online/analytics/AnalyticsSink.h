#pragma once
// Where every analytics event goes: one JSON object a line, appended to a
// file a day ("YYYY-MM-DD.jsonl") in one folder that is kept under a size cap
// by removing the oldest days. A worker thread writes; Append only queues,
// so nothing in play waits for a disk or a network. With the outbox on, every
// line also waits in "outbox.pending" until the services have taken it, so a
// batch the services never got is sent again next time, in this run or a later one.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace analytics {

class AnalyticsSink {
public:
    static constexpr std::uintmax_t kDefaultCap = 10u * 1024u * 1024u;
    static constexpr size_t kOutboxLines = 5000;  // the oldest unsent lines go past this
    static constexpr const char* kOutboxFile = "outbox.pending";

    struct Batch {
        std::vector<std::string> lines;
        std::uint64_t last = 0;  // the sequence number of the last line, for ConfirmSent
    };

    explicit AnalyticsSink(std::filesystem::path folder, std::uintmax_t capBytes = kDefaultCap);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Queues one line (without its newline); never blocks on input or output.
    void Append(std::string jsonLine);
    // Keeps every line from now on (and those a former run left unsent) for the services.
    void EnableOutbox();
    // The oldest unsent lines, at most `max` of them (from the main thread).
    Batch PeekOutbox(size_t max);
    // The services took every line up to `last`: they leave the outbox.
    void ConfirmSent(std::uint64_t last);
    size_t OutboxSize();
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
    void AppendOutbox(const std::vector<std::string>& lines);
    void RewriteOutbox(const std::vector<std::string>& lines);

    std::filesystem::path folder_;
    std::uintmax_t cap_;
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::string> queue_;
    // The unsent lines with their sequence numbers, oldest first.
    std::deque<std::pair<std::uint64_t, std::string>> outbox_;
    std::uint64_t nextSeq_ = 1;
    bool outboxOn_ = false, outboxDirty_ = false;
    bool busy_ = false, stop_ = false, warned_ = false;
    std::atomic<bool> failed_{false};
    std::thread worker_;
};

}  // namespace analytics
