/*
 * Member tables of the index, calendar, archive, audit and display records
 * (wire_index.h), and the one-step number block of the old display record.
 */
#include "wire/wire_index.h"

#include <cstddef>

#include "wire/wire_codec.h"
#include "wire/wire_registry.h"

using qz::rpc::XdrGetBE32;
using qz::rpc::XdrInline;
using qz::rpc::XdrPutBE32;
using qz::wire::Arm;
using qz::wire::ArmTable;
using qz::wire::Member;

namespace {

// Pairs each table-coded record of wire_index.h with a list of its members, from which QZW_RECORD
// makes the xdr_ function the header declares. A record nests another by naming that record's xdr_
// function in a row, so a list of index lists reaches the lists, then the indexes, then the ids
// coded here. The old display record has no table: its function codes two names and hands seven
// numbers to CodeWords. Tables stand before the macros that use them, and kRecords lists the
// records for lookup by name.
XdrBool CodeIndexIds(XdrStream *xdrs, QzInternalId *ids) {
  return qz::wire::CodeVector<QzInternalId, kQzIndexFields, xdr_QzInternalId>(xdrs, ids);
}

// The id row takes no count from numFields: an index with numFields 2 still codes 16 ids, so the
// unique flag is found after the same number of ids in any index.
const Member kQzIndexStruct[] = {
    QZW_UINT(QzIndexStruct, numFields),
    QZW_REC(QzIndexStruct, fieldIds, CodeIndexIds),
    QZW_UCHAR(QzIndexStruct, unique),
};
// Starts with the same three rows as the plain index; the name and the usage count come after
// them.
const Member kQzIndexStruct10[] = {
    QZW_UINT(QzIndexStruct10, numFields),
    QZW_REC(QzIndexStruct10, fieldIds, CodeIndexIds),
    QZW_UCHAR(QzIndexStruct10, unique),
    QZW_CHARS(QzIndexStruct10, indexName),
    QZW_UINT(QzIndexStruct10, dataMappingUsageCnt),
};
const Member kQzIndexList[] = {QZW_LIST(QzIndexList, QzIndexList, QzIndexStruct, xdr_QzIndexStruct)};
const Member kQzIndexList10[] = {QZW_LIST(QzIndexList10, QzIndexList10, QzIndexStruct10, xdr_QzIndexStruct10)};
const Member kQzIndexListList[] = {QZW_LIST(QzIndexListList, QzIndexListList, QzIndexList, xdr_QzIndexList)};
const Member kQzIndexListList10[] = {
    QZW_LIST(QzIndexListList10, QzIndexListList10, QzIndexList10, xdr_QzIndexList10)};

const Member kQzDayStruct[] = {
    QZW_INT(QzDayStruct, monthday),
    QZW_INT(QzDayStruct, weekday),
    QZW_INT(QzDayStruct, hourmask),
    QZW_UINT(QzDayStruct, minute),
};

// Tags 1 and 3 hold the name inside the union, so their arm gives the array's size; tags 4 and 8
// hold a pointer to a string of at most 256 bytes. Tags 5, 6 and 7 have no arm.
const Arm kArchiveTargetArms[] = {
    QZW_ARM_NOTHING(0),
    QZW_ARM_NOTHING(2),
    {1, qz::wire::Op::Chars, sizeof(QzNameType8), nullptr, 0},
    {3, qz::wire::Op::Chars, sizeof(QzNameType8), nullptr, 0},
    QZW_ARM_STRING(4, 256),
    QZW_ARM_STRING(8, 256),
};
// Built from the array above and used by the member table below, so the three definitions must
// keep this order.
const ArmTable kArchiveTargetArmTable = qz::wire::MakeArms(kArchiveTargetArms);
const Member kQzArchiveTarget[] = {QZW_UNION(QzArchiveTarget, tag, QzArchiveTarget_u, kArchiveTargetArmTable)};
const Member kQzArchiveInfoStruct[] = {
    QZW_UINT(QzArchiveInfoStruct, enable),
    QZW_UINT(QzArchiveInfoStruct, options),
    QZW_REC(QzArchiveInfoStruct, archiveTarget, xdr_QzArchiveTarget),
    QZW_REC(QzArchiveInfoStruct, archiveTime, xdr_QzDayStruct),
    QZW_REC(QzArchiveInfoStruct, query, xdr_QzQualifierStruct8),
    QZW_CHARS(QzArchiveInfoStruct, archiveFrom),
};
const Member kQzArchiveInfoList[] = {
    QZW_LIST(QzArchiveInfoList, QzArchiveInfoList, QzArchiveInfoStruct, xdr_QzArchiveInfoStruct)};

const Member kQzAuditInfoStruct[] = {
    QZW_UINT(QzAuditInfoStruct, enable),
    QZW_UINT(QzAuditInfoStruct, style),
    QZW_CHARS(QzAuditInfoStruct, formName),
    QZW_REC(QzAuditInfoStruct, query, xdr_QzQualifierStruct8),
};
// Repeats the rows of the plain audit record and adds the mask last. The two structs differ in
// size, so each needs its own list type.
const Member kQzAuditInfoStruct14[] = {
    QZW_UINT(QzAuditInfoStruct14, enable),
    QZW_UINT(QzAuditInfoStruct14, style),
    QZW_CHARS(QzAuditInfoStruct14, formName),
    QZW_REC(QzAuditInfoStruct14, query, xdr_QzQualifierStruct8),
    QZW_UINT(QzAuditInfoStruct14, auditMask),
};
const Member kQzAuditInfoList[] = {
    QZW_LIST(QzAuditInfoList, QzAuditInfoList, QzAuditInfoStruct, xdr_QzAuditInfoStruct)};
const Member kQzAuditInfoList14[] = {
    QZW_LIST(QzAuditInfoList14, QzAuditInfoList14, QzAuditInfoStruct14, xdr_QzAuditInfoStruct14)};

const Member kQzDisplayInstanceStruct[] = {
    QZW_UINT(QzDisplayInstanceStruct, vui),
    QZW_REC(QzDisplayInstanceStruct, props, xdr_QzPropList),
};
// The common properties come before the instances. The list row is named dInstance after the
// dInstance_len and dInstance_val fields, as this struct is more than a bare list.
const Member kQzDisplayInstanceList[] = {
    QZW_REC(QzDisplayInstanceList, commonProps, xdr_QzPropList),
    QZW_LIST(QzDisplayInstanceList, dInstance, QzDisplayInstanceStruct, xdr_QzDisplayInstanceStruct),
};
const Member kQzDisplayInstanceListList[] = {QZW_LIST(QzDisplayInstanceListList, QzDisplayInstanceListList,
                                                      QzDisplayInstanceList, xdr_QzDisplayInstanceList)};
const Member kQzDisplayList[] = {QZW_LIST(QzDisplayList, QzDisplayList, QzDisplayStruct, xdr_QzDisplayStruct)};

}  // namespace

