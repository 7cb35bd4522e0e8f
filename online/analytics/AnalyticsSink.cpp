/*
 * Writes event lines to day files on a worker thread and, when enabled, keeps a second list of
 * lines awaiting delivery. Append only queues a line and wakes the worker, so callers don't wait
 * for the disk. The outbox lives in memory with a file copy that survives a restart: a sender
 * takes lines with PeekOutbox and removes them with ConfirmSent. One mutex guards the queue, the
 * outbox and the flags, and the worker releases it during file work.
 */
#include "online/analytics/AnalyticsSink.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/DataFile.h"
#include "engine/core/Log.h"

namespace analytics {

namespace fs = std::filesystem;

AnalyticsSink::AnalyticsSink(fs::path folder, std::uintmax_t capBytes) : folder_(std::move(folder)), cap_(capBytes) {
    // Started in the body, when all members are constructed, because Run uses the mutex and the
    // queue at once.
    worker_ = std::thread([this] { Run(); });
}

AnalyticsSink::~AnalyticsSink() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the worker can't miss it between testing its condition and going
        // to sleep. Run still writes what is queued before it ends, and the join waits for that.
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
        if (outboxOn_) {
            // Numbered and copied before the line is moved into the queue below. Past the cap the
            // oldest line is dropped, and the dirty flag has the file rewritten without it.
            outbox_.emplace_back(nextSeq_++, jsonLine);
            if (outbox_.size() > kOutboxLines) {
                outbox_.pop_front();
                outboxDirty_ = true;
            }
        }
        queue_.push_back(std::move(jsonLine));
    }
    wake_.notify_one();
}

void AnalyticsSink::EnableOutbox() {
    // Read once at start, before play: a former run's unsent lines go first.
    std::vector<std::string> kept;
    const fs::path pending = folder_ / kOutboxFile;
    std::error_code ec;
    if (fs::exists(pending, ec)) {
        // Bounded like a save: a damaged outbox that claims gigabytes is never read whole.
        std::string error;
        auto text = engine::ReadDataFile(pending.string(), engine::DataKind::Save, &error);
        if (!text) engine::Debug::LogWarning("Analytics: the unsent events were dropped: " + error);
        std::istringstream in(text ? std::move(*text) : std::string());
        for (std::string line; std::getline(in, line);)
            // A line cut short by a crash is no event; the services would refuse its whole batch.
            if (nlohmann::json::accept(line)) kept.push_back(std::move(line));
    }
    {
        std::lock_guard lock(mutex_);
        // A second call changes nothing; otherwise the kept lines would enter the outbox twice.
        if (outboxOn_) return;
        outboxOn_ = true;
        // Keeps the newest lines: with a cap of 5 and 8 lines read, skip is 3 and the first three
        // are left out.
        const size_t skip = kept.size() > kOutboxLines ? kept.size() - kOutboxLines : 0;
        for (size_t i = skip; i < kept.size(); ++i) outbox_.emplace_back(nextSeq_++, std::move(kept[i]));
        // Forces a rewrite, which also clears cut or surplus lines from the file.
        outboxDirty_ = true;
    }
    wake_.notify_one();
}

// Copies the oldest lines without removing them, so a failed delivery loses nothing. The caller
// passes `last` to ConfirmSent once the batch has arrived.
AnalyticsSink::Batch AnalyticsSink::PeekOutbox(size_t max) {
    std::lock_guard lock(mutex_);
    Batch batch;
    for (size_t i = 0; i < outbox_.size() && i < max; ++i) {
        batch.lines.push_back(outbox_[i].second);
        batch.last = outbox_[i].first;
    }
    return batch;
}

void AnalyticsSink::ConfirmSent(std::uint64_t last) {
    {
        std::lock_guard lock(mutex_);
        bool removed = false;
        // Compares sequence numbers rather than counting, as the cap may have dropped lines since
        // the peek. If 5, 6 and 7 were taken and 5 has since been dropped, confirming 7 removes 6
        // and 7 and leaves 8.
        while (!outbox_.empty() && outbox_.front().first <= last) {
            outbox_.pop_front();
            removed = true;
        }
        if (!removed) return;
        outboxDirty_ = true;
    }
    wake_.notify_one();
}

