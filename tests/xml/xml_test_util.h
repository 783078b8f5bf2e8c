/*
 * Helpers of the XML library's tests: a parser handle for the test, parsing
 * a text or a file, and the status entries as (number, text) pairs.
 */
#ifndef QZ_TESTS_XML_TEST_UTIL_H
#define QZ_TESTS_XML_TEST_UTIL_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "core/object_records.h"
#include "qzapi_types.h"
#include "qzxml.h"

namespace xmltest {

inline std::string StatusText(const QZStatusList &status) {
  std::string text;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    text += std::to_string(status.statusList[i].messageNum) + ":" +
            (status.statusList[i].appendedText != nullptr ? status.statusList[i].appendedText : "") +
            ";";
  }
  return text;
}

inline int FirstNumber(const QZStatusList &status) {
  return status.numItems > 0 ? static_cast<int>(status.statusList[0].messageNum) : 0;
}

inline std::string FirstText(const QZStatusList &status) {
  if (status.numItems == 0 || status.statusList[0].appendedText == nullptr) return "";
  return status.statusList[0].appendedText;
}

/* `levels` elements `name`, each inside the one before, around `inner`. */
inline std::string NestedElements(int levels, const std::string &name,
                                  const std::string &inner = "") {
  std::string text;
  text.reserve(static_cast<size_t>(levels) * (2 * name.size() + 5) + inner.size());
  for (int i = 0; i < levels; ++i) text += "<" + name + ">";
  text += inner;
  for (int i = 0; i < levels; ++i) text += "</" + name + ">";
  return text;
}

/* A parser handle with the results of the last parse, all released at the
 * end of the test. */
class Parser {
 public:
  Parser() {
    QZStatusList status = {0, nullptr};
    EXPECT_EQ(InitXMLParser(&status), 0) << StatusText(status);
    EXPECT_EQ(CreateXMLParserHandle(&handle, &status), 0) << StatusText(status);
    FreeQZStatusList(&status, 0);
  }
  ~Parser() {
    Reset();
    FreeQZXMLParserHandleInternal(&handle, 0);
  }
  void Reset() {
    FreeQZXMLParsedStreamInternal(&stream, 0);
    FreeQZStructItemList(&parsed, 0);
    FreeQZNameList(&applications, 0);
    FreeQZStatusList(&status, 0);
    parsed = {0, nullptr};
    applications = {0, nullptr};
  }
  int Parse(QZULong32 kind, const char *text, QZStructItemList *requested = nullptr) {
    Reset();
    QZXMLInputDoc document = {kind, const_cast<char *>(text)};
    return ParseXMLDocument(&handle, &document, requested, &stream, &parsed, &applications,
                            &status);
  }
  int ParseText(const std::string &text, QZStructItemList *requested = nullptr) {
    return Parse(QZXML_INPUT_TEXT, text.c_str(), requested);
  }

  QZXMLParserHandle handle = nullptr;
  QZXMLParsedStream stream = nullptr;
  QZStructItemList parsed = {0, nullptr};
  QZNameList applications = {0, nullptr};
  QZStatusList status = {0, nullptr};
};

}  // namespace xmltest

#endif
