#pragma once

namespace Zandrix {

/// The interface's text styles, by key.
enum class FontKey {
    ScoreBig = 0,
    ScoreSmall = 1,
    ScoreLabel = 2,
    Stripe = 3,
    ContinueQuestion = 4,
    CircularCounter = 5,
    Busted = 6,
    BustedScore = 7,
    ScoreMedium = 8,
    CreditsName = 9,
    ContextualDamage = 10,
    ContextualScore = 11,
    FreeCashTitle = 12,
    FreeCashCoinsAmount = 13,
};

}  // namespace Zandrix
