/*
 * Gives the interface's sprites fixed numeric keys and declares the lookup from key to name. The
 * lookup's table is indexed by these numbers, so the two must change together.
 */
#pragma once

#include <string_view>

namespace Zandrix {

/// The interface's sprites, by key.
enum class SpriteKey {
    // Values are written out, so inserting a member does not shift the others. A new key takes an
    // unused number and needs its name at that index in SpriteKeyName's table.
    Default = 0,
    Gauge = 1,
    BombIcon = 2,
    HPIcon = 3,
    Marker = 4,
    MarkerSocket = 5,
    MarkerMask = 6,
    ButtonWrapper = 7,
    ButtonInner = 8,
    GearIcon = 9,
    CupIcon = 10,
    BigPlayIcon = 11,
    ShareIcon = 12,
    VideoIcon = 13,
    StarIcon = 14,
    BunchOfCoinsIcon = 15,
    MusicIcon = 16,
    SoundIcon = 17,
    VibrationIcon = 18,
    // 19 is skipped; the name table keeps an empty entry there, so that value yields "?".
    ReplayTutorialIcon = 20,
    CreditsIcon = 21,
    BackIcon = 22,
    CoinToken = 23,
    BombOverlay = 24,
    InputArea = 25,
    CircularCounterOuter = 26,
    IconOffSlash = 27,
    BigButtonWrapper = 28,
    BigButtonInner = 29,
    CircularCounterInner = 30,
    PauseButton = 31,
    SmallButtonWrapper = 32,
    SmallButtonInner = 33,
    StripeButton = 34,
    ContinueOverlay = 35,
    BestScoreLabel = 36,
    StripeButtonShadow = 37,
    StoreContainer = 38,
    StoreMarker = 39,
    CommonStripe = 40,
    RareStripe = 41,
    CustomStripe = 42,
    OpenBriefcase = 43,
    ClosedBriefcase = 44,
    BigCoinToken = 45,
    CarStoreIcon = 46,
};

/// The key's member name ("BombIcon"); "?" for a value without a name.
std::string_view SpriteKeyName(SpriteKey key);

}  // namespace Zandrix
