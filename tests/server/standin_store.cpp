/*
 * Entry-call handlers of the stand-in over its in-memory store
 * (standin_store.h). Searches and statistics count only the entries that
 * satisfy the request's qualification (standin_qualify.h).
 */
#include "standin_store.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "apisrv/convert_old.h"
#include "qzapi_entry.h"

#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_qualify.h"

namespace standin {

namespace {

constexpr int32_t kNoSuchEntry = 302;

std::vector<char> Encode(const QzFieldValueList &list) {
  QzFieldValueList copy = list;
  uint32_t n = slxdr_sizeof(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), &copy);
  std::vector<char> bytes(n);
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), n, XDR_ENCODE);
  if (n == 0 || !xdr_QzFieldValueList(&x, &copy)) bytes.clear();
  return bytes;
}

bool Decode(std::vector<char> bytes, QzFieldValueList *out) {
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
  return xdr_QzFieldValueList(&x, out);
}

void FreeList(QzFieldValueList *list) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), list);
}

std::string IdOf(const QzEntryIdList &id) {
  return id.QzEntryIdList_len > 0 ? std::string(id.QzEntryIdList_val[0], strnlen(id.QzEntryIdList_val[0], 16))
                                  : std::string();
}

QzEntryIdList MakeId(const std::string &id) {
  auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
  std::strncpy(*one, id.c_str(), sizeof(QzEntryIdType) - 1);
  return QzEntryIdList{1, one};
}

void FreeElement(QzFieldValueStruct *e) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueStruct), e);
}

/* `base` with the values of `changes` put in by field id; the changes are
 * copied through their encoding, so no value is shared with the request. */
QzFieldValueList Merge(const std::vector<char> &base, const QzFieldValueList &changes) {
  QzFieldValueList merged = {}, fresh = {};
  Decode(base, &merged);
  Decode(Encode(changes), &fresh);
  std::vector<QzFieldValueStruct> all(merged.QzFieldValueList_val,
                                      merged.QzFieldValueList_val + merged.QzFieldValueList_len);
  for (uint32_t i = 0; i < fresh.QzFieldValueList_len; ++i) {
    QzFieldValueStruct &c = fresh.QzFieldValueList_val[i];
    bool replaced = false;
    for (QzFieldValueStruct &m : all) {
      if (m.fieldId != c.fieldId) continue;
      FreeElement(&m);
      m = c;
      replaced = true;
    }
    if (!replaced) all.push_back(c);
  }
  std::free(merged.QzFieldValueList_val);
  std::free(fresh.QzFieldValueList_val);
  QzFieldValueList out = {static_cast<uint32_t>(all.size()),
                          static_cast<QzFieldValueStruct *>(std::calloc(all.size() + 1, sizeof(QzFieldValueStruct)))};
  if (!all.empty()) std::memcpy(out.QzFieldValueList_val, all.data(), all.size() * sizeof(QzFieldValueStruct));
  return out;
}

std::string ShortDesc(const std::vector<char> &bytes) {
  QzFieldValueList list = {};
  std::string desc;
  if (Decode(bytes, &list)) {
    for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
      const QzFieldValueStruct &f = list.QzFieldValueList_val[i];
      if (f.fieldId == 8 && f.value.dataType == 4 && f.value.QzValueStruct_u.charVal != nullptr) {
        desc = f.value.QzValueStruct_u.charVal;
      }
    }
  }
  FreeList(&list);
  return desc;
}

/* Keeps only the fields asked for (an empty list keeps all). */
void Select(QzFieldValueList *list, const QzInternalIdList &ids) {
  if (ids.QzInternalIdList_len == 0) return;
  uint32_t kept = 0;
  for (uint32_t i = 0; i < list->QzFieldValueList_len; ++i) {
    bool want = false;
    for (uint32_t k = 0; k < ids.QzInternalIdList_len; ++k) {
      want = want || ids.QzInternalIdList_val[k] == list->QzFieldValueList_val[i].fieldId;
    }
    if (want) {
      list->QzFieldValueList_val[kept++] = list->QzFieldValueList_val[i];
    } else {
      FreeElement(&list->QzFieldValueList_val[i]);
    }
  }
  list->QzFieldValueList_len = kept;
}

