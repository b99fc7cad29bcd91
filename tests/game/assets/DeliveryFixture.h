/*
 * Sets up asset delivery for a test. The bytes of a bundle are written where the file server finds
 * them, and a start hands the assets manager a content table and catalogs that describe that
 * bundle by checksum and size. The constructor publishes first, so the server has the file before
 * a start lists it. After a start, the tick helpers run frames and update the assets manager until
 * a condition holds or the time is up. The destructor resets the manager, which is reached through
 * a single instance.
 */
#pragma once

#include "engine/base/codec/Digest.h"
#include "game/GameFixture.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/assets/downloadables/Manager.h"
#include "game/assets/downloadables/MockDrivers.h"

namespace game {

/// Asset delivery over the built-in file server. The remote bundle "far" holds the text "letter" and the scene
/// "SC_Far", depends on the shipped bundle "shared", and is the group "area2".
class DeliveryFixture : public GameFixture {
protected:
    // Members are initialised before this body runs, so m_far is already packed although it is
    // declared last.
    DeliveryFixture() { Publish("far", m_far); }
    ~DeliveryFixture() override { assets().Reset(); }

    static GVAddressablesManager& assets() { return *GVAddressablesManager::Instance(); }
    static AssetBundlesManager& bundles() { return *AssetBundlesManager::Instance(); }
    static Downloadables::Manager& downloads() { return *bundles().downloadablesManager(); }
    static Files::Path DownloadOf(std::string_view id) { return Downloadables::Manager::GetPathToDownload(id); }

    // Publishing the same name again replaces what the server gives, which is how tests swap good
    // bytes for corrupt ones. A failed write fails the test but does not stop it.
    static Files::Path Publish(const std::string& name, std::string_view bytes) {
        Files::Path path;
        backend().WithStore([&](standin::Store& store) { path = store.folder() / "content" / name; });
        EXPECT_TRUE(Files::Write(path, bytes));
        return path;
    }

    /// As at a launch.
    void Start() {
        // Taken from the packed bytes themselves, so an untouched far passes its check and any
        // other bytes under its name do not.
        const Json far = Downloadables::CatalogEntry{Digest::Crc32(m_far), std::ssize(m_far)}.ToJSON();
        Json entries;
        for (const char* id : {"letter", "SC_Far"}) {
            // Two ids in two variants make four entries, all leading to the bundle far.
            for (const char* variant : {"", "ww"}) {
                entries.Add(TestJson("{'locationType': 'AssetBundles', 'abName': 'far'}")
                                .Set("id", id)
                                .Set("assetName", id)
                                .Set("variant", variant));
            }
        }
        // The id "odd.name" borrows far's checksum and size but is in no group, and serves the
        // test of the cleaning. The limit of 2 on checksum mismatches decides how often a corrupt
        // file is fetched.
        assets().Initialize(
            Json::Object({{"entries", entries}}),
            {.catalog = TestJson("{'local': ['shared', 'icons', 'lost'], 'dependencies': {'shared': [], 'icons': [],"
                                 " 'lost': [], 'far': ['shared']}, 'groups': [{'id': 'area2', 'assetBundles': ['far']},"
                                 " {'id': 'area1', 'assetBundles': ['shared', 'icons']},"
                                 " {'id': 'menu', 'assetBundles': ['far', 'lost']}]}"),
             .downloadablesConfig = Downloadables::Config::FromJson(
                 TestJson("{'autoEnabled': false, 'errors': {'Internal_CRC_Mismatch': {'max': 2}}}")),
             .downloadablesCatalog = Json::Object({{"urlBase", "http://127.0.0.1/content/bundles/"},
                                                   {"assets", Json::Object({{"far", far}, {"odd.name", far}})}}),
             .useMockDrivers = true});
    }

    /// Runs frames as the game does, for at most so many seconds.
    [[nodiscard]] bool TickUntil(const std::function<bool()>& condition, int seconds = 30) {
        // The limit is passed on as seconds * 30, so the default of 30 becomes 900. The update
        // comes before the condition, which therefore sees the state of this very frame.
        return RunUntil(
            [&] {
                assets().Update();
                return condition();
            },
            seconds * 30);
    }
    void TickFor(int seconds) {
        // The condition never holds, so the whole time is run through and false is the expected
        // answer.
        EXPECT_FALSE(TickUntil([] { return false; }, seconds));
    }

    // 40,000 letters and 11 more make 40,011 bytes. It must stay above m_far, whose initialiser
    // reads it.
    const std::string m_letter = std::string(40'000, 'x') + "yours truly";
    const std::string m_far =
        Bundle::Pack({{"letter.txt", m_letter}, {"SC_Far.scene", R"({"children": {"hill": {}}})"}});
};

}  // namespace game
