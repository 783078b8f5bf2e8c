/*
 * Java strings and byte arrays. Text crosses as bytes in one named encoding
 * (Util's, else UTF-8), never the virtual machine's default encoding, which
 * depends on the process locale (US-ASCII under LANG=C). Every object is
 * checked to be a String before a String method is called on it.
 */
#include "jni_text.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runtime/conv.h"

QZJNI_BEGIN

int javaCodeSet = 65;
int jniCodeSet = 65;
void setJNICodeSet(int codeSet) { jniCodeSet = codeSet; }

jclass stringClass = nullptr;
jmethodID stringConstV_BA_Smid = nullptr;
jmethodID stringConstV_BAmid = nullptr;
jmethodID stringConstV_CAmid = nullptr;
jmethodID stringToCharArrayCA_Vmid = nullptr;
jmethodID stringGetBytesBA_Smid = nullptr;
jmethodID stringGetBytesBA_Vmid = nullptr;
jstring defaultEncodingJStr = nullptr;
jclass byteArrayClass = nullptr;
jclass intArrayClass = nullptr;
jclass longArrayClass = nullptr;
jclass booleanArrayClass = nullptr;

namespace {

bool LookUp(JNIEnv *env, jmethodID &id, const char *name, const char *signature) {
  if (id == nullptr) {
    id = env->GetMethodID(stringClass, name, signature);
    if (ClearJNIException(env, true) || id == nullptr) {
      id = nullptr;
      return false;
    }
  }
  return true;
}

bool ArrayClass(JNIEnv *env, jclass &cls, const char *name) {
  if (cls == nullptr) {
    jclass local = env->FindClass(name);
    if (ClearJNIException(env, true) || local == nullptr) {
      return false;
    }
    cls = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
  }
  return cls != nullptr;
}

/* Converts between the two code sets when they differ; takes `text`. */
char *ConvertCodeSet(char *text, int from, int to) {
  if (from == to || text == nullptr) {
    return text;
  }
  size_t size = convertStrBound(std::strlen(text), from, to);
  char *out = static_cast<char *>(std::calloc(size ? size : 1, 1));
  if (out != nullptr && convertStrExtN(text, from, out, size, to, nullptr) == QZ_CONV_FAILED) {
    std::free(out);
    out = nullptr;
  }
  std::free(text);
  return out;
}

}  // namespace

bool getDefaultEncoding(JNIEnv *env) {
  jclass util = env->FindClass("com/vexo/qzsys/api/Util");
  if (ClearJNIException(env, false) || util == nullptr) {
    return false;
  }
  jmethodID mid = env->GetStaticMethodID(util, "getConvertedEncoding", "()Ljava/lang/String;");
  bool found = false;
  if (!ClearJNIException(env, false) && mid != nullptr) {
    auto name = static_cast<jstring>(env->CallStaticObjectMethod(util, mid));
    if (!ClearJNIException(env, true) && name != nullptr) {
      jsize length = env->GetStringLength(name);
      if (length > 1) {
        defaultEncodingJStr = static_cast<jstring>(env->NewGlobalRef(name));
        found = defaultEncodingJStr != nullptr;
      }
      env->DeleteLocalRef(name);
    }
  }
  env->DeleteLocalRef(util);
  return found;
}

