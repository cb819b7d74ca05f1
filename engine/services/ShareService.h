#pragma once

#include <string>
#include <string_view>

namespace zx {

/// Shares a picture and a text through the platform's share sheet.
class ShareService {
public:
    virtual ~ShareService() = default;
    /// Shares the PNG at pngPath (may be empty for text only) with text; false on failure.
    virtual bool Share(std::string_view pngPath, std::string_view text) = 0;
};

/// Shares into app-data: the picture is copied to "shared.png" and the text written to
/// "shared.txt", replacing the previous share.
class LocalShare final : public ShareService {
public:
    /// Writes into folder (ending with '/').
    explicit LocalShare(std::string folder) : folder_(std::move(folder)) {}

    bool Share(std::string_view pngPath, std::string_view text) override;

    /// Shares made.
    int shareCount() const { return shareCount_; }
    std::string picturePath() const { return folder_ + "shared.png"; }
    std::string textPath() const { return folder_ + "shared.txt"; }

private:
    std::string folder_;
    int shareCount_ = 0;
};

}  // namespace zx
