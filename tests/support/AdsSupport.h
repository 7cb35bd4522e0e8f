#pragma once
// Scripted ads for tests: whether an ad is ready, whether it runs to its end
// and whether it stays on screen until the test finishes it.
#include <memory>

#include "online/MaxAdManager.h"
#include "online/ads/AdProvider.h"

namespace ads_support {

inline ads::ScriptedAdProvider* Scripted(MaxAdManager* m) {
    return m ? dynamic_cast<ads::ScriptedAdProvider*>(m->Provider()) : nullptr;
}

// A fresh provider: `ready` false gives no fill; `finished` false closes the
// ad before its end; `deferred` keeps it on screen until Finish.
inline ads::ScriptedAdProvider* Use(MaxAdManager* m, bool ready, bool finished = true, bool deferred = false) {
    auto p = std::make_unique<ads::ScriptedAdProvider>();
    p->fill = !ready ? ads::AdFill::NoFill : (finished || deferred ? ads::AdFill::Fill : ads::AdFill::CloseEarly);
    p->waitForClose = deferred;
    p->watchSeconds = deferred ? 5.0f : 0.0f;
    auto* raw = p.get();
    m->SetProvider(std::move(p));
    return raw;
}

// Ends a deferred ad: run to its end and closed, or closed early.
inline void Finish(MaxAdManager* m, bool toTheEnd) {
    auto* p = Scripted(m);
    if (!p || !p->Showing()) return;
    if (toTheEnd) p->Tick(p->Remaining() + 0.01f);
    p->Close();
}

}  // namespace ads_support
