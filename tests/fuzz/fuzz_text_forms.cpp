/*
 * The text forms of the API structures read back from outside: qualifier,
 * assignment, field-value list and value texts through their readers, and
 * the qualifier and assignment codecs of the API. Input: a selector byte,
 * then the text (made zero-terminated).
 */
#include <string>

#include "fuzz_support.h"
#include "qzapi.h"
#include "qzapi_calls.h"
#include "qzapi_textform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
  const char *cursor = text.c_str();
  QZStatusList status{0, nullptr};
  switch (data[0] % 7) {
    case 0: {
      QZQualifierStruct q{};
      LoadQualifierStruct(&cursor, &q);
      FreeQZQualifierStruct(&q, QZ_FALSE);
      break;
    }
    case 1: {
      QZAssignStruct a{};
      LoadQZAssignStruct(&cursor, &a, 0);
      FreeQZAssignStruct(&a, QZ_FALSE);
      break;
    }
    case 2: {
      QZFieldValueList l{};
      LoadFieldValueList(&cursor, &l);
      FreeQZFieldValueList(&l, QZ_FALSE);
      break;
    }
    case 3: {
      QZValueStruct v{};
      LoadValueStruct(&cursor, &v);
      FreeQZValueStruct(&v, QZ_FALSE);
      break;
    }
    case 4: {
      QZCurrencyStruct c{};
      LoadQZCurrencyStruct(cursor, &c);
      FreeQZCurrencyStruct(&c, QZ_FALSE);
      break;
    }
    case 5: {
      QZQualifierStruct q{};
      QZDecodeQZQualifierStruct(qzfuzz::Control(), cursor, &q, &status);
      FreeQZQualifierStruct(&q, QZ_FALSE);
      break;
    }
    default: {
      QZAssignStruct a{};
      QZDecodeQZAssignStruct(qzfuzz::Control(), cursor, &a, &status);
      FreeQZAssignStruct(&a, QZ_FALSE);
      break;
    }
  }
  FreeQZStatusList(&status, QZ_FALSE);
  return 0;
}