namespace qz::wire {

XdrBool CodeWords(XdrStream *xdrs, uint32_t *const *words, uint32_t count) {
  // Plain numbers own no memory, so there is nothing to release. Without this return a free would
  // fall into the decode branch below and overwrite the caller's numbers.
  if (xdrs->op == XDR_FREE) return 1;
  // Asks for the whole block at once: seven words need 28 bytes, and word 6 sits at bytes 24 to
  // 27.
  char *buf = XdrInline(xdrs, count * 4);
  if (buf != nullptr) {
    for (uint32_t i = 0; i < count; ++i) {
      if (xdrs->op == XDR_ENCODE) {
        XdrPutBE32(buf + 4 * i, *words[i]);
      } else {
        *words[i] = XdrGetBE32(buf + 4 * i);
      }
    }
    // The block has been coded in full; going on to the loop below would code the same words a
    // second time.
    return 1;
  }
  // Reached when the stream offers no block. The first word that fails ends the call, and the
  // words before it stay coded.
  for (uint32_t i = 0; i < count; ++i) {
    if (!qz_xdr_u_int(xdrs, words[i])) return 0;
  }
  return 1;
}

}  // namespace qz::wire

// Written by hand so that the numbers can go through CodeWords in one block. The names are coded
// first, and a failure in either one stops the record before any number is touched.
XdrBool xdr_QzDisplayStruct(XdrStream *xdrs, QzDisplayStruct *rec) {
  if (!xdr_QzNameType(xdrs, rec->displayTag)) return 0;
  if (!xdr_QzNameType(xdrs, rec->label)) return 0;
  // The array order is the wire order, and its length must agree with the 7 passed below. The
  // signed x and y are viewed as unsigned words with unchanged bits: an x of -1 travels as FF FF
  // FF FF.
  uint32_t *const words[] = {&rec->labelLocation, &rec->type, &rec->length, &rec->numRows, &rec->option,
                             reinterpret_cast<uint32_t *>(&rec->x), reinterpret_cast<uint32_t *>(&rec->y)};
  return qz::wire::CodeWords(xdrs, words, 7);
}

