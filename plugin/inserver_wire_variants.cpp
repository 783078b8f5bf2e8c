/*
 * The in-server wire routines of buffers, view and vendor forms, buffer
 * replies, imports and support files (inserver_wire_variants.h). The
 * records are member tables walked by the shared codec; their bytes are
 * plain bytes rows, and the guard hooks are record rows at the place the
 * hook is handed (the record itself where it holds no place of its own).
 */
#include "inserver_wire_variants.h"

#include <cstddef>
#include <cstring>

#include "qzi_frame.h"
#include "wire/wire_codec.h"
#include "wire/wire_text.h"

namespace qzi::inserver {

/* The texts of the shared records go through the thread's codec context;
 * a host thread that never made a call has none yet. */
void PrepareStream(const XdrStream *xdrs) {
  if (xdrs->op != XDR_FREE) ThreadContext();
}

XdrBool xdr_QzsGuardOpaqueOn(XdrStream *, void *) { return 1; }
XdrBool xdr_QzsGuardOpaqueOff(XdrStream *, void *) { return 1; }

namespace {

using qz::wire::Member;

/* A guard hook handed the member `m`, or the record itself (a row without
 * a member name, like the guards). */
#define QZI_HOOK_AT(T, m, hook) QZW_REC(T, m, hook)
#define QZI_HOOK(hook) {qz::wire::Op::Record, 0, 0, 0, 0, qz::wire::Proc(hook), nullptr, nullptr}
#define QZI_CONTROL(T, Ctl) QZW_REC(T, control, ::xdr_##Ctl)
#define QZI_STATUS(T, St) QZW_REC(T, status, ::xdr_##St)
#define QZI_ITEMS(T, ListT) QZW_REC(T, structList, ::xdr_##ListT)

const Member kQzBufStruct8[] = {QZI_HOOK(xdr_QzsGuardOpaqueOn), QZW_BYTES(QzBufStruct8, buffer),
                                QZI_HOOK(xdr_QzsGuardOpaqueOff)};

// ---- buffer replies: control, the bytes, the status list ----
#define QZI_STATUS_BUFFER_OUT(T, Ctl, St) \
  const Member k##T[] = {QZI_CONTROL(T, Ctl), QZW_BYTES(T, outputBuf), QZI_STATUS(T, St)};
QZI_STATUS_BUFFER_OUT(QzStatusBufferOut, QzControlStruct, QzStatusList)
QZI_STATUS_BUFFER_OUT(QzStatusBuffer2Out, QzControlStruct2, QzStatusList)
QZI_STATUS_BUFFER_OUT(QzStatusBuffer6Out, QzControlStruct6, QzStatusList6)
QZI_STATUS_BUFFER_OUT(QzStatusBuffer11Out, QzControlStruct11, QzStatusList6)
QZI_STATUS_BUFFER_OUT(QzStatusBuffer12Out, QzControlStruct12, QzStatusList6)
#undef QZI_STATUS_BUFFER_OUT

// ---- imports and unimports ----
const Member kQzImport6In[] = {QZI_CONTROL(QzImport6In, QzControlStruct6), QZI_ITEMS(QzImport6In, QzStructItemList),
                               QZW_BYTES(QzImport6In, importBuf)};
#define QZI_IMPORT_IN(T, Ctl, ListT)                                                                      \
  const Member k##T[] = {QZI_CONTROL(T, Ctl),        QZI_ITEMS(T, ListT),                                 \
                         QZI_HOOK_AT(T, guardOn, xdr_QzsGuardOpaqueOn), QZW_BYTES(T, importBuf),          \
                         QZI_HOOK_AT(T, guardOff, xdr_QzsGuardOpaqueOff), QZW_UINT(T, importOption)};
QZI_IMPORT_IN(QzImport7In, QzControlStruct6, QzStructItemList)
QZI_IMPORT_IN(QzImport8In, QzControlStruct6, QzStructItemList8)
QZI_IMPORT_IN(QzImport11In, QzControlStruct11, QzStructItemList8)
QZI_IMPORT_IN(QzImport12In, QzControlStruct12, QzStructItemList8)
#undef QZI_IMPORT_IN
#define QZI_UNIMPORT_IN(T, Ctl)                                                                  \
  const Member k##T[] = {QZI_CONTROL(T, Ctl), QZI_ITEMS(T, QzStructItemList8), QZW_BYTES(T, unImportBuf), \
                         QZW_UINT(T, unImportOption)};
QZI_UNIMPORT_IN(QzUnImportIn, QzControlStruct6)
QZI_UNIMPORT_IN(QzUnImport11In, QzControlStruct11)
QZI_UNIMPORT_IN(QzUnImport12In, QzControlStruct12)
#undef QZI_UNIMPORT_IN

