/*
 * Record converters between protocol generations: the contract every
 * converter keeps, the control records and hand-written sub-records between
 * versions 11 and 12, and the deep copies of older wire records.
 *
 * A converter takes the source first and the destination second and returns
 * 0 or a message number (kConvert*). Members whose layout did not change are
 * copied by value, so the destination shares every list, text and nested
 * record with the source; only the control record and the members whose
 * layout changed are built anew and belong to the destination. A converter
 * never changes or frees anything of its source. Deep copies (CopyQz*) take
 * the destination first. Everything here is free of state and of the
 * session: the mapping steps and the stand-in server call the same routines.
 */
#ifndef QZ_APISRV_APISRV_H
#define QZ_APISRV_APISRV_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string.h>

#include "wire/wire_records.h"
#ifdef __cplusplus
extern "C" {
#endif

/* Result codes (also the message numbers the mapping reports). */
constexpr uint32_t kConvertOk = 0;
constexpr uint32_t kConvertNoMemoryList = 154; /* list converters, mapping buffers */
constexpr uint32_t kConvertNullArgument = 233;
constexpr uint32_t kConvertNoMemory = 300;
constexpr uint32_t kConvertUnknownTag = 310;

/* ---- control records ---- */
uint32_t V11ToV12QzControlStruct(const QzControlStruct11 *source, QzControlStruct12 *destination);
/* A password longer than 30 bytes is taken for the protected form of
 * version 12 and sent in the scrambled form of version 11, keyed by the
 * operation time; every clear copy is wiped. */
uint32_t V12ToV11QzControlStruct(const QzControlStruct12 *source, QzControlStruct11 *destination);

/* ---- names, locales, locks ---- */
uint32_t V11ToV12QzNameType(const char *source, char *destination);
/* Cut to 30 bytes of whole characters; 0 even for a null argument. */
uint32_t V12ToV11QzAccessNameType(const char *source, char *destination);
uint32_t V11ToV12QzNameList(const QzNameList *source, QzAccessNameList *destination);
/* Names longer than 30 bytes are left out of the destination. */
uint32_t V12ToV11QzAccessNameList(const QzAccessNameList *source, QzNameList *destination);
uint32_t V11ToV12QzLocaleType(const char *source, char *destination);
uint32_t V12ToV11QzLocaleType(const char *source, char *destination);
uint32_t V11ToV12QzLocaleList(const QzLocaleList *source, QzLocaleList12 *destination);
uint32_t V12ToV11QzLocaleList(const QzLocaleList12 *source, QzLocaleList *destination);
uint32_t V11ToV12QzWorkflowLockStruct(const QzWorkflowLockStruct *source, QzWorkflowLockStruct12 *destination);
uint32_t V12ToV11QzWorkflowLockStruct(const QzWorkflowLockStruct12 *source, QzWorkflowLockStruct *destination);

/* ---- group and user lists ---- */
uint32_t V10ToV12QzGroupInfoList(const QzGroupInfoList10 *source, QzGroupInfoList12 *destination);
uint32_t V12ToV10QzGroupInfoList(const QzGroupInfoList12 *source, QzGroupInfoList10 *destination);
uint32_t V10ToV12QzUserInfoList(const QzUserInfoList10 *source, QzUserInfoList12 *destination);
uint32_t V12ToV10QzUserInfoList(const QzUserInfoList12 *source, QzUserInfoList10 *destination);

/* ---- limits and form definitions ---- */
uint32_t V6ToV12AttachLimitsStruct(const QzAttachLimitsStruct6 *source, QzAttachLimitsStruct12 *destination);
uint32_t V12ToV6AttachLimitsStruct(const QzAttachLimitsStruct12 *source, QzAttachLimitsStruct6 *destination);
uint32_t V10ToV12QzFieldLimitStruct(const QzFieldLimitStruct10 *source, QzFieldLimitStruct12 *destination);
uint32_t V12ToV10QzFieldLimitStruct(const QzFieldLimitStruct12 *source, QzFieldLimitStruct10 *destination);
uint32_t V10ToV12QzFieldLimitList(const QzFieldLimitList10 *source, QzFieldLimitList12 *destination);
uint32_t V12ToV10QzFieldLimitList(const QzFieldLimitList12 *source, QzFieldLimitList10 *destination);
uint32_t V8ToV12ViewSchema(const QzViewSchema8 *source, QzViewSchema12 *destination);
uint32_t V12ToV8ViewSchema(const QzViewSchema12 *source, QzViewSchema8 *destination);
uint32_t V8ToV12VendorSchema(const QzVendorSchema8 *source, QzVendorSchema12 *destination);
uint32_t V12ToV8VendorSchema(const QzVendorSchema12 *source, QzVendorSchema8 *destination);
uint32_t V8ToV12QzCompoundSchema(const QzCompoundSchema8 *source, QzCompoundSchema12 *destination);
/* 0 and nothing written for a null argument. */
uint32_t V12ToV8QzCompoundSchema(const QzCompoundSchema12 *source, QzCompoundSchema8 *destination);
uint32_t V8ToV12QzCompoundSchemaList(const QzCompoundSchemaList8 *source, QzCompoundSchemaList12 *destination);
uint32_t V12ToV8QzCompoundSchemaList(const QzCompoundSchemaList12 *source, QzCompoundSchemaList8 *destination);

/* ---- bulk entry: every operation or result by its entry-call type ----
 * The destination list gets the source's count; after a failing item the
 * later items stay zero-filled. Arguments are not tested. */
uint32_t V12ToV11QzBulkEntryArgStruct(const QzBulkEntryArgList12 *source, QzBulkEntryArgList11 *destination);
uint32_t V11ToV12QzBulkEntryReturn(const QzBulkEntryReturnList11 *source, QzBulkEntryReturnList12 *destination);
/* The two directions the stand-in server uses. */
uint32_t V11ToV12QzBulkEntryArgStruct(const QzBulkEntryArgList11 *source, QzBulkEntryArgList12 *destination);
uint32_t V12ToV11QzBulkEntryReturn(const QzBulkEntryReturnList12 *source, QzBulkEntryReturnList11 *destination);

/* ---- deep copies of older wire records (destination first) ----
 * 0, 233 for a null pointer, the allocation code (300, or 154 for the
 * macro and field-assignment records), 310 for a tag the record does not
 * carry. A failed copy leaves the destination cleared. They need the
 * calling thread's current session (see DeepCopy). */
/* X(copy routine, record type, allocation code). */
#define QZ_APISRV_COPIES(X)                                            \
  X(CopyQzValueList, QzValueList, 300)                                 \
  X(CopyQzDDEStruct, QzDDEStruct, 300)                                 \
  X(CopyQzAssignSQLStruct, QzAssignSQLStruct, 300)                     \
  X(CopyQzSQLStruct6, QzSQLStruct6, 300)                               \
  X(CopyQzCharMenuFileStruct, QzCharMenuFileStruct, 300)               \
  X(CopyQzMessageStruct, QzMessageStruct, 300)                         \
  X(CopyQzStatusStruct, QzStatusStruct, 300)                           \
  X(CopyQzDecimalLimitsStruct6, QzDecimalLimitsStruct6, 300)           \
  X(CopyQzCurrencyDetailList, QzCurrencyDetailList, 300)               \
  X(CopyQzCurrencyLimitsStruct, QzCurrencyLimitsStruct, 300)           \
  X(CopyQzEnumItemList, QzEnumItemList, 300)                           \
  X(CopyQzNameList8, QzNameList8, 300)                                 \
  X(CopyQzNameList, QzNameList, 300)                                   \
  X(CopyQzEnumLimitsStruct, QzEnumLimitsStruct, 300)                   \
  X(CopyQzQualifierStruct8, QzQualifierStruct8, 300)                   \
  X(CopyQzRelOpStruct8, QzRelOpStruct8, 300)                           \
  X(CopyQzArithOpStruct8, QzArithOpStruct8, 300)                       \
  X(CopyQzFieldValueOrArithStruct8, QzFieldValueOrArithStruct8, 300)   \
  X(CopyQzQualifierList8, QzQualifierList8, 300)                       \
  X(CopyQzPropStruct, QzPropStruct, 300)                               \
  X(CopyQzDisplayInstanceStruct, QzDisplayInstanceStruct, 300)         \
  X(CopyQzDisplayInstanceList, QzDisplayInstanceList, 300)             \
  X(CopyQzCOMValueDetail6, QzCOMValueDetail6, 300)                     \
  X(CopyQzCOMValueStruct6, QzCOMValueStruct6, 300)                     \
  X(CopyQzCOMMethodParmStruct6, QzCOMMethodParmStruct6, 300)           \
  X(CopyQzCOMMethodParmList6, QzCOMMethodParmList6, 300)               \
  X(CopyQzCOMMethodStruct6, QzCOMMethodStruct6, 300)                   \
  X(CopyQzCOMMethodList6, QzCOMMethodList6, 300)                       \
  X(CopyQzAutomationStruct6, QzAutomationStruct6, 300)                 \
  X(CopyQzActiveLinkActionMacroStruct8, QzActiveLinkMacroStruct8, 154) \
  X(CopyQzMacroParmList8, QzMacroParmList8, 154)                       \
  X(CopyQzFieldAssignList8, QzFieldAssignList8, 154)                   \
  X(CopyQzAssignStruct8, QzAssignStruct8, 300)                         \
  X(CopyQzAssignFieldStruct8, QzAssignFieldStruct8, 300)               \
  X(CopyQzArithOpAssignStruct8, QzArithOpAssignStruct8, 300)           \
  X(CopyQzFunctionAssignStruct8, QzFunctionAssignStruct8, 300)         \
  X(CopyQzAssignFilterApiStruct, QzAssignFilterApiStruct, 300)         \
  X(CopyQzAssignList8, QzAssignList8, 300)                             \
  X(CopyQzFieldCharacteristics10, QzFieldCharacteristics10, 300)       \
  X(CopyQzPushFieldsList8, QzPushFieldsList8, 300)                     \
  X(CopyQzPushFieldsStruct8, QzPushFieldsStruct8, 300)                 \
  X(CopyQzOpenDlgStruct8, QzOpenDlgStruct8, 300)                       \
  X(CopyQzSortList, QzSortList, 300)                                   \
  X(CopyQzCallGuideStruct10, QzCallGuideStruct10, 300)                 \
  X(CopyQzActiveLinkActionSetFields, QzSetFieldsActionStruct, 300)     \
  X(CopyQzPushFieldsActionStruct, QzPushFieldsActionStruct, 300)

#define QZ_APISRV_DECLARE_COPY(copy, T, code) uint32_t copy(T *destination, const T *source);
QZ_APISRV_COPIES(QZ_APISRV_DECLARE_COPY)
#undef QZ_APISRV_DECLARE_COPY

#ifdef __cplusplus
}
#endif
namespace qz::apisrv {

/* A deep copy through the record's XDR routine: encoded into memory and
 * decoded into the cleared destination, with no code-set conversion. 0,
 * `noMemory` when memory runs out, 310 when the record does not encode
 * (a tag it does not carry), 233 when the thread has no current session
 * (the text codecs need one). */
uint32_t DeepCopy(XdrProc proc, void *destination, const void *source, size_t size, uint32_t noMemory);

/* Releases a record through its XDR routine and clears it. */
void Release(XdrProc proc, void *record, size_t size);

/* Texts cut on the way down to an older layout are reported here while a
 * watch is alive on the calling thread: the record's member and the number
 * of bytes kept. Converters never need one. A watch keeps one notice per
 * member (the first cut of it, and how often it was cut). */
struct CutNotice {
  const char *member;
  size_t kept;
  int times;
};
class CutWatch {
 public:
  static constexpr int kMembers = 32;
  CutWatch();
  ~CutWatch();
  CutWatch(const CutWatch &) = delete;
  CutWatch &operator=(const CutWatch &) = delete;
  /* The first cut seen, and how many there were. */
  const CutNotice &First() const { return notices_[0]; }
  int Count() const { return count_; }
  /* The notices of the members cut, in the order first seen. */
  int Members() const { return members_; }
  const CutNotice &Member(int i) const { return notices_[i]; }
  void Note(const char *member, size_t kept);

