/*
 * Display instances, field characteristics, field mappings, compound
 * schemas, indexes, archive and audit settings both ways. Property lists
 * and qualifications travel through the hooks of the bridge's runtime peers
 * (ObjectPeerHooks).
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "limit_peers.h"

QZJNI_BEGIN

namespace {

/* A new object of a class whose constructor takes one or two Strings. */
jobject WithTexts(int cls, int ctor, const char *first, const char *second = nullptr, bool two = false) {
  ObjPeer p(cls);
  if (!p) {
    return nullptr;
  }
  jobject a = CharToJString(first);
  jobject b = two ? CharToJString(second) : nullptr;
  jobject o = two ? p.New(ctor, a, b) : p.New(ctor, a);
  DropLocals(p.env, {a, b});
  return o;
}

/* The archive destination is a directory path when bit 4 or 8 is set (as
 * the release routine of the structure reads it), else a form name. */
bool ToDirectory(QZULong32 archiveType) { return (archiveType & QZ_ARCHIVE_DIR_MASK) != 0; }

}  // namespace

/* ---- display instances ---- */

jobject JDisplayInstanceInfo::NewObject(const QZDisplayInstanceStruct *instance) {
  ObjPeer p(objc::JDisplayInstanceInfo);
  if (instance == nullptr || !p) {
    return nullptr;
  }
  jobject props = PropsToJava(&instance->props);
  jobject o = p.New(objm::JDisplayInstanceInfo::mIDconstructor, static_cast<jint>(instance->vui), props);
  DropLocal(p.env, props);
  return o;
}

jobjectArray JDisplayInstanceInfo::NewObjects(const QZDisplayInstanceList *list) {
  ObjPeer p(objc::JDisplayInstanceInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->dInstanceList[i]); },
                    false);
}

void JDisplayInstanceInfo::GetQZList(jobjectArray array, QZDisplayInstanceList &list) {
  namespace m = objm::JDisplayInstanceInfo;
  ObjPeer p(objc::JDisplayInstanceInfo);
  if (array == nullptr || !p) {
    return;
  }
  /* A null element leaves its instance zeroed. */
  ReadArray(p.env, array, list.numItems, list.dInstanceList, [&](jobject item, QZDisplayInstanceStruct &instance) {
    if (!p.Is(item)) {
      return;
    }
    instance.vui = static_cast<QZInternalId>(p.Int(item, m::mIDgetVUIId));
    instance.props.numItems = 0;
    instance.props.propList = nullptr;
    jobject props = p.Obj(item, m::mIDgetVUIProperties);
    if (props != nullptr) {
      PropsFromJava(props, &instance.props);
      DropLocal(p.env, props);
    }
  }, false);
}

jobject JDisplayInstanceList::NewObject(const QZDisplayInstanceList *list) {
  ObjPeer p(objc::JDisplayInstanceList);
  if (!p) {
    return nullptr;
  }
  jobject instances = JDisplayInstanceInfo::NewObjects(list);
  jobject props = list ? PropsToJava(&list->commonProps) : nullptr;
  jobject o = p.New(objm::JDisplayInstanceList::mIDconstructor, props, instances);
  DropLocals(p.env, {props, instances});
  return o;
}

void JDisplayInstanceList::GetCommonProperties(jobject object, QZDisplayInstanceList &list) {
  ObjPeer p(objc::JDisplayInstanceList);
  if (!p || !p.Is(object)) {
    return;
  }
  jobject props = p.Obj(object, objm::JDisplayInstanceList::mIDgetCommonProperties);
  PropsFromJava(props, &list.commonProps);
  DropLocal(p.env, props);
}

void JDisplayInstanceList::GetDisplayInstances(jobject object, QZDisplayInstanceList &list) {
  ObjPeer p(objc::JDisplayInstanceList);
  if (!p || !p.Is(object)) {
    return;
  }
  jobject instances = p.Obj(object, objm::JDisplayInstanceList::mIDgetDisplayInstances);
  JDisplayInstanceInfo::GetQZList(static_cast<jobjectArray>(instances), list);
  DropLocal(p.env, instances);
}

/* ---- field characteristics ---- */

