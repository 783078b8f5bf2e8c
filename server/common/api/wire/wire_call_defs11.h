/*
 * Call records of the definition objects at program version 11: forms,
 * fields, views, character menus, filters, escalations and active links.
 * Each carries the members of its version-12 record in the same order,
 * behind the version-11 control record, except that
 *  - owner and last-changed names are 31-byte names (lists of them
 *    `QzNameList`), and an owner sent in a request holds at most 31 bytes;
 *  - fields carry the version-10 limit and no field option;
 *  - forms carry the version-8 form definition and no audit record;
 *  - views return the 16-byte locale.
 * The name and name-list requests of gets (QzNameMask11In,
 * QzNameListAndTime11In) and the id-list reply (QzGetListId11Out) are
 * shared records of wire_names.h and wire_defs.h.
 */
#ifndef QZ_WIRE_WIRE_CALL_DEFS11_H
#define QZ_WIRE_WIRE_CALL_DEFS11_H

#include "wire/wire_call_defs_layout.h"
#include "wire/wire_registry.h"

#define QZW_DEFINE_RECORD(F, R11, Old) QZW_DEFS_##F(R11, QzControlStruct11);
/* Records: QzDeleteObject11In QzGetListByName11In QzGetListByNameAndProps11In QzGetListOfNames11Out
 * QzSetSchema11In QzCreateSchema11In QzGetSchema11Out QzGetMultipleSchemas11Out QzGetListSchema11In
 * QzGetMultipleSchemas11In QzGetField11In QzSetField11In QzCreateField11In QzGetField11Out
 * QzGetMultipleFields11Out QzCreateField11Out QzDeleteField11In QzGetListField11In QzGetListField11Out
 * QzGetListFieldName11In QzGetListFieldName11Out QzGetMultipleFields11In QzGetVUI11In QzGetVUI11Out
 * QzGetMultipleVUIs11In QzGetMultipleVUIs11Out QzSetVUI11In QzCreateVUI11In QzCreateVUI11Out
 * QzDeleteVUI11In QzGetCharMenu11In QzGetCharMenu11Out QzGetMultipleCharMenus11Out QzSetCharMenu11In
 * QzCreateCharMenu11In QzGetListCharMenu11In QzGetFilter11Out QzSetFilter11In QzCreateFilter11In
 * QzGetMultipleFilters11Out QzGetEscalation11Out QzSetEscalation11In QzCreateEscalation11In
 * QzGetMultipleEscalations11Out QzGetActiveLink11Out QzSetActiveLink11In QzCreateActiveLink11In
 * QzGetMultipleActiveLinks11Out */
QZW_DEFS_FAMILIES(QZW_DEFINE_RECORD)
#undef QZW_DEFINE_RECORD

#define QZW_DEFS11_CALL_RECORDS(X)                                                                 \
  X(QzDeleteObject11In) X(QzGetListByName11In) X(QzGetListByNameAndProps11In) X(QzGetListOfNames11Out) \
  X(QzSetSchema11In) X(QzCreateSchema11In) X(QzGetSchema11Out) X(QzGetMultipleSchemas11Out)          \
  X(QzGetListSchema11In) X(QzGetMultipleSchemas11In)                                                 \
  X(QzGetField11In) X(QzSetField11In) X(QzCreateField11In) X(QzGetField11Out)                        \
  X(QzGetMultipleFields11Out) X(QzCreateField11Out) X(QzDeleteField11In) X(QzGetListField11In)       \
  X(QzGetListField11Out) X(QzGetListFieldName11In) X(QzGetListFieldName11Out)                        \
  X(QzGetMultipleFields11In)                                                                         \
  X(QzGetVUI11In) X(QzGetVUI11Out) X(QzGetMultipleVUIs11In) X(QzGetMultipleVUIs11Out)                \
  X(QzSetVUI11In) X(QzCreateVUI11In) X(QzCreateVUI11Out) X(QzDeleteVUI11In)                          \
  X(QzGetCharMenu11In) X(QzGetCharMenu11Out) X(QzGetMultipleCharMenus11Out) X(QzSetCharMenu11In)     \
  X(QzCreateCharMenu11In) X(QzGetListCharMenu11In)                                                   \
  X(QzGetFilter11Out) X(QzSetFilter11In) X(QzCreateFilter11In) X(QzGetMultipleFilters11Out)          \
  X(QzGetEscalation11Out) X(QzSetEscalation11In) X(QzCreateEscalation11In)                           \
  X(QzGetMultipleEscalations11Out)                                                                   \
  X(QzGetActiveLink11Out) X(QzSetActiveLink11In) X(QzCreateActiveLink11In)                           \
  X(QzGetMultipleActiveLinks11Out)

#define QZW_DECLARE_ROUTINE(T) XdrBool xdr_##T(XdrStream *xdrs, T *rec);
QZW_DEFS11_CALL_RECORDS(QZW_DECLARE_ROUTINE)
#undef QZW_DECLARE_ROUTINE

namespace qz::wire {
/* The records above with their member tables (tests and tools walk them). */
RecordSet Defs11CallRecords();
}  // namespace qz::wire

#endif
