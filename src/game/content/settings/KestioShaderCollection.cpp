/*
 * Works out which combinations of pass and keywords each shader is compiled with. Variants are
 * strings such as "Normal:FOG", and PrepareGlobalShaderVariants gathers the used ones into a list
 * whose positions give each variant a bit. Combinations are sums of those bits, so they mean
 * something only against the list they were made from. The list must therefore be prepared first,
 * then the default combinations added, and then UpdateAllShaderCombinations run for each shader,
 * before the totals and the final list are read.
 */
#include "game/content/settings/KestioShaderCollection.h"

#include "engine/reflect/Describe.h"
#include "game/core/collections/ListExt.h"

namespace game {
namespace {

// The flag lists run parallel to the possible variants but may be shorter; a missing flag counts
// as false.
bool IsSet(const std::vector<bool>& flags, size_t index) {
    return index < flags.size() && flags[index];
}

// This is a plain substring test, so a short name also matches inside a longer one.
bool Mentions(std::string_view variant, std::string_view part) {
    return variant.find(part) != std::string_view::npos;
}

std::string PassOf(const std::string& variant) {
    // "Normal:FOG" gives "Normal". Without a colon, `find` returns npos and the whole string is
    // the pass.
    return variant.substr(0, variant.find(':'));
}

}  // namespace

DESCRIBE(KestioShaderToCompile, m_strPassType, m_kKeywords, m_bIsUserCustom)
DESCRIBE(KestioShaderInfo, m_strShaderPath, m_kShaderPossibleVariants, m_kShaderPossibleVariantsEnabled,
         m_kShaderPossibleVariantsUsed, m_kShaderDefaultCombinations, m_kShaderCombinationsToCompile, m_bIsUsed)
DESCRIBE(KestioShaderCollection, m_kGameShadersInfo, m_kGlobalShaderVariants)

void KestioShaderInfo::CleanShader() {
    m_bIsUsed = false;
    // The flags keep their number, so they stay in step with the possible variants, which are kept
    // along with their enabled flags.
    m_kShaderPossibleVariantsUsed.assign(m_kShaderPossibleVariantsUsed.size(), false);
    m_kShaderDefaultCombinations.clear();
    m_kShaderCombinationsToCompile.clear();
}

// The first match in list order wins, and variants not marked as used are passed over.
std::optional<std::string> KestioShaderInfo::GetNearVariant(std::string_view variant) const {
    for (size_t i = 0; i < m_kShaderPossibleVariants.size(); ++i) {
        if (IsSet(m_kShaderPossibleVariantsUsed, i) && Mentions(m_kShaderPossibleVariants[i], variant)) {
            return m_kShaderPossibleVariants[i];
        }
    }
    return std::nullopt;
}

void KestioShaderCollection::CleanGameShaders() {
    for (KestioShaderInfo& shader : m_kGameShadersInfo) shader.CleanShader();
}

// The pointer leads into the vector, so adding or removing shaders can invalidate it.
KestioShaderInfo* KestioShaderCollection::GetGameShader(std::string_view path) {
    const auto found = std::ranges::find(m_kGameShadersInfo, path, &KestioShaderInfo::m_strShaderPath);
    return found == m_kGameShadersInfo.end() ? nullptr : &*found;
}

// True means only that the shader exists; `matches` may still be empty. It receives the requested
// text, not the full variant, once for each possible variant that contains it, so one request can
// appear several times.
bool KestioShaderCollection::IsValidShaderAndVariants(std::string_view path, std::span<const std::string> variants,
                                                      std::vector<std::string>& matches) {
    matches.clear();
    const KestioShaderInfo* shader = GetGameShader(path);
    if (!shader) return false;
    for (const std::string& variant : variants) {
        for (const std::string& possible : shader->m_kShaderPossibleVariants) {
            if (Mentions(possible, variant)) matches.push_back(variant);
        }
    }
    return true;
}

void KestioShaderCollection::PrepareGlobalShaderVariants() {
    // Rebuilding can give a variant another position and so another bit. Default combinations
    // stored earlier would then stand for other variants, and have to be made again.
    m_kGlobalShaderVariants.clear();
    for (const KestioShaderInfo& shader : m_kGameShadersInfo) {
        for (size_t i = 0; i < shader.m_kShaderPossibleVariants.size(); ++i) {
            if (IsSet(shader.m_kShaderPossibleVariantsUsed, i)) {
                ListExt::AddUnique(m_kGlobalShaderVariants, shader.m_kShaderPossibleVariants[i]);
            }
        }
    }
}

int64_t KestioShaderCollection::GetGlobalShaderVariantMask(std::string_view variant) const {
    const int index = ListExt::IndexOf(m_kGlobalShaderVariants, variant);
    // The first variant gets 2, the second 4 and the third 8. Zero is left to mean that the
    // variant is not in the list.
    return index < 0 ? 0 : static_cast<int32_t>(1u << (index + 1) % 32);
}

void KestioShaderCollection::AddShaderDefaultCombination(KestioShaderInfo& shader,
                                                         std::span<const std::string> variants) {
    if (!GetGameShader(shader.m_strShaderPath)) return;
    int64_t combination = 0;
    for (const std::string& wanted : variants) {
        const std::optional<std::string> near = shader.GetNearVariant(wanted);
        const int64_t mask = near ? GetGlobalShaderVariantMask(*near) : 0;
        // One variant that is not found drops the whole combination, so a partial one is never
        // stored.
        if (mask == 0) return;
        combination += mask;
    }
    ListExt::AddUnique(shader.m_kShaderDefaultCombinations, combination);
}

std::optional<KestioShaderToCompile> KestioShaderCollection::ConvertCombinationToShaderToCompile(
    const KestioShaderInfo& shader, int64_t mask) const {
    std::optional<KestioShaderToCompile> combination;
    for (size_t i = 0; i < shader.m_kShaderPossibleVariants.size(); ++i) {
        const std::string& variant = shader.m_kShaderPossibleVariants[i];
        if (!IsSet(shader.m_kShaderPossibleVariantsUsed, i) || (GetGlobalShaderVariantMask(variant) & mask) <= 0)
            continue;
        // The first matching variant decides the pass; later ones add only keywords. If FOG has
        // bit 2 and LIT bit 4, mask 6 over "Normal:FOG" and "Normal:LIT" gives pass "Normal" with
        // both keywords. No match at all gives none.
        if (!combination) combination.emplace().m_strPassType = PassOf(variant);
        if (HasThisShaderPossibleVariants(variant))
            combination->m_kKeywords.push_back(variant.substr(variant.find(':') + 1));
    }
    return combination;
}

void KestioShaderCollection::UpdateAllShaderCombinations(KestioShaderInfo& shader) {
    if (!GetGameShader(shader.m_strShaderPath)) return;
    // The list is rebuilt from nothing, so repeated calls do not pile up entries: bare passes come
    // first, then the defaults, then the combinations of each pass.
    shader.m_kShaderCombinationsToCompile.clear();

    for (size_t i = 0; i < shader.m_kShaderPossibleVariants.size(); ++i) {
        const std::string& variant = shader.m_kShaderPossibleVariants[i];
        // An enabled variant without a colon is a pass by itself, compiled with no keywords.
        if (IsSet(shader.m_kShaderPossibleVariantsEnabled, i) && !HasThisShaderPossibleVariants(variant)) {
            shader.m_kShaderCombinationsToCompile.push_back({.m_strPassType = variant, .m_bIsUserCustom = true});
        }
    }

    std::string defaultPass = "Normal";
    for (int64_t combination : shader.m_kShaderDefaultCombinations) {
        for (const std::string& variant : m_kGlobalShaderVariants) {
            // There is no early exit, so the last matching variant of the last default combination
            // names the pass. "Normal" stands when there are no defaults.
            if ((GetGlobalShaderVariantMask(variant) & combination) > 0) defaultPass = PassOf(variant);
        }
        AddCombination(shader, combination, false);
    }

    for (std::string_view pass : s_kPassTypeNames) AddCombinationsOfPass(shader, pass, pass == defaultPass);
}

void KestioShaderCollection::AddCombination(KestioShaderInfo& shader, int64_t mask, bool userCustom) const {
    // A mask that matches none of this shader's used variants adds nothing.
    if (auto combination = ConvertCombinationToShaderToCompile(shader, mask)) {
        combination->m_bIsUserCustom = userCustom;
        shader.m_kShaderCombinationsToCompile.push_back(std::move(*combination));
    }
}

void KestioShaderCollection::AddCombinationsOfPass(KestioShaderInfo& shader, std::string_view pass,
                                                   bool isDefaultPass) const {
    std::vector<int64_t> masks;
    for (size_t i = 0; i < shader.m_kShaderPossibleVariants.size(); ++i) {
        const std::string& variant = shader.m_kShaderPossibleVariants[i];
        const int64_t mask = GetGlobalShaderVariantMask(variant);
        // A zero mask means the variant is not in the global list; it would add nothing to a sum,
        // so it is left out.
        if (mask != 0 && IsSet(shader.m_kShaderPossibleVariantsEnabled, i) && Mentions(variant, pass) &&
            HasThisShaderPossibleVariants(variant)) {
            masks.push_back(mask);
        }
    }
    std::vector<int64_t> combinations;
    CombineVariantMasks(masks, 0, combinations);

    const std::vector<int64_t>& defaults = shader.m_kShaderDefaultCombinations;
    std::vector<int64_t> taken;
    for (int64_t mask : combinations) {
        // Outside the default pass, or without defaults, the sums are taken as they are. AddUnique
        // also removes the repeats that CombineVariantMasks can leave.
        if (!isDefaultPass || defaults.empty()) {
            ListExt::AddUnique(taken, mask);
            continue;
        }
        for (int64_t base : defaults) {
            // Adding is the same as joining the bits only when the two share none. With base 2,
            // mask 4 gives 6, while mask 6 is skipped because it already holds 2. Sums that are
            // defaults themselves were added earlier as not custom.
            if ((base & mask) == 0 && !ListExt::Contains(defaults, mask + base)) ListExt::AddUnique(taken, mask + base);
        }
    }
    for (int64_t mask : taken) AddCombination(shader, mask, true);
}

bool KestioShaderCollection::HasThisShaderPossibleVariants(std::string_view variant) {
    return Mentions(variant, ":");
}

// For each mask it adds the others one after another, once starting from that mask and once from
// zero, and records every running sum. Masks 2, 4 and 8 give 2, 6, 14, 4, 12, 4, 10, 8; the second
// 4 is there because the single masks are added without a check for repeats.
void KestioShaderCollection::CombineVariantMasks(std::span<const int64_t> masks, size_t start,
                                                 std::vector<int64_t>& combinations) {
    for (size_t i = start; i < masks.size(); ++i) {
        combinations.push_back(masks[i]);
        for (int64_t sum : {masks[i], int64_t{0}}) {
            for (size_t j = 0; j < masks.size(); ++j) {
                if (j == i) continue;
                sum += masks[j];
                ListExt::AddUnique(combinations, sum);
            }
        }
    }
}

// Counts shaders, not combinations, and reflects the last update of each shader.
int KestioShaderCollection::GetTotalShadersBeingUsed() const {
    return static_cast<int>(std::ranges::count_if(m_kGameShadersInfo, [](const KestioShaderInfo& shader) {
        return !shader.m_kShaderCombinationsToCompile.empty();
    }));
}

std::vector<KestioShaderToCompile> KestioShaderCollection::GetShaderVariationsToCompile() const {
    std::vector<KestioShaderToCompile> all;
    for (const KestioShaderInfo& shader : m_kGameShadersInfo) {
        // Entries are copied in shader order without their shader's path, and equal ones from two
        // shaders both stay.
        std::ranges::copy(shader.m_kShaderCombinationsToCompile, std::back_inserter(all));
    }
    return all;
}

}  // namespace game
