/*
 * Returns the stored id when it has 32 characters, and otherwise makes a new one and stores it,
 * replacing whatever was there.
 */
#include "engine/platform/DeviceId.h"

#include <random>

#include "engine/platform/PreferencesStore.h"

namespace zx {

std::string DeviceId(PreferencesStore& store) {
    std::string id = store.GetString(kDeviceIdKey);
    if (id.size() == 32)
        return id;
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    id.clear();
    for (int i = 0; i < 4; ++i) {
        uint32_t bits = entropy();
        // Takes the lowest four bits first, so 0x1234abcd is appended as "dcba4321".
        for (int k = 0; k < 8; ++k, bits >>= 4)
            id += kHex[bits & 0xf];
    }
    store.SetString(kDeviceIdKey, id);
    return id;
}

}  // namespace zx
