#pragma once

namespace Zandrix {

/// Something a bomb can set off.
class IDetonatable {
public:
    virtual ~IDetonatable() = default;
    /// Sets it off.
    virtual void Detonate() = 0;
};

}  // namespace Zandrix
