/*
 * Exercises the device storage helpers and the packed file reader against real files in the test's
 * own folders. The storage tests write, rename, list and remove by relative path, then try paths
 * that climb out or name no file and check that nothing outside has changed. The package test
 * writes a header with false numbers and reads entries through it.
 */
#include "game/core/files/BinaryHeaderFile.h"
#include "game/core/files/BinaryStream.h"
#include "game/core/files/FileUtils.h"
#include "game/core/time/RoutineRunner.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using namespace FileUtils;
using DeviceStorage = EngineTest;

TEST_F(DeviceStorage, WritesRenamesListsAndRemoves) {
    EXPECT_FALSE(OpenTextFileInDeviceStorage("logs/a"));
    EXPECT_TRUE(Files::IsFolder(Files::UserFolder() / "logs"));
    ASSERT_TRUE(WriteFileInDeviceStorage("logs/a", "one") && WriteFileInDeviceStorage("/logs/b", "two"));
    // A rename does not overwrite: logs/b exists, so logs/a stays and can still be renamed to a
    // free name.
    EXPECT_FALSE(RenameFileInDeviceStorage("logs/a", "logs/b"));
    EXPECT_TRUE(RenameFileInDeviceStorage("logs/a", "logs/c"));
    EXPECT_EQ(OpenTextFileInDeviceStorage("logs/c"), "one");
    EXPECT_FALSE(FileExists("logs/c", true));
    EXPECT_EQ(GetFilesInDeviceStorage("logs").size(), 2u);
    EXPECT_TRUE(TryRemoveFileInDeviceStorage("logs/missing"));
    RemoveDirectoryInDeviceStorage("logs");
    EXPECT_FALSE(FileExists("logs/c"));

    const std::string params[]{"speed:3", "range:a:b", "range:5"};
    // "range:a:b" has a second colon and is passed over, so "range:5" supplies the value. The
    // absent "size" adds an empty text.
    EXPECT_EQ(getParam(params, "range") + getParam(params, "size"), "5");
}

TEST_F(DeviceStorage, ATextWriterMakesItsFoldersAndReplacesWhatWasThereButNamesNoFolderOrPlaceOutside) {
    for (const bool cache : {false, true}) {
        // The longer text goes first, so a file that was not cut on reopening would keep its tail
        // behind "short".
        for (const char* text : {"a longer first text", "short"}) {
            const std::unique_ptr<FileWriter> writer = CreateTextFileInDeviceStorage("notes/day/one", cache);
            ASSERT_TRUE(writer) << cache;
            EXPECT_TRUE(writer->Write(text) && writer->Close());
            EXPECT_EQ(Files::Read((cache ? Files::CacheFolder() : Files::UserFolder()) / "notes/day/one"), text);
        }
    }
    EXPECT_EQ(GetDirectoriesInDeviceStorage("notes").size(), 1u);
    for (const char* path : {"", "notes/", "../scratch/other", "notes/../../x"}) {
        EXPECT_FALSE(CreateTextFileInDeviceStorage(path)) << path;
    }
    EXPECT_FALSE(Files::Exists(scratchFolder() / "other"));
}

TEST_F(DeviceStorage, NoPathLeavesItsFolder) {
    ASSERT_TRUE(WriteFileInDeviceStorage("popups/a/save", "x") && Files::Write(scratchFolder() / "other", "x"));
    // The last path climbs back to the storage folder itself, which must not be removable either.
    for (const char* path : {"", "/", ".", "popups/", "popups/.", "popups/..", "../scratch", "popups/a/../.."}) {
        EXPECT_FALSE(TryRemoveDirectoryInDeviceStorage(path)) << path;
        EXPECT_THROW(RemoveDirectoryInDeviceStorage(path), std::runtime_error);
    }
    EXPECT_FALSE(OpenBinaryFileInDeviceStorage("../scratch/other") || WriteFileInDeviceStorage("../scratch/other", ""));
    EXPECT_THROW(GetDeviceStoragePath("a/../../b"), std::invalid_argument);
    EXPECT_TRUE(FileExists("popups/a/save"));
    EXPECT_EQ(Files::Read(scratchFolder() / "other"), "x");
}

TEST_F(DeviceStorage, APackageTrustsNeitherItsCountNorItsSizes) {
    // Writes a header of a count and then a name, an offset and a size for each entry. The count
    // is the caller's and need not match the three entries that follow.
    const auto open = [&](int count) {
        BinaryWriter header;
        header.WriteInt32(count);
        for (const auto& [name, offset, size] :
             {std::tuple("good", 1l, 3l), {"huge", 2, INT64_MAX}, {"before", -1, 2}}) {
            header.WriteString(name);
            header.WriteInt64(offset);
            header.WriteInt64(size);
        }
        EXPECT_TRUE(Files::Write(scratchFolder() / "head", header.bytes()) &&
                    Files::Write(scratchFolder() / "data", "abcde"));
        auto package = std::make_unique<BinaryHeaderFile>(scratchFolder().string(), "head", "data");
        RoutineRunner::StartExternalRoutine(package->PrepareFiles());
        RunFrames(2);
        return package;
    };
    const auto package = open(3);
    // Offset 1 and size 3 in "abcde" give "bcd". For "huge", adding offset 2 to the largest size
    // would overflow, so a plain check of the sum against the file's end cannot be relied on.
    EXPECT_EQ(package->GetBinaryFile("good"), "bcd");
    EXPECT_FALSE(package->GetBinaryFile("huge") || package->GetBinaryFile("before") || package->GetBinaryFile("other"));
    // The header runs out long before the promised count, and then no names are kept, not even
    // those already read.
    EXPECT_TRUE(open(INT32_MAX)->GetFileNames().empty());
    EXPECT_TRUE(TakeError("ends"));
}

}  // namespace
}  // namespace game
