/*
 * Currencies: a currency value with its functional currencies, currency
 * details (of currency limits) and currency parts (of operands). Codes are
 * at most three characters and a terminator on the API side.
 */
#include <cstdlib>
#include <cstring>

#include "jni_text.h"
#include "value_peers.h"

QZJNI_BEGIN

/* ---- FuncCurrencyInfo ---- */

jobject JFuncCurrencyInfo::NewObject(const QZFuncCurrencyStruct *currency) {
  ObjPeer p(objc::JFuncCurrencyInfo);
  if (currency == nullptr || !p) {
    return nullptr;
  }
  jobject value = CharToJString(currency->value);
  jobject code = CharToJString(currency->currencyCode);
  jobject o = p.New(objm::JFuncCurrencyInfo::init_4, value, code);
  DropLocal(p.env, value);
  DropLocal(p.env, code);
  return o;
}

jobjectArray JFuncCurrencyInfo::NewObjects(const QZFuncCurrencyList *list) {
  ObjPeer p(objc::JFuncCurrencyInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->funcCurrencyList[i]); });
}

QZFuncCurrencyStruct *JFuncCurrencyInfo::GetQZStruct(jobject object, QZFuncCurrencyStruct *currency) {
  namespace m = objm::JFuncCurrencyInfo;
  ObjPeer p(objc::JFuncCurrencyInfo);
  if (currency == nullptr || !p || !p.Is(object)) {
    return nullptr;
  }
  std::memset(currency, 0, sizeof *currency);
  currency->value = TakeText(p.env, p.Obj(object, m::getValueString));
  if (p.threw) {
    return nullptr;
  }
  TakeCurrencyCode(p.env, p.ObjField(object, m::m_currencyCode), currency->currencyCode);
  return p.threw ? nullptr : currency;
}

QZFuncCurrencyList *JFuncCurrencyInfo::GetQZList(jobject items, QZFuncCurrencyList *list) {
  if (list == nullptr) {
    return nullptr;
  }
  list->numItems = 0;
  list->funcCurrencyList = nullptr;
  if (items == nullptr) {
    return nullptr;
  }
  ReadArray(GetJNIEnv(), items, list->numItems, list->funcCurrencyList,
            [](jobject item, QZFuncCurrencyStruct &entry) { GetQZStruct(item, &entry); });
  ReportJNIException();
  return list;
}

/* ---- CurrencyInfo ---- */

jobject JCurrencyInfo::NewObject(const QZCurrencyStruct *currency) {
  ObjPeer p(objc::JCurrencyInfo);
  if (currency == nullptr || !p) {
    return nullptr;
  }
  /* The functional currencies travel as a java.util.List, as the class
   * declares them. */
  jobjectArray funcs = JFuncCurrencyInfo::NewObjects(&currency->funcCurrencyList);
  jobject funcList = ArrayToList(p.env, funcs);
  DropLocal(p.env, funcs);
  jobject date = TimestampObject(currency->conversionDate);
  jobject code = CharToJString(currency->currencyCode);
  jobject value = CharToJString(currency->value);
  jobject o = p.New(objm::JCurrencyInfo::init_5, value, code, date, funcList);
  DropLocals(p.env, {funcList, date, code, value});
  return o;
}

jobjectArray JCurrencyInfo::NewObjects(const QZCurrencyList *list) {
  ObjPeer p(objc::JCurrencyInfo);
  if (list == nullptr || !p) {
    return nullptr;
  }
  int count = static_cast<int>(list->numItems);
  bool failed = false;
  jobjectArray array = BuildArray(p, count, [&](int i) {
    jobject o = NewObject(&list->currencyList[i]);
    failed = failed || o == nullptr;
    return o;
  });
  /* All or nothing. */
  if (array != nullptr && failed) {
    DropLocal(p.env, array);
    return nullptr;
  }
  return array;
}

