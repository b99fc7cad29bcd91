/*
 * Keeps once-only facts as comma-joined names inside saved strings, and a date as saved text.
 * Queries and additions share one membership test, so a name that counts as present is never
 * appended again. Changes go through `Set` on the cached fields.
 */
#include "game/analytics/TrackingPersistenceSystem.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"
#include "game/app/editions/FlavourManager.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

bool IsListed(const std::string& list, std::string_view name) {
    return !list.empty() && Strings::Contains(list, name);
}

}  // namespace

void TrackingPersistenceSystem::SetSocialParams(const std::string& socialPlatform, const std::string& socialID) {
    SocialPlatform.Set(socialPlatform);
    SocialID.Set(socialID);
}

bool TrackingPersistenceSystem::HasEventAlreadyBeenSent(std::string_view name) const {
    return IsListed(m_eventsAlreadySent(), name);
}

void TrackingPersistenceSystem::NotifyEventSent(std::string_view name) {
    AddToList(m_eventsAlreadySent, name);
}

bool TrackingPersistenceSystem::HasSocialAuthSent(std::string_view platformKey) {
    // Carries the old flag over before the list is read; otherwise the first query would miss the
    // current flavour's platform. Clearing the flag makes this a one-time step, and is why the
    // method is not const.
    if (m_socialAuthSent()) {
        AddSocialPlatformKeyToAuthSentList(EnumName(FlavourManager::GetCurrentFlavour()->SocialPlatform()));
        m_socialAuthSent.Set(false);
    }
    return IsListed(m_socialAuthSentList(), platformKey);
}

void TrackingPersistenceSystem::AddSocialPlatformKeyToAuthSentList(std::string_view platformKey) {
    AddToList(m_socialAuthSentList, platformKey);
}

DateTime TrackingPersistenceSystem::XPromoActivationDate() const {
    // Text that does not parse gives the same result as no date.
    return PersistenceUtils::SafeTryParse<DateTime>(m_xPromoActivationDate()).value_or(DateTime::max);
}

void TrackingPersistenceSystem::setXPromoActivationDate(DateTime date) {
    m_xPromoActivationDate.Set(PersistenceUtils::SafeToString(date));
}

void TrackingPersistenceSystem::AddToList(Text& list, std::string_view name) {
    // The first name goes in without a comma: "" becomes "login", then "login,quit". Adding
    // "login" again leaves the list as it is.
    if (!IsListed(list(), name)) list.Set(fmt::format("{}{}{}", list(), list().empty() ? "" : ",", name));
}

}  // namespace game
