/*
 * Makes a store channel's adapter by looking its protocol name up in a table of names and maker
 * functions.
 */
#include "game/china/platform/channels/InstalledChannel.h"

#include "game/china/platform/channels/PlatformChannelOfficial.h"
#include "game/china/platform/channels/StoreChannels.h"

namespace game {
namespace {

// Gives each adapter a maker of the same signature, so that plain function pointers can stand in a
// constexpr table.
template <class Adapter>
std::unique_ptr<IPlatformChannelBase> Make() {
    return std::make_unique<Adapter>();
}

struct Entry {
    std::string_view name;
    std::unique_ptr<IPlatformChannelBase> (*make)();
};

constexpr Entry ADAPTERS[] = {
    {"official", Make<PlatformChannelOfficial>},
    {"baidu", Make<PlatformChannelBaidu>},
    {"233", Make<PlatformChannel233>},
    {"4399", Make<PlatformChannel4399>},
    {"huawei", Make<PlatformChannelHuaWei>},
    {"migu", Make<PlatformChannelMiGu>},
    {"mmy", Make<PlatformChannelMoMoYu>},
    {"oppo", Make<PlatformChannelOppo>},
    {"uc", Make<PlatformChannelUC>},
    {"vivo", Make<PlatformChannelViVo>},
    {"wex", Make<PlatformChannelWex>},
    {"xiaomi", Make<PlatformChannelXiaoMi>},
};

}  // namespace

// Each successful call makes a new adapter, which the caller owns. Case matters: "huawei" finds
// PlatformChannelHuaWei, "Huawei" gives null.
std::unique_ptr<IPlatformChannelBase> MakeChannelAdapter(std::string_view protocolName) {
    const auto found = std::ranges::find(ADAPTERS, protocolName, &Entry::name);
    return found == std::end(ADAPTERS) ? nullptr : found->make();
}

}  // namespace game
