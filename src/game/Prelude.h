// The build includes this before every file that stands above the engine.
#pragma once

namespace engine {}

namespace game {
using namespace engine;
}

namespace launcher {
using namespace engine;
}

namespace drive {
using namespace engine;
}

namespace standin {
using namespace engine;
}
