#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/live/global/GlobalEventUserData.h"

namespace engine {
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game {

class Localizer;
class RemoteImageLoader;

/// One line of a community event's leaderboard.
class GlobalEventsLeaderboardPill : public Component {
    CLASS(GlobalEventsLeaderboardPill, Component)

public:
    void InitWithData(const GlobalEventUserData& data);

private:
    Ref<Text> m_positionText;
    std::vector<Color> m_positionTextColors{
        {0.78f, 0.53f, 0.04f}, {0.45f, 0.52f, 0.6f}, {0.63f, 0.33f, 0.18f}, {0.35f, 0.23f, 0.13f}};
    /// The player's picture, when the line has room for one.
    Ref<RemoteImageLoader> m_picture;
    Ref<Text> m_nameText;
    Ref<Text> m_scoreText;
};

/// The leaderboard of the community event, with the player's own line among the others and kept in sight.
class GlobalEventsLeaderboardView : public Component {
    CLASS(GlobalEventsLeaderboardView, Component)

public:
    /// Lays out the rows and the player's line.
    void Refresh(const std::vector<GlobalEventUserData>& rows, const GlobalEventUserData& player);
    void OnPlayerPillClick();
    Ptr<GlobalEventsLeaderboardPill> playerPill() const { return m_playerPill; }
    const std::vector<Ref<GlobalEventsLeaderboardPill>>& pills() const { return m_pills; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    void OnLeaderboardUpdated();
    Ptr<GlobalEventsLeaderboardPill> MakePill(SceneObject* source, SceneObject* parent);

    Ref<Localizer> m_titleText;
    Ref<ScrollView> m_scrollList;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_scrollGroup;
    Ref<SceneObject> m_pillPrefab;
    Ref<SceneObject> m_playerPillPrefab;
    int m_maxPills = 100;
    float m_listPadding = 0.f;
    float m_pillSpacing = 5.f;
    float m_playerPillMarginOffset = -15.f;

    std::vector<Ref<GlobalEventsLeaderboardPill>> m_pills;
    Ref<GlobalEventsLeaderboardPill> m_playerPill;
    Ref<RectTransform> m_playerPillSlot;
};

}  // namespace game
