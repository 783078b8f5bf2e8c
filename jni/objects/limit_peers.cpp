/*
 * Field limits both ways: one Java class per kind of limit, chosen by the
 * field's data type (JFieldLimitInfo). Data types without a limit class
 * give a null FieldLimit and read back as the data type alone.
 */
#include <cstdlib>
#include <cstring>

#include "jni_lists.h"
#include "jni_text.h"
#include "limit_peers.h"
#include "value_peers.h"

QZJNI_BEGIN

/* ---- dispatch ---- */

jobject JFieldLimitInfo::NewObject(const QZFieldLimitStruct *limit) {
  if (limit == nullptr) {
    return nullptr;
  }
  const auto &u = limit->u;
  switch (limit->dataType) {
    case QZ_DATA_TYPE_INTEGER: return JIntegerLimitInfo::NewObject(&u.intLimits);
    case QZ_DATA_TYPE_REAL: return JRealLimitInfo::NewObject(&u.realLimits);
    case QZ_DATA_TYPE_CHAR: return JCharLimitInfo::NewObject(&u.charLimits);
    case QZ_DATA_TYPE_DIARY: return JDiaryLimitInfo::NewObject(&u.diaryLimits);
    case QZ_DATA_TYPE_ENUM: return JEnumLimitInfo::NewObject(&u.enumLimits);
    case QZ_DATA_TYPE_DECIMAL: return JDecimalLimitInfo::NewObject(&u.decimalLimits);
    case QZ_DATA_TYPE_ATTACH: return JAttachmentLimitInfo::NewObject(&u.attachLimits);
    case QZ_DATA_TYPE_CURRENCY: return JCurrencyLimitInfo::NewObject(&u.currencyLimits);
    case QZ_DATA_TYPE_TABLE: return JTableLimitInfo::NewObject(&u.tableLimits);
    case QZ_DATA_TYPE_COLUMN: return JColumnLimitInfo::NewObject(&u.columnLimits);
    case QZ_DATA_TYPE_VIEW: return JViewLimits::NewObject(&u.viewLimits);
    case QZ_DATA_TYPE_DISPLAY: return JDisplayLimits::NewObject(&u.displayLimits);
    default: return nullptr;
  }
}

void JFieldLimitInfo::GetValue(jobject object, QZFieldLimitStruct *limit) {
  ObjPeer p(objc::JFieldLimitInfo);
  if (limit == nullptr || !p || !p.Is(object)) {
    return;
  }
  limit->dataType = static_cast<QZULong32>(p.Int(object, objm::JFieldLimitInfo::mIDgetDataType));
  auto &u = limit->u;
  switch (limit->dataType) {
    case QZ_DATA_TYPE_INTEGER: JIntegerLimitInfo::GetQZStruct(object, &u.intLimits); break;
    case QZ_DATA_TYPE_REAL: JRealLimitInfo::GetQZStruct(object, &u.realLimits); break;
    case QZ_DATA_TYPE_CHAR: JCharLimitInfo::GetQZStruct(object, &u.charLimits); break;
    case QZ_DATA_TYPE_DIARY: JDiaryLimitInfo::GetQZStruct(object, &u.diaryLimits); break;
    case QZ_DATA_TYPE_ENUM: JEnumLimitInfo::GetEnumValues(object, &u.enumLimits); break;
    case QZ_DATA_TYPE_DECIMAL: JDecimalLimitInfo::GetQZStruct(object, &u.decimalLimits); break;
    case QZ_DATA_TYPE_ATTACH: JAttachmentLimitInfo::GetQZStruct(object, &u.attachLimits); break;
    case QZ_DATA_TYPE_CURRENCY: JCurrencyLimitInfo::GetQZStruct(object, &u.currencyLimits); break;
    case QZ_DATA_TYPE_TABLE: JTableLimitInfo::GetQZStruct(object, &u.tableLimits); break;
    case QZ_DATA_TYPE_COLUMN: JColumnLimitInfo::GetQZStruct(object, &u.columnLimits); break;
    case QZ_DATA_TYPE_VIEW: JViewLimits::GetQZStruct(object, &u.viewLimits); break;
    case QZ_DATA_TYPE_DISPLAY: JDisplayLimits::GetQZStruct(object, &u.displayLimits); break;
    default: break;
  }
}

/* ---- the kinds ---- */

