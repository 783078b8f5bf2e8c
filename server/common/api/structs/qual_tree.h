/*
 * Release and deep copy of qualifier trees, shared by the qualifier of
 * single-form queries and the qualifier of multi-form queries (both are
 * binary trees of AND/OR/NOT nodes over relational operations), and of the
 * arithmetic trees of their operands and of assignments.
 *
 * Trees built from long conditions ("a AND b AND c ...") are chains many
 * thousands of nodes deep, so neither walk recurses along the tree: the
 * release threads its pending subtrees through the blocks it is about to free,
 * and the copy keeps an explicit work list. Arithmetic trees ("1 + 1 + ...")
 * are walked the same way (below). Recursion remains only through operands
 * that hold a qualifier of their own (a query operand), which nests as deep
 * as the queries do.
 */
#ifndef QZ_STRUCTS_QUAL_TREE_H
#define QZ_STRUCTS_QUAL_TREE_H

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "structs/qual_util.h"
#include "structs/union_arms.h"

namespace qz {
namespace qual {

/* The work list of a copy: pending items in a local array of N, moved to a
 * heap block that doubles whenever it is full. The first push always fits. */
template <class Item, std::size_t N>
class WorkStack {
 public:
  WorkStack() = default;
  ~WorkStack() {
    if (items_ != local_) std::free(items_);
  }
  WorkStack(const WorkStack &) = delete;
  WorkStack &operator=(const WorkStack &) = delete;

  /* False when the list cannot grow (nothing is lost). */
  bool Push(const Item &item) {
    if (top_ == capacity_) {
      std::size_t grown = capacity_ * 2;
      Item *block = static_cast<Item *>(Malloc(grown * sizeof(Item)));
      if (block == nullptr) return false;
      std::memcpy(static_cast<void *>(block), items_, top_ * sizeof(Item));
      if (items_ != local_) std::free(items_);
      items_ = block;
      capacity_ = grown;
    }
    items_[top_++] = item;
    return true;
  }
  bool Empty() const { return top_ == 0; }
  Item Pop() { return items_[--top_]; }

