/*
 * The remote alert calls: an alert created as an entry of the server's
 * alert-events form, this client's registration (address and port where it
 * listens for alert messages) and its removal, the users registered for
 * alerts, and the number of alerts that match a qualification.
 */
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/qz_messages.h"
#include "calls/call_frame.h"
#include "calls/list_calls.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_status.h"
#include "qzapi_validate.h"
#include "runtime/entry_guard.h"
#include "runtime/os_wrappers.h"
#include "session/cmdlog_calls.h"
#include "session/reslog.h"
#include "session/session_core.h"
#include "session/session_records.h"
#include "wire/wire_records.h"

using namespace qz::calls;

namespace {

static_assert(sizeof(QZAccessNameType) == sizeof(QzAccessNameType), "access name layout");
/* The alert count sends its qualification in the first wire layout, which
 * differs from layout 8 only in what a count never needs (qualifications
 * taken from a field, sub-query operands): a layout-8 tree without those is
 * read as the first layout. */
static_assert(sizeof(QzQualifierStruct) == sizeof(QzQualifierStruct8) &&
                  sizeof(QzRelOpStruct) == sizeof(QzRelOpStruct8) &&
                  sizeof(QzArithOpStruct) == sizeof(QzArithOpStruct8) &&
                  sizeof(QzFieldValueOrArithStruct) == sizeof(QzFieldValueOrArithStruct8),
              "qualifier layouts");

/* A qualification the alert count cannot send. */
constexpr QZLong32 kMsgBadQualOperation = 142;
constexpr size_t kLocaleBytes = 15;
constexpr size_t kClientAddrMax = 65;
constexpr size_t kServerAddrMax = 16;

/* The locale text a registration sends: $LANG cut to whole characters of
 * at most 15 bytes; empty for the English locales; ";EUC" after a Japanese
 * one. */
std::string RegistrationLocale() {
  const char *lang = std::getenv("LANG");
  if (lang == nullptr) return std::string();
  std::string text(lang, strnlen(lang, kLocaleBytes));
  if (text.size() == kLocaleBytes && lang[kLocaleBytes] != '\0') {
    /* A multi-byte character cut at the end goes whole. */
    while (!text.empty() && (static_cast<unsigned char>(lang[text.size()]) & 0xC0) == 0x80) text.pop_back();
  }
  if (text == "enu" || text == "ENU" || text.find("English") != std::string::npos ||
      text.find("en_US") != std::string::npos) {
    return std::string();
  }
  for (const char *japanese : {"ja", "JA", "Ja", "jpn", "JPN"}) {
    if (text.find(japanese) != std::string::npos) return text + ";EUC";
  }
  return text;
}

/* The first IPv4 address of a host in dotted form, or empty. */
std::string AddressOf(const char *host, size_t most) {
  const char *dotted = host != nullptr && *host != '\0' ? OSGetHostAddrByName(host) : nullptr;
  if (dotted == nullptr) return std::string();
  return std::string(dotted, strnlen(dotted, most));
}

std::string ClientAddress() {
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return std::string();
  std::string address = AddressOf(host, kClientAddrMax);
  return address.empty() ? std::string(host, strnlen(host, kClientAddrMax)) : address;
}

/* Whether a layout-8 qualification uses only what the first layout has. */
bool FirstLayoutOperand(const QzFieldValueOrArithStruct8 &o, int depth);
bool FirstLayoutQualifier(const QzQualifierStruct8 *q, int depth) {
  if (q == nullptr) return true;
  if (depth > WireQualifier::kMaxDepth) return false;
  const auto &u = q->QzQualifierStruct8_u;
  switch (q->operation) {
    case QZ_COND_OP_NONE:
      return true;
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR:
      return FirstLayoutQualifier(u.andQual.operandLeft, depth + 1) &&
             FirstLayoutQualifier(u.andQual.operandRight, depth + 1);
    case QZ_COND_OP_NOT:
      return FirstLayoutQualifier(u.notQual, depth + 1);
    case QZ_COND_OP_REL_OP:
      return u.relOp == nullptr || (FirstLayoutOperand(u.relOp->operandLeft, depth + 1) &&
                                    FirstLayoutOperand(u.relOp->operandRight, depth + 1));
    default:
      return false;
  }
}
bool FirstLayoutOperand(const QzFieldValueOrArithStruct8 &o, int depth) {
  if (depth > WireQualifier::kMaxDepth) return false;
  if (o.tag == QZ_FVA_QUERY || o.tag == QZ_FVA_VALUE_SET_QUERY) return false;
  if (o.tag == QZ_FVA_ARITH) {
    const QzArithOpStruct8 *a = o.QzFieldValueOrArithStruct8_u.arithOp;
    return a == nullptr ||
           (FirstLayoutOperand(a->operandLeft, depth + 1) && FirstLayoutOperand(a->operandRight, depth + 1));
  }
  return true;
}

/* A text value of the alert's field list: a copy, or a null value when the
 * text is not given. False without memory. */
bool AlertText(QZFieldValueStruct *field, QZInternalId id, const char *text, bool always) {
  field->fieldId = id;
  if (text == nullptr && !always) {
    field->value.dataType = QZ_DATA_TYPE_NULL;
    return true;
  }
  field->value.dataType = QZ_DATA_TYPE_CHAR;
  field->value.u.charVal = strdup(text != nullptr ? text : "");
  return field->value.u.charVal != nullptr;
}

}  // namespace