// ---- support files ----
#define QZI_SUPPORT_FILE_OUT(T, Ctl, St) \
  const Member k##T[] = {QZI_CONTROL(T, Ctl), QZW_INT(T, timestamp), QZW_BYTES(T, outputBuf), QZI_STATUS(T, St)};
QZI_SUPPORT_FILE_OUT(QzGetSupportFile5Out, QzControlStruct2, QzStatusList)
QZI_SUPPORT_FILE_OUT(QzGetSupportFile6Out, QzControlStruct6, QzStatusList6)
QZI_SUPPORT_FILE_OUT(QzGetSupportFile11Out, QzControlStruct11, QzStatusList6)
QZI_SUPPORT_FILE_OUT(QzGetSupportFile12Out, QzControlStruct12, QzStatusList6)
#undef QZI_SUPPORT_FILE_OUT
const Member kQzSetCreateSupportFile5In[] = {
    QZI_CONTROL(QzSetCreateSupportFile5In, QzControlStruct2),
    QZW_UINT(QzSetCreateSupportFile5In, fileType),
    QZW_STRING(QzSetCreateSupportFile5In, name, 31),
    QZW_UINT(QzSetCreateSupportFile5In, id2),
    QZW_UINT(QzSetCreateSupportFile5In, fileId),
    QZI_HOOK(xdr_QzsGuardOpaqueOn),
    QZW_BYTES(QzSetCreateSupportFile5In, importBuf),
    QZI_HOOK(xdr_QzsGuardOpaqueOff),
};

#undef QZI_HOOK_AT
#undef QZI_HOOK
#undef QZI_CONTROL
#undef QZI_STATUS
#undef QZI_ITEMS

template <class T, size_t N>
XdrBool Walk(XdrStream *xdrs, const Member (&members)[N], T *rec) {
  PrepareStream(xdrs);
  return qz::wire::CodeRecord(xdrs, members, rec);
}

/* A table name: one 32-bit unit a character, as many as the name holds
 * room for. A received name without a terminator is cut to whole
 * characters of the host's code set so that it ends with one. */
XdrBool TableName(XdrStream *xdrs, char *name) {
  if (xdrs->op == XDR_FREE) return 1;
  if (!qz_xdr_vector(xdrs, name, kQzTableNameLength, 1, reinterpret_cast<XdrProc>(qz_xdr_char))) return 0;
  if (xdrs->op == XDR_DECODE && std::memchr(name, '\0', kQzTableNameLength) == nullptr) {
    const int codeSet = ServerCodeSet();
    qz::wire::TerminateReceivedField(name, kQzTableNameLength, codeSet < 0 ? 0 : codeSet);
  }
  return 1;
}

}  // namespace

XdrBool xdr_QzViewSchema12(XdrStream *xdrs, QzViewSchema12 *rec) {
  PrepareStream(xdrs);
  return TableName(xdrs, rec->tableName) && ::xdr_QzNameType8(xdrs, rec->keyField);
}

XdrBool xdr_QzVendorSchema12(XdrStream *xdrs, QzVendorSchema12 *rec) {
  PrepareStream(xdrs);
  return ::xdr_QzNameType8(xdrs, rec->vendorName) && TableName(xdrs, rec->tableName);
}

#define QZI_ROUTINE(T) \
  XdrBool xdr_##T(XdrStream *xdrs, T *rec) { return Walk(xdrs, k##T, rec); }
QZI_ROUTINE(QzBufStruct8)
QZI_ROUTINE(QzStatusBufferOut)
QZI_ROUTINE(QzStatusBuffer2Out)
QZI_ROUTINE(QzStatusBuffer6Out)
QZI_ROUTINE(QzStatusBuffer11Out)
QZI_ROUTINE(QzStatusBuffer12Out)
QZI_ROUTINE(QzImport6In)
QZI_ROUTINE(QzImport7In)
QZI_ROUTINE(QzImport8In)
QZI_ROUTINE(QzImport11In)
QZI_ROUTINE(QzImport12In)
QZI_ROUTINE(QzUnImportIn)
QZI_ROUTINE(QzUnImport11In)
QZI_ROUTINE(QzUnImport12In)
QZI_ROUTINE(QzGetSupportFile5Out)
QZI_ROUTINE(QzGetSupportFile6Out)
QZI_ROUTINE(QzGetSupportFile11Out)
QZI_ROUTINE(QzGetSupportFile12Out)
QZI_ROUTINE(QzSetCreateSupportFile5In)
#undef QZI_ROUTINE

}  // namespace qzi::inserver
