/*
 * Draws a contact sheet of one resource with an engine that renders off screen. The path is tried
 * as a template first and as a model second. Interface templates are shot at three screen shapes,
 * other things from three directions and then in poses from their clips. Every shot runs a frame
 * and copies the screen, so whatever it should show has to be posed and aimed beforehand.
 */
#include "bake/sheet/Sheet.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ClipTrack.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/model/ModelInstance.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"

namespace bake {

namespace {

constexpr int VIEW_SIDE = 560;
// Eight poses fill a row: 8 * 210 = 1680, the same as three views of 560. The sheet's width is
// taken from the views, so the two must stay equal.
constexpr int POSE_SIDE = 210;
constexpr int POSES_PER_CLIP = 4;
constexpr int CLIPS_PER_ROW = 2;
/// Long enough for a popup to open.
constexpr int SETTLING_FRAMES = 30;

struct View {
    const char* name;
    Vec3 cameraAngles;
};

constexpr View VIEWS[] = {{"front", {0, 180, 0}}, {"side", {0, -90, 0}}, {"above", {40, -135, 0}}};
constexpr Vec3 POSE_ANGLES{10, -110, 0};

class Stage {
public:
    explicit Stage(Engine& engine) : m_engine(engine), m_root(Resources::LoadTemplate("sheet/Stage")->Instantiate()) {}

    Picture DrawInterface(const SceneObject& source) {
        const Ptr<SceneObject> piece = source.Instantiate(m_root->Find("screen"));
        if (const Ptr<Animator> animator = piece->GetComponent<Animator>()) animator->SetTrigger("open");
        for (int frame = 0; frame < SETTLING_FRAMES; ++frame) m_engine.Frame();

        // A 16:9 shot above one at 4:3 and one at about 21:9, with gaps of 4: 720 + 4 + 348 = 1072
        // and 464 + 4 + 812 = 1280. Each is drawn at its own size, not scaled.
        Picture sheet(1280, 1072);
        sheet.Paste(Shoot(1280, 720, ""), 0, 0, 0);
        sheet.Paste(Shoot(464, 348, ""), 0, 724, 0);
        sheet.Paste(Shoot(812, 348, ""), 468, 724, 0);
        return sheet;
    }

    Picture DrawFigure(SceneObject& figure) {
        // A running animator would overwrite the poses set below.
        if (const Ptr<Animator> animator = figure.GetComponentInChildren<Animator>()) animator->setEnabled(false);
        m_engine.Frame();
        const Bounds bounds = BoundsOf(figure);
        const Ptr<ModelInstance> instance = figure.GetComponentInChildren<ModelInstance>();
        std::span<const ModelAnimation> clips;
        if (instance) clips = instance->model()->animations();

        const int clipCount = static_cast<int>(clips.size());
        // Clip rows are rounded up: 3 clips need (3 + 1) / 2 = 2 rows, for a height of 560 + 420 =
        // 980. Without a model instance there are no clips, and the sheet ends below the views.
        Picture sheet(3 * VIEW_SIDE, VIEW_SIDE + (clipCount + CLIPS_PER_ROW - 1) / CLIPS_PER_ROW * POSE_SIDE);
        for (int i = 0; i < std::ssize(VIEWS); ++i) {
            Aim(bounds, VIEWS[i].cameraAngles);
            sheet.Paste(Shoot(VIEW_SIDE, VIEW_SIDE, VIEWS[i].name), i * VIEW_SIDE, 0, 0);
        }
        Aim(bounds, POSE_ANGLES);
        for (int i = 0; i < clipCount * POSES_PER_CLIP; ++i) {
            constexpr int COLUMNS = POSES_PER_CLIP * CLIPS_PER_ROW;
            const ModelAnimation& clip = clips[i / POSES_PER_CLIP];
            const int step = i % POSES_PER_CLIP;
            // Poses are taken at 0, 1/4, 1/2 and 3/4 of the clip. For i 13 that is clip 3 at step
            // 1, drawn in column 5 of the second row.
            Pose(*instance, clip, clip.length * static_cast<float>(step) / POSES_PER_CLIP);
            sheet.Paste(Shoot(POSE_SIDE, POSE_SIDE, step == 0 ? clip.name : ""), i % COLUMNS * POSE_SIDE,
                        VIEW_SIDE + i / COLUMNS * POSE_SIDE, 0);
        }
        return sheet;
    }

private:
    static Bounds BoundsOf(const SceneObject& figure) {
        const std::vector<Renderer*> renderers = figure.GetComponentsInChildren<Renderer>();
        if (renderers.empty()) throw std::runtime_error(fmt::format("{} has nothing to draw", figure.name()));
        // Starts from a real renderer's bounds, because an empty box would draw the origin into
        // the result.
        Bounds bounds = renderers.front()->bounds();
        for (const Renderer* renderer : renderers) bounds.Encapsulate(renderer->bounds());
        return bounds;
    }

