#pragma once

#include <string>
#include <string_view>

namespace zx {

class PreferencesStore;

/// The store key that holds the device id.
inline constexpr std::string_view kDeviceIdKey = "zx.deviceUniqueIdentifier";

/// The device's unique identifier: 32 random lower-case hexadecimal digits, made on first use
/// and kept in the store. It identifies the player: never write it to a log.
std::string DeviceId(PreferencesStore& store);

}  // namespace zx
