/*
 * Search procedures of the stand-in that answer in chunks (standin_lists.h).
 */
#include "standin_lists.h"

#include <cstdlib>
#include <cstring>
#include <set>
#include <type_traits>
#include <utility>

#include <openssl/evp.h>

#include "qzapi_crypto.h"
#include "standin_procedures.h"
#include "stubs/clntcall/clnt_call.h"
#include "standin.h"

namespace standin {

namespace {

bool DecodeValues(std::vector<char> bytes, QzFieldValueList *out) {
  XdrStream x;
  slxdrmem_create(nullptr, &x, bytes.data(), static_cast<uint32_t>(bytes.size()), XDR_DECODE);
  return xdr_QzFieldValueList(&x, out);
}

void FreeValues(QzFieldValueList *list) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzFieldValueList), list);
}

/* A real as the serialized lists carry it: Base64 of its XDR encoding. */
std::string RealText(double real) {
  char xdr[8];
  XdrStream x;
  slxdrmem_create(nullptr, &x, xdr, sizeof xdr, XDR_ENCODE);
  if (!qz_xdr_double(&x, &real)) return std::string();
  unsigned char text[16] = {};
  const int n = EVP_EncodeBlock(text, reinterpret_cast<const unsigned char *>(xdr), sizeof xdr);
  return std::string(reinterpret_cast<char *>(text), n > 0 ? static_cast<size_t>(n) : 0);
}

std::string Record(const QzFieldValueList &values, uint32_t field) {
  for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = values.QzFieldValueList_val[i];
    if (f.fieldId != field) continue;
    const auto &u = f.value.QzValueStruct_u;
    std::string text;
    switch (f.value.dataType) {
      case 4: case 5: case 10: case 42: case 43:
        if (u.charVal == nullptr) return "0\\0\\\n";
        text = u.charVal;
        break;
      case 2: text = std::to_string(u.intVal); break;
      case 1: case 6: case 8: case 40: text = std::to_string(u.enumVal); break;
      case 7: text = std::to_string(u.timeVal); break;
      case 13: text = std::to_string(u.dateVal); break;
      case 14: text = std::to_string(u.timeOfDayVal); break;
      case 3: text = RealText(u.realVal); break;
      default: return "0\\0\\\n"; /* a type the stand-in does not serialize: null */
    }
    return std::to_string(f.value.dataType) + "\\" + std::to_string(text.size()) + "\\" + text + "\n";
  }
  return "0\\0\\\n";
}

std::string Compress(const std::string &text) {
  if (text.empty()) return std::string(); /* an empty answer: no bytes at all */
  unsigned char *out = nullptr;
  QZULong32 length = 0;
  if (QZCompressMemToMem(-1, reinterpret_cast<const unsigned char *>(text.data()),
                         static_cast<QZULong32>(text.size()), &out, &length) != 0) {
    return std::string();
  }
  std::string bytes(reinterpret_cast<char *>(out), length);
  std::free(out);
  return bytes;
}

std::string SchemaOf(const char *schema) { return schema != nullptr ? schema : ""; }

/* The pending search of a request: a new one when its request id is 0,
 * else the one it echoes (null when the id is unknown). */
ListServing::Pending *Find(ListServing &serving, int32_t requestId, int32_t *id) {
  if (requestId == 0) {
    *id = serving.nextRequestId++;
    return &serving.pending[*id];
  }
  auto it = serving.pending.find(requestId);
  *id = requestId;
  return it == serving.pending.end() ? nullptr : &it->second;
}

/* The search a request belongs to; null when the id it echoes is unknown,
 * the reply then saying so (and done). */
template <class Reply>
ListServing::Pending *SearchOf(ListServing &serving, int32_t requestId, int32_t *id, Reply *out) {
  ListServing::Pending *p = Find(serving, requestId, id);
  if (p == nullptr) {
    AddStatus(&out->status, 2, 9998, "unknown request id");
    out->control.done = 1;
  }
  return p;
}

