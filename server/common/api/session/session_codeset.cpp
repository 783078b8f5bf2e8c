/*
 * Time-out classes, code-set decisions and the second program family.
 *
 * The three time-out classes of a session come from built-in defaults and
 * QZAPITIMEOUTS. A UTF-8 client talking to a server in a single-byte ISO
 * code set is told the matching Windows code set instead (the substitution
 * table), and a password is converted to the server's code set before it is
 * protected. Exported definition texts that are not XML are marked with their
 * code set. The hooks and version bounds of the second program family are
 * process-wide, set once before sessions make calls of that type.
 */
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "base/qz_alloc.h"
#include "base/qz_messages.h"
#include "runtime/codeset.h"
#include "runtime/conv.h"
#include "session/session_core.h"

namespace {

constexpr QZULong32 kDefaultTimeouts[3] = {120, 300, 1800};
/* The longest wait the transport takes (about three years); a longer one
 * would be cut to 32 bits into a near-zero wait, or refused by the client
 * handle, which then keeps its previous wait. */
constexpr long kLongestTimeout = 100000000;
constexpr int kUtf8CodeSet = 65;
constexpr int kKeepCodeSet = 255;
constexpr size_t kLongestPassword = 30;

/* Indexed by the server's code-set id; 255 keeps the id. */
constexpr unsigned char kCodeSetSubstitutes[35] = {
    255, 0,   0,   255, 255, 255, 255, 255, 7,   255, 9,   255, 11,  255, 23,  255, 29,  24,
    255, 25,  255, 26,  255, 255, 255, 255, 255, 255, 255, 255, 255, 40,  255, 255, 255};

CMDBMapArgumentFn gCMDBMapArgument = nullptr;
CMDBMapResponseFn gCMDBMapResponse = nullptr;

}  // namespace

bool setTimeouts(SessionControlBlock *session) {
  QZULong32 values[3] = {kDefaultTimeouts[0], kDefaultTimeouts[1], kDefaultTimeouts[2]};
  bool cut = false;
  const char *text = std::getenv("QZAPITIMEOUTS");
  if (text != nullptr) {
    const char *cursor = text;
    for (int position = 0; position < 3; ++position) {
      while (*cursor == ':' || *cursor == ';') ++cursor;
      if (*cursor == '\0') break;
      long value = std::strtol(cursor, nullptr, 10);  // as atol, saturating
      if (value > kLongestTimeout) {
        value = kLongestTimeout;
        cut = true;
      }
      if (value > 0) values[position] = static_cast<QZULong32>(value);
      while (*cursor != '\0' && *cursor != ':' && *cursor != ';') ++cursor;
    }
  }
  session->normalTimeout = values[0];
  session->longTimeout = values[1];
  session->extraLongTimeout = values[2];
  return cut;
}

int spoofServerCodeSet(int codeSet) {
  if (codeSet < 0 || codeSet >= static_cast<int>(sizeof kCodeSetSubstitutes)) return codeSet;
  int substitute = kCodeSetSubstitutes[codeSet];
  return substitute == kKeepCodeSet ? codeSet : substitute;
}

int TranscodePassword(const SessionControlBlock *session, const char *password, char **out) {
  if (out == nullptr) return 0;
  *out = nullptr;
  if (password == nullptr) return 0;
  int client = session->clientCodeSet;
  int server = session->serverCodeSet;
  if (client == server || (client != kUtf8CodeSet && server != kUtf8CodeSet)) return 0;
  size_t length = std::strlen(password);
  size_t size = 3 * length + 1;
  auto *converted = static_cast<char *>(qz::Malloc(size));
  if (converted == nullptr) return QZ_MSG_NO_MEMORY;
  convertStrExtN(password, client, converted, size, server, nullptr);
  *out = converted;
  return std::strlen(converted) > kLongestPassword ? QZ_MSG_TARGET_LOCATION_TOO_LONG : 0;
}

bool bufIsXML(const char *text) {
  if (text == nullptr) return false;
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  if (*text != '<') return false;
  char head[100];
  std::memset(head, 0, sizeof head);
  mbstrncpy(head, text, sizeof head - 1);
  head[sizeof head - 1] = '\0';
  return mbstrstr(head, "<?xml version") != nullptr;
}

int prefixCharsetTag(char **buffer, size_t length, int codeSet) {
  auto *tagged = static_cast<char *>(qz::Malloc(length + 326));
  if (tagged == nullptr) return QZ_MSG_NO_MEMORY;
  char name[256] = "";
  mbGetCodeSetString(codeSet, name);
  int prefix = std::snprintf(tagged, 326, "char-set: %s\n", name);
  if (prefix < 0) prefix = 0;
  if (prefix > 325) prefix = 325;
  if (length > 0 && *buffer != nullptr) std::memcpy(tagged + prefix, *buffer, length);
  tagged[prefix + length] = '\0';
  std::free(*buffer);
  *buffer = tagged;
  return 0;
}

CMDBMapArgumentFn GetCMDBMapArgumentHook() { return gCMDBMapArgument; }
void SetCMDBMapArgumentHook(CMDBMapArgumentFn hook) { gCMDBMapArgument = hook; }
CMDBMapResponseFn GetCMDBMapResponseHook() { return gCMDBMapResponse; }
void SetCMDBMapResponseHook(CMDBMapResponseFn hook) { gCMDBMapResponse = hook; }
void SetCMDBCurrentRPCVersion(QZLong32 version) { CMDBCurrentRPCVersion = version; }
void SetCMDBMinRPCVersion(QZLong32 version) { CMDBMinRPCVersion = version; }
