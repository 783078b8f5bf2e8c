/*
 * The reply records of the entry, list and server-information calls, at
 * every protocol version the stubs know, decoded as the client decodes a
 * reply: from a memory stream (an envelope's opened reply) or from the
 * record-marking stream of a connection, with and without code-set
 * conversion. Input: a selector byte (record, stream, code sets), a
 * fragment-size byte, then the record's bytes.
 */
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "stubs/stubs.h"

namespace {

const std::vector<const QzStubInfo *> &Rows() {
  static const std::vector<const QzStubInfo *> rows = [] {
    static const char *const kFamilies[] = {"qzgetentry",      "qzcreateentry",
                                            "qzsetentry",      "qzdeleteentry",
                                            "qzmergeentry",    "qzgetlistentry",
                                            "qzgetlistentrywithfields", "qzgetserverinfo",
                                            "qzgetoneentrywithfields",  "qzgetmultipleentries"};
    std::vector<const QzStubInfo *> out;
    for (uint32_t i = 0; i < qz::stubs::kStubCount; ++i) {
      const QzStubInfo &row = qz::stubs::StubAt(i);
      for (const char *family : kFamilies) {
        if (std::strcmp(row.family, family) == 0) out.push_back(&row);
      }
    }
    return out;
  }();
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  const auto &rows = Rows();
  const QzStubInfo *row = rows[data[0] % rows.size()];
  const uint8_t mode = data[1];
  qzfuzz::UseCodeSets(mode >> 2);
  if ((mode & 1) == 0) {
    qzfuzz::DecodeFromMemory(row->reply, row->replySize, data + 3, size - 3);
  } else {
    qzfuzz::DecodeFromRecordStream(row->reply, row->replySize, data + 3, size - 3, 4 * (data[2] + 1),
                                   (mode & 2) != 0 ? 1 : 4096);
  }
  return 0;
}
