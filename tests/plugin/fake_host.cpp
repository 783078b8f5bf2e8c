/*
 * The stand-in server of the in-server library's tests (fake_host.h).
 */
#include "plugin/fake_host.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "host_records.h"
#include "inserver_wire_variants.h"
#include "qzapi_types.h"
#include "wire/wire_call_admin.h"
#include "wire/wire_call_bulk.h"
#include "wire/wire_call_entry.h"
#include "wire/wire_call_formlist.h"
#include "wire/wire_call_multiform.h"
#include "wire/wire_call_serverinfo.h"
#include "wire/wire_call_shared.h"
#include "wire/wire_call_supportfile_user.h"

namespace fakehost {
namespace {

Host host;

char *Dup(const std::string &text) {
  char *copy = static_cast<char *>(std::malloc(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void Log(std::string entry) {
  if (host.record) host.log.push_back(std::move(entry));
}

void Seen(std::string entry) {
  if (host.record) host.seen.push_back(std::move(entry));
}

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

/* The notices and the thread set-up do nothing but log: without a log
 * (a benchmark) they cost what a host's would, next to nothing. */
void BeginNotice(int one, int procedure) {
  if (host.record) Log("322(" + std::to_string(one) + "," + std::to_string(procedure) + ")");
}
void EndNotice(int one) {
  if (host.record) Log("323(" + std::to_string(one) + ")");
}
void ThreadSetup(void *record) {
  if (!host.record) return;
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
  if (host.onServerInfo) host.onServerInfo();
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
  Seen(std::string("get ") + (in->schema ? in->schema : "(null)") + " " + EntryId(in->entryId) +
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
  Seen(std::string("create ") + (in->schema ? in->schema : "(null)") + " with " + Fields(in->fieldList));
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
  Seen("service with " + Fields(in->fieldList));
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
  Seen(std::string("check ") + (in->text ? in->text : "(null)") + " list " +
                      std::to_string(in->list.numItems));
  FillStatus(&static_cast<qzi::KeywordCheckReply *>(reply)->status);
  return Result(488);
}

int FlushSql(void *, void *reply, void *) {
  Log("489");
  FillStatus(&static_cast<qzi::StatusReply *>(reply)->status);
  return Result(489);
}


/* ---- users, groups, roles, applications, export and import ---- */

template <typename Reply>
Reply *Prepared(int slot, void *reply) {
  Log(std::to_string(slot));
  auto *out = static_cast<Reply *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  return out;
}

int ListGroup(void *request, void *reply, void *) {
  auto *out = Prepared<QzGetListGroup12Out>(367, reply);
  auto *in = static_cast<QzGetListGroup12In *>(request);
  Seen(std::string("groups of ") + in->userName);
  out->groupList.QzGroupInfoList12_len = 1;
  out->groupList.QzGroupInfoList12_val = static_cast<QzGroupInfoStruct12 *>(std::calloc(1, sizeof(QzGroupInfoStruct12)));
  QzGroupInfoStruct12 &g = out->groupList.QzGroupInfoList12_val[0];
  g.groupId = 3;
  g.groupName.QzAccessNameList_len = 1;
  g.groupName.QzAccessNameList_val = static_cast<QzAccessNameType *>(std::calloc(1, sizeof(QzAccessNameType)));
  std::strcpy(g.groupName.QzAccessNameList_val[0], "Admin");
  return Result(367);
}

int ListUser(void *, void *reply, void *) {
  auto *out = Prepared<QzGetListUser12Out>(368, reply);
  out->userList.QzUserInfoList12_len = 1;
  out->userList.QzUserInfoList12_val = static_cast<QzUserInfoStruct12 *>(std::calloc(1, sizeof(QzUserInfoStruct12)));
  std::strcpy(out->userList.QzUserInfoList12_val[0].userName, "Demo");
  out->userList.QzUserInfoList12_val[0].emailAddr = Dup("demo@example.invalid");
  return Result(368);
}

int VerifyUser(void *, void *reply, void *) {
  auto *out = Prepared<QzVerifyUser12Out>(369, reply);
  out->adminFlag = 1;
  out->customFlag = 1;
  return Result(369);
}

int ListRole(void *, void *reply, void *) {
  auto *out = Prepared<QzGetListRole12Out>(446, reply);
  out->roleList.QzRoleInfoList_len = 1;
  out->roleList.QzRoleInfoList_val = static_cast<QzRoleInfoStruct *>(std::calloc(1, sizeof(QzRoleInfoStruct)));
  std::strcpy(out->roleList.QzRoleInfoList_val[0].roleName, "Manager");
  return Result(446);
}

int ListAppState(void *, void *reply, void *) {
  auto *out = Prepared<QzGetListApplicationState12Out>(447, reply);
  out->stateNameList.QzNameList8_len = 1;
  out->stateNameList.QzNameList8_val = static_cast<QzNameType8 *>(std::calloc(1, sizeof(QzNameType8)));
  std::strcpy(out->stateNameList.QzNameList8_val[0], "Test");
  return Result(447);
}

int AppState(void *, void *reply, void *) {
  auto *out = Prepared<QzGetApplicationState12Out>(448, reply);
  std::strcpy(out->currentStateName, "Maintenance");
  return Result(448);
}

int AppMessages(void *, void *reply, void *) {
  auto *out = Prepared<QzGetApplicationMessages12Out>(450, reply);
  out->messageList.QzEntryIdList_len = 1;
  out->messageList.QzEntryIdList_val = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
  std::strcpy(out->messageList.QzEntryIdList_val[0], "000000000000007");
  return Result(450);
}

int Import(void *request, void *reply, void *) {
  Prepared<QzStatusOnly12Out>(371, reply);
  auto *in = static_cast<qzi::inserver::QzImport12In *>(request);
  Seen(std::string(in->importBuf_val, in->importBuf_len));
  return Result(371);
}

int ListSql(void *, void *reply, void *) {
  auto *out = Prepared<QzGetListSQL12Out>(382, reply);
  out->numMatches = 1;
  out->valueListList.QzValueListList_len = 1;
  out->valueListList.QzValueListList_val = static_cast<QzValueList *>(std::calloc(1, sizeof(QzValueList)));
  QzValueList &row = out->valueListList.QzValueListList_val[0];
  row.QzValueList_len = 1;
  row.QzValueList_val = static_cast<QzValueStruct *>(std::calloc(1, sizeof(QzValueStruct)));
  row.QzValueList_val[0] = CharValue("row 1");
  return Result(382);
}

int Process(void *, void *reply, void *) {
  auto *out = Prepared<QzExecuteProcess12Out>(383, reply);
  out->returnStatus = 3;
  out->returnString_val = Dup("done");
  out->returnString_len = 5;
  return Result(383);
}

/* ---- direct calls of the workflow context and the host's services ---- */

template <int K>
int StatusReply3(void *, void *reply, void *) {
  Log(std::to_string(K));
  FillStatus(&static_cast<qzi::StatusReply *>(reply)->status);
  return Result(K);
}

int WfCreate(void *request, void *reply, void *) {
  Log("485");
  auto *in = static_cast<qzi::WfCreateEntryRequest *>(request);
  Seen(std::string("wf create ") + in->schema + " fields " + std::to_string(in->fieldList.numItems));
  auto *out = static_cast<qzi::WfCreateEntryReply *>(reply);
  FillStatus(&out->status);
  std::strcpy(out->entryId, "000000000000099");
  return Result(485);
}

int WfGet(void *request, void *reply, void *) {
  Log("491");
  auto *in = static_cast<qzi::WfGetEntryRequest *>(request);
  auto *out = static_cast<qzi::WfGetEntryReply *>(reply);
  FillStatus(&out->status);
  if (in->wantValues != 0 && Result(491) != 0) {
    out->fieldList.numItems = 1;
    out->fieldList.fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(1, sizeof(QZFieldValueStruct)));
    out->fieldList.fieldValueList[0].fieldId = 8;
    out->fieldList.fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
    out->fieldList.fieldValueList[0].value.u.charVal = Dup("in context");
  }
  return Result(491);
}

int WfList(void *request, void *reply, void *) {
  Log("486");
  auto *in = static_cast<qzi::WfGetListEntryWithFieldsRequest *>(request);
  auto *out = static_cast<qzi::WfGetListEntryWithFieldsReply *>(reply);
  Seen("wf list flags " + std::to_string(in->flags));
  FillStatus(&out->status);
  out->numMatches = 5;
  {
    out->entryList.numItems = 1;
    out->entryList.entryListFieldValueList = static_cast<QZEntryListFieldValueStruct *>(
        std::calloc(1, sizeof(QZEntryListFieldValueStruct)));
    QZEntryListFieldValueStruct &e = out->entryList.entryListFieldValueList[0];
    e.entryId.numItems = 1;
    e.entryId.entryIdList = static_cast<QZEntryIdType *>(std::calloc(1, sizeof(QZEntryIdType)));
    std::strcpy(e.entryId.entryIdList[0], "000000000000005");
  }
  return Result(486);
}

int WfFilterApi(void *request, void *reply, void *) {
  Log("501");
  auto *in = static_cast<qzi::WfFilterApiRequest *>(request);
  auto *out = static_cast<qzi::WfFilterApiReply *>(reply);
  FillStatus(&out->status);
  out->valueList.numItems = 1;
  out->valueList.valueList = static_cast<QZValueStruct *>(std::calloc(1, sizeof(QZValueStruct)));
  out->valueList.valueList[0].dataType = QZ_DATA_TYPE_INTEGER;
  out->valueList.valueList[0].u.intVal = static_cast<int32_t>(in->valueList.numItems);
  return Result(501);
}

template <int K>
int ControlReply2(void *, void *reply) {
  Log(std::to_string(K));
  auto *out = static_cast<qzi::ControlReply *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  return Result(K);
}
template <int K>
int ControlReply3(void *request, void *reply, void *) {
  return ControlReply2<K>(request, reply);
}

int TraceLog(void *request, void *reply) {
  auto *in = static_cast<qzi::TraceLogRequest *>(request);
  Seen(in->text != nullptr ? std::string(in->text) : std::string("(null)"));
  return ControlReply2<490>(request, reply);
}

int BeginTransaction(void *, void *reply, void *) {
  Log("502");
  auto *out = static_cast<qzi::BeginTransactionReply *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  if (!host.handle.empty()) {
    out->handleLength = static_cast<uint32_t>(host.handle.size());
    out->handle = Dup(host.handle);
  }
  if (host.handleLengthWithoutBytes != 0) {
    std::free(out->handle);
    out->handle = nullptr;
    out->handleLength = host.handleLengthWithoutBytes;
  }
  return Result(502);
}

int LoadQualifier(void *request, void *reply, void *) {
  Log("481");
  auto *in = static_cast<qzi::LoadQualifierRequest *>(request);
  Seen(std::string("parse ") + in->qualification);
  auto *out = static_cast<qzi::LoadQualifierReply *>(reply);
  FillStatus(&out->status);
  out->qualifier.operation = QZ_COND_OP_REL_OP;
  out->qualifier.u.relOp = static_cast<QZRelOpStruct *>(std::calloc(1, sizeof(QZRelOpStruct)));
  out->qualifier.u.relOp->operation = QZ_REL_OP_EQUAL;
  return Result(481);
}

int AddTimed(void *, void *reply) {
  Log("494");
  auto *out = static_cast<qzi::AddTimedCallReply *>(reply);
  FillControl(&out->control);
  FillStatus(&out->status);
  out->timerId = host.timerId;
  return Result(494);
}

/* ---- searches ---- */

int ListEntry(void *request, void *reply, void *) {
  auto *out = Prepared<QzGetListEntry12Out>(331, reply);
  auto *in = static_cast<QzGetListEntry12In *>(request);
  Seen("search op " + std::to_string(in->qualifier.operation) + " fields " +
       std::to_string(in->getListFields.QzEntryListFieldList_len));
  out->numMatches = 1;
  out->entryList.QzEntryListList8_len = 1;
  out->entryList.QzEntryListList8_val = static_cast<QzEntryListStruct8 *>(std::calloc(1, sizeof(QzEntryListStruct8)));
  QzEntryListStruct8 &e = out->entryList.QzEntryListList8_val[0];
  e.entryId.QzEntryIdList_len = 1;
  e.entryId.QzEntryIdList_val = static_cast<QzEntryIdType *>(std::calloc(1, sizeof(QzEntryIdType)));
  std::strcpy(e.entryId.QzEntryIdList_val[0], "000000000000003");
  e.shortDesc = Dup("first match");
  return Result(331);
}

/* The in-server form of a list reply: the buffer's length is the number of
 * matches, its pointer a list record. */
int ListEntryWithFields(void *, void *reply, void *) {
  auto *out = Prepared<QzStatusBuffer12Out>(399, reply);
  auto *record = static_cast<QZEntryListFieldValueList *>(std::calloc(1, sizeof(QZEntryListFieldValueList)));
  record->numItems = 1;
  record->entryListFieldValueList =
      static_cast<QZEntryListFieldValueStruct *>(std::calloc(1, sizeof(QZEntryListFieldValueStruct)));
  QZEntryListFieldValueStruct &e = record->entryListFieldValueList[0];
  e.entryId.numItems = 1;
  e.entryId.entryIdList = static_cast<QZEntryIdType *>(std::calloc(1, sizeof(QZEntryIdType)));
  std::strcpy(e.entryId.entryIdList[0], "000000000000004");
  e.entryValues = static_cast<QZFieldValueList *>(std::calloc(1, sizeof(QZFieldValueList)));
  e.entryValues->numItems = 1;
  e.entryValues->fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(1, sizeof(QZFieldValueStruct)));
  e.entryValues->fieldValueList[0].fieldId = 8;
  e.entryValues->fieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
  e.entryValues->fieldValueList[0].value.u.charVal = Dup("listed");
  out->outputBuf_len = 7;
  out->outputBuf_val = reinterpret_cast<char *>(record);
  return Result(399);
}

/* A condition "field 1 = 7" in the wire layout, allocated as a server
 * would. */
void FillRelOp(QzQualifierStruct8 *qualifier) {
  qualifier->operation = QZ_COND_OP_REL_OP;
  auto *rel = static_cast<QzRelOpStruct8 *>(std::calloc(1, sizeof(QzRelOpStruct8)));
  rel->operation = QZ_REL_OP_EQUAL;
  rel->operandLeft.tag = QZ_FVA_FIELD;
  rel->operandLeft.QzFieldValueOrArithStruct8_u.fieldId = 1;
  rel->operandRight.tag = QZ_FVA_VALUE;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.dataType = QZ_DATA_TYPE_INTEGER;
  rel->operandRight.QzFieldValueOrArithStruct8_u.value.QzValueStruct_u.intVal = 7;
  qualifier->QzQualifierStruct8_u.relOp = rel;
}

/* One row of one field, in the list record of the in-server form. */
int ListEntryMultiSchema(void *request, void *reply, void *) {
  auto *out = Prepared<QzStatusBuffer12Out>(462, reply);
  auto *in = static_cast<QzGetListEntryWithMultiSchemaFields14In *>(request);
  const QzMultiSchemaQueryFromList &from = in->queryFromList;
  Seen("multi from " + std::to_string(from.QzMultiSchemaQueryFromList_len) + " first " +
       (from.QzMultiSchemaQueryFromList_len != 0 ? std::string(from.QzMultiSchemaQueryFromList_val[0].queryFromAlias)
                                                 : std::string("-")) +
       " op " + std::to_string(in->qualifier.operation) + " fields " +
       std::to_string(in->getListFields.QzMultiSchemaFieldIdList_len) + " sorts " +
       std::to_string(in->sortList.QzMultiSchemaSortList_len) + " mask " + std::to_string(in->mask));
  auto *record =
      static_cast<QZMultiSchemaFieldValueListList *>(std::calloc(1, sizeof(QZMultiSchemaFieldValueListList)));
  record->numItems = 1;
  record->multiSchemaFieldValueListList =
      static_cast<QZMultiSchemaFieldValueList *>(std::calloc(1, sizeof(QZMultiSchemaFieldValueList)));
  QZMultiSchemaFieldValueList &row = record->multiSchemaFieldValueListList[0];
  row.numItems = 1;
  row.multiSchemaFieldValueList =
      static_cast<QZMultiSchemaFieldValueStruct *>(std::calloc(1, sizeof(QZMultiSchemaFieldValueStruct)));
  std::strcpy(row.multiSchemaFieldValueList[0].fieldId.queryFromAlias, "A");
  row.multiSchemaFieldValueList[0].fieldId.fieldId = 8;
  row.multiSchemaFieldValueList[0].value.dataType = QZ_DATA_TYPE_CHAR;
  row.multiSchemaFieldValueList[0].value.u.charVal = Dup("joined");
  out->outputBuf_len = 3;
  out->outputBuf_val = reinterpret_cast<char *>(record);
  return Result(462);
}

/* Two columns: a character column (its pattern text allocated) and a
 * table column (its qualifier allocated). */
int ExtFieldCandidates(void *request, void *reply, void *) {
  auto *out = Prepared<QzGetMultipleExtFieldCandidates14Out>(427, reply);
  auto *in = static_cast<QzGetMultipleExtFieldCandidates12In *>(request);
  std::string seen = "columns of type " + std::to_string(in->schema.schemaType);
  if (in->schema.schemaType == QZ_SCHEMA_VIEW) seen += std::string(" ") + in->schema.QzCompoundSchema12_u.view.tableName;
  if (in->schema.schemaType == QZ_SCHEMA_JOIN) {
    seen += " join op " + std::to_string(in->schema.QzCompoundSchema12_u.join.joinQual.operation);
  }
  Seen(seen);
  out->fieldMapping.QzFieldMappingList10_len = 2;
  out->fieldMapping.QzFieldMappingList10_val =
      static_cast<QzFieldMappingStruct10 *>(std::calloc(2, sizeof(QzFieldMappingStruct10)));
  out->limitList.QzFieldLimitList14_len = 2;
  out->limitList.QzFieldLimitList14_val =
      static_cast<QzFieldLimitStruct14 *>(std::calloc(2, sizeof(QzFieldLimitStruct14)));
  out->dataType.QzUnsignedIntList_len = 2;
  out->dataType.QzUnsignedIntList_val = static_cast<uint32_t *>(std::calloc(2, sizeof(uint32_t)));
  const char *columns[] = {"col_a", "col_b"};
  for (int i = 0; i < 2; ++i) {
    QzFieldMappingStruct10 &m = out->fieldMapping.QzFieldMappingList10_val[i];
    m.fieldType = 3;
    std::strcpy(m.QzFieldMappingStruct10_u.view.fieldName, columns[i]);
  }
  QzFieldLimitStruct14 &text = out->limitList.QzFieldLimitList14_val[0];
  text.dataType = QZ_DATA_TYPE_CHAR;
  text.QzFieldLimitStruct14_u.charLimits.maxLength = 40;
  text.QzFieldLimitStruct14_u.charLimits.pattern = Dup("[a-z]*");
  QzFieldLimitStruct14 &table = out->limitList.QzFieldLimitList14_val[1];
  table.dataType = QZ_DATA_TYPE_TABLE;
  table.QzFieldLimitStruct14_u.tableLimits.numColumns = 3;
  FillRelOp(&table.QzFieldLimitStruct14_u.tableLimits.qualifier);
  out->dataType.QzUnsignedIntList_val[0] = QZ_DATA_TYPE_CHAR;
  out->dataType.QzUnsignedIntList_val[1] = QZ_DATA_TYPE_TABLE;
  return Result(427);
}

/* A view form and a join (its qualifier allocated). */
int ExtSchemaCandidates(void *request, void *reply, void *) {
  auto *out = Prepared<QzGetListExtSchemaCandidates12Out>(426, reply);
  Seen("tables of type " + std::to_string(static_cast<QzGetListExtSchemaCandidates12In *>(request)->schemaType));
  out->schema.QzCompoundSchemaList12_len = 2;
  out->schema.QzCompoundSchemaList12_val = static_cast<QzCompoundSchema12 *>(std::calloc(2, sizeof(QzCompoundSchema12)));
  QzCompoundSchema12 &view = out->schema.QzCompoundSchemaList12_val[0];
  view.schemaType = QZ_SCHEMA_VIEW;
  std::strcpy(view.QzCompoundSchema12_u.view.tableName, "ext_table");
  std::strcpy(view.QzCompoundSchema12_u.view.keyField, "id");
  QzCompoundSchema12 &join = out->schema.QzCompoundSchemaList12_val[1];
  join.schemaType = QZ_SCHEMA_JOIN;
  std::strcpy(join.QzCompoundSchema12_u.join.memberA, "Left");
  std::strcpy(join.QzCompoundSchema12_u.join.memberB, "Right");
  FillRelOp(&join.QzCompoundSchema12_u.join.joinQual);
  return Result(426);
}

/* Every slot the tests do not serve: a trap. */
template <int K>
int Trap(void *, void *, void *) {
  Log("unexpected slot " + std::to_string(K));
  return 0;
}

template <int... K>
void FillTraps(std::integer_sequence<int, K...>) {
  void *const traps[] = {reinterpret_cast<void *>(&Trap<K>)...};
  for (size_t k = 0; k < sizeof traps / sizeof traps[0]; ++k) host.table[k] = traps[k];
}

template <typename F>
void Put(int slot, F routine) {
  host.table[slot] = reinterpret_cast<void *>(routine);
}

/* The routines the echoing slots wrap, and the wrappers: the routine
 * runs, then the reply's control record takes every pointer of the
 * request's (what the routine put there released first, as its host
 * would); the cache id and time stay the routine's. */
void *echoed[kSlots];

void EchoPointers(const QzControlStruct12 &request, QzControlStruct12 *reply) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzControlStruct12), reply);
  reply->user = request.user;
  reply->password = request.password;
  reply->authString = request.authString;
  reply->impersonation = request.impersonation;
  reply->localeInfo = request.localeInfo;
  reply->reservedPropList = request.reservedPropList;
}

template <int K>
int Echo(void *request, void *reply, void *unused) {
  using Routine = int (*)(void *, void *, void *);
  const int rc = reinterpret_cast<Routine>(echoed[K])(request, reply, unused);
  EchoPointers(*static_cast<const QzControlStruct12 *>(request), static_cast<QzControlStruct12 *>(reply));
  return rc;
}

template <int From, int... K>
void WrapRange(std::integer_sequence<int, K...>) {
  void *const wrappers[] = {reinterpret_cast<void *>(&Echo<From + K>)...};
  for (size_t i = 0; i < sizeof...(K); ++i) {
    const int slot = From + static_cast<int>(i);
    echoed[slot] = host.table[slot];
    host.table[slot] = wrappers[i];
  }
}

}  // namespace

