#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/events/Broadcaster.h"

namespace game {

/// What screens see of a modifier.
class IModifierDefinition {
public:
    virtual const std::string& GetSku() const = 0;
    virtual const std::string& GetUICategory() const = 0;
    virtual const std::string& GetIconRelativePath() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetDescription() const = 0;
    virtual const std::string& GetDescriptionShort() const = 0;
    virtual void RebuildTexts() = 0;
    virtual Json ToJson() const = 0;

protected:
    ~IModifierDefinition() = default;
};

/// Changes one rule of the game while it is applied, usually for a live event. Its owner pairs `Apply` and `Remove`;
/// most modifiers of one kind add up.
class Modifier : public Trackable, public IModifierDefinition, public IBroadcastListener {
public:
    static constexpr std::string_view SKU_CUSTOM = "custom";

    /// None for a type or target that nobody knows. JSON can only describe a change to a dragon's price.
    static Shared<Modifier> CreateFromDefinition(const Definition& def);
    static Shared<Modifier> CreateFromJson(const Json& data);

    /// The codes of its group and of its member of that group.
    const std::string& type() const { return m_type; }
    const std::string& target() const { return m_target; }

    /// Whether it can be used now; owners drop those that cannot.
    virtual bool isValid() const { return true; }
    /// Whether it must wait for a game scene.
    virtual bool isLateModifier() const { return false; }
    virtual void Apply() = 0;
    virtual void Remove() = 0;

    const std::string& GetSku() const override { return m_sku; }
    const std::string& GetUICategory() const override { return m_uiCategory; }
    const std::string& GetIconRelativePath() const override { return m_iconPath; }
    const std::string& GetName() const override { return m_name; }
    const std::string& GetDescription() const override { return m_desc; }
    const std::string& GetDescriptionShort() const override { return m_descShort; }
    void RebuildTexts() final;
    Json ToJson() const override;
    /// Sets the parameters of the descriptions.
    void BuildTextParams(std::vector<std::string> parameters);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    /// Without a definition it has no sku and no texts.
    Modifier(std::string_view type, std::string_view target, const Definition& def);
    Modifier(std::string_view type, std::string_view target, const Json& data);

    virtual void WriteParameters(Json&) const {}

    /// The one of these classes whose TARGET_CODE the definition names, or none.
    template <class... Members>
    static Shared<Modifier> CreateMember(const Definition& def) {
        const std::string target = def->Get("target");
        Shared<Modifier> modifier;
        ((target == Members::TARGET_CODE ? void(modifier = std::make_shared<Members>(def)) : void()), ...);
        return modifier;
    }

    // Parameters for descriptions.
    static std::string Percent(float value);
    static std::string DefaultColor();
    static std::string ScoreColor();
    static std::string SpecialColor();

private:
    void ReadPresentation(const std::function<std::string(std::string_view)>& read);

    std::vector<std::string> m_textParams;
    std::string m_type;
    std::string m_target;
    std::string m_sku;
    std::string m_uiCategory;
    std::string m_iconPath;
    std::string m_name;
    std::string m_desc;
    std::string m_descShort;
    std::string m_tidName;
    std::string m_tidDesc;
    std::string m_tidDescShort;
};

/// Base of a member of a group whose one parameter is a percentage.
template <class Group>
class PercentageModifier : public Group {
protected:
    PercentageModifier(std::string_view target, const Definition& def)
        : PercentageModifier(target, def->GetAsFloat("param1", 1.f), def) {}
    PercentageModifier(std::string_view target, float percentage, const Definition& def = nullptr)
        : Group(target, def), m_percentage(percentage) {
        this->BuildTextParams({Group::Percent(percentage), Group::DefaultColor()});
    }

    float m_percentage;
};

}  // namespace game
