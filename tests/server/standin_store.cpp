/*
 * Entry-call handlers of the stand-in over its in-memory store
 * (standin_store.h). Searches and statistics count only the entries that
 * satisfy the request's qualification (standin_qualify.h).
 */
#include "standin_store.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

}  // namespace

void ServeEntryCalls(StandIn &server, EntryStore &store) {
  /* Status-only calls of every version share the reply shape. */
  auto statusList = [](Call &call) { return StatusOnlyList(call); };

  server.Serve(Procedure("qzcreateentry"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzCreateEntry12In *>(call.request);
    auto *out = static_cast<QzCreateEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    char id[16];
    std::snprintf(id, sizeof id, "%015lu", store.nextId++);
    store.forms[in->schema != nullptr ? in->schema : ""][id] = Encode(in->fieldList);
    std::memcpy(out->entryId, id, sizeof id);
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzmergeentry"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzMergeEntry12In *>(call.request);
    auto *out = static_cast<QzCreateEntry12Out *>(call.reply);
    std::string id;
    for (uint32_t i = 0; i < in->fieldList.QzFieldValueList_len; ++i) {
      const QzFieldValueStruct &f = in->fieldList.QzFieldValueList_val[i];
      if (f.fieldId == 1 && f.value.dataType == 4 && f.value.QzValueStruct_u.charVal != nullptr) {
        id = f.value.QzValueStruct_u.charVal;
      }
    }
    std::lock_guard<std::mutex> l(store.lock);
    if (id.empty()) {
      char made[16];
      std::snprintf(made, sizeof made, "%015lu", store.nextId++);
      id = made;
    }
    store.forms[in->schema != nullptr ? in->schema : ""][id.substr(0, 15)] = Encode(in->fieldList);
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
  server.Serve(Procedure("qzsetentry"), [&store, statusList](Call &call) {
    QzStatusList6 *status = statusList(call);
    if (call.version < 12 || status == nullptr) return false;
    auto *in = static_cast<QzSetEntry12In *>(call.request);
    std::lock_guard<std::mutex> l(store.lock);
    auto &form = store.forms[in->schema != nullptr ? in->schema : ""];
    auto it = form.find(IdOf(in->entryId));
    if (it == form.end()) {
      AddStatus(status, 2, kNoSuchEntry, "Entry does not exist in database");
    } else {
      QzFieldValueList merged = Merge(it->second, in->fieldList);
      it->second = Encode(merged);
      FreeList(&merged);
    }
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(Procedure("qzdeleteentry"), [&store, statusList](Call &call) {
    QzStatusList6 *status = statusList(call);
    if (call.version < 12 || status == nullptr) return false;
    auto *in = static_cast<QzDeleteEntry12In *>(call.request);
    std::lock_guard<std::mutex> l(store.lock);
    auto &form = store.forms[in->schema != nullptr ? in->schema : ""];
    if (form.erase(IdOf(in->entryId)) == 0) {
      AddStatus(status, 2, kNoSuchEntry, "Entry does not exist in database");
    }
    AddInjectedStatus(call, status);
    return true;
  });
  server.Serve(Procedure("qzgetlistentry"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzGetListEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    const auto form = Matching(store.forms[in->schema != nullptr ? in->schema : ""], &in->qualifier);
    uint32_t skip = in->firstRetrieve;
    uint32_t room = static_cast<uint32_t>(form.size());
    if (in->maxRetrieve != 0 && in->maxRetrieve < room) room = in->maxRetrieve;
    out->entryList.QzEntryListList8_val =
        static_cast<QzEntryListStruct8 *>(std::calloc(room + 1, sizeof(QzEntryListStruct8)));
    for (auto it = form.begin(); it != form.end() && out->entryList.QzEntryListList8_len < room; ++it) {
      if (skip > 0) {
        --skip;
        continue;
      }
      QzEntryListStruct8 &line = out->entryList.QzEntryListList8_val[out->entryList.QzEntryListList8_len++];
      line.entryId = MakeId(it->first);
      line.shortDesc = strdup(ShortDesc(it->second).c_str());
    }
    if (in->mask != 0) out->numMatches = static_cast<uint32_t>(form.size());
    /* The whole list in one reply: the search ends with it. */
    out->control.done = 1;
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetentrystatistics"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetEntryStatistics12In *>(call.request);
    auto *out = static_cast<QzGetEntryStatistics12Out *>(call.reply);
    std::lock_guard<std::mutex> l(store.lock);
    const auto form = Matching(store.forms[in->schema != nullptr ? in->schema : ""], &in->qualifier);
    out->results.QzStatisticsResultList_len = 1;
    out->results.QzStatisticsResultList_val =
        static_cast<QzStatisticsResultStruct *>(std::calloc(1, sizeof(QzStatisticsResultStruct)));
    QzValueStruct &v = out->results.QzStatisticsResultList_val[0].result;
    v.dataType = 2;
    v.QzValueStruct_u.intVal = static_cast<int32_t>(form.size());
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetlistentrywithfields"), [&store](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::vector<uint32_t> fields;
    for (uint32_t i = 0; i < in->getListFields.QzEntryListFieldList_len; ++i) {
      fields.push_back(in->getListFields.QzEntryListFieldList_val[i].fieldId);
    }
    std::lock_guard<std::mutex> l(store.lock);
    const std::string schema = in->schema != nullptr ? in->schema : "";
    EntryStore matching;
    matching.forms[schema] = Matching(store.forms[schema], &in->qualifier);
    std::string bytes = CompressedEntries(matching, schema, fields);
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
