#pragma once

#include "engine/reflect/Asset.h"
#include "engine/scene/Component.h"
#include "game/meta/rewards/Reward.h"

namespace engine {
class Text;
}

namespace game {

class Localizer;

/// Which thumbnail a reward list shows for each kind of reward.
class RewardsSettings : public Asset {
    CLASS(RewardsSettings, Asset)

public:
    struct RewardTemplateSetup {
        RECORD(RewardTemplateSetup)

        std::string type{"sc"};  // a reward's type code
        std::string thumbnailTemplate;
    };

    /// The first setup of that type code; none for a code that has none.
    Ptr<SceneObject> GetTemplate(std::string_view typeCode) const;

    std::vector<RewardTemplateSetup> m_itemTypesSetup;
};

/// A small picture of a reward, which fills itself from it.
class IRewardThumbnail : public Component {
    CLASS(IRewardThumbnail, Component)

public:
    virtual void Initialize(const Metagame::Reward& reward) {}
};

class RewardThumbnailCoins : public IRewardThumbnail {
    CLASS(RewardThumbnailCoins, IRewardThumbnail)

public:
    void Initialize(const Metagame::Reward& reward) override;

protected:
    Ref<Text> m_amount;
};

class RewardThumbnailGems final : public RewardThumbnailCoins {
    CLASS(RewardThumbnailGems, RewardThumbnailCoins)
};

class RewardThumbnailEgg final : public RewardThumbnailCoins {
    CLASS(RewardThumbnailEgg, RewardThumbnailCoins)

public:
    void Initialize(const Metagame::Reward& reward) override;

private:
    Ref<SceneObject> m_iconCommon;
    Ref<SceneObject> m_iconRare;
    Ref<SceneObject> m_iconBetter;
    Ref<SceneObject> m_iconBaby;
    Ref<SceneObject> m_iconEpic;
};

class RewardThumbnailPet final : public IRewardThumbnail {
    CLASS(RewardThumbnailPet, IRewardThumbnail)

public:
    void Initialize(const Metagame::Reward& reward) override;

private:
    Ref<SceneObject> m_questionMark;
    std::vector<Ref<SceneObject>> m_rarityIcon;
};

class RewardThumbnailSkin final : public IRewardThumbnail {
    CLASS(RewardThumbnailSkin, IRewardThumbnail)

public:
    void Initialize(const Metagame::Reward& reward) override;

private:
    void OnCreate() override;

    Ref<SceneObject> m_questionMark;
    Ref<Transform> m_tierContainer;
};

/// A thumbnail and its label, in a reward list.
class RewardPreview final : public Component {
    CLASS(RewardPreview, Component)

public:
    void Initalize(SceneObject* icon, std::string_view text);

private:
    void OnCreate() override;

    Ref<Transform> m_iconContainer;
    Ref<Text> m_label;
};

/// How many missions may still be skipped today by watching an advertisement; it follows the day's uses.
class RestSkip final : public Component {
    CLASS(RestSkip, Component)

public:
    static constexpr float REFRESH_PERIOD = 0.5f;

    int usesPerDay() const { return m_usesPerDay; }
    void RefreshLabel();

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Localizer> m_theskip;
    float m_timer = 0.f;
    int m_usesPerDay = 0;
};

namespace RewardThumbnails {

/// One preview for each reward under `container`, its thumbnail from the settings and its label the reward's name.
void Populate(Transform& container, std::span<const RewardPtr> rewards, const RewardsSettings& settings,
              const SceneObject& previewTemplate);

}  // namespace RewardThumbnails

}  // namespace game
