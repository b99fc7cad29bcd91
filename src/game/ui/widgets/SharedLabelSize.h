#pragma once

namespace engine {
class Text;
}

namespace game {

/// Sets the labels of a row of like buttons at one size: the largest at which every shown label fits, so that a long
/// name shrinks the others with it instead of standing alone in smaller letters. The labels are the texts below its
/// object that bear `m_label` as their name; each keeps the size that its template gives it as its most.
class SharedLabelSize : public Component {
    CLASS(SharedLabelSize, Component)

public:
    /// Works the size out again now, as it does by itself whenever a label's text or a button's visibility changes.
    void Refresh();

private:
    void OnFrame() override;
    /// A shown label: what it says, in how wide a space.
    struct Label {
        engine::Text* text;
        std::string words;
        float width;
        bool operator==(const Label&) const = default;
    };
    std::vector<Label> Shown() const;

    std::string m_label = "IconText";
    /// Each label's own largest size, as its template had it.
    std::unordered_map<const engine::Text*, float> m_largest;
    /// The labels as they stood when the size was last worked out.
    std::vector<Label> m_last;
};

}  // namespace game
