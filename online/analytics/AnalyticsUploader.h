#pragma once
// Sends the sink's outbox to the services in batches, from the main thread,
// one batch in flight at a time. A batch that gets no answer (or a busy or
// failing server) stays in the outbox and is tried again later, each wait
// twice the last up to ten minutes; a batch the services refuse as malformed
// can never be taken and is dropped, so it cannot block the lines after it.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Json.h"
#include "engine/task/Task.h"

namespace analytics {

class AnalyticsSink;

class AnalyticsUploader {
public:
    // Posts {"events":[...]} to the services; faults with services::ServicesError.
    using Send = std::function<engine::Task<engine::Json>(const engine::Json& body)>;
    static constexpr size_t kBatchLines = 50;
    static constexpr double kIdleSeconds = 30;      // between looks at an empty outbox
    static constexpr double kNextBatchSeconds = 1;  // after a batch was taken
    static constexpr double kFirstRetrySeconds = 30;
    static constexpr double kMaxRetrySeconds = 600;

    AnalyticsUploader(AnalyticsSink& sink, Send send);
    ~AnalyticsUploader();
    AnalyticsUploader(const AnalyticsUploader&) = delete;
    AnalyticsUploader& operator=(const AnalyticsUploader&) = delete;

    // Every frame: starts a send when one is due and none is in flight.
    void Tick();
    bool sending() const { return state_->inFlight; }
    // Seconds on `clock` when the next send may start.
    double nextTry() const { return state_->next; }
    std::uint64_t batchesSent() const { return state_->sent; }

    // Real seconds; tests set their own.
    std::function<double()> clock;

private:
    struct State {
        AnalyticsSink* sink = nullptr;  // cleared when the uploader goes
        bool inFlight = false;
        double next = 0, retry = kFirstRetrySeconds;
        std::uint64_t sent = 0;
    };

    std::shared_ptr<State> state_;
    Send send_;
};

}  // namespace analytics