 private:
  CutWatch *outer_;
  CutNotice notices_[kMembers] = {};
  int members_ = 0;
  int count_ = 0;
};
/* Tells the calling thread's watch, if any, that `member` was cut. */
void NoteCut(const char *member, size_t kept);

/* The downward text rule: `source` (null taken as empty) cut to `n` bytes
 * of whole characters of the native code set into `*destination`, which is
 * allocated with n + 1 bytes when null; the rest is NUL. 0 or 300. */
uint32_t CutText(const char *source, char **destination, size_t n, const char *member);
/* Cuts `source` (null taken as empty) to at most `n` bytes of whole
 * characters into `destination` (n + 1 bytes) and terminates it; true when
 * the text was cut. */
bool CutName(const char *source, char *destination, size_t n);
/* CutName into a destination that is already all NUL (an element of a
 * zero-filled array): a text that fits is copied with one length scan and
 * no fill; only a text to cut takes CutName's road. */
inline bool CutNameIntoZeroed(const char *source, char *destination, size_t n) {
  if (source != nullptr) {
    const size_t length = strnlen(source, n + 1);
    if (length <= n) {
      std::memcpy(destination, source, length);
      return false;
    }
  }
  return CutName(source, destination, n);
}

}  // namespace qz::apisrv

#include "apisrv/families_11.h"

#endif
