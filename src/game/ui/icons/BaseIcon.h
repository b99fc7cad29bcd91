#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class GVAddressablesLoader;
class UI3DAddressablesLoader;

/// Shows an icon of the rules, as a sprite or as a model. Any of its three pictures may be missing.
class BaseIcon : public Component {
    CLASS(BaseIcon, Component)

public:
    /// An unknown sku shows nothing, and a model that is not on the device the default picture. Neither finishes.
    void LoadIcon(std::string_view sku);
    /// The picture that `LoadIcon` shows for a flat icon; none for an unknown sku or a model.
    static std::optional<std::string> PicturePathOf(std::string_view sku);
    void ForceShowDefaultIcon();
    bool Is3DIcon() const { return m_is3DIcon; }
    bool IsLoadFinished() const { return m_isLoadFinished; }

    BoundEvent<> OnLoadFinished;

private:
    /// `picture` may be none.
    void ShowOnly(const Component* picture);
    void OnModelLoaded(GVAddressablesLoader&);
    void Finish();

    Ref<Image> m_2dIcon;
    Ref<UI3DAddressablesLoader> m_3dIcon;
    Ref<Image> m_defaultImage;
    int m_renderQueue = 0;  // 0 leaves the picture's own

    bool m_is3DIcon = false;
    bool m_isLoadFinished = false;
};

}  // namespace game
