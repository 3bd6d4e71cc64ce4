#pragma once
// A read-only path of member names and indices, such as a.b[2].c.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TrelkEngine {

class IDataPathReadOnly {
public:
    virtual ~IDataPathReadOnly() = default;
    // The element texts in order.
    virtual const std::vector<std::string>& _pElements() const = 0;
    // One per element: its index when it is an index step.
    virtual const std::vector<std::optional<int>>& _pIndices() const = 0;
    // The display form: a.b[2].c, [3].a.
    virtual const std::string& _pFullPath() const = 0;
    // A new path of at most `length` elements from `startIndex` on (all the rest when `length` < 0).
    virtual std::shared_ptr<IDataPathReadOnly> Subpath(int startIndex, int length) const = 0;
};

}  // namespace TrelkEngine
