#pragma once

#include <string>

namespace zx {
class JsonWriter;
}

namespace Zandrix {

/// An arcade objective: an entry of the tuning record's objective list. A run that achieves
/// the first one earns reward cards.
class Objective {
public:
    virtual ~Objective() = default;

    /// The objective as the arcade's pregame message shows it.
    virtual std::string ToString() const = 0;
    /// Whether the current run has achieved it.
    virtual bool IsAchieved() const = 0;
    /// Writes the objective as an element of the objective list: its members, then "$type".
    virtual void WriteJson(zx::JsonWriter& writer) const = 0;

    /// Reward cards the objective grants.
    int NumberOfRewardCards = 0;
};

}  // namespace Zandrix
