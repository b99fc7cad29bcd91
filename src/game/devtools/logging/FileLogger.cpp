#include "game/devtools/logging/FileLogger.h"

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"

namespace game {
namespace {

/// Never held while logging: the log holds its own lock when it calls `HandleLog`.
std::mutex s_mutex;
std::unique_ptr<FileWriter> s_streamWriter;
/// Set by `DeInit`, and taken by the one message that opens the file again.
std::atomic<bool> s_closed = false;

}  // namespace

void FileLogger::Init() {
    LogCallbackHandler::RegisterLogCallbackThreaded(&HandleLog);
    OpenStream();
}

void FileLogger::DeInit() {
    const std::lock_guard lock(s_mutex);
    if (std::exchange(s_streamWriter, nullptr)) s_closed = true;
}

void FileLogger::OpenStream() {
    s_closed = false;
    const Files::Path path = Files::UserFolder() / "game.log";
    Log::Info("FileLogger (OpenStream) :: Creating log in location - {}", path.string());

    auto writer = std::make_unique<FileWriter>(path, FileWriter::Mode::Truncate);
    if (!writer->status()) {
        return Log::Error("FileLogger (OpenStream) :: Failed to create log file with error - {}",
                          writer->status().message);
    }
    const std::lock_guard lock(s_mutex);
    s_streamWriter = std::move(writer);
}

void FileLogger::HandleLog(std::string_view message, std::string_view stackTrace, LogType type) {
    if (s_closed.exchange(false)) OpenStream();

    const std::string entry = fmt::format("{} {} -- {}\n{}\n", DateTime::Now().ToString(),
                                          Strings::ToUpper(EnumName(type)), message, stackTrace);
    const std::lock_guard lock(s_mutex);
    if (s_streamWriter) std::ignore = s_streamWriter->Write(entry);
}

}  // namespace game