void EchoControl() {
  /* 324 to 462: the wire records of the procedures; 477 to 503: the
   * host's services whose request and reply begin with the control
   * record (the qualification parse and the workflow context have none). */
  WrapRange<324>(std::make_integer_sequence<int, 462 - 324 + 1>{});
  WrapRange<477>(std::make_integer_sequence<int, 4>{});
  WrapRange<490>(std::make_integer_sequence<int, 1>{});
  WrapRange<493>(std::make_integer_sequence<int, 3>{});
  WrapRange<502>(std::make_integer_sequence<int, 2>{});
}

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
  host.record = true;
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
  host.handleLengthWithoutBytes = 0;
  host.onServerInfo = nullptr;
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
  Put(331, &ListEntry);
  Put(399, &ListEntryWithFields);
  Put(462, &ListEntryMultiSchema);
  Put(427, &ExtFieldCandidates);
  Put(426, &ExtSchemaCandidates);
  Put(367, &ListGroup);
  Put(368, &ListUser);
  Put(369, &VerifyUser);
  Put(446, &ListRole);
  Put(447, &ListAppState);
  Put(448, &AppState);
  Put(449, &StatusOnly<449>);
  Put(450, &AppMessages);
  Put(370, &OneBuffer<370>);
  Put(371, &Import);
  Put(382, &ListSql);
  Put(383, &Process);
  Put(478, &ControlReply2<478>);
  Put(479, &ControlReply2<479>);
  Put(480, &ControlReply2<480>);
  Put(481, &LoadQualifier);
  Put(483, &StatusReply3<483>);
  Put(484, &StatusReply3<484>);
  Put(485, &WfCreate);
  Put(486, &WfList);
  Put(490, &TraceLog);
  Put(491, &WfGet);
  Put(492, &StatusReply3<492>);
  Put(493, &ControlReply2<493>);
  Put(494, &AddTimed);
  Put(495, &ControlReply2<495>);
  Put(500, &StatusReply3<500>);
  Put(501, &WfFilterApi);
  Put(502, &BeginTransaction);
  Put(503, &ControlReply3<503>);
  PutDefinitionRoutines();
  return host;
}

void Clear(int slot) { host.table[slot] = nullptr; }

namespace detail {
void Log(std::string entry) { fakehost::Log(std::move(entry)); }
void Seen(std::string entry) { fakehost::Seen(std::move(entry)); }
int Result(int slot) { return fakehost::Result(slot); }
void FillStatus(QzStatusList6 *status) { fakehost::FillStatus(status); }
void FillControl(QzControlStruct12 *control) { fakehost::FillControl(control); }
char *Dup(const std::string &text) { return fakehost::Dup(text); }
void Put(int slot, void *routine) { host.table[slot] = routine; }
}  // namespace detail

}  // namespace fakehost