/* The fields a search asks for; none asked gives 1 and 8. */
std::vector<uint32_t> FieldsAsked(const QzEntryListFieldList &list) {
  std::vector<uint32_t> fields;
  for (uint32_t i = 0; i < list.QzEntryListFieldList_len; ++i) fields.push_back(list.QzEntryListFieldList_val[i].fieldId);
  if (fields.empty()) fields = {1, 8};
  return fields;
}

/* Marks the reply done (or not), adds the configured error to the reply
 * that should carry it, and forgets a finished search. */
template <class Control>
void EndReply(ListServing &serving, int32_t id, ListServing::Pending &p, bool last, Control *control,
              QzStatusList6 *status) {
  ++p.replies;
  if (serving.beforeReply) serving.beforeReply(p.replies);
  control->requestId = id;
  control->done = last && !serving.neverDone ? 1 : 0;
  if (serving.errorInReply == p.replies) AddStatus(status, 2, serving.errorNum, "injected");
  if (last && !serving.neverDone) serving.pending.erase(id);
}

std::string OperandText(const QzFieldValueOrArithStruct8 &o) {
  const auto &u = o.QzFieldValueOrArithStruct8_u;
  auto value = [](const QzValueStruct &v) -> std::string {
    if (v.dataType == 2) return "i" + std::to_string(v.QzValueStruct_u.intVal);
    if (v.dataType == 4 && v.QzValueStruct_u.charVal != nullptr) return std::string("s") + v.QzValueStruct_u.charVal;
    return "v" + std::to_string(v.dataType);
  };
  switch (o.tag) {
    case 1: return "f" + std::to_string(u.fieldId);
    case 2: return value(u.value);
    case 3:
      return u.arithOp == nullptr ? "arith" : "arith" + std::to_string(u.arithOp->operation) + "(" +
                                                  OperandText(u.arithOp->operandLeft) + "," +
                                                  OperandText(u.arithOp->operandRight) + ")";
    case 5: {
      std::string s = "set[";
      for (uint32_t i = 0; i < u.valueSet.QzValueList_len; ++i) {
        s += (i ? "," : "") + value(u.valueSet.QzValueList_val[i]);
      }
      return s + "]";
    }
    default: return "t" + std::to_string(o.tag);
  }
}

/* The values of the serialized text as wire values: field 1 the entry id
 * as a text, texts and integers as they are, anything else nothing. */
std::vector<ListServing::Entry9> Version9Entries(EntryStore &store, const std::string &schema,
                                                 const std::vector<uint32_t> &fields) {
  std::vector<ListServing::Entry9> entries;
  for (auto &stored : store.forms[schema]) {
    ListServing::Entry9 e{stored.first, {}};
    QzFieldValueList values = {};
    DecodeValues(stored.second, &values);
    for (uint32_t f : fields) {
      ListServing::Value9 v{f, 0, std::string(), 0};
      if (f == 1) {
        v.dataType = 4;
        v.text = stored.first;
      }
      for (uint32_t i = 0; f != 1 && i < values.QzFieldValueList_len; ++i) {
        const QzFieldValueStruct &held = values.QzFieldValueList_val[i];
        if (held.fieldId != f) continue;
        if (held.value.dataType == 4 && held.value.QzValueStruct_u.charVal != nullptr) {
          v.dataType = 4;
          v.text = held.value.QzValueStruct_u.charVal;
        } else if (held.value.dataType == 2) {
          v.dataType = 2;
          v.number = held.value.QzValueStruct_u.intVal;
        }
        break;
      }
      e.values.push_back(v);
    }
    FreeValues(&values);
    entries.push_back(std::move(e));
  }
  return entries;
}

QzEntryListFieldValueStruct6 *AddWireEntry(QzEntryListFieldValueList6 *list, const std::string &id,
                                           size_t fields) {
  QzEntryListFieldValueStruct6 &e = list->QzEntryListFieldValueList6_val[list->QzEntryListFieldValueList6_len++];
  auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
  std::strncpy(*one, id.c_str(), sizeof(QzEntryIdType) - 1);
  e.entryId = QzEntryIdList{1, one};
  e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
  e.entryValues->QzFieldValueList_len = static_cast<uint32_t>(fields);
  e.entryValues->QzFieldValueList_val =
      static_cast<QzFieldValueStruct *>(std::calloc(fields + 1, sizeof(QzFieldValueStruct)));
  return &e;
}

