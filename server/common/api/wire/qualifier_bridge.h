/*
 * The caller's qualifier tree in the wire layout for the length of one
 * request (the client's searches and the in-server library's). API and
 * wire values differ in size, so every node holding operands is rebuilt;
 * texts and other pointed-to value data stay the caller's.
 */
#ifndef QZ_WIRE_QUALIFIER_BRIDGE_H
#define QZ_WIRE_QUALIFIER_BRIDGE_H

#include <cstddef>
#include <vector>

#include "base/member_rows.h"
#include "qzapi_qual.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_qual.h"

namespace qz::wire {

/* The members the API and wire layouts of a condition's records hold
 * alike, one table for both directions (outgoing here, incoming in
 * schema_bridge.cpp; the multi-form conditions too): operands, arms and
 * names are converted beside each converter. */
QZ_COPY_SAME_MEMBERS(SameQueryValue, QZ_QUERY_VALUE_SAME)

/* The caller's qualifier in the wire layout, built node by node; the
 * nodes live as long as this record (one request). */
class WireQualifier {
 public:
  WireQualifier() = default;
  ~WireQualifier();
  WireQualifier(const WireQualifier &) = delete;
  WireQualifier &operator=(const WireQualifier &) = delete;
  /* Null gives operation 0. False: no memory, or nested deeper than
   * kMaxDepth (what is built so far is still released by the record). */
  bool Build(const QZQualifierStruct *qualifier, QzQualifierStruct8 *out);
  /* One operand the same way (null gives tag 0). */
  bool BuildOperand(const QZFieldValueOrArithStruct *operand, QzFieldValueOrArithStruct8 *out);

  static constexpr int kMaxDepth = 512;

 private:
  void *Node(size_t size);
  bool Qualifier(const QZQualifierStruct &in, QzQualifierStruct8 *out, int depth);
  bool Operand(const QZFieldValueOrArithStruct &in, QzFieldValueOrArithStruct8 *out, int depth);
  std::vector<void *> nodes_;
};

/* The members of a single-form search request other than its control
 * record and qualifier, which the client's searches and the in-server
 * library's fill alike: the field and sort lists are the caller's (the
 * layouts agree member for member). */
void FillSearchRequest(QzGetListEntry12In *request, const char *schema, const QZEntryListFieldList *fields,
                       const QZSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                       QZBoolean useLocale, bool wantMatches);

}  // namespace qz::wire

#endif
