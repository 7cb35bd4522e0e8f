/*
 * Moves waiting analytics lines from the sink to the services, driven by a call each frame. Tick
 * peeks a batch, builds one JSON body from its lines and sends it; the continuation then either
 * confirms the batch's last sequence number to the sink or sets the time of the next try. What the
 * continuation needs sits in a shared state that it holds weakly, because a reply may come after
 * the uploader is gone.
 */
#include "online/analytics/AnalyticsUploader.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "online/analytics/AnalyticsSink.h"
#include "online/services/ServicesApi.h"

namespace analytics {

AnalyticsUploader::AnalyticsUploader(AnalyticsSink& sink, Send send)
    : state_(std::make_shared<State>()), send_(std::move(send)) {
    state_->sink = &sink;
    clock = [] { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); };
}

AnalyticsUploader::~AnalyticsUploader() { state_->sink = nullptr; }

void AnalyticsUploader::Tick() {
    State& s = *state_;
    if (s.inFlight || !s.sink || !send_) return;
    const double now = clock();
    if (now < s.next) return;
    auto batch = s.sink->PeekOutbox(kBatchLines);
    if (batch.lines.empty()) {
        s.next = now + kIdleSeconds;
        return;
    }
    engine::Json events = engine::Json::array();
    std::size_t dropped = 0;
    for (const auto& line : batch.lines) {
        // The outbox is a file on disk: a line nested past the bound would
        // overflow the stack when the batch is copied and written out.
        auto j = engine::ParseJson(line);
        if (j && j->is_object())
            events.push_back(std::move(*j));
        else
            ++dropped;
    }
    if (dropped)
        engine::Debug::LogWarning("Analytics: " + std::to_string(dropped) +
                                  " unreadable line(s) of the outbox were dropped");
    // With no readable line there is nothing to send, so the batch is confirmed here, or Tick
    // would peek the same lines again and again. next is left alone, so the following call looks
    // at the lines behind them.
    if (events.empty()) {
        s.sink->ConfirmSent(batch.last);
        return;
    }
    s.inFlight = true;
    std::weak_ptr<State> weak = state_;
    auto clockCopy = clock;
    send_(engine::Json{{"events", std::move(events)}})
        .ContinueWith([weak, clockCopy, last = batch.last](const engine::Task<engine::Json>& t) {
            auto st = weak.lock();
            if (!st) return;
            st->inFlight = false;
            bool taken = false, drop = false;
            try {
                (void)t.Result();
                taken = true;
            } catch (const services::ServicesError& e) {
                // Only a Validation error drops the batch; a rate limit or a sign-in error leaves
                // both flags false and the lines waiting.
                drop = e.kind == services::ErrorKind::Validation;
                if (drop) engine::Debug::LogWarning(std::string("Analytics: the services refused a batch: ") + e.what());
            } catch (const std::exception&) {
            }
            const double now = clockCopy();
            if (taken || drop) {
                // last covers the unreadable lines too, so they leave along with the sent ones.
                if (st->sink) st->sink->ConfirmSent(last);
                st->sent += taken;
                st->retry = kFirstRetrySeconds;
                st->next = now + kNextBatchSeconds;
            } else {
                st->next = now + st->retry;
                // Failures in a row wait 30, 60, 120, 240, 480 and then 600 seconds, where 960 is
                // capped.
                st->retry = std::min(st->retry * 2, kMaxRetrySeconds);
            }
        });
}

}  // namespace analytics