QZ_EXPORT int QZCreateAlertEvent(QZControlStruct *control, const char *user, const char *alertText, int priority,
                                 const char *alertSource, const char *serverName, const char *formName,
                                 const char *objectId, QZEntryIdType entryId, QZStatusList *status) {
  QZFieldValueList fields = {};
  int code = qz::GuardEntry(status, [&]() -> int {
    if (entryId != nullptr) entryId[0] = '\0';
    CallFrame f(CallId::QZCreateAlertEvent, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlAndAccessName(control, user, 0, status))) return f.Result();
    if (alertText == nullptr || *alertText == '\0') {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALERT_TEXT_EMPTY, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) {
      LogCreateAlertEvent(user, alertText, static_cast<QZULong32>(priority), alertSource, serverName, formName,
                          objectId);
    }
    QzCreateEntry12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    constexpr QZULong32 kFields = 7;
    fields.fieldValueList = static_cast<QZFieldValueStruct *>(std::calloc(kFields, sizeof(QZFieldValueStruct)));
    if (fields.fieldValueList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    fields.numItems = kFields;
    QZFieldValueStruct *v = fields.fieldValueList;
    bool ok = AlertText(&v[0], 2, user, true) && AlertText(&v[1], 704, alertText, true);
    v[2].fieldId = 705;
    v[2].value.dataType = QZ_DATA_TYPE_INTEGER;
    v[2].value.u.intVal = priority;
    ok = ok && AlertText(&v[3], 4, alertSource, false) && AlertText(&v[4], 703, serverName, false) &&
         AlertText(&v[5], 701, formName, false) && AlertText(&v[6], 702, objectId, false);
    if (!ok) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    const ServerIdStruct *id = GetServerIdStruct(f.Session(), control->server);
    request.schema = const_cast<char *>(id != nullptr ? id->alertSchema : "");
    std::vector<QzFieldValueStruct> wire(kFields);
    for (QZULong32 i = 0; i < kFields; ++i) {
      wire[i].fieldId = v[i].fieldId;
      qz::wire::SetWireValue(&wire[i].value, v[i].value);
    }
    request.fieldList.QzFieldValueList_len = kFields;
    request.fieldList.QzFieldValueList_val = wire.data();
    auto *reply = f.Call<QzCreateEntry12Out>(&request);
    if (reply == nullptr) return f.End();
    if (entryId != nullptr) {
      std::memcpy(entryId, reply->entryId, sizeof reply->entryId);
      entryId[sizeof reply->entryId - 1] = '\0';
    }
    f.Finish(reply->control, &reply->status);
    return f.End(entryId != nullptr, [&] { QZAPIPrintResChar("Entry Id:", entryId); });
  });
  FreeQZFieldValueList(&fields, 0);
  return code;
}