size_t AnalyticsSink::OutboxSize() {
    std::lock_guard lock(mutex_);
    return outbox_.size();
}

void AnalyticsSink::Flush() {
    std::unique_lock lock(mutex_);
    // An empty queue isn't enough: the worker empties it before writing, and busy_ covers that
    // gap. Must not be called from the worker, which would wait for itself.
    idle_.wait(lock, [this] { return queue_.empty() && !busy_ && !outboxDirty_; });
}

// The day is counted in UTC, so 0 gives "1970-01-01.jsonl" whatever the local time zone.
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
        wake_.wait(lock, [this] { return stop_ || !queue_.empty() || outboxDirty_; });
        // Stops only when nothing is left to write, so lines queued before the stop still reach
        // the disk.
        if (queue_.empty() && !outboxDirty_ && stop_) break;
        std::vector<std::string> lines(std::make_move_iterator(queue_.begin()), std::make_move_iterator(queue_.end()));
        queue_.clear();
        busy_ = true;
        const bool outbox = outboxOn_;
        // Lines removed (sent or past the cap) mean the file is written anew from memory;
        // otherwise the new lines are only added to its end.
        std::vector<std::string> rewrite;
        // The flag is taken and the outbox copied under the same lock that emptied the queue. The
        // copy therefore holds this batch's outbox lines already, and appending them as well would
        // write them twice.
        const bool dirty = std::exchange(outboxDirty_, false);
        if (dirty)
            for (const auto& [seq, line] : outbox_) rewrite.push_back(line);
        lock.unlock();
        if (!lines.empty()) Write(lines);
        if (dirty)
            RewriteOutbox(rewrite);
        else if (outbox && !lines.empty())
            AppendOutbox(lines);
        lock.lock();
        busy_ = false;
        // Lines may have arrived while the lock was released; in that case waiters are left asleep
        // until a later round.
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
    // The whole batch goes to the file of the day on which it is written, not the day each line
    // was queued.
    const fs::path file = folder_ / DayFileName(now);
    std::uintmax_t size = fs::exists(file, ec) ? fs::file_size(file, ec) : 0;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        // Only the first failure to open the file raises failed_; warned_ holds back later ones.
        // The batch is then absent from the day file.
        if (!warned_) failed_ = true;
        warned_ = true;
        return;
    }
    // The extra byte is the newline. With a cap of 100 and 90 bytes present, a 9-byte line just
    // fits, while a 10-byte line ends the loop and the rest of the batch is left out of the day
    // file.
    for (const auto& line : lines) {
        // Today's file alone never passes the cap.
        if (size + line.size() + 1 > cap_) break;
        out << line << '\n';
        size += line.size() + 1;
    }
    out.close();
    Trim();
}

void AnalyticsSink::AppendOutbox(const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    // Adding to the end can leave a cut last line after a crash, which EnableOutbox filters out at
    // the next start.
    std::ofstream out(folder_ / kOutboxFile, std::ios::app | std::ios::binary);
    for (const auto& line : lines) out << line << '\n';
}

void AnalyticsSink::RewriteOutbox(const std::vector<std::string>& lines) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path file = folder_ / kOutboxFile;
    if (lines.empty()) {
        // No file stands for an empty outbox, so the next start has nothing to read.
        fs::remove(file, ec);
        return;
    }
    // Written beside and moved over, so a crash leaves the old list or the new one.
    const fs::path tmp = folder_ / (std::string(kOutboxFile) + ".tmp");
    {
        // The inner scope closes the stream, and so flushes it, before the rename. If a write is
        // seen to fail, the old file stays in place.
        std::ofstream out(tmp, std::ios::trunc | std::ios::binary);
        for (const auto& line : lines) out << line << '\n';
        if (!out) return;
    }
    fs::rename(tmp, file, ec);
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
    // Removes the oldest files until the total fits, but never the newest. With a cap of 100 and
    // sizes 40, 50 and 30, the total of 120 drops to 80 after the first removal and the loop
    // stops.
    for (size_t i = 0; total > cap_ && i + 1 < files.size(); ++i) {
        fs::remove(folder_ / files[i].first, ec);
        total -= files[i].second;
    }
}

}  // namespace analytics