    static void Pose(const ModelInstance& instance, const ModelAnimation& clip, float seconds) {
        // Every node goes back to rest first. A clip sets only what it has channels for, so the
        // remaining nodes would keep the pose of the clip before.
        for (const ModelNode& node : instance.model()->nodes()) {
            if (const Ptr<SceneObject> object = instance.object().FindDescendant(node.name))
                object->transform().SetLocal(node.position, node.rotation, node.scale);
        }
        for (const ModelChannel& channel : clip.channels) {
            Transform& bone = *instance.transform().Find(channel.path);
            const auto [x, y, z, w] = ClipTrack(channel).Sample(seconds);
            switch (channel.property) {
                case ModelProperty::Position: bone.setLocalPosition({x, y, z}); break;
                case ModelProperty::Rotation: bone.setLocalRotation(Quat(x, y, z, w).normalized()); break;
                case ModelProperty::Scale: bone.setLocalScale({x, y, z}); break;
            }
        }
    }

    void Aim(const Bounds& bounds, Vec3 angles) const {
        constexpr float ROOM = 1.2f;
        Camera& camera = *m_root->GetComponentInChildren<Camera>();
        const float reach = std::max({bounds.extents.x, bounds.extents.y, bounds.extents.z});
        // Sized by the largest extent, so the figure fits from each angle at the same scale. With
        // a reach of 1 and a half height of 0.5 at distance 1, the camera stands 2.4 away and
        // clips at 1.2 and 4.8.
        const float distance = reach * ROOM / camera.HalfSizeAt(1.f).y;
        const Quat rotation = Quat::Euler(angles);
        camera.transform().SetPositionAndRotation(bounds.center - rotation * Vec3::forward * distance, rotation);
        camera.setNearClip(distance / 2);
        camera.setFarClip(distance * 2);
    }

    Picture Shoot(int width, int height, const std::string& caption) {
        m_root->Find("screen/caption")->GetComponent<Text>()->setText(caption);
        // Size and caption are set before the frame, which draws with both.
        Screen::SetSize(width, height);
        m_engine.Frame();
        const std::shared_ptr<Texture> shot = Screen::Capture();
        Picture picture(width, height);
        for (int y = 0; y < height; ++y) {
            // The texture's rows are read from the other end, which turns the image the right way
            // up for the picture.
            for (int x = 0; x < width; ++x) picture.at(x, y) = shot->GetPixel(x, height - 1 - y);
        }
        return picture;
    }

    Engine& m_engine;
    Ref<SceneObject> m_root;
};

}  // namespace

Picture DrawSheet(const Content& content, const std::string& resourcePath) {
    Engine engine({.display = EngineOptions::Display::OffScreen});
    content.MountGame();
    content.MountTests();
    game::ContentManager::InitContent(false);
    game::LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    // Its constructor loads a template, so the content has to be mounted by now. Declared after
    // the engine, it is also destroyed before it.
    Stage stage(engine);
    if (const Ptr<SceneObject> source = Resources::LoadTemplate(resourcePath))
        return RectTransform::Of(*source) ? stage.DrawInterface(*source) : stage.DrawFigure(*source->Instantiate());

    std::shared_ptr<Model> model = Resources::Load<Model>(resourcePath);
    if (!model) throw std::runtime_error(fmt::format("there is no template or model '{}'", resourcePath));
    SceneObject& figure = *SceneObject::Create(model->name());
    ModelInstance::Build(std::move(model), figure);
    return stage.DrawFigure(figure);
}

}  // namespace bake