void JCurrencyInfo::GetValue(jobject object, QZCurrencyStruct &currency) {
  namespace m = objm::JCurrencyInfo;
  std::memset(&currency, 0, sizeof currency);
  ObjPeer p(objc::JCurrencyInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  currency.value = TakeText(p.env, p.Obj(object, m::getValueString));
  TakeCurrencyCode(p.env, p.ObjField(object, m::m_currencyCode), currency.currencyCode);
  jobject date = p.Obj(object, m::getConversionDate);
  if (date != nullptr) {
    currency.conversionDate = TimestampSeconds(date);
    DropLocal(p.env, date);
  }
  jobject funcs = p.ObjField(object, m::m_funcCurrencyList);
  JFuncCurrencyInfo::GetQZList(funcs, &currency.funcCurrencyList);
  DropLocal(p.env, funcs);
  if (p.threw) {
    /* A Java exception on the way: nothing half-read is kept. */
    FreeQZCurrencyStruct(&currency, false);
    std::memset(&currency, 0, sizeof currency);
  }
}

/* ---- CurrencyDetail ---- */

jobject JCurrencyDetail::NewObject(const QZCurrencyDetailStruct *detail) {
  ObjPeer p(objc::JCurrencyDetail);
  if (detail == nullptr || !p) {
    return nullptr;
  }
  jobject code = CharToJString(detail->currencyCode);
  if (code == nullptr) {
    ReportJNIException();
    return nullptr;
  }
  jobject o = p.New(objm::JCurrencyDetail::init_3, code, static_cast<jint>(detail->precision));
  DropLocal(p.env, code);
  return o;
}

jobjectArray JCurrencyDetail::NewObjects(const QZCurrencyDetailList *list) {
  ObjPeer p(objc::JCurrencyDetail);
  if (list == nullptr || !p) {
    return nullptr;
  }
  return BuildArray(p, static_cast<int>(list->numItems),
                    [&](int i) { return NewObject(&list->currencyDetailList[i]); }, false);
}

void JCurrencyDetail::GetQZCurrencyDetail(jobject object, QZCurrencyDetailStruct &detail) {
  namespace m = objm::JCurrencyDetail;
  ObjPeer p(objc::JCurrencyDetail);
  if (!p || !p.Is(object)) {
    return;
  }
  if (!TakeCurrencyCode(p.env, p.Obj(object, m::getCurrencyCode), detail.currencyCode)) {
    return;
  }
  detail.precision = p.Int(object, m::getPrecision);
}

void JCurrencyDetail::GetQZCurrencyDetailList(jobjectArray array, QZCurrencyDetailList &list) {
  list.numItems = 0;
  list.currencyDetailList = nullptr;
  QZULong32 filled = 0;
  ReadArray(GetJNIEnv(), array, list.numItems, list.currencyDetailList,
            [&filled](jobject item, QZCurrencyDetailStruct &entry) {
              GetQZCurrencyDetail(item, entry);
              ++filled;
            });
  bool complete = filled == list.numItems;
  /* All or nothing: a null element empties the list. */
  if (!complete) {
    std::free(list.currencyDetailList);
    list.numItems = 0;
    list.currencyDetailList = nullptr;
  }
}

/* ---- CurrencyPartInfo ---- */

jobject JCurrencyPartInfo::NewObject(const QZCurrencyPartStruct *part) {
  ObjPeer p(objc::JCurrencyPartInfo);
  if (part == nullptr || !p) {
    return nullptr;
  }
  jobject code = CharToJString(part->currencyCode);
  if (code == nullptr) {
    ReportJNIException();
    return nullptr;
  }
  jobject o = p.New(objm::JCurrencyPartInfo::init_4, static_cast<jint>(part->fieldId),
                    static_cast<jint>(part->partTag), code);
  DropLocal(p.env, code);
  return o;
}

void JCurrencyPartInfo::GetQZCurrencyPart(jobject object, QZCurrencyPartStruct &part) {
  namespace m = objm::JCurrencyPartInfo;
  ObjPeer p(objc::JCurrencyPartInfo);
  if (!p || !p.Is(object)) {
    return;
  }
  part.fieldId = static_cast<QZInternalId>(p.Int(object, m::getFieldId));
  part.partTag = static_cast<QZULong32>(p.Int(object, m::getPartTag));
  TakeCurrencyCode(p.env, p.Obj(object, m::getCurrencyCode), part.currencyCode);
}

QZJNI_END