bool initializeUtil() {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr) {
    return false;
  }
  if (stringClass == nullptr) {
    jclass local = env->FindClass("java/lang/String");
    if (ClearJNIException(env, true) || local == nullptr) {
      return false;
    }
    stringClass = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (stringClass == nullptr) {
      return false;
    }
  }
  if (!ArrayClass(env, byteArrayClass, "[B") || !ArrayClass(env, intArrayClass, "[I") ||
      !ArrayClass(env, longArrayClass, "[J") || !ArrayClass(env, booleanArrayClass, "[Z")) {
    return false;
  }
  if (!LookUp(env, stringConstV_BA_Smid, "<init>", "([BLjava/lang/String;)V") ||
      !LookUp(env, stringConstV_BAmid, "<init>", "([B)V") ||
      !LookUp(env, stringConstV_CAmid, "<init>", "([C)V") ||
      !LookUp(env, stringToCharArrayCA_Vmid, "toCharArray", "()[C") ||
      !LookUp(env, stringGetBytesBA_Smid, "getBytes", "(Ljava/lang/String;)[B") ||
      !LookUp(env, stringGetBytesBA_Vmid, "getBytes", "()[B")) {
    return false;
  }
  if (defaultEncodingJStr == nullptr && !getDefaultEncoding(env)) {
    /* Without Util, texts cross as UTF-8 (the bridge's side), never in the
     * locale-dependent default encoding of the virtual machine. */
    jstring utf8 = env->NewStringUTF("UTF-8");
    if (ClearJNIException(env, true) || utf8 == nullptr) {
      return false;
    }
    defaultEncodingJStr = static_cast<jstring>(env->NewGlobalRef(utf8));
    env->DeleteLocalRef(utf8);
  }
  return defaultEncodingJStr != nullptr;
}

void cleanupUtil() {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr) {
    return;
  }
  if (defaultEncodingJStr != nullptr) {
    env->DeleteGlobalRef(defaultEncodingJStr);
    defaultEncodingJStr = nullptr;
  }
  for (jclass *cls : {&byteArrayClass, &intArrayClass, &longArrayClass, &booleanArrayClass}) {
    if (*cls != nullptr) {
      env->DeleteGlobalRef(*cls);
      *cls = nullptr;
    }
  }
  if (stringClass != nullptr) {
    env->DeleteGlobalRef(stringClass);
    stringClass = nullptr;
  }
  stringConstV_BA_Smid = stringConstV_BAmid = stringConstV_CAmid = nullptr;
  stringToCharArrayCA_Vmid = stringGetBytesBA_Smid = stringGetBytesBA_Vmid = nullptr;
}

namespace {

jstring BytesToJString(JNIEnv *env, const char *text) {
  jsize length = static_cast<jsize>(std::strlen(text));
  jbyteArray bytes = env->NewByteArray(length);
  if (ClearJNIException(env, true) || bytes == nullptr) {
    return nullptr;
  }
  env->SetByteArrayRegion(bytes, 0, length, reinterpret_cast<const jbyte *>(text));
  jstring result = nullptr;
  if (!ClearJNIException(env, true)) {
    if (defaultEncodingJStr != nullptr) {
      result = static_cast<jstring>(env->NewObject(stringClass, stringConstV_BA_Smid, bytes, defaultEncodingJStr));
    } else {
      result = static_cast<jstring>(env->NewObject(stringClass, stringConstV_BAmid, bytes));
    }
    if (ClearJNIException(env, true)) {
      result = nullptr;
    }
  }
  env->DeleteLocalRef(bytes);
  return result;
}

}  // namespace

jstring CharToJStringEng(const char *text) {
  JNIEnv *env = GetJNIEnv();
  if (text == nullptr || env == nullptr || stringClass == nullptr) {
    return nullptr;
  }
  if (env->EnsureLocalCapacity(2) != JNI_OK) {
    ClearJNIException(env, true);
    return nullptr;
  }
  return BytesToJString(env, text);
}

jstring CharToJString(const char *text) {
  if (text == nullptr) {
    return nullptr;
  }
  if (jniCodeSet == javaCodeSet) {
    return CharToJStringEng(text);
  }
  char *copy = strdup(text);
  char *converted = ConvertCodeSet(copy, jniCodeSet, javaCodeSet);
  if (converted == nullptr) {
    return nullptr;
  }
  jstring result = CharToJStringEng(converted);
  std::free(converted);
  return result;
}

bool isInstanceOfString(jobject object) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || object == nullptr || stringClass == nullptr) {
    return false;
  }
  return env->IsInstanceOf(object, stringClass) == JNI_TRUE;
}

