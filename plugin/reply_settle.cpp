/*
 * The unions and the records with a count of their own (reply_settle.h).
 */
#include "reply_settle.h"

namespace qzi {

void SettleRecord(QZFieldLimitStruct &limit) {
  auto &u = limit.u;
  switch (limit.dataType) {
    case QZ_DATA_TYPE_CHAR:
      Settle(u.charLimits.charMenu);
      break;
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK: {
      QZEnumLimitsStruct &e = limit.dataType == QZ_DATA_TYPE_ENUM ? u.enumLimits : u.maskLimits;
      if (e.listStyle == QZ_ENUM_STYLE_REGULAR) Settle(e.u.regularList);
      if (e.listStyle == QZ_ENUM_STYLE_CUSTOM) Settle(e.u.customList);
      if (e.listStyle == QZ_ENUM_STYLE_QUERY) {
        Settle(e.u.queryList.schema);
        Settle(e.u.queryList.server);
      }
      break;
    }
    case QZ_DATA_TYPE_CURRENCY:
      Settle(u.currencyLimits.functionalCurrencies);
      Settle(u.currencyLimits.allowableCurrencies);
      break;
    case QZ_DATA_TYPE_TABLE:
      Settle(u.tableLimits.schema);
      Settle(u.tableLimits.server);
      Settle(u.tableLimits.sampleSchema);
      Settle(u.tableLimits.sampleServer);
      break;
    default:
      break; /* numbers only */
  }
}

void SettleRecord(QZFieldMappingStruct &mapping) {
  /* 1 regular and 2 join hold numbers only. */
  switch (mapping.fieldType) {
    case 3:
      Settle(mapping.u.view.fieldName);
      break;
    case 4:
      Settle(mapping.u.vendor.fieldName);
      break;
    case 5:
      Settle(mapping.u.inheritance.srcSchema);
      break;
    default:
      break;
  }
}

void SettleRecord(QZValueStruct &value) {
  auto &u = value.u;
  switch (value.dataType) {
    case QZ_DATA_TYPE_BYTES:
      if (u.byteListVal != nullptr) Settle(*u.byteListVal);
      break;
    case QZ_DATA_TYPE_CURRENCY:
      if (u.currencyVal != nullptr) Settle(*u.currencyVal);
      break;
    case QZ_DATA_TYPE_COORDS:
      if (u.coordListVal != nullptr) Settle(*u.coordListVal);
      break;
    default:
      break; /* numbers and texts */
  }
}

void SettleRecord(QZByteList &bytes) { SettleItems(bytes.numItems, bytes.bytes); }

void SettleRecord(QZWorkflowConnectStruct &connect) {
  /* Type 1: the forms the object is connected to. */
  if (connect.type == 1 && connect.u.schemaList != nullptr) Settle(*connect.u.schemaList);
}

void SettleRecord(QZEntryListFieldValueStruct &entry) {
  Settle(entry.entryId);
  if (entry.entryValues != nullptr) Settle(*entry.entryValues);
}

}  // namespace qzi
