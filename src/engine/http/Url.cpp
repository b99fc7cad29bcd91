/*
 * Escapes and unescapes URL text through libcurl and builds query strings from the escaped pairs.
 */
#include "engine/http/Url.h"

#include <curl/curl.h>

#include "engine/base/Strings.h"

namespace engine::Url {
namespace {

// Null from libcurl becomes an exception, so callers always hold a text.
std::unique_ptr<char, decltype(&curl_free)> Own(char* text) {
    if (!text) throw std::bad_alloc();
    return {text, curl_free};
}

}  // namespace

std::string Escape(std::string_view text) {
    // libcurl takes a length of 0 as a request to measure the text itself, so empty text stays
    // out.
    return text.empty() ? "" : Own(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

std::string Unescape(std::string_view text) {
    // Done before decoding, so that an escaped plus survives: "a+b%2Bc" gives "a b+c".
    const std::string spaced = Strings::Replace(text, "+", " ");
    int size = 0;
    const auto bytes = Own(curl_easy_unescape(nullptr, spaced.c_str(), static_cast<int>(spaced.size()), &size));
    return {bytes.get(), static_cast<size_t>(size)};
}

std::string Query(const OrderedMap<std::string, std::string>& fields) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : fields) pairs.push_back(Escape(name) + "=" + Escape(value));
    return Strings::Join(pairs, "&");
}

}  // namespace engine::Url
