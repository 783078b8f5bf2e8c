/*
 * A status list as one line of text ("type/number appended text; " per
 * entry), for the failure messages of the server tests.
 */
#ifndef QZ_TESTS_SERVER_STATUS_DUMP_H
#define QZ_TESTS_SERVER_STATUS_DUMP_H

#include <string>

#include "qzapi_status.h"

namespace standintest {

inline std::string Dump(const QZStatusList &status) {
  std::string out;
  for (QZULong32 i = 0; i < status.numItems; ++i) {
    const QZStatusStruct &e = status.statusList[i];
    out += std::to_string(e.messageType) + "/" + std::to_string(e.messageNum) + " " +
           (e.appendedText != nullptr ? e.appendedText : "") + "; ";
  }
  return out;
}

}  // namespace standintest

#endif
