/*
 * Keeps named JSON documents in memory between commits and writes back only those that changed.
 * `Document` reads a file on first use and keeps its contents beside their text. `Commit` compares
 * the two, and empties the set so that the next `Document` reads from disk again.
 */
#include "standin/backend/Store.h"

#include "engine/base/Log.h"

namespace standin {

Json Store::Document(const std::string& name) {
    if (const auto open = m_open.find(name); open != m_open.end()) return open->second.contents;
    if (!Files::IsPlainName(name)) throw std::invalid_argument("a document's name must be a plain file name");

    FileStatus status;
    const std::string text = Files::Read(PathOf(name), &status).value_or("{}");
    if (!status && status.error != FileError::NotFound) throw std::runtime_error(status.message);
    Json contents = Json::Parse(text);
    if (!contents.isObject()) {
        // Set aside, so that the servers go on working and nothing is lost for good.
        Log::Warning("The built-in servers' {} is damaged, and starts afresh", PathOf(name).string());
        if (status = Files::Move(PathOf(name), PathOf(name + ".damaged")); !status)
            throw std::runtime_error(status.message);
        contents = Json::Object();
    }
    // The text comes from the parsed contents, not the file, so a difference in spacing alone
    // causes no write.
    m_open[name] = {contents, contents.ToString()};
    return contents;
}

void Store::Commit() {
    // Emptied before the first write, so a throw leaves no document open.
    for (const auto& [name, document] : std::exchange(m_open, {})) {
        const std::string text = document.contents.ToString();
        if (text == document.asRead) continue;
        if (const FileStatus status = Files::Write(PathOf(name), text); !status)
            throw std::runtime_error(status.message);
    }
}

}  // namespace standin
