#pragma once
// The pages of the tablet screen's opener, as the town's tablet builds them
// and its scripted driver opens them.

namespace scenekit {

enum Page { kHome = 0, kSale = 1, kGallery = 2, kCamera = 3, kTax = 4, kWeb = 5, kFeedback = 6 };

}  // namespace scenekit
