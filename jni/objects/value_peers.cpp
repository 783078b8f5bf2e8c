/*
 * The typed value (Value) both ways, by data type, and its list form. The
 * component objects a value holds (diary, byte list, attachment, currency,
 * date, time of day, timestamp) come from their own peers
 * (value_components.cpp, currency_peers.cpp).
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "value_peers.h"

QZJNI_BEGIN

namespace {

namespace m = objm::JValue;

/* A Value through constructor `ctor` with one component object, whose
 * local reference is then deleted. */
jobject WithComponent(const ObjPeer &p, int ctor, jobject component) {
  jobject o = p.New(ctor, component);
  DropLocal(p.env, component);
  return o;
}

template <class T>
T *Zeroed() {
  return static_cast<T *>(std::calloc(1, sizeof(T)));
}

}  // namespace

jobject JValue::NewObject(const QZValueStruct *value) {
  ObjPeer p(objc::JValue);
  if (value == nullptr || !p) {
    return nullptr;
  }
  const auto &u = value->u;
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL:
      return p.New(m::mIDDefConstructor);
    case QZ_DATA_TYPE_KEYWORD: {
      jobject o = p.New(m::mIDDefConstructor);
      if (o != nullptr) {
        p.Void(o, m::mIDsetKeyword, static_cast<jint>(u.keyNum));
      }
      return o;
    }
    case QZ_DATA_TYPE_INTEGER:
      return p.New(m::mIDIntegerCon, static_cast<jint>(u.intVal));
    case QZ_DATA_TYPE_REAL:
      return p.New(m::mIDDoubleCon, static_cast<jdouble>(u.realVal));
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      return WithComponent(p, m::mIDStringCon, CharToJString(u.charVal));
    case QZ_DATA_TYPE_DIARY:
      return WithComponent(p, m::mIDDiaryCon, JDiary::NewObject(u.diaryVal));
    case QZ_DATA_TYPE_ENUM:
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_ULONG:
      /* The type code itself, then the unsigned 32-bit value widened with
       * zeros (enumVal, maskVal and ulongVal share their place). */
      return p.New(m::mIDLongCon, static_cast<jint>(value->dataType), static_cast<jlong>(u.enumVal));
    case QZ_DATA_TYPE_TIME:
      return WithComponent(p, m::mIDTimestampCon, TimestampObject(u.timeVal));
    case QZ_DATA_TYPE_BYTES:
      return WithComponent(p, m::mIDBytesCon, u.byteListVal ? JByteListInfo::NewObject(*u.byteListVal) : nullptr);
    case QZ_DATA_TYPE_DECIMAL: {
      jobject text = CharToJString(u.decimalVal);
      jobject o = p.New(m::mIDDecimalCon, static_cast<jint>(QZ_DATA_TYPE_DECIMAL), text);
      DropLocal(p.env, text);
      return o;
    }
    case QZ_DATA_TYPE_ATTACH:
      return WithComponent(p, m::mIDAttachmentCon, u.attachVal ? JAttachmentInfo::NewObject(u.attachVal) : nullptr);
    case QZ_DATA_TYPE_CURRENCY:
      return WithComponent(p, m::mIDCurrencyCon, u.currencyVal ? JCurrencyInfo::NewObject(u.currencyVal) : nullptr);
    case QZ_DATA_TYPE_DATE:
      return WithComponent(p, m::mIDDateCon, JDateInfo::NewObject(u.dateVal));
    case QZ_DATA_TYPE_TIMEOFDAY:
      return WithComponent(p, m::mIDTimeCon, JTime::NewObject(u.timeOfDayVal));
    case QZ_DATA_TYPE_COORDS: {
      /* The points travel as a java.util.List of CoordinateInfo. */
      jobjectArray points = u.coordListVal ? JCoordinateInfo::NewObjects(*u.coordListVal) : nullptr;
      jobject list = ArrayToList(p.env, points);
      DropLocal(p.env, points);
      return WithComponent(p, m::mIDCoordinatesCon, list);
    }
    default:
      /* The field kinds without a value have no Java form. */
      return nullptr;
  }
}