jobject JFieldCharacteristicsInfo::NewObject(const QZFieldCharacteristics *in) {
  ObjPeer p(objc::JFieldCharacteristicsInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  jobject menu = CharToJString(in->charMenu);
  jobject props = PropsToJava(&in->props);
  jobject o = p.New(objm::JFieldCharacteristicsInfo::init_7, static_cast<jint>(in->option),
                    static_cast<jint>(in->fieldId), menu, props, static_cast<jlong>(in->focus),
                    static_cast<jlong>(in->accessOption));
  DropLocals(p.env, {menu, props});
  return o;
}

QZFieldCharacteristics *JFieldCharacteristicsInfo::GetQZStruct(jobject object, QZFieldCharacteristics *out) {
  namespace m = objm::JFieldCharacteristicsInfo;
  if (out == nullptr) {
    return nullptr;
  }
  std::memset(out, 0, sizeof *out);
  ObjPeer p(objc::JFieldCharacteristicsInfo);
  if (!p || !p.Is(object)) {
    return nullptr;
  }
  out->option = static_cast<QZULong32>(p.Int(object, m::getOption));
  out->fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  out->charMenu = TakeText(p.env, p.ObjField(object, m::m_charMenu));
  jobject props = p.ObjField(object, m::m_props);
  if (props != nullptr) {
    PropsFromJava(props, &out->props);
    DropLocal(p.env, props);
  }
  out->focus = static_cast<QZULong32>(p.Long(object, m::getFocus));
  out->accessOption = static_cast<QZULong32>(p.Long(object, m::getAccessOption));
  return out;
}

int JFieldCharacteristicsInfo::getOption() const {
  ObjPeer p(objc::JFieldCharacteristicsInfo);
  int option = p && p.Is(m_object) ? p.Int(m_object, objm::JFieldCharacteristicsInfo::getOption) : 0;
  ReportJNIException();
  return option;
}

void JFieldCharacteristicsInfo::setOption(int option) const {
  ObjPeer p(objc::JFieldCharacteristicsInfo);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JFieldCharacteristicsInfo::setOption, static_cast<jint>(option));
  }
  ReportJNIException();
}

/* ---- field mappings ---- */

jobject JFieldMappingInfo::NewObject(const QZFieldMappingStruct *mapping) {
  if (mapping == nullptr) {
    return nullptr;
  }
  switch (mapping->fieldType) {
    case 2: {
      ObjPeer p(objc::JJoinMappingInfo);
      return p ? p.New(objm::JJoinMappingInfo::mIDconstructor, static_cast<jint>(mapping->u.join.schemaIndex),
                       static_cast<jint>(mapping->u.join.realId))
               : nullptr;
    }
    case 3:
      return WithTexts(objc::JViewMappingInfo, objm::JViewMappingInfo::mIDconstructor, mapping->u.view.fieldName);
    case 4:
      return WithTexts(objc::JVendorMappingInfo, objm::JVendorMappingInfo::mIDconstructor,
                       mapping->u.vendor.fieldName);
    default: {
      ObjPeer p(objc::JFieldMappingInfo);
      return p ? p.New(objm::JFieldMappingInfo::init_2, static_cast<jint>(mapping->fieldType)) : nullptr;
    }
  }
}

void JFieldMappingInfo::GetValue(jobject object, QZFieldMappingStruct *mapping) {
  ObjPeer p(objc::JFieldMappingInfo);
  if (mapping == nullptr || !p || !p.Is(object)) {
    return;
  }
  mapping->fieldType = static_cast<QZULong32>(p.Int(object, objm::JFieldMappingInfo::getFieldType));
  switch (mapping->fieldType) {
    case 1:
      break;
    case 2: {
      ObjPeer join(objc::JJoinMappingInfo);
      if (join && join.Is(object)) {
        mapping->u.join.schemaIndex = static_cast<QZULong32>(join.Int(object, objm::JJoinMappingInfo::mIDgetIndex));
        mapping->u.join.realId = static_cast<QZInternalId>(join.Int(object, objm::JJoinMappingInfo::mIDgetFieldID));
      }
      break;
    }
    case 3:
    case 4: {
      bool view = mapping->fieldType == 3;
      ObjPeer named(view ? objc::JViewMappingInfo : objc::JVendorMappingInfo);
      if (named && named.Is(object)) {
        int row = view ? static_cast<int>(objm::JViewMappingInfo::mIDgetFieldName)
                         : static_cast<int>(objm::JVendorMappingInfo::mIDgetFieldName);
        char *name = view ? mapping->u.view.fieldName : mapping->u.vendor.fieldName;
        TakeText(named.env, named.Obj(object, row), name, sizeof mapping->u.view.fieldName);
      }
      break;
    }
    default:
      mapping->fieldType = 0;
      break;
  }
}

