/*
 * A record of the shape the guarded replies take (a status buffer between
 * the guard pseudo-members, a text member inside and one after), built from
 * the member-table rows like every record of the wire folder.
 */
#ifndef QZ_TESTS_WIRE_GUARDED_RECORD_H
#define QZ_TESTS_WIRE_GUARDED_RECORD_H

#include <cstddef>
#include <cstdint>

#include "wire/wire_codec.h"

struct GuardedRecord {
  uint32_t buffer_len;
  char *buffer_val;
  char *inside;
  char *after;
};

inline XdrBool xdr_GuardedRecord(XdrStream *xdrs, GuardedRecord *rec) {
  static const qz::wire::Member table[] = {
      QZW_GUARD_ON,
      QZW_TEXT(GuardedRecord, buffer, QZW_NONE),
      QZW_STRING(GuardedRecord, inside, QZW_NONE),
      QZW_GUARD_OFF,
      QZW_STRING(GuardedRecord, after, QZW_NONE),
  };
  return qz::wire::CodeRecord(xdrs, table, rec);
}

#endif
