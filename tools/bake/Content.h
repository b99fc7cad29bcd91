#pragma once

#include "bake/bundles/Delivery.h"
#include "bake/frame/Oven.h"
#include "bake/frame/SourceTree.h"

namespace bake {

/// All the content of a checkout, baked and put in place.
class Content {
public:
    /// The folders that it fills under `out`: the game's, the tests' and the content server's.
    static constexpr const char* GAME_FOLDER = "data";
    static constexpr const char* TEST_FOLDER = "test-data";
    static constexpr const char* REMOTE_FOLDER = "remote-data";

    Content(const std::filesystem::path& checkout, std::filesystem::path out, std::filesystem::path cacheFolder);
    Content(const Content&) = delete;

    const SourceTree& sources() const { return m_gameSources; }
    const Cache& cache() const { return m_cache; }
    /// What was made of data/, whether it went into a bundle or not.
    const std::vector<Product>& gameProducts() const { return m_game.products; }
    const std::vector<Product>& testProducts() const { return m_tests.products; }
    const Delivery& delivery() const { return m_delivery; }
    const std::set<Problem>& problems() const { return m_problems; }
    int jobsRun() const { return m_game.jobsRun + m_tests.jobsRun; }

    /// Lets `Resources` find the game's content, with every bundle loaded. The engine must be running.
    void MountGame() const;
    void MountTests() const;

private:
    /// Packs the game's products into bundles and puts them in place.
    void Deliver();

    std::filesystem::path m_out;
    Cache m_cache;
    SourceTree m_gameSources;
    SourceTree m_testSources;
    Batch m_game;
    Batch m_tests;
    Delivery m_delivery;
    std::set<Problem> m_problems;
};

}  // namespace bake