QzEntryListFieldValueList6 WithFields(EntryStore &store, const std::string &schema, const QzQualifierStruct8 *q,
                                      uint32_t max, uint32_t *matches) {
  QzEntryListFieldValueList6 out = {};
  const auto form = Matching(store.forms[schema], q);
  *matches = static_cast<uint32_t>(form.size());
  uint32_t n = max != 0 && max < form.size() ? max : static_cast<uint32_t>(form.size());
  out.QzEntryListFieldValueList6_val =
      static_cast<QzEntryListFieldValueStruct6 *>(std::calloc(n + 1, sizeof(QzEntryListFieldValueStruct6)));
  for (auto it = form.begin(); it != form.end() && out.QzEntryListFieldValueList6_len < n; ++it) {
    QzEntryListFieldValueStruct6 &e = out.QzEntryListFieldValueList6_val[out.QzEntryListFieldValueList6_len++];
    e.entryId = MakeId(it->first);
    e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
    Decode(it->second, e.entryValues);
  }
  return out;
}

std::string NewId(EntryStore &store) {
  char id[16];
  std::snprintf(id, sizeof id, "%015lu", store.nextId++);
  return id;
}

}  // namespace

std::string CreateStored(EntryStore &store, const std::string &schema, const QzFieldValueList &values) {
  const std::string id = NewId(store);
  store.forms[schema][id] = Encode(values);
  return id;
}

bool SetStored(EntryStore &store, const std::string &schema, const std::string &id, const QzFieldValueList &values) {
  auto &form = store.forms[schema];
  auto it = form.find(id);
  if (it == form.end()) return false;
  QzFieldValueList merged = Merge(it->second, values);
  it->second = Encode(merged);
  FreeList(&merged);
  return true;
}

bool DeleteStored(EntryStore &store, const std::string &schema, const std::string &id) {
  return store.forms[schema].erase(id) != 0;
}

std::string MergeStored(EntryStore &store, const std::string &schema, const QzFieldValueList &values) {
  std::string id;
  for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = values.QzFieldValueList_val[i];
    if (f.fieldId == 1 && f.value.dataType == 4 && f.value.QzValueStruct_u.charVal != nullptr) {
      id = f.value.QzValueStruct_u.charVal;
    }
  }
  if (id.empty()) id = NewId(store);
  id = id.substr(0, 15);
  store.forms[schema][id] = Encode(values);
  return id;
}

namespace {

/* The fields the with-fields search answers: those asked for, else every
 * field the entries hold. */
std::vector<uint32_t> ListFields(const QzEntryListFieldList &asked) {
  std::vector<uint32_t> fields;
  for (uint32_t i = 0; i < asked.QzEntryListFieldList_len; ++i) fields.push_back(asked.QzEntryListFieldList_val[i].fieldId);
  return fields;
}

}  // namespace

namespace {

/* The version-8 form of a protocol-7 qualifier, or false (with the reason
 * in `status`) when it does not convert. */
bool LiftQualifier(const QzQualifierStruct &old, QzQualifierStruct8 *lifted, QzStatusList6 *status) {
  if (V1ToV8QualifierStruct(&old, lifted) == 0) return true;
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzQualifierStruct8), lifted);
  *lifted = QzQualifierStruct8{};
  AddStatus(status, 2, kStandinOldQualifier, "The stand-in cannot read this protocol-7 qualification");
  return false;
}

/* A statistic of any version: the request's members in the version-8
 * form, the reply's results and status. */
void AnswerStatistics(EntryStore &store, const char *schema, const QzQualifierStruct8 *q,
                      const QzFieldValueOrArithStruct8 &target, uint32_t statistic, const QzInternalIdList &groupBy,
                      QzStatisticsResultList *results, QzStatusList6 *status) {
  std::lock_guard<std::mutex> l(store.lock);
  const auto entries = SortedMatches(store, schema != nullptr ? schema : "", q, QzSortList{});
  EntryStatistics(entries, target, statistic, groupBy, results, status);
}

/* The with-fields search at protocols 7 to 9: the page of entries as wire
 * lists of their values, the same fields for every entry (those asked for,
 * else field 1 and every field the page's entries hold), a field an entry
 * lacks as a null value, field 1 as the entry id. */
