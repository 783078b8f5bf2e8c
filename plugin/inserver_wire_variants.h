/*
 * The in-server builds of the wire routines whose in-memory handling
 * differs from the shared ones of the same names: buffers, view and vendor
 * forms, the buffer replies, imports and unimports, and support files.
 *
 * Inside the host nothing is converted: bytes go through the plain bytes
 * primitive, the table names of view and vendor forms through a plain
 * vector of characters, and the two guard hooks do nothing. The wire bytes
 * are those of the shared routines in every case. The imports of layouts 7
 * to 12 hold an eight-byte place before and after their bytes, which the
 * guard hooks are handed; their records are declared here.
 *
 * Encoding and decoding make sure the calling thread has its codec context
 * (the host may call these on a thread of its own); free mode needs none.
 */
#ifndef QZI_INSERVER_WIRE_VARIANTS_H
#define QZI_INSERVER_WIRE_VARIANTS_H

#include <cstdint>

#include "rpc/xdr/xdr.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_supportfile_user.h"
#include "wire/wire_special.h"
#include "wire/wire_value.h"

namespace qzi::inserver {

/* Makes sure the calling thread has its codec context before a record is
 * encoded or decoded (free mode needs none). */
void PrepareStream(const XdrStream *xdrs);

/* The guard hooks: nothing to raise or lower inside the host; the pointer
 * is ignored. Always 1. */
XdrBool xdr_QzsGuardOpaqueOn(XdrStream *xdrs, void *unused);
XdrBool xdr_QzsGuardOpaqueOff(XdrStream *xdrs, void *unused);

/* The buffer replies of the two oldest generations, which the shared
 * records do not carry. */
struct QzStatusBufferOut {
  QzControlStruct control;
  uint32_t outputBuf_len;
  char *outputBuf_val;
  QzStatusList status;
};
struct QzStatusBuffer2Out {
  QzControlStruct2 control;
  uint32_t outputBuf_len;
  char *outputBuf_val;
  QzStatusList status;
};

/* The imports whose bytes travel between the guard hooks: the place before
 * the bytes goes to the raising hook, the place after them to the lowering
 * one. */
#define QZI_IMPORT_IN(T, Ctl, ListT) \
  struct T {                         \
    Ctl control;                     \
    ListT structList;                \
    uint64_t guardOn;                \
    uint32_t importBuf_len;          \
    char *importBuf_val;             \
    uint64_t guardOff;               \
    uint32_t importOption;           \
  }
QZI_IMPORT_IN(QzImport7In, QzControlStruct6, QzStructItemList);
QZI_IMPORT_IN(QzImport8In, QzControlStruct6, QzStructItemList8);
QZI_IMPORT_IN(QzImport11In, QzControlStruct11, QzStructItemList8);
QZI_IMPORT_IN(QzImport12In, QzControlStruct12, QzStructItemList8);
#undef QZI_IMPORT_IN

XdrBool xdr_QzBufStruct8(XdrStream *xdrs, QzBufStruct8 *rec);
XdrBool xdr_QzViewSchema12(XdrStream *xdrs, QzViewSchema12 *rec);
XdrBool xdr_QzVendorSchema12(XdrStream *xdrs, QzVendorSchema12 *rec);

XdrBool xdr_QzStatusBufferOut(XdrStream *xdrs, QzStatusBufferOut *rec);
XdrBool xdr_QzStatusBuffer2Out(XdrStream *xdrs, QzStatusBuffer2Out *rec);
XdrBool xdr_QzStatusBuffer6Out(XdrStream *xdrs, QzStatusBuffer6Out *rec);
XdrBool xdr_QzStatusBuffer11Out(XdrStream *xdrs, QzStatusBuffer11Out *rec);
XdrBool xdr_QzStatusBuffer12Out(XdrStream *xdrs, QzStatusBuffer12Out *rec);

XdrBool xdr_QzImport6In(XdrStream *xdrs, QzImport6In *rec);
XdrBool xdr_QzImport7In(XdrStream *xdrs, QzImport7In *rec);
XdrBool xdr_QzImport8In(XdrStream *xdrs, QzImport8In *rec);
XdrBool xdr_QzImport11In(XdrStream *xdrs, QzImport11In *rec);
XdrBool xdr_QzImport12In(XdrStream *xdrs, QzImport12In *rec);

XdrBool xdr_QzUnImportIn(XdrStream *xdrs, QzUnImportIn *rec);
XdrBool xdr_QzUnImport11In(XdrStream *xdrs, QzUnImport11In *rec);
XdrBool xdr_QzUnImport12In(XdrStream *xdrs, QzUnImport12In *rec);

XdrBool xdr_QzGetSupportFile5Out(XdrStream *xdrs, QzGetSupportFile5Out *rec);
XdrBool xdr_QzGetSupportFile6Out(XdrStream *xdrs, QzGetSupportFile6Out *rec);
XdrBool xdr_QzGetSupportFile11Out(XdrStream *xdrs, QzGetSupportFile11Out *rec);
XdrBool xdr_QzGetSupportFile12Out(XdrStream *xdrs, QzGetSupportFile12Out *rec);
XdrBool xdr_QzSetCreateSupportFile5In(XdrStream *xdrs, QzSetCreateSupportFile5In *rec);

}  // namespace qzi::inserver

#endif