/* ---- compound schemas ---- */

jobject JCompoundSchemaInfo::NewObject(const QZCompoundSchema *schema) {
  if (schema == nullptr) {
    return nullptr;
  }
  const auto &u = schema->u;
  switch (schema->schemaType) {
    case QZ_SCHEMA_JOIN: {
      ObjPeer p(objc::JJoinSchemaInfo);
      if (!p) {
        return nullptr;
      }
      jobject a = CharToJString(u.join.memberA);
      jobject b = CharToJString(u.join.memberB);
      jobject qualifier = QualifierToJava(&u.join.joinQual);
      jobject o = p.New(objm::JJoinSchemaInfo::mIDconstructor, a, b, qualifier, static_cast<jint>(u.join.option));
      DropLocals(p.env, {a, b, qualifier});
      return o;
    }
    case QZ_SCHEMA_VIEW:
      return WithTexts(objc::JViewSchemaInfo, objm::JViewSchemaInfo::mIDconstructor, u.view.tableName,
                       u.view.keyField, true);
    case QZ_SCHEMA_VENDOR:
      return WithTexts(objc::JVendorSchemaInfo, objm::JVendorSchemaInfo::mIDconstructor, u.vendor.vendorName,
                       u.vendor.tableName, true);
    default: {
      ObjPeer p(objc::JCompoundSchemaInfo);
      return p ? p.New(objm::JCompoundSchemaInfo::init_2, static_cast<jint>(schema->schemaType)) : nullptr;
    }
  }
}

jobjectArray JCompoundSchemaInfo::NewObjects(const QZCompoundSchemaList *list) {
  ObjPeer p(objc::JCompoundSchemaInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->compoundSchemaList[i]); }, false);
}

void JCompoundSchemaInfo::GetValue(jobject object, QZCompoundSchema *schema) {
  ObjPeer p(objc::JCompoundSchemaInfo);
  if (schema == nullptr || !p || !p.Is(object)) {
    return;
  }
  schema->schemaType = static_cast<QZULong32>(p.Int(object, objm::JCompoundSchemaInfo::getType));
  auto &u = schema->u;
  switch (schema->schemaType) {
    case QZ_SCHEMA_REGULAR:
    case QZ_SCHEMA_DIALOG:
      break;
    case QZ_SCHEMA_JOIN: {
      namespace m = objm::JJoinSchemaInfo;
      ObjPeer join(objc::JJoinSchemaInfo);
      if (join && join.Is(object)) {
        TakeText(join.env, join.Obj(object, m::mIDgetMemberA), u.join.memberA, sizeof u.join.memberA);
        TakeText(join.env, join.Obj(object, m::mIDgetMemberB), u.join.memberB, sizeof u.join.memberB);
        jobject qualifier = join.Obj(object, m::mIDgetJoinQualification);
        QualifierFromJava(qualifier, u.join.joinQual);
        DropLocal(join.env, qualifier);
        u.join.option = static_cast<QZULong32>(join.Int(object, m::mIDgetJoinOption));
      }
      break;
    }
    case QZ_SCHEMA_VIEW: {
      namespace m = objm::JViewSchemaInfo;
      ObjPeer view(objc::JViewSchemaInfo);
      if (view && view.Is(object)) {
        TakeText(view.env, view.Obj(object, m::mIDgetTableName), u.view.tableName, sizeof u.view.tableName);
        TakeText(view.env, view.Obj(object, m::mIDgetKeyField), u.view.keyField, sizeof u.view.keyField);
      }
      break;
    }
    case QZ_SCHEMA_VENDOR: {
      namespace m = objm::JVendorSchemaInfo;
      ObjPeer vendor(objc::JVendorSchemaInfo);
      if (vendor && vendor.Is(object)) {
        TakeText(vendor.env, vendor.Obj(object, m::mIDgetVendorName), u.vendor.vendorName,
                 sizeof u.vendor.vendorName);
        TakeText(vendor.env, vendor.Obj(object, m::mIDgetTableName), u.vendor.tableName, sizeof u.vendor.tableName);
      }
      break;
    }
    default:
      schema->schemaType = QZ_SCHEMA_NONE;
      break;
  }
}