void AnswerWireList(EntryStore &store, const char *schema, const QzQualifierStruct8 *q,
                    const QzEntryListFieldList &asked, const QzSortList &sort, uint32_t first, uint32_t max,
                    bool countMatches, QzGetListEntryWithFields6Out *out) {
  std::lock_guard<std::mutex> l(store.lock);
  const auto all = SortedMatches(store, schema != nullptr ? schema : "", q, sort);
  const auto page = Page(all, first, max);
  std::vector<uint32_t> fields = ListFields(asked);
  if (fields.empty()) {
    std::set<uint32_t> held = {1};
    for (const StoredEntry &entry : page) {
      QzFieldValueList values = {};
      Decode(entry.second, &values);
      for (uint32_t k = 0; k < values.QzFieldValueList_len; ++k) held.insert(values.QzFieldValueList_val[k].fieldId);
      FreeList(&values);
    }
    fields.assign(held.begin(), held.end());
  }
  QzEntryListFieldValueList6 &list = out->entryList;
  list.QzEntryListFieldValueList6_val =
      static_cast<QzEntryListFieldValueStruct6 *>(std::calloc(page.size() + 1, sizeof(QzEntryListFieldValueStruct6)));
  for (const StoredEntry &entry : page) {
    QzEntryListFieldValueStruct6 &e = list.QzEntryListFieldValueList6_val[list.QzEntryListFieldValueList6_len++];
    e.entryId = MakeId(entry.first);
    e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
    e.entryValues->QzFieldValueList_val =
        static_cast<QzFieldValueStruct *>(std::calloc(fields.size() + 1, sizeof(QzFieldValueStruct)));
    e.entryValues->QzFieldValueList_len = static_cast<uint32_t>(fields.size());
    QzFieldValueList held = {};
    Decode(entry.second, &held);
    for (size_t k = 0; k < fields.size(); ++k) {
      QzFieldValueStruct &pair = e.entryValues->QzFieldValueList_val[k];
      pair.fieldId = fields[k];
      if (fields[k] == 1) {
        pair.value.dataType = 4;
        pair.value.QzValueStruct_u.charVal = strdup(entry.first.c_str());
      } else {
        pair.value = CopyValue(held, fields[k]);
      }
    }
    FreeList(&held);
  }
  out->fieldPerEntry = static_cast<int32_t>(fields.size());
  out->totalSent = static_cast<int32_t>(fields.size() * page.size());
  if (countMatches) out->numMatches = static_cast<uint32_t>(all.size());
  out->control.done = 1; /* the whole page in one reply */
}

/* Several entries by id: an exists flag per id and, for every id, one
 * value per field (those asked for, else every field the existing entries
 * hold), null where the entry lacks the field or does not exist. */
bool AnswerMultiple(EntryStore &store, const char *schema, const QzEntryIdListList &ids, const QzInternalIdList &asked,
                    QzBooleanList *exists, QzFieldValueListList *lists, int32_t *totalSent, int32_t *perEntry) {
  std::lock_guard<std::mutex> l(store.lock);
  auto &form = store.forms[schema != nullptr ? schema : ""];
  const uint32_t n = ids.QzEntryIdListList_len;
  std::vector<const std::vector<char> *> found(n, nullptr);
  for (uint32_t i = 0; i < n; ++i) {
    auto it = form.find(IdOf(ids.QzEntryIdListList_val[i]));
    if (it != form.end()) found[i] = &it->second;
  }
  std::vector<uint32_t> fields(asked.QzInternalIdList_val, asked.QzInternalIdList_val + asked.QzInternalIdList_len);
  if (fields.empty()) {
    std::set<uint32_t> held;
    for (const auto *bytes : found) {
      if (bytes == nullptr) continue;
      QzFieldValueList values = {};
      Decode(*bytes, &values);
      for (uint32_t k = 0; k < values.QzFieldValueList_len; ++k) held.insert(values.QzFieldValueList_val[k].fieldId);
      FreeList(&values);
    }
    fields.assign(held.begin(), held.end());
  }
  exists->QzBooleanList_val = static_cast<QzBoolean *>(std::calloc(n + 1, sizeof(QzBoolean)));
  lists->QzFieldValueListList_val = static_cast<QzFieldValueList *>(std::calloc(n + 1, sizeof(QzFieldValueList)));
  if (exists->QzBooleanList_val == nullptr || lists->QzFieldValueListList_val == nullptr) return false;
  exists->QzBooleanList_len = n;
  lists->QzFieldValueListList_len = n;
  for (uint32_t i = 0; i < n; ++i) {
    exists->QzBooleanList_val[i] = found[i] != nullptr ? 1 : 0;
    QzFieldValueList held = {};
    if (found[i] != nullptr) Decode(*found[i], &held);
    QzFieldValueList &out = lists->QzFieldValueListList_val[i];
    out.QzFieldValueList_val = static_cast<QzFieldValueStruct *>(std::calloc(fields.size() + 1, sizeof(QzFieldValueStruct)));
    out.QzFieldValueList_len = static_cast<uint32_t>(fields.size());
    for (size_t k = 0; k < fields.size(); ++k) {
      out.QzFieldValueList_val[k].fieldId = fields[k];
      if (found[i] == nullptr) continue;
      if (fields[k] == 1) {
        out.QzFieldValueList_val[k].value.dataType = 4;
        out.QzFieldValueList_val[k].value.QzValueStruct_u.charVal = strdup(IdOf(ids.QzEntryIdListList_val[i]).c_str());
      } else {
        out.QzFieldValueList_val[k].value = CopyValue(held, fields[k]);
      }
    }
    FreeList(&held);
  }
  *perEntry = static_cast<int32_t>(fields.size());
  *totalSent = static_cast<int32_t>(fields.size() * n);
  return true;
}

}  // namespace

