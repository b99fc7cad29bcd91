/*
 * Answers the game's questions about the device by calling the Android plugin's methods by name.
 * NativeBinding::Instance builds the Android object on its first call, and the constructor sends
 * init before anything else can go through that object. Answers come back as Json and are read as
 * text, number or bool, so a method that the plugin lacks gives an empty text, 0 or false. The two
 * folder paths are kept once known, and the iOS class answers without the plugin.
 */
#include "game/platform/native/NativeImplementations.h"

#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

// The method names passed to this must match the plugin's own, and they do not always follow the
// C++ names: GetUniqueUserID asks for GetAndroidID, and GetMemoryPSS for GetTotalMemoryPSS. A
// misspelt name raises no error and just reads as an empty answer.
constexpr NativeClass PLUGIN{"com.zekt.ZEKTNative"};

}  // namespace

Ptr<INativeImplementation> NativeBinding::Instance() {
    // A function-local static is built once, on first use, even when several threads arrive
    // together.
    static NativeImplementationAndroid implementation;
    return &implementation;
}

NativeImplementationAndroid::NativeImplementationAndroid() {
    PLUGIN.Call("init");
}

std::string NativeImplementationAndroid::GetBundleVersion() {
    return PLUGIN.Call("GetBundleVersion").AsString();
}

std::string NativeImplementationAndroid::GetUniqueUserID() {
    return PLUGIN.Call("GetAndroidID").AsString();
}

std::string NativeImplementationAndroid::GetUserLocation() {
    // Upper case lets callers compare the code without minding how the plugin writes it: "gb"
    // becomes "GB".
    return Strings::ToUpper(PLUGIN.Call("getUserLocation").AsString());
}

std::string NativeImplementationAndroid::GetAdvertisingIdentifier() {
    return PLUGIN.Call("GetAdvertisingIdentifier").AsString();
}

std::string NativeImplementationAndroid::GetGameLanguageISO() {
    return PLUGIN.Call("GetGameLanguageISO").AsString();
}

std::string NativeImplementationAndroid::GetUserCountryISO() {
    return PLUGIN.Call("GetUserCountryISO").AsString();
}

std::string NativeImplementationAndroid::GetConnectionType() {
    return PLUGIN.Call("GetConnectionType").AsString();
}

std::string NativeImplementationAndroid::GetDeviceName() {
    // Comes from the engine and not from the plugin, so it does not depend on the plugin having a
    // method for it.
    return Device::facts().name;
}

std::string NativeImplementationAndroid::GetPersistentDataPath() {
    // Without the method the user folder is given directly and nothing is cached.
    if (!PLUGIN.Has("GetExternalStorageLocation")) return Files::UserFolder();
    if (m_cachedDataPath.empty()) m_cachedDataPath = PLUGIN.Call("GetExternalStorageLocation").AsString();
    // An empty answer is replaced by the user folder and cached, so the plugin is not asked again
    // and the path stays the same for the life of the object.
    if (m_cachedDataPath.empty()) m_cachedDataPath = Files::UserFolder();
    return m_cachedDataPath;
}

std::string NativeImplementationAndroid::GetExpansionFilePath() {
    if (!PLUGIN.Has("GetExpansionFileLocation")) return Files::UserFolder();
    // Unlike the data path, an empty answer has no fallback here: the caller gets the empty text,
    // and the next call asks the plugin again.
    if (m_cachedExpansionPath.empty()) m_cachedExpansionPath = PLUGIN.Call("GetExpansionFileLocation").AsString();
    return m_cachedExpansionPath;
}

int NativeImplementationAndroid::GetMemoryUsage() {
    return PLUGIN.Call("GetMemoryUsage").AsInt();
}

int NativeImplementationAndroid::GetMaxMemoryUsage() {
    return PLUGIN.Call("GetMaxMemoryUsage").AsInt();
}

int64_t NativeImplementationAndroid::GetMaxHeapMemory() {
    return PLUGIN.Call("GetMaxHeapMemory").AsLong();
}

int64_t NativeImplementationAndroid::GetUsedHeapMemory() {
    return PLUGIN.Call("GetUsedHeapMemory").AsLong();
}

int64_t NativeImplementationAndroid::GetMaxDeviceMemory() {
    return PLUGIN.Call("GetMaxDeviceMemory").AsLong();
}

int64_t NativeImplementationAndroid::GetAvailableDeviceMemory() {
    return PLUGIN.Call("GetAvailableDeviceMemory").AsLong();
}

int64_t NativeImplementationAndroid::GetDeviceMemoryThreshold() {
    return PLUGIN.Call("GetDeviceMemoryThreshold").AsLong();
}

int NativeImplementationAndroid::GetMemoryPSS() {
    return PLUGIN.Call("GetTotalMemoryPSS").AsInt();
}

bool NativeImplementationAndroid::IsAppInstalled(std::string_view packageId) {
    return PLUGIN.Call("isAppInstalled", {packageId}).AsBool();
}

void NativeImplementationAndroid::ShowMessageBox(std::string_view title, std::string_view message, int id) {
    PLUGIN.Call("ShowMessageBox", {title, message, id});
}

void NativeImplementationAndroid::ShowMessageBoxWithButtons(std::string_view title, std::string_view message,
                                                            std::string_view ok, std::string_view cancel, int id) {
    PLUGIN.Call("ShowMessageBoxWithButtons", {title, message, ok, cancel, id});
}

void NativeImplementationAndroid::TryShowPermissionExplanation(const Texts& permissions, std::string_view title,
                                                               std::string_view info) {
    // The plugin gets one text with commas between the names, such as
    // "android.permission.CAMERA,android.permission.RECORD_AUDIO".
    PLUGIN.Call("TryShowPermissionExplanation", {Strings::Join(permissions, ","), title, info});
}

bool NativeImplementationAndroid::HasPermissions(const Texts& permissions) {
    // Asks for one permission at a time and stops at the first that is not granted. An empty list
    // counts as granted. If the plugin lacks HasPermission, a list with entries gives false.
    return std::ranges::all_of(
        permissions, [](const std::string& permission) { return PLUGIN.Call("HasPermission", {permission}).AsBool(); });
}

void NativeImplementationAndroid::ToggleSpinner(bool enable, float x, float y) {
    PLUGIN.Call("ToggleSpinner", {enable, x, y});
}

NativeImplementationIOS::NativeImplementationIOS()
    : m_generatedUserId("EditorUser-" + Random::Guid()), m_generatedAdvertId(Random::Guid()) {}

std::string NativeImplementationIOS::GetPersistentDataPath() {
    return Files::UserFolder();
}

}  // namespace game
