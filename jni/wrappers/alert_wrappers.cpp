/*
 * The wrappers of the alert calls: rows of the frame, and the decoding of
 * a received alert message, whose bytes are not handed back.
 */
#include <cstdlib>
#include <cstring>

#include "admin_release.h"

QZJNI_BEGIN

using ServerName = Name<sizeof(QZServerNameType)>;

QZ_WRAPPER(QZCreateAlertEvent, In<AccessName>, In<Text>, Int, In<ObjectName>, In<ServerName>, In<ObjectName>,
           In<Text>, Out<EntryId>)
QZ_WRAPPER(QZRegisterForAlerts, UInt, UInt)
QZ_WRAPPER(QZDeregisterForAlerts, UInt)
QZ_WRAPPER(QZGetListAlertUser, Out<QZAccessNameList>)
QZ_WRAPPER(QZGetAlertCount, In<QZQualifierStruct>, Out<uint32_t>)

namespace {

/* The message as the call reads it: a terminated copy of the bytes that
 * came, and a length no larger than those bytes. */
struct AlertMessage {
  char *text = nullptr;
  uint32_t received = 0;

  explicit AlertMessage(jobject element) {
    unsigned char *bytes = nullptr;
    BytesFromVariant(bytes, element, &received);
    if (bytes == nullptr) {
      received = 0;
      return;
    }
    text = static_cast<char *>(std::malloc(static_cast<size_t>(received) + 1));
    if (text != nullptr) {
      std::memcpy(text, bytes, received);
      text[received] = '\0';
    }
    std::free(bytes);
  }
  ~AlertMessage() { std::free(text); }
  AlertMessage(const AlertMessage &) = delete;
  AlertMessage &operator=(const AlertMessage &) = delete;
};

}  // namespace

/* Slots 3 to 12: the length, the timestamp, source type, priority and the
 * six texts; slot 13 (the message) is always null. */
jobject APIQZDecodeAlertMessage(jobject proxy, jobject args) {
  CallFrame frame(proxy, args);
  jobject element = frame.Element(2);
  AlertMessage message(element);
  if (element != nullptr) {
    VariantReader::DeleteElement(element);
  }
  std::tuple<UInt, Out<int32_t>, Out<int32_t>, Out<int32_t>, Out<Text>, Out<Text>, Out<Text>, Out<Text>, Out<Text>,
             Out<Text>>
      params;
  ReadParams(frame, params, 3);
  uint32_t &length = std::get<0>(params).local;
  if (length > message.received) {
    length = message.received;
  }
  int returnCode = frame.InputRefused() ? QZ_RETURN_ERROR : std::apply(
      [&](auto &...p) { return QZDecodeAlertMessage(frame.Control(), message.text, p.Pass()..., frame.Status()); },
      params);
  jobject result = frame.Result(returnCode, 14, [&](ResultSlots &out) { WriteParams(frame, out, params); });
  ReleaseParams(params);
  return result;
}

QZJNI_END
