/*
 * The stand-in server of the in-server library's tests (fake_host.h).
 */
#include "plugin/fake_host.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "host_records.h"
#include "qzapi_types.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"

namespace fakehost {
namespace {

Host host;

char *Dup(const std::string &text) {
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void Log(std::string entry) { host.log.push_back(std::move(entry)); }

int Result(int slot) {
  auto it = host.results.find(slot);
  return it == host.results.end() ? 1 : it->second;
}

/* The status entries every reply carries, allocated as a server would. */
void FillStatus(QzStatusList6 *status) {
  const size_t n = host.replyStatus.size();
  if (n == 0) return;
  auto *items = static_cast<QzStatusStruct6 *>(std::calloc(n, sizeof(QzStatusStruct6)));
  for (size_t i = 0; i < n; ++i) {
    items[i].messageType = static_cast<uint32_t>(host.replyStatus[i].first);
    items[i].messageNum = host.replyStatus[i].second;
    items[i].messageText = Dup("host message " + std::to_string(host.replyStatus[i].second));
    items[i].appendedText = Dup("from the host");
  }
  status->QzStatusList6_len = static_cast<uint32_t>(n);
  status->QzStatusList6_val = items;
}
void FillStatus(QZStatusList *status) { FillStatus(reinterpret_cast<QzStatusList6 *>(status)); }

void FillControl(QzControlStruct12 *control) {
  control->cacheId = host.cacheId;
  control->operationTime = host.operationTime;
}

QzValueStruct CharValue(const std::string &text) {
  QzValueStruct value = {};
  value.dataType = QZ_DATA_TYPE_CHAR;
  value.QzValueStruct_u.charVal = Dup(text);
  return value;
}

std::string Fields(const QzFieldValueList &list) {
  std::string out;
  for (uint32_t i = 0; i < list.QzFieldValueList_len; ++i) {
    const QzFieldValueStruct &f = list.QzFieldValueList_val[i];
    out += (i ? ", " : "") + std::to_string(f.fieldId) + "=";
    if (f.value.dataType == QZ_DATA_TYPE_CHAR && f.value.QzValueStruct_u.charVal != nullptr) {
      out += std::string("\"") + f.value.QzValueStruct_u.charVal + "\"";
    } else if (f.value.dataType == QZ_DATA_TYPE_INTEGER) {
      out += std::to_string(f.value.QzValueStruct_u.intVal);
    } else {
      out += "(type " + std::to_string(f.value.dataType) + ")";
    }
  }
  return out;
}

std::string EntryId(const QzEntryIdList &ids) {
  std::string out;
  for (uint32_t i = 0; i < ids.QzEntryIdList_len; ++i) {
    out += (i ? "|" : "") + std::string(ids.QzEntryIdList_val[i], strnlen(ids.QzEntryIdList_val[i], 16));
  }
  return out;
}

void FillFieldValues(QzFieldValueList *list) {
  if (host.fieldCount == 0) return;
  auto *items = static_cast<QzFieldValueStruct *>(
      std::calloc(static_cast<size_t>(host.fieldCount), sizeof(QzFieldValueStruct)));
  for (int i = 0; i < host.fieldCount; ++i) {
    items[i].fieldId = static_cast<uint32_t>(536870913 + i);
    items[i].value = CharValue("value " + std::to_string(i + 1));
  }
  list->QzFieldValueList_len = static_cast<uint32_t>(host.fieldCount);
  list->QzFieldValueList_val = items;
}

void FillBuffer(uint32_t *length, char **bytes) {
  if (!host.bufferSet) return;
  *length = static_cast<uint32_t>(host.buffer.size());
  *bytes = static_cast<char *>(std::malloc(host.buffer.size() + 1));
  std::memcpy(*bytes, host.buffer.data(), host.buffer.size());
}

/* ---- notices and host services ---- */

void BeginNotice(int one, int procedure) {
  Log("322(" + std::to_string(one) + "," + std::to_string(procedure) + ")");
}
void EndNotice(int one) { Log("323(" + std::to_string(one) + ")"); }
void ThreadSetup(void *record) {
  const int64_t *cells = static_cast<const int64_t *>(record);
  Log("476(" + std::to_string(cells[0]) + "," + std::to_string(cells[1]) + "," + std::to_string(cells[2]) + ")");
}
int CachePermission(int procedure) {
  Log("482(" + std::to_string(procedure) + ")");
  return host.cachePermission;
}

template <int K>
int Sentinel(void *, void *, void *, void *) {
  Log(std::to_string(K));
  return K + 1000;
}

/* ---- service routines ---- */

int ServerInfo(void *request, void *reply, void *) {
  Log("373");
  auto *in = static_cast<QzGetServerInfo12In *>(request);
  auto *out = static_cast<QzGetServerInfo12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  const uint32_t n = in->requestList.QzServerInfoRequestList_len;
  if (n != 0) {
    auto *items = static_cast<QzServerInfoStruct *>(std::calloc(n, sizeof(QzServerInfoStruct)));
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t item = in->requestList.QzServerInfoRequestList_val[i];
      items[i].operation = item;
      if (item == 55) {
        items[i].value = CharValue(host.charSet);
      } else {
        items[i].value.dataType = QZ_DATA_TYPE_INTEGER;
        items[i].value.QzValueStruct_u.intVal = static_cast<int32_t>(item) * 10;
      }
    }
    out->serverInfoList.QzServerInfoList_len = n;
    out->serverInfoList.QzServerInfoList_val = items;
  }
  return Result(373);
}

int GetEntry(void *request, void *reply, void *) {
  Log("324");
  auto *in = static_cast<QzGetEntry12In *>(request);
  auto *out = static_cast<QzGetEntry12Out *>(reply);
  host.seen.push_back(std::string("get ") + (in->schema ? in->schema : "(null)") + " " + EntryId(in->entryId) +
                      " mask " + std::to_string(in->mask));
  FillControl(&out->control);
  FillStatus(&out->status);
  if (Result(324) != 0 && in->mask != 0) FillFieldValues(&out->fieldList);
  return Result(324);
}

int CreateLike(int slot, void *request, void *reply) {
  Log(std::to_string(slot));
  auto *in = static_cast<QzCreateEntry12In *>(request);
  auto *out = static_cast<QzCreateEntry12Out *>(reply);
  host.seen.push_back(std::string("create ") + (in->schema ? in->schema : "(null)") + " with " + Fields(in->fieldList));
  FillControl(&out->control);
  FillStatus(&out->status);
  std::memcpy(out->entryId, "000000000000042", 16);
  return Result(slot);
}
int CreateEntry(void *request, void *reply, void *) { return CreateLike(328, request, reply); }
int MergeEntry(void *request, void *reply, void *) { return CreateLike(330, request, reply); }

template <int K>
int StatusOnly(void *, void *reply, void *) {
  Log(std::to_string(K));
  auto *out = static_cast<QzStatusOnly12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  return Result(K);
}

template <int K>
int OneBuffer(void *, void *reply, void *) {
  Log(std::to_string(K));
  auto *out = static_cast<QzStatusBuffer12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  FillBuffer(&out->outputBuf_len, &out->outputBuf_val);
  return Result(K);
}

int GetMultipleEntries(void *request, void *reply, void *) {
  Log("326");
  auto *in = static_cast<QzGetMultipleEntries12In *>(request);
  auto *out = static_cast<QzGetMultipleEntries12Out *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  const uint32_t n = in->entryId.QzEntryIdListList_len;
  if (n != 0) {
    out->existList.QzBooleanList_len = n;
    out->existList.QzBooleanList_val = static_cast<QzBoolean *>(std::calloc(n, 1));
    if (in->mask != 0) {
      out->fieldList.QzFieldValueListList_len = n;
      out->fieldList.QzFieldValueListList_val =
          static_cast<QzFieldValueList *>(std::calloc(n, sizeof(QzFieldValueList)));
    }
    for (uint32_t i = 0; i < n; ++i) {
      out->existList.QzBooleanList_val[i] = 1;
      if (in->mask != 0) FillFieldValues(&out->fieldList.QzFieldValueListList_val[i]);
    }
  }
  return Result(326);
}

int ServiceEntry(void *request, void *reply, void *) {
  Log("333");
  auto *in = static_cast<QzServiceEntry12In *>(request);
  auto *out = static_cast<QzServiceEntry12Out *>(reply);
  host.seen.push_back("service with " + Fields(in->fieldList));
  FillControl(&out->control);
  FillStatus(&out->status);
  if (in->mask != 0) FillFieldValues(&out->fieldList);
  return Result(333);
}

int ServerProps(void *request, void *reply, void *) {
  Log("477");
  auto *in = static_cast<qzi::ServerPropsRequest *>(request);
  auto *out = static_cast<qzi::ServerPropsReply *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  const QZULong32 n = in->props.numItems;
  if (n != 0) {
    out->propList.propList = static_cast<QZPropStruct *>(std::calloc(n, sizeof(QZPropStruct)));
    out->propList.numItems = n;
    for (QZULong32 i = 0; i < n; ++i) {
      out->propList.propList[i].prop = in->props.unsignedIntList[i];
      out->propList.propList[i].value.dataType = QZ_DATA_TYPE_CHAR;
      out->propList.propList[i].value.u.charVal = Dup("prop " + std::to_string(in->props.unsignedIntList[i]));
    }
  }
  return Result(477);
}

int Keyword(void *request, void *reply, void *) {
  Log("487");
  auto *in = static_cast<qzi::KeywordRequest *>(request);
  auto *out = static_cast<qzi::KeywordReply *>(reply);
  FillStatus(&out->status);
  out->value.dataType = QZ_DATA_TYPE_CHAR;
  out->value.u.charVal = Dup("keyword " + std::to_string(in->keyword));
  return Result(487);
}

int KeywordCheck(void *request, void *reply, void *) {
  Log("488");
  auto *in = static_cast<qzi::KeywordCheckRequest *>(request);
  host.seen.push_back(std::string("check ") + (in->text ? in->text : "(null)") + " list " +
                      std::to_string(in->list.numItems));
  FillStatus(&static_cast<qzi::KeywordCheckReply *>(reply)->status);
  return Result(488);
}

int FlushSql(void *, void *reply, void *) {
  Log("489");
  FillStatus(&static_cast<qzi::StatusReply *>(reply)->status);
  return Result(489);
}

/* Every slot the tests do not serve: a trap. */
template <int K>
int Trap(void *, void *, void *) {
  Log("unexpected slot " + std::to_string(K));
  return 0;
}

template <int... K>
void FillTraps(std::integer_sequence<int, K...>) {
  ((host.table[K] = reinterpret_cast<void *>(&Trap<K>)), ...);
}

template <typename F>
void Put(int slot, F routine) {
  host.table[slot] = reinterpret_cast<void *>(routine);
}

}  // namespace

std::vector<std::string> Host::Calls() const {
  std::vector<std::string> out;
  for (const std::string &entry : log) {
    if (entry.rfind("476(", 0) != 0) out.push_back(entry);
  }
  return out;
}

Host &Current() { return host; }

Host &Reset(uint32_t version) {
  host.log.clear();
  host.seen.clear();
  host.cachePermission = 1;
  host.results.clear();
  host.charSet = "UTF-8";
  host.replyStatus.clear();
  host.cacheId = 4242;
  host.operationTime = 1700000000;
  host.fieldCount = 2;
  host.buffer.clear();
  host.bufferSet = false;
  host.handle = "TX-1";
  host.timerId = 77;
  FillTraps(std::make_integer_sequence<int, kSlots>{});
  host.table[0] = reinterpret_cast<void *>(static_cast<uintptr_t>(version));
  Put(322, &BeginNotice);
  Put(323, &EndNotice);
  Put(476, &ThreadSetup);
  Put(482, &CachePermission);
  Put(504, &Sentinel<504>);
  Put(505, &Sentinel<505>);
  Put(506, &Sentinel<506>);
  Put(507, &Sentinel<507>);
  Put(508, &Sentinel<508>);
  Put(373, &ServerInfo);
  Put(324, &GetEntry);
  Put(325, &OneBuffer<325>);
  Put(326, &GetMultipleEntries);
  Put(327, &StatusOnly<327>);
  Put(328, &CreateEntry);
  Put(329, &StatusOnly<329>);
  Put(330, &MergeEntry);
  Put(333, &ServiceEntry);
  Put(477, &ServerProps);
  Put(487, &Keyword);
  Put(488, &KeywordCheck);
  Put(489, &FlushSql);
  return host;
}

void Clear(int slot) { host.table[slot] = nullptr; }

}  // namespace fakehost