jobject JIntegerLimitInfo::NewObject(const QZIntegerLimitsStruct *in) {
  ObjPeer p(objc::JIntegerLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JIntegerLimitInfo::mIDconstructor, static_cast<jlong>(in->rangeLow),
               static_cast<jlong>(in->rangeHigh));
}

QZIntegerLimitsStruct *JIntegerLimitInfo::GetQZStruct(jobject object, QZIntegerLimitsStruct *out) {
  namespace m = objm::JIntegerLimitInfo;
  ObjPeer p(objc::JIntegerLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->rangeLow = static_cast<QZLong32>(p.Long(object, m::mIDgetLowRange));
  out->rangeHigh = static_cast<QZLong32>(p.Long(object, m::mIDgetHighRange));
  return out;
}

jobject JRealLimitInfo::NewObject(const QZRealLimitsStruct *in) {
  ObjPeer p(objc::JRealLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JRealLimitInfo::mIDconstructor, static_cast<jdouble>(in->rangeLow),
               static_cast<jdouble>(in->rangeHigh), static_cast<jint>(in->precision));
}

QZRealLimitsStruct *JRealLimitInfo::GetQZStruct(jobject object, QZRealLimitsStruct *out) {
  namespace m = objm::JRealLimitInfo;
  ObjPeer p(objc::JRealLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->rangeLow = p.Double(object, m::mIDgetLowRange);
  out->rangeHigh = p.Double(object, m::mIDgetHighRange);
  out->precision = p.Int(object, m::mIDgetPrecision);
  return out;
}

jobject JCharLimitInfo::NewObject(const QZCharLimitsStruct *in) {
  ObjPeer p(objc::JCharLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  jobject menu = CharToJString(in->charMenu);
  jobject pattern = CharToJString(in->pattern);
  jobject o = p.New(objm::JCharLimitInfo::mIDconstructor, static_cast<jint>(in->maxLength),
                    static_cast<jint>(in->menuStyle), static_cast<jint>(in->qbeMatchOperation), menu, pattern,
                    static_cast<jint>(in->fullTextOptions));
  DropLocals(p.env, {menu, pattern});
  return o;
}

QZCharLimitsStruct *JCharLimitInfo::GetQZStruct(jobject object, QZCharLimitsStruct *out) {
  namespace m = objm::JCharLimitInfo;
  ObjPeer p(objc::JCharLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->maxLength = static_cast<QZULong32>(p.Int(object, m::mIDgetMaxLength));
  out->menuStyle = static_cast<QZULong32>(p.Int(object, m::mIDgetMenuStyle));
  out->qbeMatchOperation = static_cast<QZULong32>(p.Int(object, m::mIDgetQBEMatch));
  TakeText(p.env, p.Obj(object, m::mIDgetCharMenu), out->charMenu, sizeof out->charMenu, true);
  out->pattern = TakeText(p.env, p.Obj(object, m::mIDgetPattern));
  out->fullTextOptions = static_cast<QZULong32>(p.Int(object, m::mIDgetFullTextOption));
  return out;
}

jobject JDiaryLimitInfo::NewObject(const QZDiaryLimitsStruct *in) {
  ObjPeer p(objc::JDiaryLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JDiaryLimitInfo::mIDconstructor, static_cast<jint>(in->fullTextOptions));
}

QZDiaryLimitsStruct *JDiaryLimitInfo::GetQZStruct(jobject object, QZDiaryLimitsStruct *out) {
  ObjPeer p(objc::JDiaryLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->fullTextOptions = static_cast<QZULong32>(p.Int(object, objm::JDiaryLimitInfo::mIDgetFullTextOption));
  return out;
}

jobject JEnumLimitInfo::NewObject(const QZEnumLimitsStruct *limits) {
  namespace m = objm::JEnumLimitInfo;
  ObjPeer p(objc::JEnumLimitInfo);
  if (limits == nullptr || !p) {
    return nullptr;
  }
  jobject items = nullptr;
  int ctor = 0;
  if (limits->listStyle == QZ_ENUM_STYLE_REGULAR) {
    items = QZNameListToJStrings(&limits->u.regularList);
    ctor = m::init_3;
  } else if (limits->listStyle == QZ_ENUM_STYLE_CUSTOM) {
    items = JEnumItem::NewObjects(&limits->u.customList);
    ctor = m::init_4;
  } else {
    return nullptr; /* the query style has no Java form */
  }
  ReportJNIException();
  jobject o = p.New(ctor, items);
  DropLocal(p.env, items);
  return o;
}

void JEnumLimitInfo::GetEnumValues(jobject object, QZEnumLimitsStruct *limits) {
  namespace m = objm::JEnumLimitInfo;
  ObjPeer p(objc::JEnumLimitInfo);
  if (limits == nullptr || !p || !p.Is(object)) {
    return;
  }
  limits->listStyle = static_cast<QZULong32>(p.Int(object, m::getEnumListStyle));
  if (limits->listStyle == QZ_ENUM_STYLE_REGULAR) {
    jobject names = p.Obj(object, m::getEnumRegularLimit);
    QZNameList &list = limits->u.regularList;
    list.numItems = 0;
    list.nameList = nullptr;
    ReadArray(p.env, names, list.numItems, list.nameList, [](jobject item, QZNameType &name) {
      jStringToChars(static_cast<jstring>(item), name, sizeof name);
    }, false);
    DropLocal(p.env, names);
  } else if (limits->listStyle == QZ_ENUM_STYLE_CUSTOM) {
    jobject items = p.Obj(object, m::getEnumCustomLimit);
    limits->u.customList.numItems = 0;
    limits->u.customList.enumItemList = nullptr;
    JEnumItem::GetQZList(static_cast<jobjectArray>(items), &limits->u.customList);
    DropLocal(p.env, items);
  }
}

jobject JDecimalLimitInfo::NewObject(const QZDecimalLimitsStruct *in) {
  ObjPeer p(objc::JDecimalLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  jobject low = CharToJString(in->rangeLow);
  jobject high = CharToJString(in->rangeHigh);
  jobject o = p.New(objm::JDecimalLimitInfo::mIDconstructor, low, high, static_cast<jint>(in->precision));
  DropLocals(p.env, {low, high});
  return o;
}

QZDecimalLimitsStruct *JDecimalLimitInfo::GetQZStruct(jobject object, QZDecimalLimitsStruct *out) {
  namespace m = objm::JDecimalLimitInfo;
  ObjPeer p(objc::JDecimalLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->rangeLow = TakeText(p.env, p.Obj(object, m::mIDgetLowRangeAsString));
  out->rangeHigh = TakeText(p.env, p.Obj(object, m::mIDgetHighRangeAsString));
  out->precision = p.Int(object, m::mIDgetPrecision);
  return out;
}

jobject JAttachmentLimitInfo::NewObject(const QZAttachLimitsStruct *in) {
  ObjPeer p(objc::JAttachmentLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  /* The full-text options stay on this side. */
  return p.New(objm::JAttachmentLimitInfo::mIDconstructor, static_cast<jlong>(in->maxSize),
               static_cast<jint>(in->attachType));
}

QZAttachLimitsStruct *JAttachmentLimitInfo::GetQZStruct(jobject object, QZAttachLimitsStruct *out) {
  namespace m = objm::JAttachmentLimitInfo;
  ObjPeer p(objc::JAttachmentLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->maxSize = static_cast<QZULong32>(p.Long(object, m::mIDgetMaxSize));
  out->attachType = static_cast<QZULong32>(p.Int(object, m::mIDgetAttachType));
  out->fullTextOptions = static_cast<QZULong32>(p.Int(object, m::mIDgetFullTextOption));
  return out;
}

jobject JCurrencyLimitInfo::NewObject(const QZCurrencyLimitsStruct *in) {
  ObjPeer p(objc::JCurrencyLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  jobject low = CharToJString(in->rangeLow);
  jobject high = CharToJString(in->rangeHigh);
  jobject functional = JCurrencyDetail::NewObjects(&in->functionalCurrencies);
  jobject allowable = JCurrencyDetail::NewObjects(&in->allowableCurrencies);
  jobject o = p.New(objm::JCurrencyLimitInfo::init_8, low, high, static_cast<jint>(in->precision), functional,
                    allowable);
  DropLocals(p.env, {low, high, functional, allowable});
  return o;
}

QZCurrencyLimitsStruct *JCurrencyLimitInfo::GetQZStruct(jobject object, QZCurrencyLimitsStruct *out) {
  namespace m = objm::JCurrencyLimitInfo;
  ObjPeer p(objc::JCurrencyLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->rangeLow = TakeText(p.env, p.Obj(object, m::getLowRangeAsString));
  out->rangeHigh = TakeText(p.env, p.Obj(object, m::getHighRangeAsString));
  out->precision = p.Int(object, m::getPrecision);
  jobject functional = p.Obj(object, m::getFunctional);
  JCurrencyDetail::GetQZCurrencyDetailList(static_cast<jobjectArray>(functional), out->functionalCurrencies);
  DropLocal(p.env, functional);
  jobject allowable = p.Obj(object, m::getAllowable);
  JCurrencyDetail::GetQZCurrencyDetailList(static_cast<jobjectArray>(allowable), out->allowableCurrencies);
  DropLocal(p.env, allowable);
  return out;
}

jobject JTableLimitInfo::NewObject(const QZTableLimitsStruct *in) {
  ObjPeer p(objc::JTableLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  jobject qualifier = QualifierToJava(&in->qualifier);
  jobject schema = CharToJString(in->schema);
  jobject server = CharToJString(in->server);
  jobject sampleSchema = CharToJString(in->sampleSchema);
  jobject sampleServer = CharToJString(in->sampleServer);
  jobject o = p.New(objm::JTableLimitInfo::mIDconstructor, static_cast<jint>(in->numColumns), qualifier,
                    static_cast<jint>(in->maxRetrieve), schema, server, sampleSchema, sampleServer);
  DropLocals(p.env, {qualifier, schema, server, sampleSchema, sampleServer});
  return o;
}

QZTableLimitsStruct *JTableLimitInfo::GetQZStruct(jobject object, QZTableLimitsStruct *out) {
  namespace m = objm::JTableLimitInfo;
  ObjPeer p(objc::JTableLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->numColumns = static_cast<QZULong32>(p.Int(object, m::mIDgetColumnCount));
  jobject qualifier = p.Obj(object, m::mIDgetQualifier);
  QualifierFromJava(qualifier, out->qualifier);
  DropLocal(p.env, qualifier);
  out->maxRetrieve = static_cast<QZULong32>(p.Int(object, m::mIDgetMaxRetrieve));
  TakeText(p.env, p.Obj(object, m::mIDgetForm), out->schema, sizeof out->schema);
  TakeText(p.env, p.Obj(object, m::mIDgetServer), out->server, sizeof out->server);
  TakeText(p.env, p.Obj(object, m::mIDgetSampleSchema), out->sampleSchema, sizeof out->sampleSchema);
  TakeText(p.env, p.Obj(object, m::mIDgetSampleServer), out->sampleServer, sizeof out->sampleServer);
  return out;
}

jobject JColumnLimitInfo::NewObject(const QZColumnLimitsStruct *in) {
  ObjPeer p(objc::JColumnLimitInfo);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JColumnLimitInfo::init_5, static_cast<jint>(in->parent), static_cast<jint>(in->dataField),
               static_cast<jint>(in->dataSource), static_cast<jint>(in->colLength));
}

QZColumnLimitsStruct *JColumnLimitInfo::GetQZStruct(jobject object, QZColumnLimitsStruct *out) {
  namespace m = objm::JColumnLimitInfo;
  ObjPeer p(objc::JColumnLimitInfo);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->parent = static_cast<QZInternalId>(p.IntField(object, m::m_parent));
  out->dataField = static_cast<QZInternalId>(p.IntField(object, m::m_dataField));
  out->dataSource = static_cast<QZULong32>(p.IntField(object, m::m_dataSource));
  out->colLength = static_cast<QZULong32>(p.IntField(object, m::m_colLength));
  return out;
}

jobject JViewLimits::NewObject(const QZViewLimits *in) {
  ObjPeer p(objc::JViewLimits);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JViewLimits::init_1, static_cast<jint>(in->maxLength));
}

QZViewLimits *JViewLimits::GetQZStruct(jobject object, QZViewLimits *out) {
  ObjPeer p(objc::JViewLimits);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->maxLength = static_cast<QZULong32>(p.Int(object, objm::JViewLimits::getMaxLength));
  return out;
}

jobject JDisplayLimits::NewObject(const QZDisplayLimits *in) {
  ObjPeer p(objc::JDisplayLimits);
  if (in == nullptr || !p) {
    return nullptr;
  }
  return p.New(objm::JDisplayLimits::init_1, static_cast<jint>(in->maxLength));
}

QZDisplayLimits *JDisplayLimits::GetQZStruct(jobject object, QZDisplayLimits *out) {
  ObjPeer p(objc::JDisplayLimits);
  if (out == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  out->maxLength = static_cast<QZULong32>(p.Int(object, objm::JDisplayLimits::getMaxLength));
  return out;
}

QZJNI_END
