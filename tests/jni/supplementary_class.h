/*
 * A class whose name holds a supplementary character, for the tests that
 * look for its name in a status list.
 */
#ifndef QZ_TESTS_JNI_SUPPLEMENTARY_CLASS_H
#define QZ_TESTS_JNI_SUPPLEMENTARY_CLASS_H

#include <string>

#include "jvm_env.h"

namespace qzjni_test {

/* The class of the default package named "Ctx" + U+1D400, defined from its
 * class file (names in the machine's modified UTF-8, the character as its
 * two surrogates of three bytes each). */
inline jclass SupplementaryClass(JNIEnv *env) {
  const std::string name = "Ctx\xed\xa0\xb5\xed\xb0\x80";
  /* Defined once per machine. */
  if (jclass defined = env->FindClass(name.c_str())) {
    return defined;
  }
  env->ExceptionClear();
  const std::string object = "java/lang/Object";
  std::string bytes = std::string("\xca\xfe\xba\xbe\x00\x00\x00\x31\x00\x05", 10);
  auto utf8 = [&](const std::string &text) {
    bytes += '\x01';
    bytes += static_cast<char>(text.size() >> 8);
    bytes += static_cast<char>(text.size() & 0xff);
    bytes += text;
  };
  bytes += std::string("\x07\x00\x02", 3);
  utf8(name);
  bytes += std::string("\x07\x00\x04", 3);
  utf8(object);
  /* public super, this #1, super #3, no interfaces, fields, methods or
   * attributes. */
  bytes += std::string("\x00\x21\x00\x01\x00\x03\x00\x00\x00\x00\x00\x00\x00\x00", 14);
  jclass cls = env->DefineClass(name.c_str(), nullptr, reinterpret_cast<const jbyte *>(bytes.data()),
                                static_cast<jsize>(bytes.size()));
  return qzjni_test::Checked(env, cls);
}

/* Its name as Java's own UTF-8 encoder writes it. */
constexpr const char *kSupplementaryClassName = "Ctx\xf0\x9d\x90\x80";

}  // namespace qzjni_test

#endif
