/*
 * Searches through the host's service routines: the matching entries with
 * their short descriptions, or with their field values (which the host
 * hands over as a list record of its own in the one-buffer reply).
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "call_frame.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_shared.h"

using namespace qzi;

namespace {

/* The request shares the caller's field and sort lists (the layouts agree
 * member for member); the qualifier is rebuilt in the wire layout. */
static_assert(sizeof(QZEntryListFieldList) == sizeof(QzEntryListFieldList), "field list layout");
static_assert(sizeof(QZSortList) == sizeof(QzSortList), "sort list layout");
static_assert(sizeof(QzEntryListStruct8) == sizeof(QZEntryListStruct) &&
                  offsetof(QzEntryListStruct8, shortDesc) == offsetof(QZEntryListStruct, shortDesc),
              "entry list layout");

/* The search request of both calls. False: return f.Result(). */
bool FillSearch(Frame &f, QZIControlStruct *control, QzGetListEntry12In *request, const char *schema,
                const QZQualifierStruct *qualifier, const QZEntryListFieldList *fields, const QZSortList *sortList,
                QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale, bool wantMatches,
                qz::wire::WireQualifier *tree) {
  if (!f.Control(control, &request->control)) return false;
  if (!tree->Build(qualifier, &request->qualifier)) {
    f.Failed();
    return false;
  }
  request->schema = const_cast<char *>(schema);
  if (fields != nullptr) std::memcpy(&request->getListFields, fields, sizeof request->getListFields);
  if (sortList != nullptr) std::memcpy(&request->sortList, sortList, sizeof request->sortList);
  request->firstRetrieve = firstRetrieve;
  request->maxRetrieve = maxRetrieve;
  request->useLocale = useLocale;
  request->mask = wantMatches ? 1 : 0;
  return true;
}

}  // namespace

extern "C" QZI_EXPORT int QZIGetListEntry(QZIControlStruct *control, const char *schema,
                                          const QZQualifierStruct *qualifier, const QZEntryListFieldList *getListFields,
                                          const QZSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve,
                                          QZBoolean useLocale, QZEntryListList *entryList, QZULong32 *numMatches,
                                          QZStatusList *status) {
  if (entryList != nullptr) entryList->numItems = 0;
  Frame f(CallId::QZIGetListEntry, status);
  if (!f.Open(true)) return f.Result();
  if (entryList == nullptr) return f.Error(QZ_MSG_OUTPUT_MISSING, nullptr);
  QzGetListEntry12In request = {};
  qz::wire::WireQualifier tree;
  if (!FillSearch(f, control, &request, schema, qualifier, getListFields, sortList, firstRetrieve, maxRetrieve,
                  useLocale, numMatches != nullptr, &tree)) {
    return f.Result();
  }
  QzGetListEntry12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListEntry12Out)) return f.Result();
  TakeSameList(&reply.entryList, entryList);
  if (entryList->numItems == 0) entryList->entryListList = nullptr;
  if (numMatches != nullptr) *numMatches = reply.numMatches;
  ReleaseReply(xdr_QzGetListEntry12Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetListEntryWithFields(QZIControlStruct *control, const char *schema,
                                                    const QZQualifierStruct *qualifier,
                                                    const QZEntryListFieldList *getListFields,
                                                    const QZSortList *sortList, QZULong32 firstRetrieve,
                                                    QZULong32 maxRetrieve, QZBoolean useLocale,
                                                    QZEntryListFieldValueList *entryList, QZULong32 *numMatches,
                                                    QZStatusList *status) {
  if (entryList != nullptr) entryList->numItems = 0;
  Frame f(CallId::QZIGetListEntryWithFields, status);
  if (!f.Open(true)) return f.Result();
  QzGetListEntry12In request = {};
  qz::wire::WireQualifier tree;
  if (!FillSearch(f, control, &request, schema, qualifier, getListFields, sortList, firstRetrieve, maxRetrieve,
                  useLocale, numMatches != nullptr, &tree)) {
    return f.Result();
  }
  QzStatusBuffer12Out reply = {};
  if (!f.Serve(&request, &reply)) {
    /* The host's list record, if it left one, is released with it. */
    auto *record = reinterpret_cast<QZEntryListFieldValueList *>(reply.outputBuf_val);
    if (record != nullptr) FreeQZEntryListFieldValueList(record, QZ_TRUE);
    reply.outputBuf_val = nullptr;
    ReleaseReply(xdr_QzStatusBuffer12Out, &reply);
    return f.Failed();
  }
  f.Merge(&reply.status);
  /* In-server form: the buffer's length is the number of matches, its
   * pointer a list record of the host's. */
  auto *record = reinterpret_cast<QZEntryListFieldValueList *>(reply.outputBuf_val);
  const QZULong32 matches = reply.outputBuf_len;
  reply.outputBuf_val = nullptr;
  reply.outputBuf_len = 0;
  if (record != nullptr) {
    if (entryList != nullptr) {
      *entryList = *record;
      std::free(record);
    } else {
      FreeQZEntryListFieldValueList(record, QZ_TRUE);
    }
  }
  if (numMatches != nullptr) *numMatches = matches;
  TakeTimes(control, reply.control);
  ReleaseReply(xdr_QzStatusBuffer12Out, &reply);
  return f.Highest();
}
