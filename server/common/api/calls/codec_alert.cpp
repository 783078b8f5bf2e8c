/*
 * QZDecodeAlertMessage: takes apart, on the client, an alert message that
 * the server pushed to a registered client. The message is a text of
 * backslash-ended fields (its own length, the format version 1 or 2, time
 * stamp, source type, priority, then length and text pairs), sent either as
 * it is or behind an 8-byte prefix ("2059" and the big-endian length of the
 * whole buffer) as a compressed block. The fields are read in the order of
 * one table; a text field's length says where it ends, so texts may hold
 * backslashes. Nothing is read past the given length.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/qz_alloc.h"
#include "calls/codec_local.h"
#include "qzapi_calls.h"
#include "qzapi_crypto.h"
#include "runtime/entry_guard.h"
#include "session/cmdlog_calls.h"
#include "runtime/status_list.h"
#include "session/session_uses.h"

using qz::runtime::FirstStatusType;

namespace {

constexpr char kSep = '\\';
constexpr QZULong32 kMinimumLength = 8;
constexpr size_t kPrefixSize = 8;
constexpr char kPrefixTag[] = "2059";

/* What a field holds and where it goes. */
enum class FieldKind { BodyLength, Version, Number, Length, Text };
enum NumberSlot { kTimestamp, kSourceType, kPriority, kNumberSlots };
enum TextSlot { kAlertText, kSourceTag, kServerName, kServerAddress, kFormName, kObjectId, kTextSlots };

struct FieldRow {
  FieldKind kind;
  int slot; /* a NumberSlot or a TextSlot; unused for the other kinds */
};

/* The fields in message order: version 1 has the first 15, version 2 all. */
constexpr FieldRow kFields[] = {
    {FieldKind::BodyLength, 0}, {FieldKind::Version, 0},       {FieldKind::Number, kTimestamp},
    {FieldKind::Number, kSourceType}, {FieldKind::Number, kPriority},
    {FieldKind::Length, 0},     {FieldKind::Text, kAlertText}, {FieldKind::Length, 0},
    {FieldKind::Text, kSourceTag}, {FieldKind::Length, 0},    {FieldKind::Text, kServerName},
    {FieldKind::Length, 0},     {FieldKind::Text, kFormName},  {FieldKind::Length, 0},
    {FieldKind::Text, kObjectId}, {FieldKind::Length, 0},     {FieldKind::Text, kServerAddress},
};
constexpr size_t kFieldsVersion1 = 15;
constexpr size_t kFieldsVersion2 = 17;
static_assert(sizeof kFields / sizeof kFields[0] == kFieldsVersion2, "one row per field");

/* A decimal number filling [begin, end): an optional sign and digits that
 * fit 32 bits; false for anything else. */
