#pragma once

namespace Zandrix {

/// A bomb display of the driving screen (the bomb bar or the near-car counter), as the driving
/// screen, the player's car, the bomb spawner and the tutorial drive it. The car's count is
/// changed before AddBomb and RemoveBomb are called.
class IBombsCounter {
public:
    virtual ~IBombsCounter() = default;
    /// Rebuilds the display from the car's capacity and count.
    virtual void Show() = 0;
    /// Takes the display off the screen.
    virtual void Hide() = 0;
    /// One bomb more on the display (the car's count already raised).
    virtual void AddBomb() = 0;
    /// One bomb less on the display (the car's count already lowered).
    virtual void RemoveBomb() = 0;
    /// The player's car carries a bomb.
    virtual bool HasBombs() const = 0;
    /// The player's car carries as many bombs as it can.
    virtual bool HasReachedCap() const = 0;
    /// The display's object on or off.
    virtual void SetActive(bool isActive) = 0;
    /// The display's object's own active state.
    virtual bool IsActive() const = 0;
    /// Deletes every slot of the display.
    virtual void DeleteAllBombSlots() = 0;
    /// Pulses the display to draw the player's eye, and stops the pulse.
    virtual void CallAttentionToBombs() = 0;
    virtual void StopCallAttentionToBombs() = 0;
};

}  // namespace Zandrix
