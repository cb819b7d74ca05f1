#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/GamesService.h"

namespace Zandrix {

/// What the two score tables share: each frame until filled, the first five entries of its
/// board become rows made from the row template under the table's object.
class LeaderboardTable : public zx::Component {
public:
    /// Rows at most.
    static constexpr int kMaxRows = 5;

    /// The table was filled (an empty board fills it too).
    bool didUpdate = false;
    /// Name of the row template, each copy carrying a LeaderboardRow (editor-set).
    std::string LeaderBoardRow;

    void OnFrame() override;

protected:
    /// The board's entries, or null while there are none.
    virtual const std::vector<zx::ScoreEntry>* Entries() const = 0;
};

/// The top friends.
class TopFriendsTable : public LeaderboardTable {
protected:
    const std::vector<zx::ScoreEntry>* Entries() const override;
};

/// The top players of every kind.
class GlobalTable : public LeaderboardTable {
protected:
    const std::vector<zx::ScoreEntry>* Entries() const override;
};

}  // namespace Zandrix
