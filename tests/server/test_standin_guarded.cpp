/*
 * Guarded buffers through their version-14 stubs between a Latin-1 client
 * and the stand-in: an import buffer, an image's content and checksum, in
 * both directions, arrive byte for byte while the texts around them are
 * converted.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "standin_client.h"

using namespace standintest;
using standin::Call;
using standin::StandIn;

namespace {

const std::string kRaw("\xE9\xFF\x00\x80\xC3\xA9 raw", 11);

char *Copy(const std::string &s) {
  char *p = static_cast<char *>(std::malloc(s.size() + 1));
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  return p;
}

TEST(StandInGuarded, ImportAndImageBuffersStayExact) {
  StandIn server;
  ASSERT_TRUE(server.Start());
  std::string importSeen, imageSeen, typeSeen;
  server.Serve(35, [&](Call &call) {
    auto *in = static_cast<QzImport14In *>(call.request);
    importSeen.assign(in->importBuf_val, in->importBuf_len);
    return true;
  });
  server.Serve(156, [&](Call &call) {
    auto *in = static_cast<QzSetCreateImage14In *>(call.request);
    imageSeen.assign(in->imageData.imageData_val, in->imageData.imageData_len);
    typeSeen = in->description != nullptr ? in->description : "";
    return true;
  });
  server.Serve(155, [&](Call &call) {
    auto *out = static_cast<QzGetImage14Out *>(call.reply);
    out->imageData.imageData_len = static_cast<uint32_t>(kRaw.size());
    out->imageData.imageData_val = Copy(kRaw);
    out->checksum_len = static_cast<uint32_t>(kRaw.size());
    out->checksum_val = Copy(kRaw);
    out->description_len = 3;
    out->description_val = Copy("\xC3\xA9t");  // UTF-8 on the server
    return true;
  });

  Client c(server.Port(), 1, 65); /* Latin-1 client, UTF-8 server */
  ASSERT_NE(c.Connect(), nullptr);
  std::string buf = kRaw;
  QzImport14In imp = {};
  imp.importBuf_len = static_cast<uint32_t>(buf.size());
  imp.importBuf_val = &buf[0];
  void *r = qzimport_14(&imp, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  EXPECT_EQ(importSeen, kRaw);

  std::string latin = "\xE9t";
  QzSetCreateImage14In set = {};
  set.name = const_cast<char *>("Logo");
  set.mask = 2 | 8;
  set.description = &latin[0];
  set.imageData.imageData_len = static_cast<uint32_t>(buf.size());
  set.imageData.imageData_val = &buf[0];
  r = qzsetimage_14(&set, c.handle);
  ASSERT_NE(r, nullptr);
  wiretest::Free(P(xdr_QzStatusOnly12Out), r);
  EXPECT_EQ(imageSeen, kRaw);
  EXPECT_EQ(typeSeen, "\xC3\xA9t");

  QzNameMask12In get = {};
  auto *g = static_cast<QzGetImage14Out *>(qzgetimage_14(&get, c.handle));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(std::string(g->imageData.imageData_val, g->imageData.imageData_len), kRaw);
  EXPECT_EQ(std::string(g->checksum_val, g->checksum_len), kRaw);
  EXPECT_EQ(std::string(g->description_val, strnlen(g->description_val, g->description_len)), "\xE9t");
  wiretest::Free(P(xdr_QzGetImage14Out), g);
}

}  // namespace