char *jStringToChars(jstring text, int *length) {
  if (length != nullptr) {
    *length = 0;
  }
  JNIEnv *env = GetJNIEnv();
  if (text == nullptr || env == nullptr || stringClass == nullptr ||
      env->IsInstanceOf(text, stringClass) != JNI_TRUE) {
    return nullptr;
  }
  jsize chars = env->GetStringLength(text);
  if (ClearJNIException(env, true)) {
    return nullptr;
  }
  auto empty = [length]() {
    char *out = static_cast<char *>(std::calloc(1, 1));
    if (out != nullptr && length != nullptr) {
      *length = 1;
    }
    return out;
  };
  if (chars <= 0) {
    return empty();
  }
  jbyteArray bytes;
  if (defaultEncodingJStr != nullptr) {
    bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, stringGetBytesBA_Smid, defaultEncodingJStr));
  } else {
    bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, stringGetBytesBA_Vmid));
  }
  if (ClearJNIException(env, true) || bytes == nullptr) {
    return nullptr;
  }
  char *out = nullptr;
  jsize size = env->GetArrayLength(bytes);
  if (!ClearJNIException(env, true)) {
    if (size == 0) {
      out = empty();
    } else {
      out = static_cast<char *>(std::calloc(static_cast<size_t>(size) + 1, 1));
      if (out != nullptr) {
        env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte *>(out));
        if (ClearJNIException(env, true)) {
          std::free(out);
          out = nullptr;
        }
      }
    }
  }
  env->DeleteLocalRef(bytes);
  if (out != nullptr && size > 0) {
    out = ConvertCodeSet(out, javaCodeSet, jniCodeSet);
    if (out != nullptr && length != nullptr) {
      *length = static_cast<int>(std::strlen(out)) + 1;
    }
  }
  return out;
}

void jStringToChars(jstring text, char **out) {
  *out = jStringToChars(text, static_cast<int *>(nullptr));
}

void jStringToChars(jstring text, char *buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    return;
  }
  buffer[0] = '\0';
  char *whole = jStringToChars(text, static_cast<int *>(nullptr));
  if (whole == nullptr) {
    return;
  }
  size_t n = std::strlen(whole);
  if (n > static_cast<size_t>(size - 1)) {
    n = static_cast<size_t>(size - 1);
  }
  std::memcpy(buffer, whole, n);
  buffer[n] = '\0';
  std::free(whole);
}

void jStringToChars(jstring text, char **out, int size) {
  *out = nullptr;
  if (text == nullptr || size <= 0) {
    return;
  }
  char *whole = jStringToChars(text, static_cast<int *>(nullptr));
  if (whole == nullptr) {
    return;
  }
  if (std::strlen(whole) > static_cast<size_t>(size - 1)) {
    whole[size - 1] = '\0';
  }
  *out = whole;
}

jbyteArray toJBytes(const unsigned char *bytes, int length) {
  JNIEnv *env = GetJNIEnv();
  if (bytes == nullptr || env == nullptr || length < 0) {
    return nullptr;
  }
  jbyteArray array = env->NewByteArray(length);
  if (ClearJNIException(env, true) || array == nullptr) {
    return nullptr;
  }
  env->SetByteArrayRegion(array, 0, length, reinterpret_cast<const jbyte *>(bytes));
  if (ClearJNIException(env, true)) {
    env->DeleteLocalRef(array);
    return nullptr;
  }
  return array;
}

unsigned char *toBytes(jbyteArray bytes, int *length) {
  if (length != nullptr) {
    *length = 0;
  }
  JNIEnv *env = GetJNIEnv();
  if (bytes == nullptr || env == nullptr || byteArrayClass == nullptr ||
      env->IsInstanceOf(bytes, byteArrayClass) != JNI_TRUE) {
    return nullptr;
  }
  jsize size = env->GetArrayLength(bytes);
  if (ClearJNIException(env, true) || size < 0) {
    return nullptr;
  }
  auto *out = static_cast<unsigned char *>(std::calloc(size > 0 ? static_cast<size_t>(size) : 1, 1));
  if (out == nullptr) {
    return nullptr;
  }
  if (size > 0) {
    env->GetByteArrayRegion(bytes, 0, size, reinterpret_cast<jbyte *>(out));
    if (ClearJNIException(env, true)) {
      std::free(out);
      return nullptr;
    }
  }
  if (length != nullptr) {
    *length = size;
  }
  return out;
}

QZJNI_END
