#pragma once

namespace Zandrix {

/// The bomb display of the driving screen, as the spawners and the player's car read it.
class IBombsCounter {
public:
    virtual ~IBombsCounter() = default;
    /// The player's car carries a bomb.
    virtual bool HasBombs() const = 0;
    /// The player's car carries as many bombs as it can.
    virtual bool HasReachedCap() const = 0;
    /// One bomb more, or one less, on the display.
    virtual void AddBomb() = 0;
    virtual void RemoveBomb() = 0;
};

}  // namespace Zandrix