bool ParseNumber(const char *begin, const char *end, int32_t *out) {
  const char *p = begin;
  bool negative = p < end && *p == '-';
  if (p < end && (*p == '-' || *p == '+')) ++p;
  if (p == end) return false;
  int64_t value = 0;
  for (; p < end; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
    if (value > INT64_C(2147483648)) return false;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

/* The first backslash in [p, end), or null. */
const char *FindSep(const char *p, const char *end) {
  return static_cast<const char *>(std::memchr(p, kSep, static_cast<size_t>(end - p)));
}

/* The outputs as the caller passed them (each may be null). */
struct AlertOutputs {
  int32_t *numbers[kNumberSlots];
  char **texts[kTextSlots];

  void Clear() const {
    for (int32_t *n : numbers)
      if (n != nullptr) *n = 0;
    for (char **t : texts)
      if (t != nullptr) *t = nullptr;
  }
  void ReleaseTexts() const {
    for (char **t : texts) {
      if (t != nullptr) {
        std::free(*t);
        *t = nullptr;
      }
    }
  }
};

/* The format version: the number in the field after the first backslash,
 * provided the text has enough backslashes for that version's fields; 0 when
 * it is no known version. */
int VersionOf(const char *text, size_t length) {
  const char *end = text + length;
  size_t separators = 0;
  for (const char *p = FindSep(text, end); p != nullptr; p = FindSep(p + 1, end)) ++separators;
  if (separators < 2) return 0;
  const char *first = FindSep(text, end);
  const char *second = FindSep(first + 1, end);
  int32_t version = 0;
  if (!ParseNumber(first + 1, second, &version)) return 0;
  if (version == 1 && separators >= kFieldsVersion1) return 1;
  if (version == 2 && separators >= kFieldsVersion2) return 2;
  return 0;
}

/* Reads the fields of `text` into the outputs. 0, or the message number
 * that stops the reading. */
QZLong32 ReadFields(const char *text, size_t length, int version, const AlertOutputs &out) {
  size_t fields = version == 2 ? kFieldsVersion2 : kFieldsVersion1;
  size_t pos = 0;
  int32_t textLength = 0;
  for (size_t f = 0; f < fields; ++f) {
    const FieldRow &row = kFields[f];
    if (row.kind == FieldKind::Text) {
      /* Exactly the announced bytes, then a backslash inside the text. */
      size_t n = static_cast<size_t>(textLength);
      if (n >= length - pos || text[pos + n] != kSep) return QZ_MSG_ALERT_MESSAGE_MALFORMED;
      char **target = out.texts[row.slot];
      if (target != nullptr) {
        char *copy = static_cast<char *>(qz::Malloc(n + 1));
        if (copy == nullptr) return QZ_MSG_NO_MEMORY;
        std::memcpy(copy, text + pos, n);
        copy[n] = '\0';
        *target = copy;
      }
      pos += n + 1;
      continue;
    }
    const char *begin = text + pos;
    const char *sep = FindSep(begin, text + length);
    if (sep == nullptr) return QZ_MSG_ALERT_MESSAGE_MALFORMED;
    int32_t number = 0;
    if (!ParseNumber(begin, sep, &number)) return QZ_MSG_ALERT_MESSAGE_MALFORMED;
    pos = static_cast<size_t>(sep - text) + 1;
    switch (row.kind) {
      case FieldKind::BodyLength:
        if (number < 0 || static_cast<size_t>(number) != length) return QZ_MSG_ALERT_MESSAGE_MALFORMED;
        break;
      case FieldKind::Number:
        if (out.numbers[row.slot] != nullptr) *out.numbers[row.slot] = number;
        break;
      case FieldKind::Length:
        if (number < 0 || static_cast<size_t>(number) > length - pos) {
          return QZ_MSG_ALERT_MESSAGE_MALFORMED;
        }
        textLength = number;
        break;
      default:
        break;
    }
  }
  return 0;
}

}  // namespace

int QZDecodeAlertMessage(QZControlStruct *control, const char *message, QZULong32 messageLength,
                         QZTimestamp *timestamp, int *sourceType, int *priority, char **alertText,
                         char **sourceTag, char **serverName, char **serverAddress, char **formName,
                         char **objectId, QZStatusList *status) {
  qz::session::SessionUse use(control);
  const AlertOutputs out{{timestamp, sourceType, priority},
                         {alertText, sourceTag, serverName, serverAddress, formName, objectId}};
  out.Clear();
  unsigned char *expanded = nullptr;
  int code = qz::GuardEntry(status, [&]() -> int {
    int begun = 0;
    SessionControlBlock *session = qzcodec::Begin(control, status, &begun);
    if (session == nullptr) return begun;
    qz::session::RecordedCallScope recorded(session);
    auto malformed = [&] {
      QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, QZ_MSG_ALERT_MESSAGE_MALFORMED, "");
      return FirstStatusType(status);
    };
    if (message == nullptr || messageLength < kMinimumLength) return malformed();

    const char *body = message;
    size_t bodyLength = messageLength;
    if (std::memcmp(message, kPrefixTag, 4) == 0) {
      const auto *b = reinterpret_cast<const unsigned char *>(message) + 4;
      QZULong32 stated = (QZULong32{b[0]} << 24) | (QZULong32{b[1]} << 16) | (QZULong32{b[2]} << 8) | b[3];
      if (stated != messageLength) return malformed();
      body = message + kPrefixSize;
      bodyLength = messageLength - kPrefixSize;
      QZULong32 expandedLength = 0;
      /* A body that does not expand is read as it stands. */
      const auto *packed = reinterpret_cast<const unsigned char *>(body);
      if (QZDecompressMemToMem(packed, static_cast<QZULong32>(bodyLength), &expanded, &expandedLength) == 0 &&
          expanded != nullptr) {
        body = reinterpret_cast<const char *>(expanded);
        bodyLength = expandedLength;
      } else {
        std::free(expanded);
        expanded = nullptr;
      }
    }
    /* The body is a text: it ends at its first zero byte, if any. */
    size_t length = strnlen(body, bodyLength);

    if (qzcodec::Recording(session)) {
      qzcodec::NoteCall(session, control);
      LogDecodeAlertMessage(std::string(body, length).c_str());
    }
    int version = VersionOf(body, length);
    QZLong32 failure =
        version == 0 ? QZ_MSG_ALERT_MESSAGE_MALFORMED : ReadFields(body, length, version, out);
    if (failure != 0) QZAddErrorMessage(status, QZ_MESSAGE_TYPE_ERROR, failure, "");
    int result = FirstStatusType(status);
    if (result > QZ_RETURN_WARNING) out.ReleaseTexts();
    return qzcodec::WrapUp(session, control, result, status, [&] {
      if (timestamp != nullptr) QZAPIPrintResInt("Timestamp:", *timestamp);
      if (sourceType != nullptr) QZAPIPrintResInt("Source Type:", *sourceType);
      if (priority != nullptr) QZAPIPrintResInt("Priority:", *priority);
      if (alertText != nullptr) QZAPIPrintResChar("Alert Text:", *alertText);
      if (sourceTag != nullptr) QZAPIPrintResChar("Source Tag:", *sourceTag);
      if (serverName != nullptr) QZAPIPrintResChar("Server Name:", *serverName);
      if (serverAddress != nullptr) QZAPIPrintResChar("Server Address:", *serverAddress);
      if (formName != nullptr) QZAPIPrintResChar("Form Name:", *formName);
      if (objectId != nullptr) QZAPIPrintResChar("Object Id:", *objectId);
    });
  });
  std::free(expanded);
  /* A failure the guard caught (no memory) leaves no texts behind either. */
  if (code > QZ_RETURN_WARNING) out.ReleaseTexts();
  return code;
}
