#pragma once
// An item of ObjectPoolFF<T>: it owns the list node that carries it in the
// pool, created with the item and holding the item as its value:
//
//   class Line : public IObjectPoolFFItem<Line> {
//       ObjectPoolListNode<Line> _node{this};
//   public:
//       ObjectPoolListNode<Line>* _pObjectPoolListNode() override { return &_node; }
//   };

#include "core/pools/ObjectPoolList.h"

namespace TrelkEngine {

template <typename T>
class IObjectPoolFFItem {
public:
    virtual ~IObjectPoolFFItem() = default;
    virtual ObjectPoolListNode<T>* _pObjectPoolListNode() = 0;
};

}  // namespace TrelkEngine