void JValue::GetValue(jobject object, QZValueStruct *value) {
  ObjPeer p(objc::JValue);
  if (object == nullptr || value == nullptr || !p || !p.Is(object)) {
    return;
  }
  auto &u = value->u;
  value->dataType = static_cast<QZULong32>(p.Int(object, m::mIDgetType));
  switch (value->dataType) {
    case QZ_DATA_TYPE_NULL:
      return;
    case QZ_DATA_TYPE_KEYWORD:
      u.keyNum = static_cast<QZULong32>(p.Int(object, m::mIDgetKeywordValue));
      break;
    case QZ_DATA_TYPE_INTEGER:
      u.intVal = p.Int(object, m::mIDgetIntValue);
      break;
    case QZ_DATA_TYPE_REAL:
      u.realVal = p.Double(object, m::mIDgetDoubleValue);
      break;
    case QZ_DATA_TYPE_CHAR:
    case QZ_DATA_TYPE_VIEW:
    case QZ_DATA_TYPE_DISPLAY:
      u.charVal = TakeText(p.env, p.Obj(object, m::mIDgetValue));
      break;
    case QZ_DATA_TYPE_DIARY: {
      jobject diary = p.Obj(object, m::mIDgetValue);
      u.diaryVal = nullptr;
      JDiary::toString(diary, &u.diaryVal);
      DropLocal(p.env, diary);
      break;
    }
    case QZ_DATA_TYPE_ENUM:
      u.enumVal = static_cast<QZULong32>(p.Int(object, m::mIDgetEnumValue));
      break;
    case QZ_DATA_TYPE_TIME:
      u.timeVal = static_cast<QZTimestamp>(p.Long(object, m::mIDgetTimestampValue));
      break;
    case QZ_DATA_TYPE_BITMASK:
    case QZ_DATA_TYPE_ULONG:
      u.ulongVal = static_cast<QZULong32>(p.Long(object, m::mIDgetLongValue));
      break;
    case QZ_DATA_TYPE_DECIMAL:
      u.decimalVal = TakeText(p.env, p.Obj(object, m::mIDgetDecimalStringValue));
      break;
    case QZ_DATA_TYPE_DATE:
      u.dateVal = p.Int(object, m::mIDgetDateValue);
      break;
    case QZ_DATA_TYPE_TIMEOFDAY:
      u.timeOfDayVal = static_cast<QZTime>(p.Long(object, m::mIDgetTimeValue));
      break;
    case QZ_DATA_TYPE_BYTES:
    case QZ_DATA_TYPE_ATTACH:
    case QZ_DATA_TYPE_CURRENCY:
    case QZ_DATA_TYPE_COORDS: {
      jobject component = p.Obj(object, m::mIDgetValue);
      if (value->dataType == QZ_DATA_TYPE_BYTES) {
        u.byteListVal = component ? Zeroed<QZByteList>() : nullptr;
        if (u.byteListVal != nullptr) {
          JByteListInfo::GetValue(component, *u.byteListVal);
        }
      } else if (value->dataType == QZ_DATA_TYPE_ATTACH) {
        u.attachVal = component ? Zeroed<QZAttachStruct>() : nullptr;
        if (u.attachVal != nullptr) {
          JAttachmentInfo::GetValue(component, *u.attachVal);
        }
      } else if (value->dataType == QZ_DATA_TYPE_CURRENCY) {
        u.currencyVal = component ? Zeroed<QZCurrencyStruct>() : nullptr;
        if (u.currencyVal != nullptr) {
          JCurrencyInfo::GetValue(component, *u.currencyVal);
        }
      } else {
        /* The points, from a java.util.List or an array of CoordinateInfo. */
        u.coordListVal = component ? Zeroed<QZCoordList>() : nullptr;
        if (u.coordListVal != nullptr) {
          JCoordinateInfo::GetValues(component, *u.coordListVal);
        }
      }
      DropLocal(p.env, component);
      break;
    }
    default:
      /* Field kinds without a value: the type alone. */
      break;
  }
  ReportJNIException();
}

QZValueStruct *JValue::GetQZStruct(jobject object, QZValueStruct *value) {
  if (value == nullptr) {
    return nullptr;
  }
  std::memset(value, 0, sizeof *value);
  if (object == nullptr) {
    return nullptr;
  }
  GetValue(object, value);
  ReportJNIException();
  return value;
}

void JValue::GetValues(jobjectArray array, QZValueList &list) {
  list.numItems = 0;
  list.valueList = nullptr;
  /* A null element leaves its value NULL. */
  ReadArray(GetJNIEnv(), array, list.numItems, list.valueList,
            [](jobject item, QZValueStruct &value) { GetValue(item, &value); }, false);
}

jobjectArray JValue::NewObjects(const QZValueList *list) {
  ObjPeer p(objc::JValue);
  if (list == nullptr || !p) {
    return nullptr;
  }
  /* A value without a Java form leaves its slot null. */
  return BuildArray(p, static_cast<int>(list->numItems), [&](int i) { return NewObject(&list->valueList[i]); },
                    false);
}

QZJNI_END
