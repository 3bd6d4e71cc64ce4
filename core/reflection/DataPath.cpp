#include "core/reflection/DataPath.h"

#include <charconv>
#include <stdexcept>

namespace TrelkEngine {
namespace {

// A 32-bit decimal integer with an optional sign, and nothing else.
std::optional<int> ParseIndex(std::string_view s) {
    if (s.empty()) return std::nullopt;
    std::size_t start = s[0] == '+' ? 1 : 0;
    if (start == s.size()) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (start == 1 && s[1] == '-') return std::nullopt;
    return value;
}

}  // namespace

DataPath::DataPath(std::string_view pathStr) { Parse(pathStr); }

DataPath::DataPath(int idx) { AddElement(std::to_string(idx), idx); }

void DataPath::Parse(std::string_view text) {
    std::string piece;
    auto flush = [&] {
        if (piece.empty()) return;
        if (piece.back() == ']') piece.pop_back();
        std::optional<int> index = ParseIndex(piece);
        AddElement(std::move(piece), index);
        piece.clear();
    };
    for (char c : text) {
        if (c == ' ') continue;
        if (c == '.' || c == '[') flush();
        else piece += c;
    }
    flush();
}

void DataPath::AddElement(std::string element, std::optional<int> index) {
    if (index) {
        _fullPath += '[';
        _fullPath += std::to_string(*index);
        _fullPath += ']';
    } else {
        if (!_fullPath.empty()) _fullPath += '.';
        _fullPath += element;
    }
    _elements.push_back(std::move(element));
    _indices.push_back(index);
}

// The display form is rebuilt from the elements, so a name holding "]" or "["
// cannot cut the wrong part of the text.
void DataPath::RemoveLastElement() {
    if (_elements.empty()) return;
    auto elements = std::move(_elements);
    auto indices = std::move(_indices);
    elements.pop_back();
    indices.pop_back();
    _elements.clear();
    _indices.clear();
    _fullPath.clear();
    for (std::size_t i = 0; i < elements.size(); ++i) AddElement(std::move(elements[i]), indices[i]);
}

DataPath DataPath::CopyOf(const IDataPathReadOnly& path) {
    DataPath out;
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    for (std::size_t i = 0; i < elements.size(); ++i)
        out.AddElement(elements[i], i < indices.size() ? indices[i] : std::nullopt);
    return out;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, std::string_view newElements) {
    DataPath out = CopyOf(path);
    out.Parse(newElements);
    return out;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, int newIndex) {
    DataPath out = CopyOf(path);
    out.AddElement(std::to_string(newIndex), newIndex);
    return out;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, const IDataPathReadOnly* otherPath) {
    DataPath out = CopyOf(path);
    if (!otherPath) return out;
    const auto& elements = otherPath->_pElements();
    const auto& indices = otherPath->_pIndices();
    for (std::size_t i = 0; i < elements.size(); ++i)
        out.AddElement(elements[i], i < indices.size() ? indices[i] : std::nullopt);
    return out;
}

DataPath DataPath::GetParent(const IDataPathReadOnly& path) {
    DataPath out = CopyOf(path);
    out.RemoveLastElement();
    return out;
}

std::shared_ptr<IDataPathReadOnly> DataPath::Subpath(int startIndex, int length) const {
    if (startIndex < 0) throw std::out_of_range("Subpath: startIndex must not be negative");
    const int count = static_cast<int>(_elements.size());
    const long long end = length < 0 ? count : static_cast<long long>(startIndex) + length;
    auto out = std::make_shared<DataPath>();
    for (int i = startIndex; i < count && i < end; ++i)
        out->AddElement(_elements[static_cast<std::size_t>(i)], _indices[static_cast<std::size_t>(i)]);
    return out;
}

}  // namespace TrelkEngine
