#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/reflect/Enum.h"

namespace game {

// How a data field of a component or a settings asset is edited: the choices it offers, a line or a comment above it,
// the range of its number. Tools that edit such fields read them; the game's own rules never do.

/// A field chosen from a list of texts.
class ListAttribute {
public:
    ListAttribute() = default;
    explicit ListAttribute(std::vector<std::string> options) : m_options(std::move(options)) {}
    virtual ~ListAttribute() = default;

    const std::vector<std::string>& options() const { return m_options; }
    /// Builds the list again from what it stands for.
    virtual void ValidateOptions() {}

protected:
    std::vector<std::string> m_options;
};

/// The names of an enumeration's values, in the order of their values.
class EnumListAttribute : public ListAttribute {
public:
    template <class E>
    static EnumListAttribute Of() {
        return EnumListAttribute([] {
            std::vector<std::string> names;
            for (const EnumEntry& entry : EnumEntries<E>()) names.emplace_back(entry.name);
            return names;
        });
    }

    void ValidateOptions() override { m_options = m_names(); }

private:
    explicit EnumListAttribute(std::function<std::vector<std::string>()> names) : m_names(std::move(names)) {
        ValidateOptions();
    }

    std::function<std::vector<std::string>()> m_names;
};

/// The skus of a category of the rules, in load order, after the empty text when none is allowed and before any
/// extra choices.
class SkuListAttribute : public ListAttribute {
public:
    SkuListAttribute(std::string category, bool allowNullValue);
    /// Lists nothing until `ValidateOptions`.
    SkuListAttribute(std::string category, bool allowNullValue, std::vector<std::string> extraOptions);

    void ValidateOptions() override;

private:
    std::string m_category = "UNKNOWN";
    bool m_allowNullValue = true;
    std::vector<std::string> m_extraOptions;
};

/// The type codes of the metagame's rewards, after the empty text when none is allowed.
class RewardTypeListAttribute : public ListAttribute {
public:
    explicit RewardTypeListAttribute(bool allowEmptyValue);
    void ValidateOptions() override;

private:
    bool m_allowEmptyValue = true;
};

/// A line with a title above the field.
class SeparatorAttribute {
public:
    static constexpr std::string_view DEFAULT_TEXT = "";
    static constexpr float DEFAULT_SIZE = 25.f;
    static constexpr Color DEFAULT_COLOR{0.65f, 0.65f, 0.65f, 1.f};

    explicit SeparatorAttribute(std::string_view text = DEFAULT_TEXT, float size = DEFAULT_SIZE,
                                Color color = DEFAULT_COLOR) {
        Init(text, size, color);
    }
    explicit SeparatorAttribute(float size, Color color = DEFAULT_COLOR)
        : SeparatorAttribute(DEFAULT_TEXT, size, color) {}
    explicit SeparatorAttribute(Color color) : SeparatorAttribute(DEFAULT_TEXT, DEFAULT_SIZE, color) {}
    SeparatorAttribute(std::string_view text, Color color) : SeparatorAttribute(text, DEFAULT_SIZE, color) {}

    void Init(std::string_view text, float size, Color color);
    const std::string& text() const { return m_text; }
    float size() const { return m_size; }
    const Color& color() const { return m_color; }

private:
    std::string m_text;
    float m_size = DEFAULT_SIZE;
    Color m_color = DEFAULT_COLOR;
};

/// A comment above the field, with room above it.
struct CommentAttribute {
    std::string m_text;
    float m_spaceAbove = 0.f;
};

/// A number kept within a range. The whole-number bounds stop short of the largest floats below 2^31.
class NumericRangeAttribute {
public:
    /// 2^31 - 128, the largest float below 2^31.
    static constexpr float INT_LIMIT = 2147483520.f;

    NumericRangeAttribute(float min, float max);
    float floatMin() const { return m_floatMin; }
    float floatMax() const { return m_floatMax; }
    int intMin() const { return m_intMin; }
    int intMax() const { return m_intMax; }

private:
    float m_floatMin;
    float m_floatMax;
    int m_intMin;
    int m_intMax;
};

/// An enumeration offered without its first and/or last value.
struct HideEnumValuesAttribute {
    bool m_excludeFirstElement = false;
    bool m_excludeLastElement = false;
};

/// A number with a lower bound.
class MinAttribute {
public:
    explicit MinAttribute(float min) : m_min(min) {}
    float min() const { return m_min; }
    float GetValue(float value) const { return std::max(m_min, value); }
    /// Computed as a float, then truncated toward zero.
    int GetValue(int value) const;

private:
    float m_min;
};

/// A list edited as a reorderable list with a header for each element.
struct ReorderableAttribute {
    std::string ElementHeader;
    bool HeaderZeroIndex = false;
    bool ElementSingleLine = false;
};

/// A choice among entity templates, pets or the like, whose options the tool that edits the field finds; `none`
/// allows no choice.
struct ChoiceAttribute {
    enum class Kind {
        EntityTemplate,
        EntitySeasonalTemplate,
        EntityWagonTemplate,
        EntityCageTemplate,
        EntityJunkTemplate,
        EntitySku,
        EntityCategory,
        EquipableSku,
        DecorationSku,
        PetSku,
        Season,
    };
    Kind kind;
    bool m_allowNullValue = false;
};

}  // namespace game
