/*
 * Request records that several definition-object families share at program
 * versions 12-14: deleting an object by name (forms, character menus,
 * filters, active links, escalations, containers), listing by one name and
 * a changed-since time (views of a form), and the same with an object
 * property list. Their replies are the name-list and id-list replies of
 * wire_defs.h (`QzGetListOfNames12Out`, `QzGetListId12Out`) or the plain
 * status reply.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFSHAPE_H
#define QZ_WIRE_WIRE_CALL_DEFSHAPE_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_defs.h"
#include "wire/wire_header.h"
#include "wire/wire_registry.h"
#include "wire/wire_scalar.h"

/* `deleteOption`: 0 clean, 1 data, 2 cascade (sent as the caller gives it). */
struct QzDeleteObject12In {
  QzControlStruct12 control;
  char *name;
  uint32_t deleteOption;
};

struct QzGetListByName12In {
  QzControlStruct12 control;
  char *name;
  QzTimestamp changedSince;
};

struct QzGetListByNameAndProps12In {
  QzControlStruct12 control;
  char *name;
  QzTimestamp changedSince;
  QzPropList objPropList;
};

#define QZW_DEFSHAPE_CALL_RECORDS(X) \
  X(QzDeleteObject12In) X(QzGetListByName12In) X(QzGetListByNameAndProps12In)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_DEFSHAPE_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables. */
RecordSet DefShapeCallRecords();
}  // namespace qz::wire

#endif
