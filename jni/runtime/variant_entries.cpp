/*
 * Variant layouts of the control record and its locale settings, status
 * entries and lists, message records, entry lists with their result-list
 * fields, field values and their lists, sort lists, statistics results and
 * form indexes.
 */
#include <cstring>

#include "handles.h"
#include "variant_layouts.h"
#include "variant_rows.h"

QZJNI_BEGIN

QZ_VARIANT_MEMBERS(QZLocalizationInfo, &QZLocalizationInfo::locale, &QZLocalizationInfo::charSet,
           &QZLocalizationInfo::timeZone, &QZLocalizationInfo::customDateFormat,
           &QZLocalizationInfo::customTimeFormat, &QZLocalizationInfo::separators)
QZ_VARIANT_MEMBERS(QZStatusStruct, &QZStatusStruct::messageType, &QZStatusStruct::messageNum, &QZStatusStruct::messageText,
           &QZStatusStruct::appendedText)
QZ_VARIANT_LIST(QZStatusList, statusList)
QZ_VARIANT_MEMBERS(QZMessageStruct, &QZMessageStruct::messageType, &QZMessageStruct::messageNum,
           &QZMessageStruct::messageText, &QZMessageStruct::usePromptingPane)
QZ_VARIANT_MEMBERS(QZEntryListFieldStruct, &QZEntryListFieldStruct::fieldId, &QZEntryListFieldStruct::columnWidth,
           &QZEntryListFieldStruct::separator)
QZ_VARIANT_LIST(QZEntryListFieldList, entryListFieldList)
QZ_VARIANT_LIST(QZEntryListFieldListList, entryListFieldListList)
QZ_VARIANT_MEMBERS(QZEntryListStruct, &QZEntryListStruct::entryId, &QZEntryListStruct::shortDesc)
QZ_VARIANT_LIST(QZEntryListList, entryListList)
QZ_VARIANT_LIST(QZEntryIdListList, entryIdListList)
QZ_VARIANT_MEMBERS(QZFieldValueStruct, &QZFieldValueStruct::fieldId, &QZFieldValueStruct::value)
QZ_VARIANT_LIST(QZFieldValueList, fieldValueList)
QZ_VARIANT_LIST(QZFieldValueListList, fieldValueListList)
QZ_VARIANT_MEMBERS(QZEntryListFieldValueStruct, &QZEntryListFieldValueStruct::entryId,
           &QZEntryListFieldValueStruct::entryValues)
QZ_VARIANT_LIST(QZEntryListFieldValueList, entryListFieldValueList)
QZ_VARIANT_MEMBERS(QZSortStruct, &QZSortStruct::fieldId, &QZSortStruct::sortOrder)
QZ_VARIANT_LIST(QZSortList, sortList)
QZ_VARIANT_LIST(QZSortListList, sortListList)
QZ_VARIANT_MEMBERS(QZStatisticsResultStruct, &QZStatisticsResultStruct::groupByValues, &QZStatisticsResultStruct::result)
QZ_VARIANT_LIST(QZStatisticsResultList, statisticsResultList)
QZ_VARIANT_LIST(QZIndexList, indexList)
QZ_VARIANT_LIST(QZIndexListList, indexListList)


/* ---- the control record ---- */

/* The session travels as the bridge's handle of it (0 for a session the
 * bridge does not know), never as an address. */
jobject toVariant(Ctrl ctrl, const QZControlStruct &value) {
  VariantWriter out(8);
  out.Add(toVariant(ctrl, value.cacheId));
  out.Add(toVariant(ctrl, value.operationTime));
  out.Add(toVariant(ctrl, value.user));
  out.Add(toVariant(ctrl, value.password));
  out.Add(toVariant(ctrl, value.localeInfo));
  out.Add(toVariant(ctrl, SessionHandles().Find(value.sessionId)));
  out.Add(toVariant(ctrl, value.authString));
  out.Add(toVariant(ctrl, value.server));
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZControlStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.cacheId, e); });
  in.Read(1, [&](jobject e) { fromVariant(ctrl, target.operationTime, e); });
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.user, e); });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.password, e); });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.localeInfo, e); });
  in.Read(5, [&](jobject e) {
    int32_t session = 0;
    fromVariant(ctrl, session, e);
    target.sessionId = SessionHandles().Lookup(session);
  });
  in.Read(6, [&](jobject e) { fromVariant(ctrl, target.authString, e); });
  in.Read(7, [&](jobject e) { fromVariant(ctrl, target.server, e); });
}

/* ---- the form index ---- */

jobject toVariant(Ctrl ctrl, const QZIndexStruct &value) {
  VariantWriter out(5);
  out.Add(toVariant(ctrl, value.numFields));
  /* A count above the 16 slots writes the slots there are, never past
   * them. */
  uint32_t ids = value.numFields < QZ_MAX_INDEX_FIELDS ? value.numFields : QZ_MAX_INDEX_FIELDS;
  out.Add(ListToVariant(ctrl, ids, value.fieldIds));
  out.Add(toVariant(ctrl, value.unique));
  out.Add(toVariant(ctrl, value.indexName));
  out.Add(toVariant(ctrl, value.dataMappingUsageCnt));
  return out.Done();
}

void fromVariant(Ctrl ctrl, QZIndexStruct &target, jobject variant) {
  VariantReader in(variant);
  if (!in) {
    return;
  }
  in.Read(0, [&](jobject e) { fromVariant(ctrl, target.numFields, e); });
  bool idsRead = true;
  jobject ids = in.Element(1);
  if (ids != nullptr) {
    VariantReader idArray(ids);
    if (!idArray) {
      idsRead = false;
    } else {
      int length = idArray.Length();
      target.numFields = static_cast<uint32_t>(length > 0 ? length : 0);
      std::memset(target.fieldIds, 0, sizeof target.fieldIds);
      for (int i = 0; i < length && i < QZ_MAX_INDEX_FIELDS; ++i) {
        idArray.Read(i, [&](jobject e) { fromVariant(ctrl, target.fieldIds[i], e); });
      }
    }
    VariantReader::DeleteElement(ids);
  }
  if (!idsRead) {
    return;
  }
  in.Read(2, [&](jobject e) { fromVariant(ctrl, target.unique, e); });
  in.Read(3, [&](jobject e) { fromVariant(ctrl, target.indexName, e); });
  in.Read(4, [&](jobject e) { fromVariant(ctrl, target.dataMappingUsageCnt, e); });
}

QZJNI_END
