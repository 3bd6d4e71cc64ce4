#include "shell/download/UrlBuilder.h"

#include <stdexcept>

#include "engine/text/UrlEscape.h"

namespace TrelkEngine {

void UrlBuilder::Require(bool allowed) const {
    if (!allowed) throw std::logic_error("Invalid call. _lastPart = " + engine::EnumToString(_lastPart));
}

UrlBuilder& UrlBuilder::Reset() {
    _sb.clear();
    _lastPart = EPart::NULL_;
    return *this;
}

UrlBuilder& UrlBuilder::SetUrl(const std::string& url) {
    EPart part = EPart::PATH;
    const std::size_t slash = url.rfind('/');
    if (url.find('?') != std::string::npos) {
        part = EPart::QUERY;
    } else if (slash == std::string::npos) {
        part = url.find(':') != std::string::npos ? EPart::SCHEME : EPart::NULL_;
    } else if (slash <= 1) {
        throw std::logic_error("Invalid slash placement: " + std::to_string(slash));
    } else if (url[slash - 1] == '/') {
        part = EPart::AUTH;
    }
    Reset();
    _sb = url;
    _lastPart = part;
    return *this;
}

UrlBuilder& UrlBuilder::AppendScheme(std::string_view scheme) {
    Require(_lastPart == EPart::NULL_);
    _sb.append(scheme).append(":");
    _lastPart = EPart::SCHEME;
    return *this;
}

UrlBuilder& UrlBuilder::AppendAuthority(std::string_view host, std::string_view user, int port) {
    Require(_lastPart == EPart::SCHEME);
    _sb += "//";
    if (!user.empty()) _sb.append(user).append("@");
    _sb.append(host);
    if (port >= 0) _sb += ":" + std::to_string(port);
    _lastPart = EPart::AUTH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendPath(std::string_view path) {
    Require(_lastPart == EPart::SCHEME || _lastPart == EPart::AUTH || _lastPart == EPart::PATH);
    if (path.empty() || path.front() != '/') _sb += "/";
    _sb.append(path);
    _lastPart = EPart::PATH;
    return *this;
}

UrlBuilder& UrlBuilder::AppendQuery(std::string_view key, std::string_view value, bool doUrlEncode) {
    Require(_lastPart == EPart::PATH || _lastPart == EPart::QUERY);
    _sb += _lastPart == EPart::PATH ? "?" : "&";
    _sb += doUrlEncode ? engine::FormEscape(key) : std::string(key);
    _sb += "=";
    _sb += doUrlEncode ? engine::FormEscape(value) : std::string(value);
    _lastPart = EPart::QUERY;
    return *this;
}

}  // namespace TrelkEngine
