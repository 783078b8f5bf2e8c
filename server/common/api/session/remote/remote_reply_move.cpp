/*
 * Hand-over of decoded replies to the caller: the server-information list
 * and the status list of a reply move into the API records. Members whose
 * wire and API layouts agree move their pointers, so nothing is copied; the
 * wire record is left without them and its XDR release frees the rest.
 */
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "base/qz_alloc.h"
#include "qzapi_status.h"
#include "session/remote/remote_contact.h"
#include "base/zero_record.h"

namespace {

static_assert(sizeof(QzStatusStruct6) == sizeof(QZStatusStruct) &&
                  offsetof(QzStatusStruct6, appendedText) == offsetof(QZStatusStruct, appendedText),
              "a decoded status entry moves into an API status entry as it is");
static_assert(sizeof(QzByteList) == sizeof(QZByteList) && sizeof(QzCoordStruct) == sizeof(QZCoordStruct),
              "byte and coordinate lists move as they are");

/* Moves one value; a data type whose wire record differs from the API one
 * (attachments, currency) becomes a null value and stays with the wire. */
void MoveValue(QzValueStruct *wire, QZValueStruct *out) {
  auto &w = wire->QzValueStruct_u;
  qz::ZeroRecord(out);
  out->dataType = wire->dataType;
  switch (wire->dataType) {
    case QZ_DATA_TYPE_NULL:
      break;
    case QZ_DATA_TYPE_KEYWORD:
      out->u.keyNum = w.keyNum;
      break;
    case QZ_DATA_TYPE_INTEGER:
      out->u.intVal = w.intVal;
      break;
    case QZ_DATA_TYPE_REAL:
      out->u.realVal = w.realVal;
      break;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      out->u.charVal = w.charVal;
      w.charVal = nullptr;
      break;
    case QZ_DATA_TYPE_DIARY:
      out->u.diaryVal = w.diaryVal;
      w.diaryVal = nullptr;
      break;
    case QZ_DATA_TYPE_DECIMAL:
      out->u.decimalVal = w.decimalVal;
      w.decimalVal = nullptr;
      break;
    case QZ_DATA_TYPE_ENUM:
      out->u.enumVal = w.enumVal;
      break;
    case QZ_DATA_TYPE_TIME:
      out->u.timeVal = static_cast<QZTimestamp>(w.timeVal);
      break;
    case QZ_DATA_TYPE_BITMASK:
      out->u.maskVal = w.maskVal;
      break;
    case QZ_DATA_TYPE_ULONG:
      out->u.ulongVal = w.ulongVal;
      break;
    case QZ_DATA_TYPE_DATE:
      out->u.dateVal = w.dateVal;
      break;
    case QZ_DATA_TYPE_TIMEOFDAY:
      out->u.timeOfDayVal = static_cast<QZTime>(w.timeOfDayVal);
      break;
    case QZ_DATA_TYPE_BYTES:
      out->u.byteListVal = reinterpret_cast<QZByteList *>(w.byteListVal);
      w.byteListVal = nullptr;
      break;
    case QZ_DATA_TYPE_COORDS:
      out->u.coordListVal = reinterpret_cast<QZCoordList *>(w.coordListVal);
      w.coordListVal = nullptr;
      break;
    default:
      out->dataType = QZ_DATA_TYPE_NULL;
      break;
  }
}

}  // namespace

namespace qz::session {

bool MoveWireServerInfoList(QzServerInfoList *wire, QZServerInfoList *out) {
  *out = QZServerInfoList{0, nullptr};
  const uint32_t n = wire->QzServerInfoList_len;
  if (n == 0 || wire->QzServerInfoList_val == nullptr) return true;
  auto *items = static_cast<QZServerInfoStruct *>(qz::Calloc(n, sizeof(QZServerInfoStruct)));
  if (items == nullptr) return false;
  for (uint32_t i = 0; i < n; ++i) {
    items[i].operation = wire->QzServerInfoList_val[i].operation;
    MoveValue(&wire->QzServerInfoList_val[i].value, &items[i].value);
  }
  out->numItems = n;
  out->serverInfoList = items;
  return true;
}

void MergeWireStatusList(QzStatusList6 *wire, QZStatusList *status) {
  QZStatusList moved = {wire->QzStatusList6_len,
                        reinterpret_cast<QZStatusStruct *>(wire->QzStatusList6_val)};
  wire->QzStatusList6_len = 0;
  wire->QzStatusList6_val = nullptr;
  if (moved.statusList == nullptr) moved.numItems = 0;
  if (status == nullptr) {
    FreeQZStatusList(&moved, 0);
    return;
  }
  MergeQZStatusLists(&moved, status, status);
}

void FreeWireStatusList(QzStatusList6 *wire) {
  slxdr_free(nullptr, reinterpret_cast<XdrProc>(xdr_QzStatusList6), wire);
  wire->QzStatusList6_len = 0;
  wire->QzStatusList6_val = nullptr;
}

}  // namespace qz::session
