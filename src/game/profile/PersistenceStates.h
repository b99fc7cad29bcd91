// How loads, saves and syncs end.
#pragma once

namespace game {

namespace PersistenceStates {

enum class ELoadState { OK, NotFound, PermissionError, Corrupted };
enum class ESaveState { OK, PermissionError, DiskSpace, Corrupted };

/// The verdict on two copies of the save. The player is asked for the first two and for UserDecision; Equal means that
/// neither copy could be read.
enum class EConflictState { RecommendLocal, RecommendCloud, UseLocal, UseCloud, UserDecision, Equal };
enum class EConflictResult { Local, Cloud, Dismissed };

enum class ESyncResult { Ok, ErrorLogging, ErrorSyncing, NeedsToReload, NeedsToUpgradeClientVersion };
enum class ESyncResultDetail { None, NoConnection, NoLogInServer, NoLogInSocial, Cancelled };

}  // namespace PersistenceStates

using PersistenceStates::EConflictResult;
using PersistenceStates::EConflictState;
using PersistenceStates::ELoadState;
using PersistenceStates::ESaveState;
using PersistenceStates::ESyncResult;
using PersistenceStates::ESyncResultDetail;

/// Lite skips the social login; UpToMerge stops after that login and any merge.
enum class ESyncMode { None, Lite, Full, UpToMerge };
/// How merging the account of the implicit platform went. Stored by number.
enum class EMergeState { None, Ok, Failed, Dismissed };

}  // namespace game
