/*
 * The XML entry points as a table for the bridge tests: each row calls its
 * entry point with the words of an array.
 */
#ifndef QZ_TESTS_SESSION_XML_FORWARDER_TABLE_H
#define QZ_TESTS_SESSION_XML_FORWARDER_TABLE_H

#include <vector>

#include "session/xml_bridge.h"

namespace sessiontest {

/* Every entry point, called with the words 1001, 1002, ... (the second one
 * 0x1FF, to show the byte conversion). */
struct Forwarder {
  const char *api;
  const char *function;
  int count;
  XmlForward kind;
  int (*call)(QZControlStruct *, const QZXmlWord *, QZStatusList *);
};

#define QZ_TEST_ARGS_1 w[0]
#define QZ_TEST_ARGS_2 QZ_TEST_ARGS_1, w[1]
#define QZ_TEST_ARGS_3 QZ_TEST_ARGS_2, w[2]
#define QZ_TEST_ARGS_4 QZ_TEST_ARGS_3, w[3]
#define QZ_TEST_ARGS_5 QZ_TEST_ARGS_4, w[4]
#define QZ_TEST_ARGS_6 QZ_TEST_ARGS_5, w[5]
#define QZ_TEST_ARGS_7 QZ_TEST_ARGS_6, w[6]
#define QZ_TEST_ARGS_8 QZ_TEST_ARGS_7, w[7]
#define QZ_TEST_ARGS_9 QZ_TEST_ARGS_8, w[8]
#define QZ_TEST_ARGS_10 QZ_TEST_ARGS_9, w[9]
#define QZ_TEST_ARGS_11 QZ_TEST_ARGS_10, w[10]
#define QZ_TEST_ARGS_12 QZ_TEST_ARGS_11, w[11]
#define QZ_TEST_ARGS_13 QZ_TEST_ARGS_12, w[12]
#define QZ_TEST_ARGS_14 QZ_TEST_ARGS_13, w[13]
#define QZ_TEST_ARGS_15 QZ_TEST_ARGS_14, w[14]
#define QZ_TEST_ARGS_16 QZ_TEST_ARGS_15, w[15]
#define QZ_TEST_ARGS_17 QZ_TEST_ARGS_16, w[16]
#define QZ_TEST_ARGS_18 QZ_TEST_ARGS_17, w[17]
#define QZ_TEST_ARGS_19 QZ_TEST_ARGS_18, w[18]
#define QZ_TEST_ARGS_20 QZ_TEST_ARGS_19, w[19]
#define QZ_TEST_ARGS_21 QZ_TEST_ARGS_20, w[20]
#define QZ_TEST_ARGS_22 QZ_TEST_ARGS_21, w[21]
#define QZ_TEST_ARGS_23 QZ_TEST_ARGS_22, w[22]
#define QZ_TEST_ARGS_24 QZ_TEST_ARGS_23, w[23]
#define QZ_TEST_ARGS_25 QZ_TEST_ARGS_24, w[24]
#define QZ_TEST_ARGS_26 QZ_TEST_ARGS_25, w[25]
#define QZ_TEST_ARGS_27 QZ_TEST_ARGS_26, w[26]

#define QZ_TEST_ROW(api, function, count, kind)                                          \
  {#api, #function, count, XmlForward::kind,                                             \
   [](QZControlStruct *c, const QZXmlWord *w, QZStatusList *s) {                         \
     return api(c, QZ_TEST_ARGS_##count, s);                                             \
   }},
inline const Forwarder kForwarders[] = {QZ_XML_FORWARDERS(QZ_TEST_ROW)};
#undef QZ_TEST_ROW

inline std::vector<QZXmlWord> Words(int count) {
  std::vector<QZXmlWord> words;
  for (int i = 0; i < count; ++i) words.push_back(1001 + i);
  if (count > 1) words[1] = 0x1FF;
  return words;
}

}  // namespace sessiontest

#endif
