/*
 * QualifierInfo trees built from qualifiers (one level per call, each
 * counted against the variant form's nesting bound) and read back through the variant form; workflow
 * locks.
 */
#include "qualifier_peer.h"

#include <cstring>

#include "jni_text.h"
#include "object_services.h"
#include "type_mgr.h"
#include "variant_layouts.h"

// Builds Java objects from native qualifier and lock structures, and fills such structures from
// Java objects. A qualifier goes out node by node: Tree recurses into the operands and hands the
// resulting objects to a constructor through Make. It comes back in one step, its variant decoded
// straight into the structure. Both peers reach Java through the ids in their class's member
// table, so the table has to be resolved first; a step whose id is null is skipped or gives null
// or 0.
QZJNI_BEGIN

const char *const kJQualifierInfoName = "JQualifierInfo";
const char *const kJWorkflowLockInfoName = "JWorkflowLockInfo";

namespace {

// Positions in the class's member table. They have to change together with the table's order,
// since nothing here checks that an index still names the intended member.
enum { kQualOperands = 4, kQualRelOp = 5, kQualFromField = 6, kQualSetLeft = 9, kQualSetRight = 10,
       kQualGetLeft = 11, kQualGetRight = 12, kQualGetNot = 13, kQualGetRelOp = 14 };
enum { kLockType = 0, kLockKey = 1, kLockInit = 3, kLockGetType = 6, kLockSetType = 7 };
constexpr int kLockKeySize = 31;

// The arguments travel through C varargs, which JNI does not check against the constructor's
// signature, so each must already have the exact JNI type; hence the casts to jint and jobject at
// the calls.
template <class... A>
jobject Make(int index, A... args) {
  JPeerClass &c = JQualifierInfo::Class();
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || c.classRef == nullptr || c.members[index].methodId == nullptr) {
    return nullptr;
  }
  jobject object = env->NewObject(c.classRef, c.members[index].methodId, args...);
  return ClearJNIException(env, true) ? nullptr : object;
}

void DeleteLocal(jobject object) {
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && object != nullptr) {
    env->DeleteLocalRef(object);
  }
}

// For A AND (NOT B), with A and B relational, the AND node builds A, then enters NOT, which builds
// B at the third level; the Java objects come into being from the leaves up.
jobject Tree(const QZQualifierStruct *q) {
  VariantDepth level;
  if (q == nullptr || level.TooDeep()) {
    return nullptr;
  }
  switch (q->operation) {
    case QZ_COND_OP_AND:
    case QZ_COND_OP_OR: {
      // The operation decides which member of u is meaningful, so it is tested before any of them
      // is read.
      const QZAndOrStruct &pair = q->operation == QZ_COND_OP_AND ? q->u.andQual : q->u.orQual;
      if (pair.operandLeft == nullptr || pair.operandRight == nullptr) {
        return nullptr;
      }
      jobject left = Tree(pair.operandLeft);
      jobject right = Tree(pair.operandRight);
      jobject out = Make(kQualOperands, static_cast<jint>(q->operation), left, right);
      // The constructor has received the operands, so the local references can go. Dropping them
      // at each node ties the number of live references to the depth of the tree, not to its node
      // count.
      DeleteLocal(left);
      DeleteLocal(right);
      return out;
    }
    case QZ_COND_OP_NOT: {
      if (q->u.notQual == nullptr) {
        return nullptr;
      }
      jobject operand = Tree(q->u.notQual);
      // NOT shares the two-operand constructor: its operand takes the left place and the right one
      // is null.
      jobject out = Make(kQualOperands, static_cast<jint>(QZ_COND_OP_NOT), operand, static_cast<jobject>(nullptr));
      DeleteLocal(operand);
      return out;
    }
    case QZ_COND_OP_REL_OP: {
      // The node's object comes from a service hook that may be unset; without it this kind of
      // node gives null.
      if (q->u.relOp == nullptr || Services().relOpNewObject == nullptr) {
        return nullptr;
      }
      jobject operation = Services().relOpNewObject(q->u.relOp);
      jobject out = Make(kQualRelOp, operation);
      DeleteLocal(operation);
      return out;
    }
    case QZ_COND_OP_FROM_FIELD: {
      // Field id 0 counts as no field.
      if (q->u.fieldId == 0 || Services().fromFieldNewObject == nullptr) {
        return nullptr;
      }
      jobject from = Services().fromFieldNewObject(q->u.fieldId);
      jobject out = Make(kQualFromField, from);
      DeleteLocal(from);
      return out;
    }
    default:
      return nullptr;
  }
}

}  // namespace

jobject JQualifierInfo::NewObject(const QZQualifierStruct *qualifier) { return Tree(qualifier); }

// A null object or variant leaves the structure as it was, so a caller that needs defined contents
// fills it beforehand, as GetQZStruct does.
void JQualifierInfo::GetValue(jobject object, QZQualifierStruct &qualifier) {
  if (object == nullptr) {
    return;
  }
  jobject variant = JQZTypeMgr::ObjectToVariant(object);
  if (variant != nullptr) {
    fromVariant(Ctrl(), qualifier, variant);
    DeleteLocal(variant);
  }
}

QZQualifierStruct *JQualifierInfo::GetQZStruct(jobject object, QZQualifierStruct *qualifier) {
  if (qualifier == nullptr) {
    return nullptr;
  }
  // Cleared before the object is tested, so a null object also leaves zeros behind.
  std::memset(qualifier, 0, sizeof *qualifier);
  if (object == nullptr) {
    return nullptr;
  }
  GetValue(object, *qualifier);
  return qualifier;
}