 private:
  Item local_[N];
  Item *items_ = local_;
  std::size_t capacity_ = N;
  std::size_t top_ = 0;
};

using structs::ArmHolds;
using structs::ArmMember;
using structs::UnionArm;
using structs::UnionDescription;

/* What a node's operation selects (`tree` describes the node's union): its
 * arm, or null for an unknown operation, which owns nothing. */
template <class Node>
inline const UnionArm *NodeArm(const UnionDescription &tree, const Node *node) {
  return structs::FindArm(tree, node->operation);
}
inline ArmHolds HoldsOf(const UnionArm *arm) { return arm != nullptr ? arm->holds : ArmHolds::Nothing; }

/* The AND/OR pair of a node whose arm holds Subtrees. */
template <class Node>
inline auto &Children(Node *node, const UnionArm &arm) {
  return *ArmMember<std::remove_reference_t<decltype(node->u.andQual)>>(node, arm);
}

/* Releases a whole subtree: every node's contents and block. */
template <class Node>
void DestroyTree(Node *node, const UnionDescription &tree) {
  /* Pending right subtrees: each held by a freed-to-be AND/OR block reused as
   * a stack cell (left = the subtree, right = the next cell). */
  Node *stack = nullptr;
  while (node != nullptr || stack != nullptr) {
    if (node == nullptr) {
      Node *cell = stack;
      node = cell->u.andQual.operandLeft;
      stack = cell->u.andQual.operandRight;
      std::free(cell);
      continue;
    }
    Node *next = nullptr;
    const UnionArm *arm = NodeArm(tree, node);
    switch (HoldsOf(arm)) {
      case ArmHolds::Subtrees: {
        Node *left = Children(node, *arm).operandLeft;
        Node *right = Children(node, *arm).operandRight;
        if (left != nullptr && right != nullptr) {
          node->u.andQual.operandLeft = right;
          node->u.andQual.operandRight = stack;
          stack = node;
          node = left;
          continue;
        }
        next = left != nullptr ? left : right;
        break;
      }
      case ArmHolds::Subtree:
        next = *ArmMember<Node *>(node, *arm);
        break;
      default:
        if (arm != nullptr) structs::ReleaseArm(node, *arm);
        break;
    }
    std::free(node);
    node = next;
  }
}

/* Releases what one node owns (its subtrees whole) and resets it to an
 * empty condition. */
template <class Node>
void ReleaseNode(Node *value, const UnionDescription &tree) {
  const UnionArm *arm = NodeArm(tree, value);
  switch (HoldsOf(arm)) {
    case ArmHolds::Subtrees: {
      auto &children = Children(value, *arm);
      DestroyTree(children.operandLeft, tree);
      DestroyTree(children.operandRight, tree);
      children.operandLeft = nullptr;
      children.operandRight = nullptr;
      break;
    }
    case ArmHolds::Subtree: {
      Node *&child = *ArmMember<Node *>(value, *arm);
      DestroyTree(child, tree);
      child = nullptr;
      break;
    }
    default:
      if (arm != nullptr) structs::ReleaseArm(value, *arm);
      break;
  }
  value->operation = QZ_COND_OP_NONE;
}

/* Copies a whole tree into `dst`, left subtree before right. Every child
 * block is linked into the copy zero-filled (an empty condition) before it
 * is filled, so the copy is releasable at each step. On failure the copy is
 * released and zeroed and the failure returned. */
template <class Node>
int CopyTree(Node *dst, const Node *src, const UnionDescription &tree) {
  struct Work {
    Node *d;
    const Node *s;
  };
  WorkStack<Work, 64> work;
  int rc = 0;

  auto push = [&](Node *d, const Node *s) -> bool { return work.Push(Work{d, s}); };
  /* A new empty child linked into the copy, queued to receive `s`. */
  auto child = [&](Node *&link, const Node *s) -> int {
    link = nullptr;
    if (s == nullptr) return 0;
    link = static_cast<Node *>(Calloc(1, sizeof(Node)));
    if (link == nullptr) return kCopyNoMemory;
    return push(link, s) ? 0 : kCopyNoMemory;
  };

  Zero(dst);
  push(dst, src); /* fits in the local array */
  while (!work.Empty() && rc == 0) {
    Work w = work.Pop();
    Node *d = w.d;
    const Node *s = w.s;
    d->operation = s->operation;
    d->u = s->u;
    const UnionArm *arm = NodeArm(tree, s);
    switch (HoldsOf(arm)) {
      case ArmHolds::Subtrees: {
        auto &dc = Children(d, *arm);
        const auto &sc = Children(s, *arm);
        dc.operandLeft = nullptr;
        dc.operandRight = nullptr;
        /* The right child is queued first so that the left one is copied
         * first. */
        rc = child(dc.operandRight, sc.operandRight);
        if (rc == 0) rc = child(dc.operandLeft, sc.operandLeft);
        break;
      }
      case ArmHolds::Subtree:
        rc = child(*ArmMember<Node *>(d, *arm), *ArmMember<Node *>(s, *arm));
        break;
      default:
        if (arm != nullptr) rc = structs::CopyArm(d, s, *arm);
        break; /* else the union as copied */
    }
  }
  if (rc != 0) {
    ReleaseNode(dst, tree);
    Zero(dst);
  }
  return rc;
}

/* ---- arithmetic trees ----
 *
 * An arithmetic operation block holds a left and a right operand, and an
 * operand holds another block when it is arithmetic. "1 + 1 + ... + 1" and
 * "- - - 1" are chains as long as the expression, so neither walk recurses
 * along them: the release reuses the blocks it is about to free as the cells
 * of its stack, the copy keeps an explicit work list. The left operand of a
 * negation is never released (it is unused), as in the operation's own
 * release routine.
 *
 * Traits name, for one family (single-form operands, multi-form operands,
 * assignments): Op, Operand, Arith() (the description of Op, which tells
 * which operations use their left operand), IsArith(operand), Ptr(operand)
 * (the block member), ReleaseLeaf(operand) and CopyLeaf(dst, src) for
 * operands that are not arithmetic, and LeftOfNegationKept(operand): true
 * when the unused left side of a negation owns nothing and may be copied
 * byte for byte. */
template <class Traits, class Op>
inline bool UsesLeft(const Op *op) {
  return structs::ArithUsesLeft(Traits::Arith(), op->operation);
}

template <class Traits>
void DestroyArith(typename Traits::Op *node) {
  using Op = typename Traits::Op;
  Op *stack = nullptr; /* cells: left block = pending subtree, right block = next cell */
  while (node != nullptr || stack != nullptr) {
    if (node == nullptr) {
      Op *cell = stack;
      node = Traits::Ptr(cell->operandLeft);
      stack = Traits::Ptr(cell->operandRight);
      std::free(cell);
      continue;
    }
    Op *subtrees[2] = {nullptr, nullptr};
    int count = 0;
    auto take = [&](typename Traits::Operand &operand) {
      if (Traits::IsArith(operand)) {
        if (Traits::Ptr(operand) != nullptr) subtrees[count++] = Traits::Ptr(operand);
        Traits::Ptr(operand) = nullptr;
      } else {
        Traits::ReleaseLeaf(&operand);
      }
    };
    if (UsesLeft<Traits>(node)) take(node->operandLeft);
    take(node->operandRight);
    if (count == 2) {
      Traits::Ptr(node->operandLeft) = subtrees[1];
      Traits::Ptr(node->operandRight) = stack;
      stack = node;
      node = subtrees[0];
      continue;
    }
    std::free(node);
    node = subtrees[0];
  }
}

/* Releases the operands of one operation block (whole subtrees), leaving the
 * block itself. */
template <class Traits>
void ReleaseArithOperands(typename Traits::Op *value) {
  auto release = [](typename Traits::Operand &operand) {
    if (Traits::IsArith(operand)) {
      DestroyArith<Traits>(Traits::Ptr(operand));
      Traits::Ptr(operand) = nullptr;
    }
    /* Leaves an emptied arithmetic operand as its own release does. */
    Traits::ReleaseLeaf(&operand);
  };
  if (UsesLeft<Traits>(value)) release(value->operandLeft);
  release(value->operandRight);
}

/* Copies an operation block and everything under it into `dst`. Every new
 * block is linked into the copy zero-filled before it is filled, so the copy
 * is releasable at each step; on failure it is released and zeroed. */
template <class Traits>
int CopyArith(typename Traits::Op *dst, const typename Traits::Op *src) {
  using Op = typename Traits::Op;
  struct Work {
    Op *d;
    const Op *s;
  };
  WorkStack<Work, 32> work;
  auto push = [&](Op *d, const Op *s) -> bool { return work.Push(Work{d, s}); };
  auto side = [&](typename Traits::Operand &d, const typename Traits::Operand &s) -> int {
    if (!Traits::IsArith(s) || Traits::Ptr(s) == nullptr) return Traits::CopyLeaf(&d, &s);
    Op *block = static_cast<Op *>(Calloc(1, sizeof(Op)));
    if (block == nullptr) return kCopyNoMemory;
    std::memcpy(static_cast<void *>(&d), &s, sizeof d);
    Traits::Ptr(d) = block;
    return push(block, Traits::Ptr(s)) ? 0 : kCopyNoMemory;
  };

  Zero(dst);
  push(dst, src); /* fits in the local array */
  int rc = 0;
  while (!work.Empty() && rc == 0) {
    Work w = work.Pop();
    w.d->operation = w.s->operation;
    if (UsesLeft<Traits>(w.s)) {
      rc = side(w.d->operandLeft, w.s->operandLeft);
    } else if (Traits::LeftOfNegationKept(w.s->operandLeft)) {
      std::memcpy(static_cast<void *>(&w.d->operandLeft), &w.s->operandLeft, sizeof w.d->operandLeft);
    }
    if (rc == 0) rc = side(w.d->operandRight, w.s->operandRight);
  }
  if (rc != 0) {
    ReleaseArithOperands<Traits>(dst);
    Zero(dst);
  }
  return rc;
}

}  // namespace qual
}  // namespace qz

#endif
