/*
 * Shows a made-up sponsor's card as an ad and runs its countdown on top of the scripted provider,
 * which keeps the time and the showing state. Show sets the length, OnShown paints the card and
 * frees the pointer, Tick updates the text and offers the close button at zero, and OnClosed puts
 * the pointer back. The static helpers reach the running card through MaxAdManager.
 */
#include "ui/ads/AdCard.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/resources/Localization.h"
#include "online/MaxAdManager.h"
#include "ui/widgets/Palette.h"

namespace {
struct Sponsor {
    const char* headline;
    const char* tagline;
    std::uint32_t colour;
};
// Made-up products of the town's shops.
const Sponsor kSponsors[] = {
    {"Shine & Go", "Showroom gloss in one wipe", 0x4C9BE8},
    {"Turbo Tyres", "Grip for every road in town", 0xF28C28},
    {"Night Owl Garage", "Open late, fixed by morning", 0x3CC47C},
    {"Crest Club", "Drive in style, skip the queue", 0xF5C542},
};

// Replaces the first "{0}" only; a text without it is returned unchanged.
std::string Fill(std::string text, int seconds) {
    const auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
}
}  // namespace

void AdCard::Show(ads::AdUnit unit) {
    // Set before the base call, so the new length is in place when the base class starts the ad.
    watchSeconds = unit == ads::AdUnit::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    ScriptedAdProvider::Show(unit);
}

void AdCard::OnShown() {
    ++adsShown;
    // No real count is negative, so the first Tick of each showing always refreshes the countdown
    // and close button.
    lastSecond_ = -1;
    Paint();
    if (root) root->SetActive(true);
    if (closeButton) closeButton->SetActive(false);
    // The close button needs a pointer, whatever the game had.
    savedLock_ = engine::Cursor::lockState;
    // Both cursor settings must be saved before the lines below overwrite them, as OnClosed
    // restores from these copies.
    savedVisible_ = engine::Cursor::visible;
    engine::Cursor::lockState = engine::CursorLockMode::None;
    engine::Cursor::visible = true;
    if (kind)
        kind->text = engine::Localization::Get(ShowingUnit() == ads::AdUnit::Rewarded ? "ad_card_rewarded" : "ad_card_sponsored");
    Tick(0.0f);
}

void AdCard::OnClosed() {
    if (root) root->SetActive(false);
    engine::Cursor::lockState = savedLock_;
    engine::Cursor::visible = savedVisible_;
}

void AdCard::Tick(float unscaledDelta) {
    ScriptedAdProvider::Tick(unscaledDelta);
    if (!Showing()) return;
    // Tested ahead of the unchanged-second return below, which would otherwise swallow key presses
    // once the count rests at 0.
    if (Finished() && (engine::Input::GetKeyDown(engine::Key::Enter) || engine::Input::GetKeyDown(engine::Key::Escape) ||
                       engine::Input::GetKeyDown(engine::Key::NumpadEnter))) {
        Close();
        return;
    }
    // Rounds up, so 4.2 s left reads as 5 and 0 appears only when the time is really over. The
    // widgets are touched once per change of this number, not on every frame.
    const int left = std::max(0, int(std::ceil(Remaining())));
    if (left == lastSecond_) return;
    lastSecond_ = left;
    if (countdown) {
        countdown->text = left > 0 ? Fill(engine::Localization::Get(ShowingUnit() == ads::AdUnit::Rewarded
                                                                        ? "ad_card_reward_in"
                                                                        : "ad_card_ends_in"),
                                          left)
                                   : std::string();
    }
    if (closeButton) closeButton->SetActive(left == 0);
}

void AdCard::Paint() {
    // OnShown has already raised adsShown, so the first card takes entry 1 and the fourth wraps to
    // entry 0.
    const Sponsor& s = kSponsors[adsShown % (sizeof kSponsors / sizeof kSponsors[0])];
    if (headline) headline->text = s.headline;
    if (tagline) tagline->text = s.tagline;
    // The picture: a sky band, a road and a car in the sponsor's colour.
    const engine::Color accent = palette::Hex(s.colour);
    const engine::Color shades[] = {palette::Hex(0x33415C), palette::Hex(0x2E3646), accent,
                                    accent * 0.8f,          palette::Hex(0x11151C), palette::Hex(0x11151C)};
    // Stops at the shorter of the two lists. Alpha is forced to 1 because scaling the accent by
    // 0.8 may scale its alpha as well.
    for (size_t i = 0; i < picture.size() && i < std::size(shades); ++i)
        if (picture[i]) picture[i]->color = engine::Color(shades[i].r, shades[i].g, shades[i].b, 1.0f);
}

// Does nothing when the manager is absent or its provider is not a scripted one.
void AdCard::CloseShown() {
    if (auto* m = MaxAdManager::Instance())
        if (auto* card = dynamic_cast<ads::ScriptedAdProvider*>(m->Provider())) card->Close();
}

std::string AdCard::CycleFill() {
    auto* m = MaxAdManager::Instance();
    auto* card = m ? dynamic_cast<ads::ScriptedAdProvider*>(m->Provider()) : nullptr;
    if (!card) return "";
    // Steps through six modes and wraps from 5 to 0, so the 6 must match the number of AdFill
    // values.
    card->fill = ads::AdFill((int(card->fill) + 1) % 6);
    // A unit that failed keeps its retry; a filled one is loaded now.
    if (card->fill == ads::AdFill::Fill || card->fill == ads::AdFill::FailShow || card->fill == ads::AdFill::CloseEarly ||
        card->fill == ads::AdFill::RewardTwice) {
        if (!card->IsReady(ads::AdUnit::Interstitial)) m->LoadInterstitial();
        if (!card->IsReady(ads::AdUnit::Rewarded)) m->LoadRewardedAd();
    }
    return ads::AdFillName(card->fill);
}
