#pragma once
// A path of member names and indices, parsed from text and walked over
// reflected objects (DataPathExtensions.h) or JSON trees.
//
//   DataPath p("a.b[2].c");            // elements a, b, 2 (index 2), c
//   DataPath::Combine(p, "[1].d");     // a.b[2].c[1].d
//   DataPath::GetParent(p);            // a.b[2]
//
// Parsing drops blanks, splits at "." and "[", drops empty pieces and one
// trailing "]" per piece; a piece that reads as a 32-bit decimal integer is an
// index step. So "a . b [2]" is a.b[2], "a[x]" is a.x and "007" is [7].

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/IDataPathReadOnly.h"

namespace TrelkEngine {

class DataPath : public IDataPathReadOnly {
public:
    DataPath() = default;
    explicit DataPath(std::string_view pathStr);
    explicit DataPath(int idx);

    bool _pIsEmpty() const { return _elements.empty(); }
    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int>>& _pIndices() const override { return _indices; }
    const std::string& _pFullPath() const override { return _fullPath; }
    std::string ToString() const { return _fullPath; }

    static DataPath Combine(const IDataPathReadOnly& path, std::string_view newElements);
    static DataPath Combine(const IDataPathReadOnly& path, int newIndex);
    // An absent `otherPath` adds nothing.
    static DataPath Combine(const IDataPathReadOnly& path, const IDataPathReadOnly* otherPath);
    // The path without its last element (the empty path stays empty).
    static DataPath GetParent(const IDataPathReadOnly& path);

    // A negative `startIndex` throws std::out_of_range.
    std::shared_ptr<IDataPathReadOnly> Subpath(int startIndex, int length) const override;

private:
    static DataPath CopyOf(const IDataPathReadOnly& path);
    void Parse(std::string_view text);
    void AddElement(std::string element, std::optional<int> index);
    void RemoveLastElement();

    std::vector<std::string> _elements;
    std::vector<std::optional<int>> _indices;
    std::string _fullPath;
};

}  // namespace TrelkEngine