QZW_RECORD(QzIndexStruct, kQzIndexStruct)
QZW_RECORD(QzIndexStruct10, kQzIndexStruct10)
QZW_RECORD(QzIndexList, kQzIndexList)
QZW_RECORD(QzIndexList10, kQzIndexList10)
QZW_RECORD(QzIndexListList, kQzIndexListList)
QZW_RECORD(QzIndexListList10, kQzIndexListList10)
QZW_RECORD(QzDayStruct, kQzDayStruct)
QZW_RECORD(QzArchiveTarget, kQzArchiveTarget)
QZW_RECORD(QzArchiveInfoStruct, kQzArchiveInfoStruct)
QZW_RECORD(QzArchiveInfoList, kQzArchiveInfoList)
QZW_RECORD(QzAuditInfoStruct, kQzAuditInfoStruct)
QZW_RECORD(QzAuditInfoStruct14, kQzAuditInfoStruct14)
QZW_RECORD(QzAuditInfoList, kQzAuditInfoList)
QZW_RECORD(QzAuditInfoList14, kQzAuditInfoList14)
QZW_RECORD(QzDisplayInstanceStruct, kQzDisplayInstanceStruct)
QZW_RECORD(QzDisplayInstanceList, kQzDisplayInstanceList)
QZW_RECORD(QzDisplayInstanceListList, kQzDisplayInstanceListList)
QZW_RECORD(QzDisplayList, kQzDisplayList)

namespace {
// LayoutFor searches by these names. For the family "QzIndexStruct#", version 12 tries suffixes 12
// and 11, then finds 10; version 9 finds none from 9 down to 2 and takes the plain name.
// QzDisplayStruct uses the HAND form because it has no member table.
const qz::wire::RecordInfo kRecords[] = {
    QZW_INFO(QzIndexStruct),           QZW_INFO(QzIndexStruct10),
    QZW_INFO(QzIndexList),             QZW_INFO(QzIndexList10),
    QZW_INFO(QzIndexListList),         QZW_INFO(QzIndexListList10),
    QZW_INFO(QzDayStruct),             QZW_INFO(QzArchiveTarget),
    QZW_INFO(QzArchiveInfoStruct),     QZW_INFO(QzArchiveInfoList),
    QZW_INFO(QzAuditInfoStruct),       QZW_INFO(QzAuditInfoStruct14),
    QZW_INFO(QzAuditInfoList),         QZW_INFO(QzAuditInfoList14),
    QZW_INFO(QzDisplayInstanceStruct), QZW_INFO(QzDisplayInstanceList),
    QZW_INFO(QzDisplayInstanceListList), QZW_INFO_HAND(QzDisplayStruct),
    QZW_INFO(QzDisplayList),
};
}  // namespace
// A record added to this family needs its member table, its QZW_RECORD line and a row in kRecords;
// without the row it cannot be looked up by name through this table.
QZW_FAMILY(IndexRecords, "index, archive, audit and display", kRecords)