void ServeEntryCalls(StandIn &server, EntryStore &store) {
  /* Status-only calls of every version share the reply shape. */
  auto statusList = [](Call &call) { return StatusOnlyList(call); };
  auto schemaOf = [](const char *schema) { return std::string(schema != nullptr ? schema : ""); };

  server.Serve(Procedure("qzcreateentry"), [&store, schemaOf](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzCreateEntry12In *>(call.request);
    auto *out = static_cast<QzCreateEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    const std::string id = CreateStored(store, schemaOf(in->schema), in->fieldList);
    std::strncpy(out->entryId, id.c_str(), sizeof out->entryId - 1);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzmergeentry"), [&store, schemaOf](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzMergeEntry12In *>(call.request);
    auto *out = static_cast<QzCreateEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    const std::string id = MergeStored(store, schemaOf(in->schema), in->fieldList);
    std::strncpy(out->entryId, id.c_str(), sizeof out->entryId - 1);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetentry"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetEntry12In *>(call.request);
    auto *out = static_cast<QzGetEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    auto &form = store.forms[in->schema != nullptr ? in->schema : ""];
    auto it = form.find(IdOf(in->entryId));
    if (it == form.end()) {
      AddStatus(&out->status, 2, kNoSuchEntry, "Entry does not exist in database");
    } else if (in->mask != 0) {
      Decode(it->second, &out->fieldList);
      Select(&out->fieldList, in->idList);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetmultipleentries"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetMultipleEntries12In *>(call.request);
    auto *out = static_cast<QzGetMultipleEntries12Out *>(call.reply);
    if (in->mask != 0 &&
        !AnswerMultiple(store, in->schema, in->entryId, in->idList, &out->existList, &out->fieldList,
                        &out->totalSent, &out->fieldPerEntry)) {
      return false;
    }
    out->control.done = 1; /* every entry in one reply */
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzsetentry"), [&store, statusList, schemaOf](Call &call) {
    QzStatusList6 *status = statusList(call);
    if (call.version < 12 || status == nullptr) return false;
    auto *in = static_cast<QzSetEntry12In *>(call.request);
    std::lock_guard<std::mutex> l(store.lock);
    if (!SetStored(store, schemaOf(in->schema), IdOf(in->entryId), in->fieldList)) {
      AddStatus(status, 2, kNoSuchEntry, "Entry does not exist in database");
    }
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(Procedure("qzdeleteentry"), [&store, statusList, schemaOf](Call &call) {
    QzStatusList6 *status = statusList(call);
    if (call.version < 12 || status == nullptr) return false;
    auto *in = static_cast<QzDeleteEntry12In *>(call.request);
    std::lock_guard<std::mutex> l(store.lock);
    if (!DeleteStored(store, schemaOf(in->schema), IdOf(in->entryId))) {
      AddStatus(status, 2, kNoSuchEntry, "Entry does not exist in database");
    }
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(Procedure("qzgetlistentry"), [&store, schemaOf](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzGetListEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    const auto all = SortedMatches(store, schemaOf(in->schema), &in->qualifier, in->sortList);
    const auto page = Page(all, in->firstRetrieve, in->maxRetrieve);
    out->entryList.QzEntryListList8_val =
        static_cast<QzEntryListStruct8 *>(std::calloc(page.size() + 1, sizeof(QzEntryListStruct8)));
    for (const StoredEntry &entry : page) {
      QzEntryListStruct8 &line = out->entryList.QzEntryListList8_val[out->entryList.QzEntryListList8_len++];
      line.entryId = MakeId(entry.first);
      line.shortDesc = strdup(ShortDesc(entry.second).c_str());
    }
    if (in->mask != 0) out->numMatches = static_cast<uint32_t>(all.size());
    /* The whole list in one reply: the search ends with it. */
    out->control.done = 1;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetentrystatistics"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetEntryStatistics12In *>(call.request);
    auto *out = static_cast<QzGetEntryStatistics12Out *>(call.reply);
    AnswerStatistics(store, in->schema, &in->qualifier, in->target, in->statistic, in->groupByList, &out->results,
                     &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  /* Protocols 7 to 9 in their own records (the protocol-7 qualification
   * and target read in the version-8 form). */
  server.ServeOld(Procedure("qzgetentrystatistics"), [&store](Call &call) {
    auto *out = static_cast<QzGetEntryStatistics6Out *>(call.reply);
    if (call.version >= 8) {
      auto *in = static_cast<QzGetEntryStatistics8In *>(call.request);
      AnswerStatistics(store, in->schema, &in->qualifier, in->target, in->statistic, in->groupByList, &out->results,
                       &out->status);
    } else {
      auto *in = static_cast<QzGetEntryStatistics6In *>(call.request);
      QzQualifierStruct8 q = {};
      QzFieldValueOrArithStruct8 target = {};
      if (LiftQualifier(in->qualifier, &q, &out->status)) {
        if (V1ToV8FieldValueOrArithStruct(&in->target, &target) == 0) {
          AnswerStatistics(store, in->schema, &q, target, in->statistic, in->groupByList, &out->results,
                           &out->status);
        } else {
          AddStatus(&out->status, 2, kStandinOldQualifier, "The stand-in cannot read this protocol-7 statistic");
        }
      }
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzQualifierStruct8), &q);
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueOrArithStruct8), &target);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetlistentrywithfields"), [&store, schemaOf](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::string bytes;
    {
      std::lock_guard<std::mutex> l(store.lock);
      const auto all = SortedMatches(store, schemaOf(in->schema), &in->qualifier, in->sortList);
      const auto page = Page(all, in->firstRetrieve, in->maxRetrieve);
      /* A page past the last entry still tells the matches; nothing to
       * match is an empty answer, no bytes at all. */
      if (!all.empty()) {
        bytes = CompressText(SerializeRows(page, static_cast<uint32_t>(all.size()), ListFields(in->getListFields)));
      }
    }
    if (!bytes.empty()) {
      out->outputBuf_val = static_cast<char *>(std::malloc(bytes.size()));
      if (out->outputBuf_val == nullptr) return false;
      std::memcpy(out->outputBuf_val, bytes.data(), bytes.size());
      out->outputBuf_len = static_cast<uint32_t>(bytes.size());
    }
    out->control.done = 1;  // the whole list goes in one reply
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.ServeOld(Procedure("qzgetlistentrywithfields"), [&store](Call &call) {
    auto *out = static_cast<QzGetListEntryWithFields6Out *>(call.reply);
    if (call.version >= 8) {
      auto *in = static_cast<QzGetListEntry8In *>(call.request);
      AnswerWireList(store, in->schema, &in->qualifier, in->getListFields, in->sortList, in->firstRetrieve,
                     in->maxRetrieve, in->mask != 0, out);
    } else {
      auto *in = static_cast<QzGetListEntry6In *>(call.request);
      QzQualifierStruct8 q = {};
      if (LiftQualifier(in->qualifier, &q, &out->status)) {
        AnswerWireList(store, in->schema, &q, in->getListFields, in->sortList, in->firstRetrieve, in->maxRetrieve,
                       true, out);
      } else {
        out->control.done = 1;
      }
      slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzQualifierStruct8), &q);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetoneentrywithfields"), [&store](Call &call) {
    auto *in = static_cast<QzGetOneEntryWithFields14In *>(call.request);
    auto *out = static_cast<QzGetOneEntryWithFields14Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    uint32_t matches = 0;
    out->entryList = WithFields(store, in->schema != nullptr ? in->schema : "", &in->qualifier, 1, &matches);
    if (in->mask != 0) out->numMatches = matches;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
