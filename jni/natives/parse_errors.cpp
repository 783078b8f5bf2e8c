/*
 * The error excerpt of a failed parse (parse_errors.h).
 */
#include "parse_errors.h"

#include <cstdio>
#include <cstring>

#include "runtime/catalog_messages.h"

QZJNI_BEGIN

namespace {

constexpr int kLabelSet = 2;
constexpr int kLabelMessage = 5019;

bool Continues(const char *text, size_t at) { return (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80; }

/* `size` bytes or fewer from `start`, ending before a character that the
 * cut would split. */
size_t WholeCharacters(const char *text, size_t length, size_t start, size_t size) {
  size_t end = start + size < length ? start + size : length;
  while (end > start && end < length && Continues(text, end)) --end;
  return end - start;
}

}  // namespace

std::string ParseErrorText(const char *text, int offset) {
  char label[256];
  QZGetMessageWithDefault(kLabelSet, kLabelMessage, "position", label);
  if (text == nullptr) text = "";
  size_t length = std::strlen(text);
  size_t start = 0;
  int position = offset;
  if (length > kExcerptBytes && offset > kExcerptLead) {
    start = static_cast<size_t>(offset - kExcerptLead);
    if (start > length) start = length;
    /* Never the second half of a character. */
    while (start < length && Continues(text, start)) ++start;
    position = kExcerptLead;
  }
  size_t size = length > kExcerptBytes ? WholeCharacters(text, length, start, kExcerptBytes) : length;
  std::string out = std::string(label) + " " + std::to_string(position) + " (" + std::string(text + start, size) + ")";
  if (out.size() > kParseErrorTextBytes) {
    out.resize(WholeCharacters(out.c_str(), out.size(), 0, kParseErrorTextBytes));
  }
  return out;
}

int CutOffset(jobject text, const char *chars) {
  JNIEnv *env = GetJNIEnv();
  if (env == nullptr || text == nullptr || chars == nullptr) return -1;
  jclass stringClass = env->FindClass("java/lang/String");
  bool isString = stringClass != nullptr && env->IsInstanceOf(text, stringClass) == JNI_TRUE;
  if (stringClass != nullptr) env->DeleteLocalRef(stringClass);
  if (ClearJNIException(env, true) || !isString) return -1;
  jstring string = static_cast<jstring>(text);
  jsize length = env->GetStringLength(string);
  if (ClearJNIException(env, true) || length <= 0) return -1;
  const jchar *units = env->GetStringChars(string, nullptr);
  if (units == nullptr) {
    ClearJNIException(env, true);
    return -1;
  }
  bool cut = false;
  for (jsize i = 0; i < length && !cut; ++i) cut = units[i] == 0;
  env->ReleaseStringChars(string, units);
  return cut ? static_cast<int>(std::strlen(chars)) : -1;
}

QZJNI_END