/* Fills one version-9 reply from the search's next values, within the
 * byte budget; a text that does not fit is cut. Returns the values sent. */
int32_t FillVersion9Reply(ListServing::Pending &p, size_t budget, QzEntryListFieldValueList6 *out) {
  out->QzEntryListFieldValueList6_val = static_cast<QzEntryListFieldValueStruct6 *>(
      std::calloc(p.entries.size() - p.at + 1, sizeof(QzEntryListFieldValueStruct6)));
  size_t used = 0;
  int32_t sent = 0;
  bool full = false;
  while (!full && p.at < p.entries.size()) {
    const ListServing::Entry9 &e = p.entries[p.at];
    QzFieldValueStruct *pairs = nullptr; /* the entry goes in once a value of it does */
    if (e.values.empty()) AddWireEntry(out, e.id, 0);
    for (; p.field < e.values.size(); ++p.field, p.textAt = 0) {
      const ListServing::Value9 &v = e.values[p.field];
      const size_t cost = v.dataType == 4 ? v.text.size() - p.textAt : 4;
      size_t take = cost;
      if (budget != 0 && used + cost > budget && used != 0 && (v.dataType != 4 || used >= budget)) {
        full = true;
        break;
      }
      if (budget != 0 && used + cost > budget && v.dataType == 4) take = budget - used;
      if (pairs == nullptr) pairs = AddWireEntry(out, e.id, e.values.size())->entryValues->QzFieldValueList_val;
      QzFieldValueStruct &pair = pairs[p.field];
      pair.fieldId = v.fieldId;
      pair.value.dataType = v.dataType;
      if (v.dataType == 4) pair.value.QzValueStruct_u.charVal = strdup(v.text.substr(p.textAt, take).c_str());
      if (v.dataType == 2) pair.value.QzValueStruct_u.intVal = v.number;
      used += take;
      ++sent;
      if (take < cost) {
        p.textAt += take;
        full = true;
        break;
      }
    }
    if (!full) {
      ++p.at;
      p.field = 0;
    }
  }
  return sent;
}

/* Procedure 73 at versions 9 to 7 (requests QzGetListEntry6In at 7,
 * QzGetListEntry8In at 8 and 9). */
template <class Request>
bool ServeVersion9List(EntryStore &store, ListServing &serving, Call &call) {
  auto *in = static_cast<Request *>(call.request);
  auto *out = static_cast<QzGetListEntryWithFields6Out *>(call.reply);
  std::lock_guard<std::mutex> l(serving.lock);
  serving.requestIds.push_back(in->control.requestId);
  if constexpr (std::is_same_v<Request, QzGetListEntry8In>) {
    serving.masks.push_back(in->mask);
  } else {
    serving.masks.push_back(0);
  }
  int32_t id = 0;
  ListServing::Pending *p = SearchOf(serving, in->control.requestId, &id, out);
  if (p == nullptr) return true;
  const std::vector<uint32_t> fields = FieldsAsked(in->getListFields);
  if (p->replies == 0) {
    std::lock_guard<std::mutex> ls(store.lock);
    p->entries = Version9Entries(store, SchemaOf(in->schema), fields);
    p->matches = static_cast<uint32_t>(p->entries.size());
    out->numMatches = p->matches;
  }
  out->fieldPerEntry = static_cast<int32_t>(fields.size());
  out->totalSent = FillVersion9Reply(*p, serving.version9Bytes, &out->entryList);
  EndReply(serving, id, *p, p->at == p->entries.size(), &out->control, &out->status);
  AddInjectedStatus(call, &out->status);
  return true;
}

}  // namespace

