#pragma once

#include "engine/reflect/Asset.h"

namespace engine {

/// The bytes of a .txt, .json, .xml or .bytes file.
class TextAsset : public Asset {
    CLASS(TextAsset, Asset)

public:
    explicit TextAsset(std::string text = {}) : m_text(std::move(text)) {}

    const std::string& text() const { return m_text; }
    size_t byteSize() const override { return m_text.size(); }

private:
    std::string m_text;
};

}  // namespace engine
