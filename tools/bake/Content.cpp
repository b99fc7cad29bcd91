/*
 * Bakes data/ and tests/data/ through one cache, gathers the problems of both and installs the
 * results in three folders under the output folder. The constructor does all of this, so an
 * existing object has its folders filled; the mount methods only point the engine at them.
 */
#include "bake/Content.h"

#include "bake/decorations/FireNodes.h"
#include "bake/frame/Disk.h"
#include "engine/resources/Bundle.h"

namespace bake {

namespace fs = std::filesystem;

// Members are initialised in the order of their declaration: both batches need the cache and their
// source tree, and the tests' tree keeps to the game's.
Content::Content(const fs::path& checkout, fs::path out, fs::path cacheFolder)
    : m_out(std::move(out)),
      m_cache(std::move(cacheFolder)),
      m_gameSources(checkout, "data"),
      m_testSources(checkout, "tests/data", &m_gameSources),
      m_game(BakeAll(m_gameSources, m_cache)),
      m_tests(BakeAll(m_testSources, m_cache)) {
    m_problems.merge(m_game.problems);
    m_problems.merge(m_tests.problems);

    Deliver();
    Install(m_tests.products, m_cache, m_out / TEST_FOLDER);
    // The placement loads the decorations with their models, so it runs on the installed content and puts it in
    // place again.
    if (PlaceFireNodes(*this, m_game.products, m_cache, m_problems)) Deliver();
    if (PlaceFireNodes(*this, m_tests.products, m_cache, m_problems))
        Install(m_tests.products, m_cache, m_out / TEST_FOLDER);
}

// May run again after the products have changed: the plan is made anew, and a problem found twice
// stays single in the set.
void Content::Deliver() {
    std::set<Problem> problems;
    m_delivery = PlanDelivery(m_game.products, m_cache, problems);
    m_problems.merge(problems);
    Install(m_delivery.shipped, m_cache, m_out / GAME_FOLDER);
    Install(m_delivery.remote, m_cache, m_out / REMOTE_FOLDER);
}

void Content::MountGame() const {
    Resources::Mount(m_out / GAME_FOLDER);
    // The remote bundles are loaded from the output folder too, so nothing has to be downloaded.
    for (const fs::path& folder : {m_out / GAME_FOLDER / LOCAL_BUNDLES, m_out / REMOTE_FOLDER / REMOTE_BUNDLES}) {
        for (const std::string& file : FilesUnder(folder)) Bundle::Load(folder / file);
    }
}

void Content::MountTests() const {
    Resources::Mount(m_out / TEST_FOLDER);
}

}  // namespace bake