namespace {

/* Registration and its removal: the same request, the removal without
 * flags, server address or a locale of its own. */
int Register(CallId id, QZControlStruct *control, QZULong32 clientPort, QZULong32 flags, bool registering,
             QZStatusList *status) {
  CallFrame f(id, control, status);
  if (!f.Start()) return f.Result();
  if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
  if (f.Recording()) {
    if (registering) {
      LogRegisterForAlerts(clientPort, flags);
    } else {
      LogDeregisterForAlerts(clientPort);
    }
  }
  QzRegisterForNotifications12In request = {};
  if (!f.LoadHeader(&request.control)) return f.Result();
  std::string locale;
  if (registering) {
    locale = RegistrationLocale();
    request.control.localeInfo.locale = const_cast<char *>(locale.c_str());
  }
  const std::string client = ClientAddress();
  const std::string server = registering ? AddressOf(control->server, kServerAddrMax) : std::string();
  request.clientAddr = const_cast<char *>(client.c_str());
  request.clientPort = clientPort;
  request.registrationFlags = registering ? flags : 0;
  request.serverIPAddr = const_cast<char *>(server.c_str());
  auto *reply = f.Call<QzStatusOnly12Out>(&request);
  if (reply == nullptr) return f.End();
  f.Finish(reply->control, &reply->status);
  return f.End();
}

}  // namespace

QZ_EXPORT int QZRegisterForAlerts(QZControlStruct *control, QZULong32 clientPort, QZULong32 registrationFlags,
                                  QZStatusList *status) {
  return qz::GuardEntry(status, [&] {
    return Register(CallId::QZRegisterForAlerts, control, clientPort, registrationFlags, true, status);
  });
}

QZ_EXPORT int QZDeregisterForAlerts(QZControlStruct *control, QZULong32 clientPort, QZStatusList *status) {
  return qz::GuardEntry(status, [&] {
    return Register(CallId::QZDeregisterForAlerts, control, clientPort, 0, false, status);
  });
}

QZ_EXPORT int QZGetListAlertUser(QZControlStruct *control, QZAccessNameList *userList, QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (userList != nullptr) *userList = QZAccessNameList{};
    CallFrame f(CallId::QZGetListAlertUser, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (userList == nullptr) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_OUTPUT_MISSING, nullptr);
      return f.Return(QZ_RETURN_ERROR);
    }
    if (f.Recording()) LogGetListAlertUser();
    QzGetListNotificationUser12In request = {};
    if (!f.LoadHeader(&request.control)) return f.Result();
    auto *reply = f.Call<QzGetListOfAccessNames12Out>(&request);
    if (reply == nullptr) return f.End();
    if (reply->nameList.QzAccessNameList_val != nullptr) {
      userList->numItems = reply->nameList.QzAccessNameList_len;
      userList->accessNameList = reinterpret_cast<QZAccessNameType *>(reply->nameList.QzAccessNameList_val);
      reply->nameList = QzAccessNameList{};
    }
    f.Finish(reply->control, &reply->status);
    return f.End(true, [&] { QZAPIPrintResQZAccessNameList("User List:", "           ", userList); });
  });
}

QZ_EXPORT int QZGetAlertCount(QZControlStruct *control, QZQualifierStruct *qualifier, QZULong32 *count,
                              QZStatusList *status) {
  return qz::GuardEntry(status, [&]() -> int {
    if (count != nullptr) *count = 0;
    CallFrame f(CallId::QZGetAlertCount, control, status);
    if (!f.Start()) return f.Result();
    if (!f.Check(ValidateQZControlStruct(control, status))) return f.Result();
    if (qualifier != nullptr && !f.Check(ValidateQZQualifierStruct(qualifier, 1, status))) return f.Result();
    if (f.Recording()) LogGetAlertCount(qualifier);
    QzGetNotificationCount12In request = {};
    WireQualifier tree;
    QzQualifierStruct8 wire = {};
    if (!tree.Build(qualifier, &wire)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_NO_MEMORY, nullptr);
      return f.Stop(QZ_RETURN_ERROR);
    }
    if (!FirstLayoutQualifier(&wire, 0)) {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, kMsgBadQualOperation, "QZGetAlertCount");
      return f.Stop(QZ_RETURN_ERROR);
    }
    std::memcpy(&request.qualifier, &wire, sizeof request.qualifier);
    if (!f.LoadHeader(&request.control)) return f.Result();
    auto *reply = f.Call<QzGetNotificationCount12Out>(&request);
    if (reply == nullptr) return f.End();
    if (count != nullptr) *count = reply->notifCount;
    f.Finish(reply->control, &reply->status);
    return f.End(count != nullptr, [&] { QZAPIPrintResInt("Alert Count:", static_cast<int>(*count)); });
  });
}
