/*
 * Peers of the typed value and its components (Value, Diary, ByteListInfo,
 * AttachmentInfo, CurrencyInfo, FuncCurrencyInfo, CurrencyDetail, DateInfo,
 * Time, CoordinateInfo, DiaryInfo, StatusHistoryInfo, EnumItem) and of the
 * pieces of a qualification below its node (operands, arithmetic and
 * relational operations, queries, status-history operands, currency parts,
 * qualifications from a field).
 *
 * To Java: NewObject/NewObjects read an API structure and give a new local
 * reference (null for a missing structure or a class that did not resolve).
 * From Java: GetValue/GetQZStruct/GetQZList fill a structure the caller
 * owns; what they allocate in it is released with its FreeQZ* routine.
 * Java exceptions never leave a conversion: they are described and cleared.
 */
#ifndef QZ_JNI_OBJECTS_VALUE_PEERS_H
#define QZ_JNI_OBJECTS_VALUE_PEERS_H

#include "peer_objects.h"

QZJNI_BEGIN

class JValue {
 public:
  static jobject NewObject(const QZValueStruct *value);
  static jobjectArray NewObjects(const QZValueList *list);
  static void GetValue(jobject object, QZValueStruct *value);
  static void GetValues(jobjectArray array, QZValueList &list);
  static QZValueStruct *GetQZStruct(jobject object, QZValueStruct *value);
};

class JDiary {
 public:
  static jobject NewObject(const char *text);
  static void toString(jobject object, char **text);
};

class JByteListInfo {
 public:
  static jobject NewObject(const QZByteList &list);
  static void GetValue(jobject object, QZByteList &list);
};

class JAttachmentInfo {
 public:
  static jobject NewObject(const QZAttachStruct *attach);
  static void GetValue(jobject object, QZAttachStruct &attach);
  static void SetValue(jobject object, const QZLocStruct *loc);
  static void GetLocationInfo(jobject object, QZLocStruct *loc);
};

class JFuncCurrencyInfo {
 public:
  static jobject NewObject(const QZFuncCurrencyStruct *currency);
  static jobjectArray NewObjects(const QZFuncCurrencyList *list);
  static QZFuncCurrencyStruct *GetQZStruct(jobject object, QZFuncCurrencyStruct *currency);
  /* `items`: a FuncCurrencyInfo[] or a java.util.List of them. */
  static QZFuncCurrencyList *GetQZList(jobject items, QZFuncCurrencyList *list);
};

class JCurrencyInfo {
 public:
  static jobject NewObject(const QZCurrencyStruct *currency);
  /* All or nothing: null when any element fails. */
  static jobjectArray NewObjects(const QZCurrencyList *list);
  static void GetValue(jobject object, QZCurrencyStruct &currency);
};

class JCurrencyDetail {
 public:
  static jobject NewObject(const QZCurrencyDetailStruct *detail);
  static jobjectArray NewObjects(const QZCurrencyDetailList *list);
  static void GetQZCurrencyDetail(jobject object, QZCurrencyDetailStruct &detail);
  /* All or nothing: a null element empties the list. */
  static void GetQZCurrencyDetailList(jobjectArray array, QZCurrencyDetailList &list);
};

class JDateInfo {
 public:
  static jobject NewObject(int day);
  static void SetValue(jobject object, int day);
  static void GetValue(jobject object, int *day);
};

class JTime {
 public:
  explicit JTime(jobject object) : m_object(object) {}
  static jobject NewObject(long seconds);
  void setValue(long seconds) const;
  long getValue() const;
  static long toLong(jobject object);
  static void GetQZStruct(jobject object, long *seconds);
  static void SetValue(jobject object, long seconds);

 private:
  jobject m_object;
};

class JCoordinateInfo {
 public:
  static jobjectArray NewObjects(const QZCoordList &list);
  /* `array`: a CoordinateInfo[] or a java.util.List of them. */
  static void GetValues(jobject array, QZCoordList &list);
};

class JDiaryInfo {
 public:
  static jobject NewObject(const QZDiaryStruct *diary);
  static jobjectArray NewObjects(const QZDiaryList *list);
  static QZDiaryStruct *GetQZStruct(jobject object, QZDiaryStruct *diary);
  static QZDiaryList *GetQZList(jobjectArray array, QZDiaryList *list);
};

class JStatusHistoryInfo {
 public:
  static jobject NewObject(const QZStatusHistoryStruct *history);
  static jobjectArray NewObjects(const QZStatusHistoryList *list);
  static QZStatusHistoryStruct *GetQZStruct(jobject object, QZStatusHistoryStruct *history);
  static QZStatusHistoryList *GetQZList(jobjectArray array, QZStatusHistoryList *list);
};

class JEnumItem {
 public:
  static jobject NewObject(const QZEnumItemStruct *item);
  static jobjectArray NewObjects(const QZEnumItemList *list);
  static void GetQZStruct(jobject object, QZEnumItemStruct *item);
  static void GetQZList(jobjectArray array, QZEnumItemList *list);
};

/* ---- pieces of a qualification ---- */

class JArithmeticOrRelationalOperand {
 public:
  static jobject NewObject(const QZFieldValueOrArithStruct *operand);
  static void GetValue(jobject object, QZFieldValueOrArithStruct &operand);
};

class JArithmeticOperationInfo {
 public:
  static jobject NewObject(const QZArithOpStruct *op);
  static void GetValue(jobject object, QZArithOpStruct &op);
  static jobject GetOperandLeft(jobject object);
  static jobject GetOperandRight(jobject object);
};

class JRelationalOperationInfo {
 public:
  static jobject NewObject(const QZRelOpStruct *op);
  static void GetValue(jobject object, QZRelOpStruct &op);
  static jobject GetOperandLeft(jobject object);
  static jobject GetOperandRight(jobject object);
};

class JQueryInfo {
 public:
  static jobject NewObject(const QZQueryValueStruct *query);
  static void GetQZStruct(jobject object, QZQueryValueStruct &query);
};

class JQualifierFromFieldInfo {
 public:
  static jobject NewObject(unsigned long fieldId);
  static unsigned long GetValue(jobject object);
};

class JStatusHistoryValue {
 public:
  static jobject NewObject(const QZStatHistoryValue *value);
  static void GetValue(jobject object, QZStatHistoryValue &value);
  static QZStatHistoryValue *GetQZStruct(jobject object, QZStatHistoryValue *value);
};

class JCurrencyPartInfo {
 public:
  static jobject NewObject(const QZCurrencyPartStruct *part);
  static void GetQZCurrencyPart(jobject object, QZCurrencyPartStruct &part);
};

QZJNI_END

#endif