namespace {

jobject Operand(jobject object, int index) {
  JPeerClass &c = JQualifierInfo::Class();
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || object == nullptr || c.members[index].methodId == nullptr) {
    return nullptr;
  }
  jobject operand = env->CallObjectMethod(object, c.members[index].methodId);
  // Tested before the result is looked at: the value returned by a call that threw means nothing.
  if (ClearJNIException(env, true)) {
    return nullptr;
  }
  if (operand == nullptr) {
    ReportJNIException();
  }
  return operand;
}

void SetOperand(jobject object, int index, const QZQualifierStruct *qualifier) {
  JPeerClass &c = JQualifierInfo::Class();
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || object == nullptr || c.members[index].methodId == nullptr) {
    return;
  }
  // A null qualifier gives a null tree, and the setter is still called with it.
  jobject tree = JQualifierInfo::NewObject(qualifier);
  env->CallVoidMethod(object, c.members[index].methodId, tree);
  ClearJNIException(env, true);
  DeleteLocal(tree);
}

}  // namespace

jobject JQualifierInfo::GetOperandLeft(jobject object) { return Operand(object, kQualGetLeft); }
jobject JQualifierInfo::GetOperandRight(jobject object) { return Operand(object, kQualGetRight); }
jobject JQualifierInfo::GetOperandNot(jobject object) { return Operand(object, kQualGetNot); }
jobject JQualifierInfo::GetOperandRelOp(jobject object) { return Operand(object, kQualGetRelOp); }
void JQualifierInfo::setOperandLeft(const QZQualifierStruct *qualifier) const {
  SetOperand(*this, kQualSetLeft, qualifier);
}
void JQualifierInfo::setOperandRight(const QZQualifierStruct *qualifier) const {
  SetOperand(*this, kQualSetRight, qualifier);
}

jobject JWorkflowLockInfo::NewObject(const QZWorkflowLockStruct *lock) {
  JNIEnv *env = GetJNIEnv();
  JPeerClass &c = Class();
  if (env == nullptr || lock == nullptr || c.classRef == nullptr || c.members[kLockInit].methodId == nullptr) {
    return nullptr;
  }
  // A bounded copy, because the key may fill its array without a terminator; the last byte always
  // becomes the terminator.
  char key[sizeof lock->lockKey];
  std::memcpy(key, lock->lockKey, sizeof key);
  key[sizeof key - 1] = '\0';
  jstring text = CharToJString(key);
  jobject object = env->NewObject(c.classRef, c.members[kLockInit].methodId, static_cast<jint>(lock->lockType), text);
  if (ClearJNIException(env, true)) {
    // No early return here, so that the key's local reference is released on this path too.
    object = nullptr;
  }
  DeleteLocal(text);
  return object;
}

QZWorkflowLockStruct *JWorkflowLockInfo::GetQZStruct(jobject object, QZWorkflowLockStruct *lock) {
  if (lock == nullptr) {
    return nullptr;
  }
  std::memset(lock, 0, sizeof *lock);
  JNIEnv *env = GetJNIEnv();
  JPeerClass &c = Class();
  if (object == nullptr || env == nullptr) {
    return nullptr;
  }
  if (c.members[kLockGetType].methodId != nullptr) {
    lock->lockType = env->CallIntMethod(object, c.members[kLockGetType].methodId);
    // A getter that throws costs only the lock type, which falls back to 0; the key is still read.
    if (ClearJNIException(env, true)) {
      lock->lockType = 0;
    }
  }
  auto key = static_cast<jstring>(JWorkflowLockInfo(object).GetObjectField(kLockKey));
  if (key != nullptr) {
    jStringToChars(key, lock->lockKey, static_cast<int>(sizeof lock->lockKey));
    DeleteLocal(key);
  }
  return lock;
}

// Gives 0 also for an unresolved method or a Java exception, so 0 alone does not prove that the
// object answered.
int JWorkflowLockInfo::getLockType(jobject object) {
  JNIEnv *env = GetJNIEnv();
  jmethodID id = Class().members[kLockGetType].methodId;
  if (env == nullptr || object == nullptr || id == nullptr) {
    return 0;
  }
  jint type = env->CallIntMethod(object, id);
  return ClearJNIException(env, true) ? 0 : type;
}

void JWorkflowLockInfo::setLockType(jobject object, int type) {
  JNIEnv *env = GetJNIEnv();
  jmethodID id = Class().members[kLockSetType].methodId;
  if (env != nullptr && object != nullptr && id != nullptr) {
    env->CallVoidMethod(object, id, static_cast<jint>(type));
    ClearJNIException(env, true);
  }
}

void JWorkflowLockInfo::getLockKey(jobject object, char *buffer) {
  if (buffer == nullptr) {
    return;
  }
  // Set first, so that a null object, for which GetObjectField gives null, or a null key yields an
  // empty string.
  buffer[0] = '\0';
  auto key = static_cast<jstring>(JWorkflowLockInfo(object).GetObjectField(kLockKey));
  if (key != nullptr) {
    jStringToChars(key, buffer, kLockKeySize);
    DeleteLocal(key);
  }
}

void JWorkflowLockInfo::setLockKey(jobject object, const char *text) {
  if (object == nullptr) {
    return;
  }
  jstring value = CharToJString(text);
  // Writes the Java field itself, not through a setter method; a null object was turned away
  // above.
  JWorkflowLockInfo(object).SetObjectField(kLockKey, value);
  DeleteLocal(value);
}

QZJNI_END
