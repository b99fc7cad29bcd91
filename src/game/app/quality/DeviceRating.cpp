/*
 * Looks up a device's core count, graphics memory and processor frequency in tables built from the
 * definitions, with one rating for each. Boundaries are upper limits for the first two and lower
 * limits for the frequency. The tables are built afresh for each device rated.
 */
#include "game/app/quality/DeviceRating.h"

#include "game/app/quality/SystemInfo.h"
#include "game/content/DefinitionsManager.h"

namespace game {
namespace {

struct Row {
    float rating;
    float boundary;
};

/// From the properties "<name>Rating" and "<name>Boundary", in rising order of rating.
std::vector<Row> Table(const std::string& name) {
    std::vector<Row> rows;
    for (const Definition& row :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::DEVICE_RATING_SETTINGS)) {
        // The three tables share one category, so a row need not have a rating for this one.
        if (!row->Has(name + "Rating")) continue;
        rows.push_back({row->GetAsFloat(name + "Rating", 1.f), row->GetAsFloat(name + "Boundary", 1.f)});
    }
    std::ranges::stable_sort(rows, {}, &Row::rating);
    return rows;
}

float RatingUpTo(const std::vector<Row>& table, int value) {
    // With boundaries 2 and 4 rated 0.3 and 0.6, a value of 3 gives 0.6 and 5 gives 1.
    const auto row = std::ranges::find_if(table, [&](Row r) { return r.boundary >= static_cast<float>(value); });
    return row == table.end() ? 1.f : row->rating;
}

}  // namespace

DeviceRating DeviceRating::Of(const SystemInfo& device) {
    DeviceRating rating{.cpuCores = RatingUpTo(Table("cpuCores"), device.processorCount),
                        .gfxMemory = RatingUpTo(Table("gpuMemory"), device.graphicsMemorySize)};
    for (const Row& row : Table("cpuFreq")) {
        // No break: the last boundary reached wins, and below them all the rating stays 0.
        if (row.boundary <= static_cast<float>(device.processorFrequency)) rating.cpuFrequency = row.rating;
    }
    return rating;
}

float DeviceRating::overall() const {
    return Math::Clamp01(cpuFrequency);
}

float DeviceRating::extended() const {
    return Math::Clamp01((cpuCores + gfxMemory) * 0.5f);
}

}  // namespace game
