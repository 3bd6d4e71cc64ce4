/*
 * Collects form fields and writes them out in order as one encoded body: fields a=1 and b=2 become
 * "a=1&b=2", and no fields give an empty string.
 */
#include "engine/net/WebForm.h"

#include "engine/text/UrlEscape.h"

namespace engine {

void WebForm::AddField(std::string name, std::string value) {
    fields_.push_back(WebFormField{std::move(name), std::move(value)});
}

std::string WebForm::EncodedBody() const {
    std::string body;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        if (i > 0) body.push_back('&');
        body += FormEscape(fields_[i].name);
        body.push_back('=');
        body += FormEscape(fields_[i].value);
    }
    return body;
}

}  // namespace engine
