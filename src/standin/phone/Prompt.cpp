#include "standin/phone/Prompt.h"

#include "engine/base/Culture.h"
#include "engine/base/Json.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"

namespace standin {

using Answer = Phone::Answer;

DESCRIBE(Prompt)

std::string_view Prompt::Language() {
    const std::string& chosen = Device::appLanguage();
    const std::string& language = chosen.empty() ? Culture::System().name : chosen;
    return language.starts_with("zh") ? "zh" : "en";
}

std::string Prompt::Price(std::string_view yuan) {
    return std::string(yuan) + (Language() == "zh" ? "元" : " yuan");
}

Prompt& Prompt::Show(std::string_view templatePath, Callback<Answer> onAnswer) {
    const std::string_view language = Language();
    SceneObject& screen =
        *Resources::LoadTemplate(std::string(templatePath) + "_" + std::string(language))->Instantiate();
    screen.setName(std::string(templatePath.substr(templatePath.rfind('/') + 1)));
    screen.KeepAcrossScenes();
    Prompt* prompt = screen.AddComponent<Prompt>();
    prompt->m_onAnswer = std::move(onAnswer);
    prompt->m_templatePath = std::string(templatePath);
    prompt->m_language = language;
    prompt->Wire();
    return *prompt;
}

void Prompt::Wire() {
    for (const auto& [name, answer] : {std::pair{"yes", Answer::Yes}, {"no", Answer::No}}) {
        if (const Ptr<SceneObject> button = object().FindDescendant(name)) {
            button->GetComponent<Button>()->onClick().Add({this, [this, answer] { End(answer); }});
        }
    }
}

void Prompt::Relocalise() {
    m_language = Language();
    const Ptr<SceneObject> fresh =
        Resources::LoadTemplate(m_templatePath + "_" + std::string(m_language))->Instantiate();
    fresh->SetActive(false);
    // The two swap their content, and the old content goes with the fresh screen's root.
    const std::vector<SceneObject*> old = object().children();
    const std::vector<SceneObject*> written = fresh->children();
    for (SceneObject* child : old) child->SetParent(fresh.get(), Keep::Local);
    for (SceneObject* child : written) child->SetParent(&object(), Keep::Local);
    fresh->Destroy();
    Wire();
    if (m_bill) {
        const BillLines bill = *m_bill;
        Bill(bill.productId, bill.goods, bill.yuan);
    }
}

void Prompt::Write(std::string_view label, std::string text) {
    object().FindDescendant(label)->GetComponent<Text>()->setText(std::move(text));
}

std::string Prompt::PictureOf(std::string_view productId) {
    const auto listing = Resources::Load<TextAsset>("Phone/listing");
    if (!listing) return {};
    const Json pictures = Json::Parse(listing->text())["pictures"];
    for (const Json& entry : pictures.items()) {
        if (productId.find(entry[0].text()) != std::string_view::npos) return entry[1].AsString();
    }
    return {};
}

void Prompt::Bill(std::string_view productId, std::string goods, std::string_view yuan) {
    // What is bought keeps the name that the game gave it; the sheet's own words and the price follow the language.
    m_bill = BillLines{std::string(productId), goods, std::string(yuan)};
    Write("goods", std::move(goods));
    Write("price", Price(yuan));
    if (const std::string picture = PictureOf(productId); !picture.empty()) {
        object().FindDescendant("icon")->GetComponent<Image>()->setSprite(Resources::Load<Sprite>(picture));
    }
}

void Prompt::OnFrame() {
    if (Language() != m_language) Relocalise();
    if (Input::BackPressed()) {
        Input::ConsumeBack();
        return End(Answer::No);
    }
    if (!m_duration) return;
    m_elapsed += Time::UnscaledDelta();
    object().FindDescendant("progress")->GetComponent<Slider>()->setValue(m_elapsed / *m_duration);
    if (m_elapsed >= *m_duration) End(Answer::Yes);
}

void Prompt::End(Answer answer) {
    object().Destroy();
    std::exchange(m_onAnswer, {})(answer);
}

}  // namespace standin
