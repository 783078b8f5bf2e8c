/*
 * Index of the table-driven sub-structure records (qualifications, actions,
 * limits, menus, containers and the definition records): each family lists
 * its records with their member tables, so that tools and tests can walk any
 * record by its routine without knowing its type.
 */
#ifndef QZ_WIRE_WIRE_REGISTRY_H
#define QZ_WIRE_WIRE_REGISTRY_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_codec.h"

namespace qz::wire {

/* One record: its name, routine, member table (null for a record coded by
 * hand) and size in memory. */
struct RecordInfo {
  const char *name;
  XdrProc proc;
  const Member *members;
  uint32_t count;
  uint32_t size;
};

struct RecordSet {
  const char *family;
  const RecordInfo *records;
  size_t count;
};

RecordSet EntryListRecords();
RecordSet QualRecords();
RecordSet IndexRecords();
RecordSet AssignRecords();
RecordSet FilterActionRecords();
RecordSet ActiveLinkActionRecords();
RecordSet LimitRecords();
RecordSet MenuRecords();
RecordSet NameRecords();
RecordSet RefRecords();
RecordSet DefRecords();

/* Every family above, in that order. */
const RecordSet *AllRecordSets(size_t *count);
/* The record whose routine is `proc`, or null. */
const RecordInfo *FindRecord(XdrProc proc);
/* The record named `name`, or null. */
const RecordInfo *FindRecord(const char *name);

/* Codes N elements of T back to back (T[N] of the member tables). */
template <class T, uint32_t N, XdrBool (*Elem)(XdrStream *, T *)>
XdrBool CodeVector(XdrStream *xdrs, T *first) {
  return qz_xdr_vector(xdrs, reinterpret_cast<char *>(first), N, sizeof(T), Proc(Elem));
}

}  // namespace qz::wire

/* A registry row of record T with member table kT. */
#define QZW_INFO(T) \
  {#T, qz::wire::Proc(xdr_##T), k##T, static_cast<uint32_t>(sizeof(k##T) / sizeof(k##T[0])), sizeof(T)}
/* A registry row of a record coded by hand. */
#define QZW_INFO_HAND(T) {#T, qz::wire::Proc(xdr_##T), nullptr, 0, sizeof(T)}
/* Defines the family's RecordSet accessor from an array of rows. */
#define QZW_FAMILY(fn, label, rows) \
  qz::wire::RecordSet qz::wire::fn() { return {label, rows, sizeof(rows) / sizeof(rows[0])}; }

#endif
