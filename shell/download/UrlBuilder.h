#pragma once
// Builds an address part by part, in the order scheme, authority, path,
// query; a part out of order throws std::logic_error ("Invalid call.
// _lastPart = <part>") and leaves the text unchanged.
//
//   UrlBuilder().AppendScheme("https").AppendAuthority("host", "", 8080).AppendPath("p")
//       .AppendQuery("k", "v", true).ToString();   // "https://host:8080/p?k=v"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/text/EnumNames.h"

namespace TrelkEngine {

class UrlBuilder {
public:
    static constexpr const char* LOG_TAG = "[UrlBuilder] ";
    enum class EPart : std::int32_t { NULL_ = 0, SCHEME = 1, AUTH = 2, PATH = 3, QUERY = 4 };
    KELVO_ENUM_NAMES_IN_CLASS(EPart, NULL_, SCHEME, AUTH, PATH, QUERY)

    UrlBuilder() = default;
    explicit UrlBuilder(const std::string& url) { SetUrl(url); }

    UrlBuilder& Reset();
    UrlBuilder& SetUrl(const std::string& url);
    UrlBuilder& AppendScheme(std::string_view scheme);
    // A negative port is left out, as is an empty user.
    UrlBuilder& AppendAuthority(std::string_view host, std::string_view user, int port);
    UrlBuilder& AppendPath(std::string_view path);
    UrlBuilder& AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode);
    const std::string& ToString() const { return _sb; }
    EPart _pLastPart() const { return _lastPart; }

private:
    void Require(bool allowed) const;

    std::string _sb;
    EPart _lastPart = EPart::NULL_;
};

}  // namespace TrelkEngine