std::string QualifierText(const QzQualifierStruct8 *q) {
  if (q == nullptr) return "null";
  const auto &u = q->QzQualifierStruct8_u;
  switch (q->operation) {
    case 0: return "none";
    case 1: return "and(" + QualifierText(u.andQual.operandLeft) + "," + QualifierText(u.andQual.operandRight) + ")";
    case 2: return "or(" + QualifierText(u.orQual.operandLeft) + "," + QualifierText(u.orQual.operandRight) + ")";
    case 3: return "not(" + QualifierText(u.notQual) + ")";
    case 4:
      return u.relOp == nullptr ? "rel" : "rel" + std::to_string(u.relOp->operation) + "(" +
                                              OperandText(u.relOp->operandLeft) + "," +
                                              OperandText(u.relOp->operandRight) + ")";
    default: return "op" + std::to_string(q->operation);
  }
}

namespace {

/* The serialized text of the entries of a range (a form's map or a page),
 * in its order. */
template <class Rows>
std::string SerializeRange(const Rows &rows, uint32_t matches, std::vector<uint32_t> fields) {
  if (fields.empty()) {
    std::set<uint32_t> held = {1};
    for (const auto &entry : rows) {
      QzFieldValueList values = {};
      DecodeValues(entry.second, &values);
      for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) held.insert(values.QzFieldValueList_val[i].fieldId);
      FreeValues(&values);
    }
    fields.assign(held.begin(), held.end());
  }
  std::string s = std::to_string(rows.size()) + "\n" + std::to_string(matches) + "\n" +
                  std::to_string(fields.size()) + "\n";
  for (uint32_t f : fields) s += std::to_string(f) + "\n";
  for (const auto &entry : rows) {
    s += entry.first + "\n";
    QzFieldValueList values = {};
    DecodeValues(entry.second, &values);
    for (uint32_t f : fields) {
      if (f != 1) s += Record(values, f);
    }
    FreeValues(&values);
  }
  return s;
}

}  // namespace

std::string SerializeRows(const std::vector<StoredEntry> &rows, uint32_t matches, std::vector<uint32_t> fields) {
  return SerializeRange(rows, matches, std::move(fields));
}

std::string CompressText(const std::string &text) { return Compress(text); }

std::string SerializeEntries(EntryStore &store, const std::string &schema,
                             const std::vector<uint32_t> &fields) {
  const auto &form = store.forms[schema];
  return SerializeRange(form, static_cast<uint32_t>(form.size()), fields.empty() ? std::vector<uint32_t>{1} : fields);
}

std::string CompressedEntries(EntryStore &store, const std::string &schema, std::vector<uint32_t> fields) {
  const auto &form = store.forms[schema];
  return Compress(SerializeRange(form, static_cast<uint32_t>(form.size()), std::move(fields)));
}

