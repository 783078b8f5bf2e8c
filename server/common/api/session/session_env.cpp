/*
 * The settings a new session reads from the environment: call recording
 * (QZAPILOGGING), the response size, a private RPC program, a fixed TCP port
 * the transport protocol and the servers a redirected command may be sent
 * to with the caller's credentials (QZREDIRECTSERVERS). The name of each variable may be replaced
 * through catalog set 255; the table below drives the reading.
 */
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/qz_lock.h"
#include "base/qz_messages.h"
#include "runtime/catalog_messages.h"
#include "runtime/status_list.h"
#include "session/current_session.h"
#include "session/session_core.h"

namespace {


enum class Setting { kLogging, kResponseSize, kProgram, kPort, kProtocol, kRedirectServers };

struct EnvironmentVariable {
  Setting setting;
  const char *builtInName;
  int catalogNumber; /* number in catalog set 255 */
};

/* In the order they are read. */
constexpr EnvironmentVariable kVariables[] = {
    {Setting::kLogging, "QZAPILOGGING", 88},
    {Setting::kResponseSize, "QZRPC_RESPONSE_SIZE", 86},
    {Setting::kProgram, "QZRPC", 84},
    {Setting::kPort, "QZTCPPORT", 87},
    {Setting::kProtocol, "QZPROTOCOL", 85},
    {Setting::kRedirectServers, "QZREDIRECTSERVERS", 89},
};

constexpr size_t kVariableCount = sizeof kVariables / sizeof kVariables[0];

/* The names looked up, resolved through the catalog once for the catalog
 * settings of the environment (opening the catalog for every session start
 * would cost more than the rest of the start). */
typedef char VariableName[QZ_CATALOG_BUFFER_SIZE];

struct ResolvedNames {
  char *catalogKey = nullptr; /* the settings the names were resolved under */
  VariableName names[kVariableCount];
};
pthread_rwlock_t gNamesLock = PTHREAD_RWLOCK_INITIALIZER;
ResolvedNames gNames;

/* The catalog settings of the environment as one text (the caller frees
 * it); null without memory. */
char *CatalogKey() {
  const char *parts[4];
  size_t length = 1;
  int i = 0;
  for (const char *name : {"NLSPATH", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char *value = std::getenv(name);
    parts[i++] = value != nullptr ? value : "";
    length += std::strlen(parts[i - 1]) + 1;
  }
  auto *key = static_cast<char *>(std::malloc(length));
  if (key == nullptr) return nullptr;
  key[0] = '\0';
  for (const char *part : parts) {
    std::strcat(key, part);
    std::strcat(key, "\n");
  }
  return key;
}

void LookUpNames(VariableName (&names)[kVariableCount]) {
  for (size_t i = 0; i < kVariableCount; ++i) {
    const char *name = QZGetMessage(QZ_CATALOG_SET_ENVIRONMENT, kVariables[i].catalogNumber);
    if (name == nullptr || *name == '\0') name = kVariables[i].builtInName;
    std::strncpy(names[i], name, sizeof names[i] - 1);
    names[i][sizeof names[i] - 1] = '\0';
  }
}

/* The name of each variable: its catalog text, else its built-in name. */
void VariableNames(VariableName (&names)[kVariableCount]) {
  char *key = CatalogKey();
  if (key == nullptr) {
    LookUpNames(names);
    return;
  }
  {
    qz::ReadLockGuard reader(&gNamesLock);
    if (gNames.catalogKey != nullptr && std::strcmp(gNames.catalogKey, key) == 0) {
      std::memcpy(names, gNames.names, sizeof gNames.names);
      std::free(key);
      return;
    }
  }
  LookUpNames(names);
  qz::WriteLockGuard guard(&gNamesLock);
  std::memcpy(gNames.names, names, sizeof gNames.names);
  std::free(gNames.catalogKey);
  gNames.catalogKey = key;
}

bool IsAcceptedProgram(long program) {
  return program == 0 || program == 390600 || program == 390603 ||
         (program >= 390619 && program <= 390669) || (program >= 390680 && program <= 390694);
}

/* A whole decimal number (leading blanks and sign allowed, nothing after). */
bool ParseWholeNumber(const char *text, long *out) {
  char *end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno == ERANGE) return false;
  *out = value;
  return true;
}

/* Starts recording for a session whose flags are set: the session number
 * chooses the default names of every session after the first. A log that
 * cannot be opened leaves the session running unrecorded, with a warning. */
void StartSessionRecording(QZControlStruct *control, SessionControlBlock *session,
                           const char *cmdLogName, const char *resLogName, QZStatusList *status) {
  QZLong32 number;
  {
    qz::LockGuard guard(&gSessionCountCriticalSection);
    number = gSessionCount++;
  }
  char cmdName[64];
  char resName[64];
  if (cmdLogName == nullptr && resLogName == nullptr && number > 0) {
    std::snprintf(cmdName, sizeof cmdName, "qzapicmd_%u.log", static_cast<unsigned>(number));
    std::snprintf(resName, sizeof resName, "qzapires_%u.log", static_cast<unsigned>(number));
    cmdLogName = cmdName;
    resLogName = resName;
  }
  QZStatusList own = {0, nullptr};
  int rc = QZStartRecording(control, cmdLogName, resLogName, &own);
  if (rc >= QZ_RETURN_ERROR) {
    // The refusal says why (a link, not a regular file, another owner, a
    // mode open to others); the session runs on unrecorded.
    for (QZULong32 i = 0; i < own.numItems && own.statusList != nullptr; ++i) {
      const QZStatusStruct &e = own.statusList[i];
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, e.messageNum, e.appendedText);
    }
    if (own.numItems == 0) {
      const char *failed = !qz::session::SessionLogOpen(session, true) &&
                                   (session->apiLogFlags & 0x10) == 0
                               ? (cmdLogName != nullptr ? cmdLogName : "qzapicmd.log")
                               : (resLogName != nullptr ? resLogName : "qzapires.log");
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_CALL_LOG_OPEN, failed);
    }
  }
  FreeQZStatusList(&own, 0);
}

}  // namespace

