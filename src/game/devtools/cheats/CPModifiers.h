#pragma once

#include "engine/base/Shared.h"
#include "game/content/DefinitionNode.h"
#include "game/devtools/tabs/CPTab.h"

namespace game {

class Modifier;

/// One modifier of the rules, switched on and off by its row.
class CPMod {
public:
    void Init(const Definition& def);
    void Switch(bool on);
    void OnGui();
    const std::string& label() const { return m_label; }
    bool on() const { return m_on; }

private:
    std::string m_label;
    Shared<Modifier> m_modifier;
    bool m_on = false;
};

/// A modifier made from values typed in. It is applied at once, or with a dragon's power-ups.
class CPModCustom {
public:
    void Switch(bool on);
    void OnGui();

    std::string type;
    std::string target;
    std::string sku{"custom"};
    std::array<std::string, 3> params;
    std::string uiCategory;
    std::string icon;
    std::string tidName;
    std::string tidDesc;
    std::string tidDescShort;

private:
    Shared<Modifier> m_modifier;
};

/// The panel's tab of the modifiers that a developer switches on without a live event, and the register of those that
/// must wait for their moment. They stay in the register, run after run, until they are switched off.
class CPModifiers : public CPTab {
public:
    /// For whenever a dragon's power-ups are applied.
    static void CreateDragonMod(Shared<Modifier> mod);
    static void DestroyDragonMod(const Shared<Modifier>& mod);
    static void ApplyDragonMods();
    static void RemoveDragonMods();

    /// For as long as a game scene lasts.
    static void AddLaterMod(Shared<Modifier> mod);
    static void RemoveLaterMod(const Shared<Modifier>& mod);
    static void ApplyLaterMods();
    static void RemoveLaterMods();

    std::string_view title() const override { return "Modifiers"; }
    /// Makes a row for every modifier of the rules, once they are loaded.
    void OnShow() override;
    void OnGui() override;
    std::span<CPMod> pills() { return m_pills; }

private:
    static std::vector<Shared<Modifier>> sm_dragonMods;
    static std::vector<Shared<Modifier>> sm_laterMods;

    std::vector<CPMod> m_pills;
    bool m_pillsBuilt = false;
    CPModCustom m_custom;
};

}  // namespace game
