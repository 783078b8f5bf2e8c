/*
 * Loading and unloading of the bridge in the virtual machine: the locale,
 * the decimal separator and the parser's tables, the thread-local slot of
 * the parser context, the UTF-8 code set of the multibyte layer, the member
 * tables of the 16 table-style peer classes in order (a class or member that
 * does not resolve makes the virtual machine refuse the library), the
 * hand-written peers and further load hooks, and the String support.
 *
 * The process keeps the C notation for numbers: the bridge shares the
 * process with the XML library and the virtual machine, which write reals
 * with a "." whatever the user's locale says. The other categories follow
 * the environment.
 */
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <jni.h>
#include <langinfo.h>
#include <locale.h>

#include "bridge_state.h"
#include "parser/dec_math.h"
#include "hand_peers.h"
#include "jni_text.h"
#include "load_hooks.h"
#include "parser/parser_tables.h"
#include "peer_table.h"
#include "runtime/codeset.h"
#include "runtime/os_wrappers.h"

QZJNI_BEGIN

pthread_key_t gJavaTLSObject;
bool gJavaTLSObjectValid = false;
RxMutex gLoadMutex;

namespace {

jclass gIntegerClass = nullptr;
jfieldID gIntegerValue = nullptr;

/* java/lang/Integer and its field "value", kept (nothing else uses them). */
bool LookUpInteger(JNIEnv *env) {
  jclass local = env->FindClass("java/lang/Integer");
  if (ClearJNIException(env, true) || local == nullptr) {
    return false;
  }
  if (gIntegerClass == nullptr) {
    gIntegerClass = static_cast<jclass>(env->NewGlobalRef(local));
  }
  env->DeleteLocalRef(local);
  if (gIntegerClass == nullptr) {
    return false;
  }
  gIntegerValue = env->GetFieldID(gIntegerClass, "value", "I");
  return !ClearJNIException(env, true) && gIntegerValue != nullptr;
}

/* The environment's locale for every category but numbers. */
void SetProcessLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
}

/* The 16 tables in order; false at the first that fails. */
bool ResolveTables() {
  size_t count = 0;
  JPeerClass *classes = PeerClasses(&count);
  for (size_t i = 0; i < count; ++i) {
    JPeerClass &c = classes[i];
    if (!InitializeReferences(c.className, c.members, c.count, c.classRef, c.numFields, c.numMethods)) {
      return false;
    }
  }
  return true;
}

/* The hand-written peers (results not checked) and the further hooks;
 * false when a required hook failed. */
bool ResolveFurther() {
  size_t count = 0;
  HandPeerClass *hand = HandPeerClasses(&count);
  for (size_t i = 0; i < count; ++i) {
    GetCacheIDs(hand[i], nullptr);
  }
  bool resolved = true;
  const LoadHook *hooks = LoadHooks(&count);
  for (size_t i = 0; i < count; ++i) {
    bool ok = hooks[i].resolve == nullptr || hooks[i].resolve();
    if (!ok && hooks[i].required) {
      TRACE(hooks[i].name, "JNI_OnLoad", "load hook failed");
      resolved = false;
    }
  }
  return resolved;
}

/* Unload order of the peers, table-style and hand-written. */
const char *const kCleanOrder[] = {
    "JProxy",     "JQZException",     "JQZBulkException", "JStatusInfo",    "JQZServerUser",  "JTimestamp",
    "JCriteriaFlags", "JSortInfo",    "JObjectBase",      "JDayInfo",       "JBulkEntryReturn", "JEntryReturn",
    "JXMLEntryReturn", "JQualifierInfo", "JQZTypeMgr",    "JConversionUtil", "JPermissionInfo", "JPropInfo",
    "JServerInfo", "JField",          "JFieldKey",        "JFieldCriteria", "JWorkflowLockInfo"};

}  // namespace

char EnvironmentDecimalPoint() {
  char point = '.';
  locale_t environment = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (environment != static_cast<locale_t>(0)) {
    const char *radix = nl_langinfo_l(RADIXCHAR, environment);
    if (radix != nullptr && radix[0] != '\0') {
      point = radix[0];
    }
    freelocale(environment);
  }
  return point;
}

jint LoadBridge(JavaVM *vm) {
  gJVM = vm;
  SetProcessLocale();
  char separator[2] = {EnvironmentDecimalPoint(), '\0'};
  qz::jni::QZDecMathInitialization(separator);
  InitRxMutex(&gLoadMutex);
  if (!gJavaTLSObjectValid) {
    gJavaTLSObjectValid = OSTLSAlloc(&gJavaTLSObject) == 0;
  }
  InitMbutilExt(65);
  bool resolved = ResolveTables();
  if (resolved) {
    resolved = ResolveFurther();
    initializeUtil();
    qz::jni::InitializeGlobals();
  }
  JNIEnv *env = GetJNIEnv();
  bool integer = env != nullptr && LookUpInteger(env);
  return resolved && integer ? JNI_VERSION_1_2 : -1;
}

void UnloadBridge() {
  if (gJavaTLSObjectValid) {
    OSTLSFree(gJavaTLSObject);
    gJavaTLSObjectValid = false;
  }
  for (const char *peer : kCleanOrder) {
    if (JPeerClass *table = FindPeerClass(peer)) {
      CleanReferences(table->classRef);
    } else if (HandPeerClass *hand = FindHandPeerClass(peer)) {
      CleanRefs(*hand);
    }
  }
  size_t count = 0;
  const LoadHook *hooks = LoadHooks(&count);
  for (size_t i = count; i > 0; --i) {
    if (hooks[i - 1].clean != nullptr) {
      hooks[i - 1].clean();
    }
  }
  JNIEnv *env = GetJNIEnv();
  if (env != nullptr && gIntegerClass != nullptr) {
    env->DeleteGlobalRef(gIntegerClass);
    gIntegerClass = nullptr;
  }
  cleanupUtil();
}

QZJNI_END

extern "C" {

__attribute__((visibility("default"))) jint JNI_OnLoad(JavaVM *vm, void *) { return qzjni::LoadBridge(vm); }

/* The virtual machine calls JNI_OnUnload; JNI_OnUnLoad is the same routine
 * under the name the bridge has always exported. */
__attribute__((visibility("default"))) void JNI_OnUnLoad(JavaVM *, void *) { qzjni::UnloadBridge(); }
__attribute__((visibility("default"), alias("JNI_OnUnLoad"))) void JNI_OnUnload(JavaVM *, void *);

}  // extern "C"
