#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zx {

/// Opens web and mail addresses outside the game.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Opens url when it is allowed; false (with a log line) when it is refused or fails.
    virtual bool Open(std::string_view url) = 0;
};

/// Opens only the game's own addresses (its store pages and mail address): an address is
/// allowed when it equals an entry of the list, or continues an entry with "?", "&" or "#"
/// (a query on the same page). Everything else is refused with a log line. Headless, opened
/// addresses are only recorded; in a window they go to the system.
class LocalUrlOpener final : public UrlOpener {
public:
    LocalUrlOpener(std::vector<std::string> allowed, bool launch)
        : allowed_(std::move(allowed)), launch_(launch) {}

    bool Open(std::string_view url) override;
    /// Whether url passes the list.
    bool IsAllowed(std::string_view url) const;

    /// Addresses opened, in order.
    const std::vector<std::string>& opened() const { return opened_; }
    const std::vector<std::string>& allowed() const { return allowed_; }

private:
    std::vector<std::string> allowed_;
    bool launch_;
    std::vector<std::string> opened_;
};

}  // namespace zx
