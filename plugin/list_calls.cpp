/*
 * Searches through the host's service routines: the matching entries with
 * their short descriptions, or with their field values (which the host
 * hands over as a list record of its own in the one-buffer reply), of one
 * form or of several forms joined together.
 */
#include <cstdlib>
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "inserver_wire_variants.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/multiform_bridge.h"
#include "wire/qualifier_bridge.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_shared.h"

using namespace qzi;

namespace {

/* The host's short-description list reaches the caller in its own layout. */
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
  qz::wire::FillSearchRequest(request, schema, fields, sortList, firstRetrieve, maxRetrieve, useLocale,
                              wantMatches);
  return true;
}

/* The in-server form of a list reply: the buffer's length is the number of
 * matches, its pointer a list record of the host's, which the caller takes
 * (or, without a place, which is released). A failed routine's record is
 * released with the reply; `mergeOnFailure` merges the reply's status list
 * before 9905. */
template <typename Request, typename Record>
int ServeListRecord(Frame &f, QZIControlStruct *control, Request *request, Record *out, QZULong32 *numMatches,
                    void (*release)(Record *, QZBoolean), int (*copy)(Record *, const Record *),
                    bool mergeOnFailure) {
  QzStatusBuffer12Out reply = {};
  const bool served = f.Serve(request, &reply);
  auto *record = reinterpret_cast<Record *>(reply.outputBuf_val);
  if (f.Blocks().Holds(record)) {
    /* A record of the request's: the caller gets a copy of it, and the
     * library releases nothing of it. */
    auto *own = static_cast<Record *>(std::calloc(1, sizeof(Record)));
    if (own != nullptr && (!served || copy(own, record) != 0)) {
      std::free(own);
      own = nullptr;
    }
    record = own;
  }
  const QZULong32 matches = reply.outputBuf_len;
  reply.outputBuf_val = nullptr;
  reply.outputBuf_len = 0;
  if (!served) {
    if (record != nullptr) {
      Settle(*record);
      release(record, QZ_TRUE);
    }
    const int rc = f.Failed(mergeOnFailure ? &reply.status : nullptr);
    ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
    return rc;
  }
  f.Merge(&reply.status);
  if (record != nullptr) {
    /* The record is settled like every reply: a count without its array
     * is an empty list, at every depth. */
    Settle(*record);
    if (out != nullptr) {
      *out = *record;
      std::free(record);
    } else {
      release(record, QZ_TRUE);
    }
  }
  if (numMatches != nullptr) *numMatches = matches;
  TakeTimes(control, reply.control);
  ReleaseReply(inserver::xdr_QzStatusBuffer12Out, &reply);
  return f.Highest();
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
  return ServeListRecord(f, control, &request, entryList, numMatches, FreeQZEntryListFieldValueList,
                         CopyQZEntryListFieldValueList, false);
}

extern "C" QZI_EXPORT int QZIGetListEntryWithMultiSchemaFields(
    QZIControlStruct *control, const QZMultiSchemaQueryFromList *queryFromList,
    const QZMultiSchemaFieldIdList *getListFields, const QZMultiSchemaQualifierStruct *qualifier,
    const QZMultiSchemaSortList *sortList, QZULong32 firstRetrieve, QZULong32 maxRetrieve, QZBoolean useLocale,
    QZMultiSchemaFieldValueListList *entryList, QZULong32 *numMatches, QZStatusList *status) {
  if (entryList != nullptr) entryList->numItems = 0;
  Frame f(CallId::QZIGetListEntryWithMultiSchemaFields, status);
  if (!f.Open(true)) return f.Result();
  QzGetListEntryWithMultiSchemaFields14In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  /* The FROM list and the condition are rebuilt in the wire layout (their
   * nodes live as long as `tree`); field and sort lists are shared. */
  qz::wire::WireMultiForm tree;
  if (!tree.FromList(queryFromList, &request.queryFromList) || !tree.Qualifier(qualifier, &request.qualifier)) {
    return f.Error(QZ_COPY_NO_MEMORY, "QZIGetListEntryWithMultiSchemaFields");
  }
  qz::wire::SetMultiSchemaSearch(&request, getListFields, sortList, firstRetrieve, maxRetrieve, useLocale,
                                 numMatches != nullptr);
  return ServeListRecord(f, control, &request, entryList, numMatches, FreeQZMultiSchemaFieldValueListList,
                         CopyQZMultiSchemaFieldValueListList, true);
}
