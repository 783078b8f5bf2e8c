/*
 * Text and bytes across the Java boundary: C strings to and from
 * java.lang.String (bytes in the encoding that the Java class Util names, or
 * UTF-8 without it), with an optional code-set step, and byte buffers to and
 * from Java byte arrays. Set up once at load (initializeUtil) and released
 * at unload (cleanupUtil).
 */
#ifndef QZ_JNI_RUNTIME_JNI_TEXT_H
#define QZ_JNI_RUNTIME_JNI_TEXT_H

#include <cstddef>

#include "jni_env.h"

QZJNI_BEGIN

/* Code sets of text on the Java side and on the bridge side (65: UTF-8). */
extern int javaCodeSet;
extern int jniCodeSet;
void setJNICodeSet(int codeSet);

/* java/lang/String, its members and the encoding name texts cross in. */
extern jclass stringClass;
extern jmethodID stringConstV_BA_Smid;
extern jmethodID stringConstV_BAmid;
extern jmethodID stringConstV_CAmid;
extern jmethodID stringToCharArrayCA_Vmid;
extern jmethodID stringGetBytesBA_Smid;
extern jmethodID stringGetBytesBA_Vmid;
/* The encoding that Util.getConvertedEncoding() names, or "UTF-8" when the
 * class or its method is missing (global reference). */
extern jstring defaultEncodingJStr;
/* The class of Java byte arrays (byte[]), to check an object before it is
 * read as one. */
extern jclass byteArrayClass;
/* int[], long[] and boolean[], for the integer and flag lists. */
extern jclass intArrayClass;
extern jclass longArrayClass;
extern jclass booleanArrayClass;
/* java.lang.Error and the two Errors of a machine that ran out of heap or
 * stack, resolved at load: a native call that meets them may have no room
 * left to look a class up. */
extern jclass errorClass;
extern jclass outOfMemoryErrorClass;
extern jclass stackOverflowErrorClass;

/* Looks up what is missing of the above; false at the first failure. */
bool initializeUtil();
void cleanupUtil();
/* Reads Util.getConvertedEncoding(); false when the class or method is
 * missing or names no encoding. */
bool getDefaultEncoding(JNIEnv *env);

jstring CharToJString(const char *text);
jstring CharToJStringEng(const char *text);

/* A new allocated text of the String (algorithm of the bridge: null for a
 * null or unreadable String or one that is not a String; an empty String
 * gives "" and length 1). In UTF-8 a surrogate without its partner becomes
 * '?', as Java's own encoder writes it. A String that holds U+0000 (the
 * text would end there) fails the native call that reads it, unless a
 * NulTextsTaken scope is open (variant.h: kVariantTextHoldsNul). */
char *jStringToChars(jstring text, int *length);
/* While one lives on the calling thread, Strings with a NUL are read cut
 * without a fault: the caller looks for the cut itself. */
class NulTextsTaken {
 public:
  NulTextsTaken();
  ~NulTextsTaken();
  NulTextsTaken(const NulTextsTaken &) = delete;
  NulTextsTaken &operator=(const NulTextsTaken &) = delete;
};
void jStringToChars(jstring text, char **out);
/* Into a caller's buffer: at most size - 1 bytes and a terminator; empty
 * for a null or unreadable String. */
void jStringToChars(jstring text, char *buffer, int size);
/* A new allocated text cut to size - 1 bytes: null for a null String, "" for
 * an empty one. */
void jStringToChars(jstring text, char **out, int size);

bool isInstanceOfString(jobject object);

jbyteArray toJBytes(const unsigned char *bytes, int length);
/* A new zero-filled block of the array's length with its bytes, or null
 * (also for an object that is not a byte[]);
 * `length` (optional) receives the array's length. */
unsigned char *toBytes(jbyteArray bytes, int *length = nullptr);

QZJNI_END

#endif
