/*
 * What the host offers for forms over external data: the external tables
 * that could back a form, and the columns of one of them that could become
 * fields (three parallel lists: mappings, limits, data types).
 */
#include <cstring>

#include "base/qz_messages.h"
#include "qzi_frame.h"
#include "qzapi_status.h"
#include "reply_moves.h"
#include "wire/limit_bridge.h"
#include "wire/qualifier_bridge.h"
#include "wire/schema_bridge.h"
#include "wire/wire_call_formlist.h"

using namespace qzi;

extern "C" QZI_EXPORT int QZIGetMultipleExtFieldCandidates(QZIControlStruct *control, const QZCompoundSchema *schema,
                                                           QZFieldMappingList *fieldMappingList,
                                                           QZFieldLimitList *fieldLimitList,
                                                           QZUnsignedIntList *dataTypeList, QZStatusList *status) {
  if (fieldMappingList != nullptr) *fieldMappingList = QZFieldMappingList{};
  if (fieldLimitList != nullptr) *fieldLimitList = QZFieldLimitList{};
  if (dataTypeList != nullptr) *dataTypeList = QZUnsignedIntList{};
  Frame f(CallId::QZIGetMultipleExtFieldCandidates, status);
  if (!f.Open(true)) return f.Result();
  QzGetMultipleExtFieldCandidates12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  /* A join's qualifier is rebuilt in the wire layout (its nodes live as
   * long as `tree`); every other member is the caller's. */
  qz::wire::WireQualifier tree;
  if (!qz::wire::BuildWireCompoundSchema(schema, &request.schema, &tree)) {
    return f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  QzGetMultipleExtFieldCandidates14Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetMultipleExtFieldCandidates14Out, true)) return f.Result();
  if (fieldMappingList != nullptr) qz::wire::TakeMappingList(&reply.fieldMapping, fieldMappingList);
  if (fieldLimitList != nullptr && qz::wire::TakeLimitList(&reply.limitList, fieldLimitList) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  if (dataTypeList != nullptr) TakeSameList(&reply.dataType, dataTypeList);
  SettleAll(fieldMappingList);
  SettleAll(fieldLimitList);
  ReleaseReply(xdr_QzGetMultipleExtFieldCandidates14Out, &reply);
  return f.Highest();
}

extern "C" QZI_EXPORT int QZIGetListExtSchemaCandidates(QZIControlStruct *control, QZULong32 schemaType,
                                                        QZCompoundSchemaList *schemaList, QZStatusList *status) {
  Frame f(CallId::QZIGetListExtSchemaCandidates, status);
  if (!f.Open(true)) return f.Result();
  QzGetListExtSchemaCandidates12In request = {};
  if (!f.Control(control, &request.control)) return f.Result();
  request.schemaType = schemaType;
  QzGetListExtSchemaCandidates12Out reply = {};
  if (!Served(f, control, &request, &reply, xdr_QzGetListExtSchemaCandidates12Out, true)) return f.Result();
  /* Join qualifiers differ in layout: the caller gets copies, the reply
   * keeps (and releases) its own. */
  if (schemaList != nullptr && qz::wire::ApiCompoundSchemaList(reply.schema, schemaList) != 0) {
    f.Error(QZ_COPY_NO_MEMORY, nullptr);
  }
  ReleaseReply(xdr_QzGetListExtSchemaCandidates12Out, &reply);
  return f.Highest();
}
