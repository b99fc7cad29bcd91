/*
 * Registers one loader under four extensions; it keeps a file's bytes just as they are, so even
 * .json and .xml are not parsed here.
 */
#include "engine/resources/TextAsset.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/ResourceLoader.h"

namespace engine {

DESCRIBE(TextAsset, m_text)

static std::shared_ptr<TextAsset> LoadText(const ResourceFile& file) {
    return std::make_shared<TextAsset>(file.bytes);
}

RESOURCE_LOADER(".txt", TextAsset, LoadText)
RESOURCE_LOADER(".json", TextAsset, LoadText)
RESOURCE_LOADER(".xml", TextAsset, LoadText)
RESOURCE_LOADER(".bytes", TextAsset, LoadText)

}  // namespace engine