void ServeListCalls(StandIn &server, EntryStore &store, ListServing &serving) {
  server.Serve(Procedure("qzgetlistentry"), [&store, &serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzGetListEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.masks.push_back(in->mask);
    serving.qualifiers.push_back(QualifierText(&in->qualifier));
    int32_t id = 0;
    ListServing::Pending *p = SearchOf(serving, in->control.requestId, &id, out);
    if (p == nullptr) return true;
    if (p->replies == 0) {
      std::lock_guard<std::mutex> ls(store.lock);
      for (auto &entry : store.forms[SchemaOf(in->schema)]) {
        QzFieldValueList values = {};
        DecodeValues(entry.second, &values);
        std::string desc;
        for (uint32_t i = 0; i < values.QzFieldValueList_len; ++i) {
          const QzFieldValueStruct &f = values.QzFieldValueList_val[i];
          if (f.fieldId == 8 && f.value.dataType == 4 && f.value.QzValueStruct_u.charVal) {
            desc = f.value.QzValueStruct_u.charVal;
          }
        }
        FreeValues(&values);
        p->ids.push_back(entry.first);
        p->descs.push_back(desc);
      }
      p->matches = static_cast<uint32_t>(p->ids.size());
      if (in->mask != 0) out->numMatches = p->matches;
    }
    size_t n = serving.chunk == 0 ? p->ids.size() - p->at
                                  : std::min(serving.chunk, p->ids.size() - p->at);
    out->entryList.QzEntryListList8_val =
        static_cast<QzEntryListStruct8 *>(std::calloc(n + 1, sizeof(QzEntryListStruct8)));
    for (size_t i = 0; i < n; ++i, ++p->at) {
      QzEntryListStruct8 &line = out->entryList.QzEntryListList8_val[out->entryList.QzEntryListList8_len++];
      auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
      std::strncpy(*one, p->ids[p->at].c_str(), sizeof(QzEntryIdType) - 1);
      line.entryId = QzEntryIdList{1, one};
      line.shortDesc = strdup(p->descs[p->at].c_str());
    }
    EndReply(serving, id, *p, p->at == p->ids.size(), &out->control, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.Serve(Procedure("qzgetlistentrywithfields"), [&store, &serving](Call &call) {
    if (call.version < 12) return false;
    auto *in = static_cast<QzGetListEntry12In *>(call.request);
    auto *out = static_cast<QzStatusBuffer12Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.masks.push_back(in->mask);
    int32_t id = 0;
    ListServing::Pending *p = SearchOf(serving, in->control.requestId, &id, out);
    if (p == nullptr) return true;
    if (p->replies == 0) {
      const std::vector<uint32_t> fields = FieldsAsked(in->getListFields);
      std::lock_guard<std::mutex> ls(store.lock);
      p->bytes = Compress(serving.useRawText ? serving.rawText
                                             : SerializeEntries(store, SchemaOf(in->schema), fields));
    }
    size_t left = p->bytes.size() - p->at;
    size_t n = serving.chunk == 0 ? left : std::min(serving.chunk, left);
    if (n != 0) {
      out->outputBuf_val = static_cast<char *>(std::malloc(n));
      std::memcpy(out->outputBuf_val, p->bytes.data() + p->at, n);
      out->outputBuf_len = static_cast<uint32_t>(n);
      p->at += n;
    }
    EndReply(serving, id, *p, p->at == p->bytes.size(), &out->control, &out->status);
    AddInjectedStatus(call, &out->status);
    return true;
  });

  server.ServeOld(Procedure("qzgetlistentrywithfields"), [&store, &serving](Call &call) {
    return call.version == 7 ? ServeVersion9List<QzGetListEntry6In>(store, serving, call)
                             : ServeVersion9List<QzGetListEntry8In>(store, serving, call);
  });

  server.Serve(Procedure("qzgetoneentrywithfields"), [&store, &serving](Call &call) {
    auto *in = static_cast<QzGetOneEntryWithFields14In *>(call.request);
    auto *out = static_cast<QzGetOneEntryWithFields14Out *>(call.reply);
    std::lock_guard<std::mutex> l(serving.lock);
    serving.requestIds.push_back(in->control.requestId);
    serving.masks.push_back(in->mask);
    std::lock_guard<std::mutex> ls(store.lock);
    auto &form = store.forms[SchemaOf(in->schema)];
    if (!form.empty()) {
      out->entryList.QzEntryListFieldValueList6_val = static_cast<QzEntryListFieldValueStruct6 *>(
          std::calloc(1, sizeof(QzEntryListFieldValueStruct6)));
      out->entryList.QzEntryListFieldValueList6_len = 1;
      QzEntryListFieldValueStruct6 &e = out->entryList.QzEntryListFieldValueList6_val[0];
      auto *one = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
      std::strncpy(*one, form.begin()->first.c_str(), sizeof(QzEntryIdType) - 1);
      e.entryId = QzEntryIdList{1, one};
      e.entryValues = static_cast<QzFieldValueList *>(std::calloc(1, sizeof(QzFieldValueList)));
      DecodeValues(form.begin()->second, e.entryValues);
    }
    if (in->mask != 0) out->numMatches = static_cast<uint32_t>(form.size());
    out->control.done = serving.neverDone ? 0 : 1;
    if (serving.errorInReply == 1) AddStatus(&out->status, 2, serving.errorNum, "injected");
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

}  // namespace standin
