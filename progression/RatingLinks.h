#pragma once

#include <string>
#include <vector>

namespace Zandrix {

/// The addresses the rating popup opens, which are the URL opener's allowed list too.
struct RatingLinks {
    /// The feedback e-mail's address.
    static constexpr const char* kFeedbackAddress = "feedback@zandrix.example";
    /// The app's store identifiers.
    static constexpr const char* kAndroidStoreId = "com.zandrix.game";
    static constexpr const char* kIOSStoreId = "1500000001";
    /// The prepared feedback mail's subject and body.
    static constexpr const char* kFeedbackQuery =
        "?subject=Feedback%20for%20Zandrix&body=Here%27s%20what%20I%20think%20about%20your%20game%"
        "3A%0A";

    /// "mailto:" and the feedback address.
    static std::string FeedbackMail() { return std::string("mailto:") + kFeedbackAddress; }
    /// The Android store's page of the app.
    static std::string AndroidRatingPage() {
        return std::string("market://details?id=") + kAndroidStoreId;
    }
    /// The App Store's rating page of the app.
    static std::string IOSRatingPage() {
        return std::string("itms-apps://itunes.apple.com/app/id") + kIOSStoreId +
               "?action=write-review";
    }
    /// The app's store pages, named in shared screenshots (not opened).
    static std::string AndroidStorePage() {
        return std::string("https://play.google.com/store/apps/details?id=") + kAndroidStoreId;
    }
    static std::string IOSStorePage() {
        return std::string("https://apps.apple.com/app/id") + kIOSStoreId;
    }
    /// The addresses the game may open.
    static std::vector<std::string> AllowedUrls() {
        return {FeedbackMail(), AndroidRatingPage(), IOSRatingPage()};
    }
};

}  // namespace Zandrix