/* ---- indexes ---- */

jobject JIndexInfo::NewObject(const QZIndexStruct *index) {
  ObjPeer p(objc::JIndexInfo);
  if (index == nullptr || !p || index->numFields > QZ_MAX_INDEX_FIELDS) {
    return nullptr;
  }
  jint ids[QZ_MAX_INDEX_FIELDS];
  for (QZULong32 i = 0; i < index->numFields; ++i) {
    ids[i] = static_cast<jint>(index->fieldIds[i]);
  }
  jintArray array = p.env->NewIntArray(static_cast<jsize>(index->numFields));
  if (p.DoneRef(array) == nullptr) {
    return nullptr;
  }
  p.env->SetIntArrayRegion(array, 0, static_cast<jsize>(index->numFields), ids);
  p.Done(0);
  jobject name = CharToJString(index->indexName);
  jobject o = p.New(objm::JIndexInfo::mIDconstructor, array, static_cast<jboolean>(index->unique ? 1 : 0), name);
  DropLocals(p.env, {array, name});
  return o;
}

jobjectArray JIndexInfo::NewObjects(const QZIndexList *list) {
  ObjPeer p(objc::JIndexInfo);
  if (list == nullptr || list->numItems == 0 || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->indexList[i]); },
                    false);
}

QZIndexStruct *JIndexInfo::GetQZStruct(jobject object, QZIndexStruct *index) {
  namespace m = objm::JIndexInfo;
  ObjPeer p(objc::JIndexInfo);
  if (index == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  jobject ids = p.ObjField(object, m::fIDfieldIds);
  index->numFields = 0;
  if (ids != nullptr) {
    jsize n = p.env->GetArrayLength(static_cast<jintArray>(ids));
    if (n > QZ_MAX_INDEX_FIELDS) {
      /* The structure holds 16 field ids: a longer index is refused. */
      DropLocal(p.env, ids);
      return nullptr;
    }
    jint values[QZ_MAX_INDEX_FIELDS];
    p.env->GetIntArrayRegion(static_cast<jintArray>(ids), 0, n, values);
    if (!ClearJNIException(p.env, true)) {
      index->numFields = static_cast<QZULong32>(n);
      for (jsize i = 0; i < n; ++i) {
        index->fieldIds[i] = static_cast<QZInternalId>(values[i]);
      }
    }
    DropLocal(p.env, ids);
  }
  index->unique = p.BoolField(object, m::fIDunique) ? 1 : 0;
  TakeText(p.env, p.ObjField(object, m::fIDindexName), index->indexName, sizeof index->indexName);
  return index;
}

bool JIndexInfo::GetQZList(jobjectArray array, QZIndexList &list) {
  if (array == nullptr) {
    return true;
  }
  bool all = true;
  ReadArray(GetJNIEnv(), array, list.numItems, list.indexList, [&all](jobject item, QZIndexStruct &index) {
    all = GetQZStruct(item, &index) != nullptr && all;
  }, false);
  return all;
}

/* ---- archive and audit ---- */

jobject JArchiveInfo::NewObject(const QZArchiveInfoStruct *archive) {
  ObjPeer p(objc::JArchiveInfo);
  if (archive == nullptr || !p) {
    return nullptr;
  }
  const char *dest = ToDirectory(archive->archiveType) ? archive->archiveDest.dirPath
                     : (archive->archiveType & 1) != 0 ? archive->archiveDest.formName
                                                       : nullptr;
  jobject destination = CharToJString(dest);
  jobject day = DayInfoObject(&archive->archiveTime);
  jobject query = QualifierToJava(&archive->query);
  jobject from = CharToJString(archive->archiveFrom);
  jobject o = p.New(objm::JArchiveInfo::init_9, static_cast<jlong>(archive->enable),
                    static_cast<jlong>(archive->archiveType), destination, day, query, from);
  DropLocals(p.env, {destination, day, query, from});
  return o;
}

QZArchiveInfoStruct *JArchiveInfo::GetQZStruct(jobject object, QZArchiveInfoStruct *archive) {
  namespace m = objm::JArchiveInfo;
  ObjPeer p(objc::JArchiveInfo);
  if (archive == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  archive->enable = static_cast<QZULong32>(p.LongField(object, m::m_enable));
  archive->archiveType = static_cast<QZULong32>(p.LongField(object, m::m_archiveType));
  if ((archive->archiveType & (1 | QZ_ARCHIVE_DIR_MASK)) != 0) {
    jobject dest = p.Obj(object, m::getArchiveDest);
    if (dest == nullptr) {
      return archive;
    }
    if (ToDirectory(archive->archiveType)) {
      /* Bits 4 and 8 own a directory path, also with bit 1 set. */
      archive->archiveDest.dirPath = static_cast<char *>(std::calloc(1, sizeof(QZNameType)));
      if (archive->archiveDest.dirPath != nullptr) {
        TakeText(p.env, dest, archive->archiveDest.dirPath, sizeof(QZNameType));
        dest = nullptr;
      }
    } else {
      TakeText(p.env, dest, archive->archiveDest.formName, sizeof archive->archiveDest.formName);
      dest = nullptr;
    }
    DropLocal(p.env, dest);
  }
  jobject day = p.ObjField(object, m::m_archiveTmInfo);
  DayInfoRead(day, &archive->archiveTime);
  DropLocal(p.env, day);
  TakeText(p.env, p.Obj(object, m::getArchiveFrom), archive->archiveFrom, sizeof archive->archiveFrom, true);
  return archive;
}

jobject JAuditInfo::NewObject(const QZAuditInfoStruct *audit) {
  ObjPeer p(objc::JAuditInfo);
  if (audit == nullptr || !p) {
    return nullptr;
  }
  jobject form = CharToJString(audit->formName);
  jobject query = QualifierToJava(&audit->query);
  jobject o = p.New(objm::JAuditInfo::init_6, static_cast<jlong>(audit->enable), static_cast<jlong>(audit->style),
                    form, query);
  DropLocals(p.env, {form, query});
  return o;
}

QZAuditInfoStruct *JAuditInfo::GetQZStruct(jobject object, QZAuditInfoStruct *audit) {
  namespace m = objm::JAuditInfo;
  ObjPeer p(objc::JAuditInfo);
  if (audit == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  audit->enable = static_cast<QZULong32>(p.LongField(object, m::m_enable));
  audit->style = static_cast<QZULong32>(p.LongField(object, m::m_style));
  TakeText(p.env, p.Obj(object, m::getAuditForm), audit->formName, sizeof audit->formName, true);
  return audit;
}

long long JArchiveInfo::getEnable() const {
  ObjPeer p(objc::JArchiveInfo);
  return p && p.Is(m_object) ? p.LongField(m_object, objm::JArchiveInfo::m_enable) : 0;
}

void JArchiveInfo::setEnable(long long enable) const {
  ObjPeer p(objc::JArchiveInfo);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JArchiveInfo::setEnable, static_cast<jlong>(enable));
  }
}

long long JAuditInfo::getEnable() const {
  ObjPeer p(objc::JAuditInfo);
  return p && p.Is(m_object) ? p.LongField(m_object, objm::JAuditInfo::m_enable) : 0;
}

void JAuditInfo::setEnable(long long enable) const {
  ObjPeer p(objc::JAuditInfo);
  if (p && p.Is(m_object)) {
    p.Void(m_object, objm::JAuditInfo::setEnable, static_cast<jlong>(enable));
  }
}

QZJNI_END
