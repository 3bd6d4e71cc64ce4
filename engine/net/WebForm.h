#pragma once
// A web form: named text fields, posted in the order they were added as an
// ordinary (application/x-www-form-urlencoded) form by WebRequest::Post.
// Fields with the same name are all kept.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WebFormField {
    std::string name;
    std::string value;
};

class WebForm {
public:
    void AddField(std::string name, std::string value);

    const std::vector<WebFormField>& fields() const { return fields_; }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }

    // name=value pairs joined by "&", both sides form-escaped (FormEscape).
    std::string EncodedBody() const;

private:
    std::vector<WebFormField> fields_;
};

}  // namespace engine