int QZDoConnect(QZControlStruct *control, const char *cmdLogName, const char *resLogName,
                QZStatusList *status) {
  if (status == nullptr) return QZ_RETURN_BAD_STATUS;
  FreeQZStatusList(status, 0);
  SessionControlBlock *session = GetSessionControlBlockPtr(control, status);
  if (session == nullptr) return QZ_RETURN_FATAL;

  VariableName names[kVariableCount];
  VariableNames(names);
  for (size_t i = 0; i < kVariableCount; ++i) {
    const EnvironmentVariable &variable = kVariables[i];
    const char *value = std::getenv(names[i]);
    switch (variable.setting) {
      case Setting::kLogging:
        session->apiLogFlags = 0;
        if (value != nullptr && *value != '\0') {
          session->apiLogFlags = static_cast<QZULong32>(std::strtoul(value, nullptr, 10));
        }
        if (session->apiLogFlags != 0) {
          StartSessionRecording(control, session, cmdLogName, resLogName, status);
        } else {
          session->apiLogOn = 0;
        }
        break;
      case Setting::kResponseSize: {
        long size = value != nullptr ? std::atol(value) : 0;
        session->responseSize = qz::session::ResponseSizeAccepted(size) ? static_cast<QZLong32>(size)
                                                                       : qz::session::kDefaultResponseSize;
        break;
      }
      case Setting::kProgram: {
        if (value == nullptr) break;
        /* A value that is no whole number names no program: refused, not
         * read as program 0. */
        long program = 0;
        if ((*value == '\0' || ParseWholeNumber(value, &program)) && IsAcceptedProgram(program)) {
          session->rpcProgram = static_cast<QZULong32>(program);
          session->privateProgramSet = 1;
        } else {
          session->rpcProgram = 0;
          session->privateProgramSet = 0;
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_PRIVATE_PROGRAM_REFUSED, value);
        }
        break;
      }
      case Setting::kPort: {
        /* A port outside 0..65535, or a value that is no number, is refused
         * as QZSetServerPort refuses it, instead of being cut to 16 bits. */
        if (value == nullptr || *value == '\0') break;
        long port = 0;
        if (ParseWholeNumber(value, &port) && port >= 0 && port <= 65535) {
          session->fixedPort = static_cast<QZLong32>(port);
        } else {
          session->fixedPort = 0;
          QZAddErrorMessage(status, QZ_MESSAGE_TYPE_WARNING, QZ_MSG_PORT_OUT_OF_RANGE, value);
        }
        break;
      }
      case Setting::kProtocol:
        std::strcpy(session->protocolName,
                    value != nullptr && std::strncmp(value, "udp", 3) == 0 ? "udp" : "tcp");
        break;
      case Setting::kRedirectServers:
        /* A list too long for the record is refused whole: a cut list
         * could name a server the caller did not mean. */
        session->redirectServers[0] = '\0';
        if (value != nullptr && std::strlen(value) < sizeof session->redirectServers) {
          std::strcpy(session->redirectServers, value);
        }
        break;
    }
  }
  int highest = QZ_RETURN_OK;
  for (QZULong32 i = 0; i < status->numItems; ++i) {
    if (static_cast<int>(status->statusList[i].messageType) > highest) {
      highest = static_cast<int>(status->statusList[i].messageType);
    }
  }
  return highest;
}
