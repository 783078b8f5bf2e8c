/*
 * The records the nested-record benchmarks code: a qualification of
 * balanced AND nodes over relational leaves and an active link of actions of
 * mixed kinds, built once from static storage.
 */
#ifndef QZ_BENCH_WIRE_SUB_SUB_RECORDS_H
#define QZ_BENCH_WIRE_SUB_SUB_RECORDS_H

#include <cstdint>
#include <cstring>
#include <vector>

#include "wire/wire_records.h"

namespace subbench {

// Builds the two test records that the nested-record programs code, and sets the buffer size they
// use. Each record keeps its parts in vectors and links them by raw pointers, so the owning object
// must stay in place and its vectors must not grow after construction. The two accessor functions
// build each record on first use and keep it until the process ends, so callers may hold pointers
// into it.
inline constexpr uint32_t kRoom = 16u << 20;

// The qualification, built once from static storage.
struct Qualification {
  std::vector<QzQualifierStruct8> nodes;
  std::vector<QzRelOpStruct8> leaves;
  QzQualifierStruct8 *root = nullptr;

  explicit Qualification(uint32_t count) {
    // Reserving is essential: Build keeps pointers to elements while it appends more, and a
    // reallocation would leave them dangling. Build(count) adds exactly count nodes and fewer
    // leaves than that unless count is 1, so the room suffices.
    nodes.reserve(count);
    leaves.reserve(count);
    root = Build(count);
  }
  // Uses exactly n nodes, counting the one it returns. Build(10) makes an AND over subtrees of 4
  // and 5 nodes, and Build(4) an AND over 1 and 2. n must be at least 1, as n - 1 would wrap
  // around for 0.
  QzQualifierStruct8 *Build(uint32_t n) {
    nodes.emplace_back();
    QzQualifierStruct8 *q = &nodes.back();
    if (n == 1) {
      leaves.emplace_back();
      QzRelOpStruct8 *r = &leaves.back();
      r->operation = 1;
      r->operandLeft.tag = 1;
      // The size already counts this leaf, so the first one gets 536870914 and every leaf a
      // different field id.
      r->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 536870913u + static_cast<uint32_t>(leaves.size());
      r->operandRight.tag = 2;
      r->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = 2;
      r->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.intVal = static_cast<int>(n);
      q->operation = 4;
      q->QzQualifierStruct8_u.relOp = r;
    } else if (n == 2) {
      // An AND needs at least three nodes, so two are spent on a NOT over a single leaf.
      q->operation = 3;
      q->QzQualifierStruct8_u.notQual = Build(1);
    } else {
      uint32_t left = (n - 1) / 2;
      q->operation = 1;
      q->QzQualifierStruct8_u.andQual.operandLeft = Build(left);
      q->QzQualifierStruct8_u.andQual.operandRight = Build(n - 1 - left);
    }
    return q;
  }
};

// The action list, built once; texts point into static storage.
struct ActionList {
  std::vector<QzActiveLinkActionStruct14> actions;
  std::vector<QzFieldAssignStruct8> assigns;
  std::vector<QzMacroParmStruct8> parms;
  QzActiveLinkActionList14 list{};

  // Every action has three assignments and two parameters set aside, though only some kinds use
  // them. This keeps indexing simple: action 6 owns assigns[18] to assigns[20].
  explicit ActionList(uint32_t count) : actions(count), assigns(3 * count), parms(2 * count) {
    static char text[] = "Request approved; notifying the assignee";
    static char sql[] = "SELECT name FROM queue WHERE state = 1";
    static char prompt[] = "Continue";
    for (uint32_t i = 0; i < count; ++i) {
      QzActiveLinkActionStruct14 &a = actions[i];
      auto &u = a.QzActiveLinkActionStruct14_u;
      // The six kinds take turns; with 1000 actions the first four cases occur 167 times and the
      // last two 166 times.
      switch (i % 6) {
        case 0: {
          a.action = 2;
          for (uint32_t k = 0; k < 3; ++k) {
            QzFieldAssignStruct8 &f = assigns[3 * i + k];
            f.fieldId = 536870913u + k;
            f.assignment.assignType = 1;
            f.assignment.QzAssignStruct8_u.value.dataType = 4;
            f.assignment.QzAssignStruct8_u.value.QzValueStruct_u.charVal = text;
          }
          u.setFields.fieldList = {3, &assigns[3 * i]};
          // Only the character itself is copied; the terminating null is already there because the
          // vector zeroed its elements. The same holds for the other short names below.
          std::memcpy(u.setFields.serverName, "@", 1);
          break;
        }
        case 1:
          a.action = 4;
          u.message = {0, 10000 + static_cast<int32_t>(i), text, 1};
          break;
        case 2:
          a.action = 3;
          u.process = text;
          break;
        case 3:
          a.action = 1;
          std::memcpy(u.macro.macroName, "Refresh", 7);
          u.macro.macroText = text;
          std::memcpy(parms[2 * i].name, "p1", 2);
          parms[2 * i].value = prompt;
          std::memcpy(parms[2 * i + 1].name, "p2", 2);
          parms[2 * i + 1].value = prompt;
          u.macro.macroParms = {2, &parms[2 * i]};
          break;
        case 4:
          a.action = 8;
          std::memcpy(u.sqlCommand.server, "db", 2);
          u.sqlCommand.sqlCommand = sql;
          break;
        default:
          a.action = 16;
          u.wait.continueButtonTitle = prompt;
          break;
      }
    }
    list = {count, actions.data()};
  }
};

inline const Qualification &TheQualification() {
  static Qualification q(10000);
  return q;
}
inline const ActionList &TheActions() {
  static ActionList a(1000);
  return a;
}

}  // namespace subbench

#endif
