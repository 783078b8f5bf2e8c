/*
 * Java strings and byte arrays. Text crosses as bytes in one named encoding
 * (Util's, else UTF-8), never the virtual machine's default encoding, which
 * depends on the process locale (US-ASCII under LANG=C). Every object is
 * checked to be a String before a String method is called on it.
 */
#include "jni_text.h"

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runtime/conv.h"
#include "type_mgr.h"
#include "variant.h"

QZJNI_BEGIN

namespace {
constexpr int kUtf8CodeSet = 65;
}  // namespace

int javaCodeSet = kUtf8CodeSet;
int jniCodeSet = kUtf8CodeSet;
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
jclass errorClass = nullptr;
jclass outOfMemoryErrorClass = nullptr;
jclass stackOverflowErrorClass = nullptr;

namespace {

/* Text crosses in UTF-8 on both sides (the encoding named is UTF-8's): the
 * bridge encodes and decodes it itself, byte for byte as String.getBytes
 * and new String(bytes) of UTF-8 would, without a Java call per text. */
bool gUtf8Texts = false;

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

namespace {

/* Whether an encoding name is UTF-8's ("UTF-8", "utf8", ...). */
bool NamesUtf8(JNIEnv *env, jstring name) {
  const char *chars = env->GetStringUTFChars(name, nullptr);
  if (chars == nullptr) {
    env->ExceptionClear();
    return false;
  }
  bool utf8 = strcasecmp(chars, "UTF-8") == 0 || strcasecmp(chars, "UTF8") == 0;
  env->ReleaseStringUTFChars(name, chars);
  return utf8;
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
      !ArrayClass(env, longArrayClass, "[J") || !ArrayClass(env, booleanArrayClass, "[Z") ||
      !ArrayClass(env, errorClass, "java/lang/Error") ||
      !ArrayClass(env, outOfMemoryErrorClass, "java/lang/OutOfMemoryError") ||
      !ArrayClass(env, stackOverflowErrorClass, "java/lang/StackOverflowError")) {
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
    gUtf8Texts = true;
    /* Without Util, texts cross as UTF-8 (the bridge's side), never in the
     * locale-dependent default encoding of the virtual machine. */
    jstring utf8 = env->NewStringUTF("UTF-8");
    if (ClearJNIException(env, true) || utf8 == nullptr) {
      return false;
    }
    defaultEncodingJStr = static_cast<jstring>(env->NewGlobalRef(utf8));
    env->DeleteLocalRef(utf8);
  } else if (defaultEncodingJStr != nullptr) {
    gUtf8Texts = NamesUtf8(env, defaultEncodingJStr);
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
  gUtf8Texts = false;
  for (jclass *cls : {&byteArrayClass, &intArrayClass, &longArrayClass, &booleanArrayClass, &errorClass,
                      &outOfMemoryErrorClass, &stackOverflowErrorClass}) {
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

bool DecodeUtf8(const unsigned char *text, size_t size, jchar *units, jsize *count);

/* A String of the bridge's own decoding of UTF-8: null when the text is
 * not well-formed (the Java decoder then reads it) or cannot be made. */
jstring Utf8ToJString(JNIEnv *env, const char *text, size_t size, bool *made) {
  *made = false;
  bool ascii = true;
  for (size_t i = 0; i < size && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
  jstring result = nullptr;
  if (ascii) {
    result = env->NewStringUTF(text);
    *made = true;
  } else {
    jchar local[256];
    jchar *units = size <= 256                         ? local
                   : size > SIZE_MAX / sizeof(jchar) ? nullptr
                                                       : static_cast<jchar *>(std::malloc(size * sizeof(jchar)));
    jsize count = 0;
    if (units != nullptr && DecodeUtf8(reinterpret_cast<const unsigned char *>(text), size, units, &count)) {
      result = env->NewString(units, count);
      *made = true;
    }
    if (units != local) std::free(units);
  }
  if (*made && ClearJNIException(env, true)) {
    result = nullptr;
  }
  return result;
}

jstring BytesToJString(JNIEnv *env, const char *text) {
  jsize length = static_cast<jsize>(std::strlen(text));
  if (gUtf8Texts) {
    bool made = false;
    jstring result = Utf8ToJString(env, text, static_cast<size_t>(length), &made);
    if (made) {
      return result;
    }
  }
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

namespace {


/* UTF-16 units into UTF-8 as the Java encoder writes them: a surrogate
 * without its partner becomes '?'. `out` holds 3 bytes per unit; returns
 * the bytes written. */
size_t EncodeUtf8(const jchar *units, jsize count, char *out) {
  size_t n = 0;
  for (jsize i = 0; i < count; ++i) {
    uint32_t c = units[i];
    if (c < 0x80) {
      out[n++] = static_cast<char>(c);
    } else if (c < 0x800) {
      out[n++] = static_cast<char>(0xc0 | (c >> 6));
      out[n++] = static_cast<char>(0x80 | (c & 0x3f));
    } else if (c >= 0xd800 && c <= 0xdfff) {
      bool paired = c <= 0xdbff && i + 1 < count && units[i + 1] >= 0xdc00 && units[i + 1] <= 0xdfff;
      if (!paired) {
        out[n++] = '?';
        continue;
      }
      uint32_t cp = 0x10000 + ((c - 0xd800) << 10) + (units[++i] - 0xdc00);
      out[n++] = static_cast<char>(0xf0 | (cp >> 18));
      out[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
      out[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
      out[n++] = static_cast<char>(0x80 | (cp & 0x3f));
    } else {
      out[n++] = static_cast<char>(0xe0 | (c >> 12));
      out[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3f));
      out[n++] = static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return n;
}

/* Well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF) into
 * UTF-16 units; false for anything else, which the Java decoder reads with
 * its own replacements. `units` holds one unit per byte. */
bool DecodeUtf8(const unsigned char *text, size_t size, jchar *units, jsize *count) {
  size_t n = 0;
  for (size_t i = 0; i < size;) {
    uint32_t c = text[i];
    int more = c < 0x80 ? 0 : (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
    if (more < 0 || i + static_cast<size_t>(more) >= size) {
      return false;
    }
    uint32_t cp = more == 0 ? c : c & (0x3f >> more);
    for (int k = 1; k <= more; ++k) {
      uint32_t b = text[i + static_cast<size_t>(k)];
      if ((b & 0xc0) != 0x80) {
        return false;
      }
      cp = (cp << 6) | (b & 0x3f);
    }
    static const uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[more] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) {
      return false;
    }
    if (cp >= 0x10000) {
      units[n++] = static_cast<jchar>(0xd800 + ((cp - 0x10000) >> 10));
      units[n++] = static_cast<jchar>(0xdc00 + ((cp - 0x10000) & 0x3ff));
    } else {
      units[n++] = static_cast<jchar>(cp);
    }
    i += static_cast<size_t>(more) + 1;
  }
  *count = static_cast<jsize>(n);
  return true;
}

/* Texts read here with a NUL in them are taken by their caller (nesting
 * count of NulTextsTaken on the calling thread). */
thread_local int tNulTextsTaken = 0;

/* A String that holds a NUL would be cut at it: inside a native call that
 * fails the call, unless the caller takes such texts itself. */
void NoteNul(jsize at) {
  if (at >= 0 && tNulTextsTaken == 0 && InVariantCall()) {
    char where[48];
    std::snprintf(where, sizeof where, "at character %d", static_cast<int>(at));
    RecordVariantFault(kVariantTextHoldsNul, where);
  }
}

/* The String's UTF-16 units into UTF-8, in the bridge's own encoder. */
char *Utf8OfString(JNIEnv *env, jstring text, jsize chars, size_t *size, jsize *nulAt) {
  /* Room for 3 bytes a unit (the i386 build's size_t is 32 bits). */
  if (static_cast<size_t>(chars) > (SIZE_MAX - 1) / 3) {
    return nullptr;
  }
  jchar local[256];
  jchar *units = chars <= 256 ? local : static_cast<jchar *>(std::malloc(static_cast<size_t>(chars) * sizeof(jchar)));
  char *out = units != nullptr ? static_cast<char *>(std::malloc(3 * static_cast<size_t>(chars) + 1)) : nullptr;
  if (out != nullptr) {
    env->GetStringRegion(text, 0, chars, units);
    if (ClearJNIException(env, true)) {
      std::free(out);
      out = nullptr;
    }
  }
  if (out != nullptr) {
    for (jsize i = 0; i < chars && *nulAt < 0; ++i) {
      if (units[i] == 0) *nulAt = i;
    }
    *size = EncodeUtf8(units, chars, out);
    out[*size] = '\0';
  }
  if (units != local) std::free(units);
  return out;
}

/* The String's bytes in the named encoding, through String.getBytes. */
char *BytesOfString(JNIEnv *env, jstring text, size_t *size, jsize *nulAt) {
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
  jsize length = env->GetArrayLength(bytes);
  if (!ClearJNIException(env, true)) {
    out = static_cast<char *>(std::calloc(static_cast<size_t>(length) + 1, 1));
    if (out != nullptr && length > 0) {
      env->GetByteArrayRegion(bytes, 0, length, reinterpret_cast<jbyte *>(out));
      if (ClearJNIException(env, true)) {
        std::free(out);
        out = nullptr;
      }
    }
  }
  env->DeleteLocalRef(bytes);
  if (out != nullptr) {
    *size = static_cast<size_t>(length);
    const void *zero = std::memchr(out, 0, *size);
    if (zero != nullptr) *nulAt = static_cast<jsize>(static_cast<const char *>(zero) - out);
  }
  return out;
}

}  // namespace

NulTextsTaken::NulTextsTaken() { ++tNulTextsTaken; }
NulTextsTaken::~NulTextsTaken() { --tNulTextsTaken; }

char *jStringToChars(jstring text, int *length) {
  if (length != nullptr) {
    *length = 0;
  }
  JNIEnv *env = ConversionEnv();
  if (text == nullptr || env == nullptr || stringClass == nullptr ||
      env->IsInstanceOf(text, stringClass) != JNI_TRUE) {
    return nullptr;
  }
  jsize chars = env->GetStringLength(text);
  if (ClearJNIException(env, true)) {
    return nullptr;
  }
  size_t size = 0;
  jsize nulAt = -1;
  char *out = nullptr;
  if (chars <= 0) {
    out = static_cast<char *>(std::calloc(1, 1));
  } else if (gUtf8Texts) {
    out = Utf8OfString(env, text, chars, &size, &nulAt);
  } else {
    out = BytesOfString(env, text, &size, &nulAt);
  }
  NoteNul(nulAt);
  if (out != nullptr && size > 0) {
    out = ConvertCodeSet(out, javaCodeSet, jniCodeSet);
  }
  if (out != nullptr && length != nullptr) {
    *length = static_cast<int>(std::strlen(out)) + 1;
  }
  return out;
}

void jStringToChars(jstring text, char **out) {
  *out = jStringToChars(text, static_cast<int *>(nullptr));
}

namespace {

/* Where a text of `length` bytes is cut to at most `limit` bytes: on the
 * bridge's UTF-8 side never inside a character (the cut moves back to the
 * first byte of the character it would split). */
size_t CutAt(const char *text, size_t length, size_t limit) {
  if (length <= limit) {
    return length;
  }
  size_t n = limit;
  if (jniCodeSet == kUtf8CodeSet) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xc0) == 0x80) {
      --n;
    }
  }
  return n;
}

}  // namespace

void jStringToChars(jstring text, char *buffer, int size) {
  if (buffer == nullptr || size <= 0) {
    return;
  }
  buffer[0] = '\0';
  char *whole = jStringToChars(text, static_cast<int *>(nullptr));
  if (whole == nullptr) {
    return;
  }
  size_t n = CutAt(whole, std::strlen(whole), static_cast<size_t>(size - 1));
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
  whole[CutAt(whole, std::strlen(whole), static_cast<size_t>(size - 1))] = '\0';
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
