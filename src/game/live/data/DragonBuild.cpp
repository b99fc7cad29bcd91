/*
 * Reads and writes the dragon a player used, and the leaderboard line that holds one. Loading
 * overwrites the fields taken from the JSON, so an object can be loaded again, while saving a
 * build leaves out empty parts.
 */
#include "game/live/data/DragonBuild.h"

namespace game::GVLiveData {

void DragonBuild::LoadData(const Json& data) {
    dragon = data["dragon"].AsString();
    skin = data["skin"].AsString();
    level = data["level"].AsInt();
    health = data["stats"]["health"].AsInt();
    speed = data["stats"]["speed"].AsInt();
    energy = data["stats"]["energy"].AsInt();
    // The pets are appended below, so those of an earlier load have to go first.
    pets.clear();
    for (const Json& pet : data["pets"].items()) pets.push_back(pet.AsString());
}

Json DragonBuild::SaveData() const {
    Json data = Json::Object();
    if (!dragon.empty()) data.Set("dragon", dragon);
    if (!skin.empty()) data.Set("skin", skin);
    if (level > 0) data.Set("level", level);
    // One raised stat is enough to write all three: health 2 with the others at 0 is saved as 2,
    // 0, 0.
    if (health > 0 || speed > 0 || energy > 0)
        data.Set("stats", Json::Object({{"health", health}, {"speed", speed}, {"energy", energy}}));
    for (const std::string& pet : pets) data.EnsureArray("pets").Add(pet);
    return data;
}

void Leaderboard::Record::LoadData(const Json& data) {
    name = data["name"].AsString();
    score = data["score"].AsLong();
    build.LoadData(data["build"]);
}

Json Leaderboard::Record::SaveData() const {
    // The score is written as text, and the rank is not written at all.
    return Json::Object({{"name", name}, {"score", std::to_string(score)}, {"build", build.SaveData()}});
}

}  // namespace game::GVLiveData
