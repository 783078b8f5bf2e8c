/*
 * The peers of a Java qualification tree (QualifierInfo) and of a workflow
 * lock (WorkflowLockInfo).
 */
#ifndef QZ_JNI_RUNTIME_QUALIFIER_PEER_H
#define QZ_JNI_RUNTIME_QUALIFIER_PEER_H

#include "peer_table.h"
#include "qzapi.h"

QZJNI_BEGIN

extern const char *const kJQualifierInfoName;
extern const char *const kJWorkflowLockInfoName;

class JQualifierInfo : public JTablePeer<&kJQualifierInfoName> {
 public:
  using JTablePeer::JTablePeer;
  /* The QualifierInfo tree of a qualifier: AND and OR need both operands,
   * NOT its operand, a relational operation its record, a from-field
   * qualifier a field id; anything else (and a tree deeper than the
   * variant form allows) gives null. */
  static jobject NewObject(const QZQualifierStruct *qualifier);
  /* Zero-fills the structure, then reads the object's variant into it;
   * null for a null structure or object. */
  static QZQualifierStruct *GetQZStruct(jobject object, QZQualifierStruct *qualifier);
  static void GetValue(jobject object, QZQualifierStruct &qualifier);
  /* getLeftOperand, getRightOperand, getNotOperand,
   * getRelationalOperationInfo of an object (null for a null object). */
  static jobject GetOperandLeft(jobject object);
  static jobject GetOperandRight(jobject object);
  static jobject GetOperandNot(jobject object);
  static jobject GetOperandRelOp(jobject object);
  /* setLeftOperand / setRightOperand of the held object with the tree of
   * the qualifier. */
  void setOperandLeft(const QZQualifierStruct *qualifier) const;
  void setOperandRight(const QZQualifierStruct *qualifier) const;
};

class JWorkflowLockInfo : public JTablePeer<&kJWorkflowLockInfoName> {
 public:
  using JTablePeer::JTablePeer;
  static jobject NewObject(const QZWorkflowLockStruct *lock);
  /* Zero-fills the structure; lock type from getLockType, key from the
   * field m_lockKey (cut to 30); null for a null structure or object. */
  static QZWorkflowLockStruct *GetQZStruct(jobject object, QZWorkflowLockStruct *lock);
  /* getLockType() / setLockType(int) of the object (0 and nothing for a
   * null object). */
  static int getLockType(jobject object);
  static void setLockType(jobject object, int type);
  /* The field m_lockKey into a buffer of 31 bytes (empty for a null key or
   * object) / a new String of the text (null for a null text). */
  static void getLockKey(jobject object, char *buffer);
  static void setLockKey(jobject object, const char *text);
};

QZJNI_END

#endif
