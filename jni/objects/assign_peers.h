/*
 * Peers of the assignments: where a value written by a workflow action comes
 * from (AssignInfo, by kind through the assignment union of the structures
 * library), the field/assignment pairs of set-fields actions
 * (FieldAssignInfo), the field of another entry (AssignFieldInfo), and the
 * arithmetic, function, SQL, filter-API and DDE sources (ArithOpAssignInfo,
 * FunctionAssignInfo, AssignSQLInfo, AssignFilterApiInfo, DDEAction; the
 * last also serves the DDE action of an active link).
 *
 * To Java: NewObject/NewObjects read an API structure and give a new local
 * reference (null for a missing structure or a class that did not resolve).
 * From Java: GetQZStruct/GetQZList fill a structure the caller owns (handed
 * in zeroed); what they allocate in it is released with its FreeQZ*
 * routine. The allocating GetQZStruct forms allocate the record before they
 * look at the Java object, so an owned sub-record is always there after the
 * conversion (all zero for a null Java member), unless memory ran out.
 * Java exceptions never leave a conversion: they are described and cleared.
 *
 * Assignments nest (arithmetic operands, function parameters, filter-API
 * inputs). A conversion that nests deeper than kMaxAssignNesting levels, or
 * deeper than the calling thread's stack holds (a cyclic Java object, say),
 * fails whole: its outermost assignment gives null to Java, or comes back
 * from Java released and zeroed (GetQZStruct then gives null), and the
 * failure is described on the standard error stream.
 */
#ifndef QZ_JNI_OBJECTS_ASSIGN_PEERS_H
#define QZ_JNI_OBJECTS_ASSIGN_PEERS_H

#include "peer_objects.h"
#include "qzapi_qual.h"

QZJNI_BEGIN

constexpr int kMaxAssignNesting = 1000;

class JAssignInfo {
 public:
  explicit JAssignInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZAssignStruct *assign);
  /* Null for a null `assigns`; an empty AssignInfo[] for a count of 0. */
  static jobjectArray NewObjects(const QZAssignStruct *assigns, QZULong32 count);
  static QZAssignStruct *GetQZStruct(jobject object, QZAssignStruct *assign);
  /* `items`: an AssignInfo[] (or a java.util.List of them). Sets *assigns
   * to null first; a null `items` then leaves *count alone, otherwise
   * *count becomes its length and *assigns a zeroed block of that many, a
   * null element ending the walk (later entries stay zeroed). Gives
   * *assigns. */
  static QZAssignStruct *GetQZList(jobject items, QZAssignStruct **assigns, QZULong32 *count);
  /* The Java setters of the held object. */
  void setAssignType(int kind) const;
  void setProcess(const char *process) const;

 private:
  jobject m_object;
};

class JFieldAssignInfo {
 public:
  explicit JFieldAssignInfo(jobject object) : m_object(object) {}
  static jobject NewObject(const QZFieldAssignStruct *pair);
  static jobjectArray NewObjects(const QZFieldAssignList *list);
  static QZFieldAssignStruct *GetQZStruct(jobject object, QZFieldAssignStruct *pair);
  /* `items`: a FieldAssignInfo[] (or a java.util.List of them); the list is
   * emptied first and a null `items` leaves it empty. */
  static QZFieldAssignList *GetQZList(jobject items, QZFieldAssignList *list);
  /* The Java setters of the held object (the assignment converted first). */
  void setFieldId(int fieldId) const;
  void setAssignment(const QZAssignStruct *assign) const;

 private:
  jobject m_object;
};

class JAssignFieldInfo {
 public:
  static jobject NewObject(const QZAssignFieldStruct *field);
  static QZAssignFieldStruct *GetQZStruct(jobject object, QZAssignFieldStruct *field);
  static QZAssignFieldStruct *GetQZStruct(jobject object, QZAssignFieldStruct **field);
};

class JArithOpAssignInfo {
 public:
  static jobject NewObject(const QZArithOpAssignStruct *op);
  static QZArithOpAssignStruct *GetQZStruct(jobject object, QZArithOpAssignStruct *op);
  static QZArithOpAssignStruct *GetQZStruct(jobject object, QZArithOpAssignStruct **op);
};

class JFunctionAssignInfo {
 public:
  static jobject NewObject(const QZFunctionAssignStruct *function);
  static jobjectArray NewObjects(const QZFunctionAssignStruct *functions, QZULong32 count);
  static QZFunctionAssignStruct *GetQZStruct(jobject object, QZFunctionAssignStruct *function);
  static QZFunctionAssignStruct *GetQZStruct(jobject object, QZFunctionAssignStruct **function);
};

class JAssignSQLInfo {
 public:
  static jobject NewObject(const QZAssignSQLStruct *sql);
  static QZAssignSQLStruct *GetQZStruct(jobject object, QZAssignSQLStruct *sql);
  static QZAssignSQLStruct *GetQZStruct(jobject object, QZAssignSQLStruct **sql);
};

class JAssignFilterApiInfo {
 public:
  static jobject NewObject(const QZAssignFilterApiStruct *filterApi);
  static QZAssignFilterApiStruct *GetQZStruct(jobject object, QZAssignFilterApiStruct *filterApi);
  static QZAssignFilterApiStruct *GetQZStruct(jobject object, QZAssignFilterApiStruct **filterApi);
};

class JDDEAction {
 public:
  static jobject NewObject(const QZDDEStruct *dde);
  static QZDDEStruct *GetQZStruct(jobject object, QZDDEStruct *dde);
  static QZDDEStruct *GetQZStruct(jobject object, QZDDEStruct **dde);
};

QZJNI_END

#endif
