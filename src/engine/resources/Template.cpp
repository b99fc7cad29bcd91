/*
 * Destroys the template's tree of objects along with the asset.
 */
#include "engine/resources/Template.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Template)

Template::~Template() {
    if (m_root) m_root->DestroyNow();
}

}  // namespace engine
