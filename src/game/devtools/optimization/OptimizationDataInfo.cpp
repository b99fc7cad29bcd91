#include "game/devtools/optimization/OptimizationDataInfo.h"

#include "engine/reflect/Enum.h"

namespace game {

std::string_view OptimizationDataInfo::GetSufix(QualityLevelsType level) {
    switch (level) {
        case QualityLevelsType::Low: return LDSufix;
        case QualityLevelsType::Medium: return MDSufix;
        default: return HDSufix;
    }
}

bool OptimizationDataInfo::IsASufix(std::optional<std::string_view> text) {
    if (!text) return false;
    for (const EnumEntry& level : EnumEntries<QualityLevelsType>()) {
        if (*text == GetSufix(static_cast<QualityLevelsType>(level.value))) return true;
    }
    return false;
}

}  // namespace game
