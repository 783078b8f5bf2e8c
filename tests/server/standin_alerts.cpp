/*
 * Alert procedures and pushed alert messages of the stand-in
 * (standin_alerts.h).
 */
#include "standin_alerts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "qzapi_crypto.h"
#include "standin.h"
#include "standin_lists.h"
#include "standin_procedures.h"

namespace standin {

namespace {

std::string ValueText(const QzValueStruct &v) {
  switch (v.dataType) {
    case 0:
      return "null";
    case 2:
      return std::to_string(v.QzValueStruct_u.intVal);
    case 4:
      return v.QzValueStruct_u.charVal != nullptr ? v.QzValueStruct_u.charVal : "";
    default:
      return "type" + std::to_string(v.dataType);
  }
}

std::string Text(const char *s) { return s != nullptr ? s : ""; }

std::string Field(const std::string &text) { return std::to_string(text.size()) + "\\" + text + "\\"; }

}  // namespace

void ServeAlertCalls(StandIn &server, AlertServing &serving) {
  server.Serve(Procedure("qzcreateentry"), [&serving](Call &call) {
    auto *in = static_cast<QzCreateEntry12In *>(call.request);
    auto *out = static_cast<QzCreateEntry12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    serving.createdSchemas.push_back(Text(in->schema));
    std::vector<std::string> fields;
    for (uint32_t i = 0; i < in->fieldList.QzFieldValueList_len; ++i) {
      const QzFieldValueStruct &f = in->fieldList.QzFieldValueList_val[i];
      fields.push_back(std::to_string(f.fieldId) + "=" + ValueText(f.value));
    }
    serving.createdFields.push_back(fields);
    std::strcpy(out->entryId, "ALERT0000000007");
    AddInjectedStatus(call, &out->status);
    return true;
  });
  auto registration = [&serving](bool registering) {
    return [&serving, registering](Call &call) {
      auto *in = static_cast<QzRegisterForNotifications12In *>(call.request);
      std::lock_guard<std::mutex> hold(serving.lock);
      AlertRegistration r;
      r.registering = registering;
      r.clientAddr = Text(in->clientAddr);
      r.clientPort = in->clientPort;
      r.flags = in->registrationFlags;
      r.serverAddr = Text(in->serverIPAddr);
      r.locale = Text(in->control.localeInfo.locale);
      serving.registrations.push_back(r);
      AddInjectedStatus(call, StatusOnlyList(call));
      return true;
    };
  };
  server.Serve(Procedure("qzregisterfornotifications"), registration(true));
  server.Serve(Procedure("qzderegisterfornotifications"), registration(false));
  server.Serve(Procedure("qzgetlistnotificationuser"), [&serving](Call &call) {
    auto *out = static_cast<QzGetListOfAccessNames12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    const uint32_t n = static_cast<uint32_t>(serving.users.size());
    out->nameList.QzAccessNameList_len = n;
    out->nameList.QzAccessNameList_val = static_cast<QzAccessNameType *>(std::calloc(n, sizeof(QzAccessNameType)));
    for (uint32_t i = 0; i < n; ++i) {
      std::strncpy(out->nameList.QzAccessNameList_val[i], serving.users[i].c_str(), sizeof(QzAccessNameType) - 1);
    }
    AddInjectedStatus(call, &out->status);
    return true;
  });
  server.Serve(Procedure("qzgetnotificationcount"), [&serving](Call &call) {
    auto *in = static_cast<QzGetNotificationCount12In *>(call.request);
    auto *out = static_cast<QzGetNotificationCount12Out *>(call.reply);
    std::lock_guard<std::mutex> hold(serving.lock);
    /* The first layout reads as layout 8 for what a count carries. */
    const auto *q = reinterpret_cast<const QzQualifierStruct8 *>(&in->qualifier);
    serving.countQualifiers.push_back(QualifierText(q));
    out->notifCount = in->qualifier.operation == 0 ? serving.count + 1 : serving.count;
    AddInjectedStatus(call, &out->status);
    return true;
  });
}

std::string AlertMessage(const AlertMessageFields &f, bool prefixed) {
  std::string rest = std::to_string(f.version) + "\\" + std::to_string(f.timestamp) + "\\" +
                     std::to_string(f.sourceType) + "\\" + std::to_string(f.priority) + "\\" + Field(f.text) +
                     Field(f.sourceTag) + Field(f.serverName) + Field(f.formName) + Field(f.objectId);
  if (f.version >= 2) rest += Field(f.serverAddress);
  /* Field 1 is the length of the whole body, itself included. */
  std::string body;
  for (size_t digits = 1;; ++digits) {
    std::string length = std::to_string(rest.size() + digits + 1);
    if (length.size() == digits) {
      body = length + "\\" + rest;
      break;
    }
  }
  if (!prefixed) return body;
  unsigned char *packed = nullptr;
  QZULong32 packedLength = 0;
  if (QZCompressMemToMem(-1, reinterpret_cast<const unsigned char *>(body.data()),
                         static_cast<QZULong32>(body.size()), &packed, &packedLength) != 0) {
    return std::string();
  }
  std::string message = "2059    " + std::string(reinterpret_cast<char *>(packed), packedLength);
  std::free(packed);
  const uint32_t n = static_cast<uint32_t>(message.size());
  for (int i = 0; i < 4; ++i) message[4 + i] = static_cast<char>((n >> (24 - 8 * i)) & 0xff);
  return message;
}

bool PushAlert(uint16_t port, const std::string &message) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in to = {};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
  size_t sent = 0;
  while (ok && sent < message.size()) {
    ssize_t n = send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) ok = false;
    else sent += static_cast<size_t>(n);
  }
  close(fd);
  return ok;
}

}  // namespace standin
