/*
 * Lists the advert fields once, so the declaration below and the hub's reset work from the same
 * entries; only OnRewardLoadFailed starts without a handler.
 */
#pragma once
#include "base/hub/InterstitialAdType.h"
#include "base/hub/SubHubFields.h"

// The adverts and their rewards.
#define CARLOT_HUB_ADS_FIELDS(GETTER, UNSET, EMPTY)         \
    UNSET(OnRewardLoadFailed)                               \
    EMPTY(OnSetCurrentGiftPart)                             \
    EMPTY(OnShowInterstitialAd, hub::InterstitialAdType)    \
    EMPTY(OnSuccessfulWatchingDecorationAd)                 \
    EMPTY(OnSuccessfulWatchingRepairAd)

CARLOT_HUB_DECLARE(CARLOT_HUB_ADS_FIELDS)
