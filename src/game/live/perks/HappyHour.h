#pragma once

#include "engine/base/DateTime.h"
#include "game/content/DefinitionNode.h"

namespace game {

/// A time during which gem packs give extra gems. Every change is announced by HAPPY_HOUR_CHANGED.
class HappyHour {
public:
    enum class AffectedPacks { ALL_PACKS, LAST_PACK_PURCHASED, LAST_PACK_PURCHASED_AND_ABOVE };

    /// One happy hour of the rules.
    struct Data {
        explicit Data(Definition definition);

        /// Otherwise a purchase starts it.
        bool triggeredByDate() const { return startDate > DateTime::min; }

        Definition def;
        bool enabled;
        /// False for one that only welcome back starts.
        bool autoStart;
        /// Runs to play after its start before the popup may show.
        int popupTriggerRunNumber;
        DateTime startDate = DateTime::min;
        DateTime endDate = DateTime::max;
    };

    bool IsActive() const { return m_data != nullptr; }
    /// None unless it is running.
    const Shared<Data>& data() const { return m_data; }
    AffectedPacks affectedPacks() const { return m_affectedPacks; }
    float minPriceAffected() const {
        return m_data->def->GetAsFloat("minPriceAffected", std::numeric_limits<float>::lowest());
    }
    float maxPriceAffected() const {
        return m_data->def->GetAsFloat("maxPriceAffected", std::numeric_limits<float>::max());
    }
    DateTime expirationTime() const { return m_expirationTime; }
    /// 0.2 is a fifth more.
    float extraGemsFactor() const { return m_extraGemsFactor; }
    /// -1 unless it is running.
    double TimeLeftSecs() const;
    int64_t ApplyHappyHourExtra(int64_t amount) const;

    void Activate(Shared<Data> data);
    /// Takes up a saved one where it was.
    void Resume(Shared<Data> data, DateTime expirationTime, float extraGemsFactor);
    /// Also starts the timer again, unless a date ends it.
    void IncreaseExtraGemsFactor();
    void Finish();

private:
    Shared<Data> m_data;
    AffectedPacks m_affectedPacks = AffectedPacks::ALL_PACKS;
    DateTime m_expirationTime;
    float m_extraGemsFactor = 0.f;
};

}  // namespace game
