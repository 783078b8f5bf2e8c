/*
 * The version mapping against the stand-in serving older versions: calls
 * run the way the transport runs them (argument steps down to the server's
 * version, the stub of that version, reply steps back up). A many-fields
 * request reaches a version-13 server with the limits the caller gave at
 * version 14; a field-candidate reply from a version-12 server reads as the
 * same reply from a version-14 server; a refused procedure sends nothing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "mapping/mapping.h"
#include "standin_client.h"

using qz::mapping::QZMapArgumentStep;
using qz::mapping::QZMapResponseStep;

using namespace standintest;
using standin::Call;
using standin::StandIn;

namespace {


/* One call to a server of `version`; null when the mapping refused it or
 * the call failed. */
void *CallAt(uint32_t version, QzStubFn *stub, void *request, RpcClient *handle) {
  void *record = request;
  for (uint32_t n = 13; n >= version && n >= 7; --n) record = QZMapArgumentStep(n)(stub, record);
  if (*stub == dummystatusonly_5) return nullptr;
  void *reply = (*stub)(record, handle);
  for (uint32_t n = version; n <= 13 && reply != nullptr; ++n) reply = QZMapResponseStep(n)(stub, reply);
  return reply;
}

/* The limits of the tests: character, display, integer, decimal. */
void FillLimit14(QzFieldLimitStruct14 *l, int i) {
  *l = {};
  switch (i % 4) {
    case 0:
      l->dataType = 4;
      l->QzFieldLimitStruct14_u.charLimits.maxLength = 80;
      l->QzFieldLimitStruct14_u.charLimits.menuStyle = 2;
      std::strcpy(l->QzFieldLimitStruct14_u.charLimits.charMenu, "Colours");
      l->QzFieldLimitStruct14_u.charLimits.pattern = const_cast<char *>("[A-Z]*");
      l->QzFieldLimitStruct14_u.charLimits.fullTextOptions = 1;
      break;
    case 1:
      l->dataType = 43;
      l->QzFieldLimitStruct14_u.displayLimits.maxLength = 12;
      break;
    case 2:
      l->dataType = 2;
      l->QzFieldLimitStruct14_u.intLimits = {-100, 100};
      break;
    default:
      l->dataType = 10;
      l->QzFieldLimitStruct14_u.decimalLimits = {const_cast<char *>("0.5"), const_cast<char *>("7.25"), 2};
      break;
  }
}

/* The same limit in the version-12 layout, strings malloc'ed (a reply the
 * stand-in releases). */
void FillLimit12(QzFieldLimitStruct12 *l, int i) {
  QzFieldLimitStruct14 wide;
  FillLimit14(&wide, i);
  *l = {};
  l->dataType = wide.dataType;
  auto &w = wide.QzFieldLimitStruct14_u;
  auto &n = l->QzFieldLimitStruct12_u;
  if (wide.dataType == 4) {
    n.charLimits = {w.charLimits.maxLength,         w.charLimits.menuStyle,
                    w.charLimits.qbeMatchOperation, {},
                    strdup(w.charLimits.pattern),   w.charLimits.fullTextOptions};
    std::strcpy(n.charLimits.charMenu, w.charLimits.charMenu);
  } else if (wide.dataType == 43) {
    n.displayLimits.maxLength = w.displayLimits.maxLength;
  } else if (wide.dataType == 2) {
    n.intLimits = w.intLimits;
  } else {
    n.decimalLimits = {strdup(w.decimalLimits.rangeLow), strdup(w.decimalLimits.rangeHigh),
                       w.decimalLimits.precision};
  }
}

class StandInMapping : public ::testing::Test {
 protected:
  void Start(uint32_t highVersion) {
    standin::Options options;
    options.highVersion = highVersion;
    ASSERT_TRUE(server.Start(options));
    client = std::make_unique<Client>(server.Port());
    ASSERT_NE(client->Connect(standin::kProgMain, highVersion), nullptr);
  }
  void TearDown() override {
    client.reset();
    server.Stop();
  }
  StandIn server;
  std::unique_ptr<Client> client;
};

TEST_F(StandInMapping, ManyFieldsRequestReachesVersion13AsGivenAtVersion14) {
  Start(13);
  std::vector<QzFieldLimitStruct12> seen;
  uint32_t seenVersion = 0;
  server.Serve(151, [&](Call &call) {
    seenVersion = call.version;
    auto *in = static_cast<QzCreateMultipleFields13In *>(call.request);
    seen.assign(in->limitList.QzFieldLimitList12_val,
                in->limitList.QzFieldLimitList12_val + in->limitList.QzFieldLimitList12_len);
    for (QzFieldLimitStruct12 &l : seen) { /* keep copies of the strings the request owns */
      if (l.dataType == 4)
        l.QzFieldLimitStruct12_u.charLimits.pattern = strdup(l.QzFieldLimitStruct12_u.charLimits.pattern);
      if (l.dataType == 10) {
        l.QzFieldLimitStruct12_u.decimalLimits.rangeLow =
            strdup(l.QzFieldLimitStruct12_u.decimalLimits.rangeLow);
        l.QzFieldLimitStruct12_u.decimalLimits.rangeHigh =
            strdup(l.QzFieldLimitStruct12_u.decimalLimits.rangeHigh);
      }
    }
    return true;
  });

  std::vector<QzFieldLimitStruct14> limits(6);
  for (int i = 0; i < 6; ++i) FillLimit14(&limits[i], i);
  limits[0].QzFieldLimitStruct14_u.charLimits.lengthUnits = 1; /* what version 13 cannot carry */
  limits[1].QzFieldLimitStruct14_u.displayLimits.lengthUnits = 1;
  QzInternalId ids[6] = {600000001, 600000002, 600000003, 600000004, 600000005, 600000006};
  QzCreateMultipleFields14In request = {};
  request.schema = const_cast<char *>("Tickets");
  request.fieldIdList = QzInternalIdList{6, ids};
  request.limitList = QzFieldLimitList14{6, limits.data()};

  QzStubFn stub = qzcreatemultiplefields_14;
  auto *reply = static_cast<QzCreateMultipleFields13Out *>(CallAt(13, &stub, &request, client->handle));
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(stub, qzcreatemultiplefields_13);
  wiretest::Free(P(xdr_QzCreateMultipleFields13Out), reply);
  EXPECT_EQ(seenVersion, 13u);
  ASSERT_EQ(seen.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto &given = limits[i].QzFieldLimitStruct14_u;
    const auto &got = seen[i].QzFieldLimitStruct12_u;
    ASSERT_EQ(seen[i].dataType, limits[i].dataType);
    switch (seen[i].dataType) {
      case 4:
        EXPECT_EQ(got.charLimits.maxLength, given.charLimits.maxLength);
        EXPECT_EQ(got.charLimits.menuStyle, given.charLimits.menuStyle);
        EXPECT_STREQ(got.charLimits.charMenu, given.charLimits.charMenu);
        EXPECT_STREQ(got.charLimits.pattern, given.charLimits.pattern);
        EXPECT_EQ(got.charLimits.fullTextOptions, given.charLimits.fullTextOptions);
        std::free(got.charLimits.pattern);
        break;
      case 43:
        EXPECT_EQ(got.displayLimits.maxLength, given.displayLimits.maxLength);
        break;
      case 2:
        EXPECT_EQ(got.intLimits.rangeLow, given.intLimits.rangeLow);
        EXPECT_EQ(got.intLimits.rangeHigh, given.intLimits.rangeHigh);
        break;
      default:
        EXPECT_STREQ(got.decimalLimits.rangeLow, given.decimalLimits.rangeLow);
        EXPECT_STREQ(got.decimalLimits.rangeHigh, given.decimalLimits.rangeHigh);
        EXPECT_EQ(got.decimalLimits.precision, given.decimalLimits.precision);
        std::free(got.decimalLimits.rangeLow);
        std::free(got.decimalLimits.rangeHigh);
        break;
    }
  }
}

/* Serves the field candidates in the layout of the call's version. */
void ServeCandidates(StandIn &server) {
  server.Serve(107, [](Call &call) {
    const int n = 4;
    auto *types = static_cast<uint32_t *>(std::calloc(n, sizeof(uint32_t)));
    for (int i = 0; i < n; ++i) types[i] = i % 4 == 0 ? 4 : i % 4 == 1 ? 43 : i % 4 == 2 ? 2 : 10;
    if (call.version == 14) {
      auto *out = static_cast<QzGetMultipleExtFieldCandidates14Out *>(call.reply);
      auto *items = static_cast<QzFieldLimitStruct14 *>(std::calloc(n, sizeof(QzFieldLimitStruct14)));
      for (int i = 0; i < n; ++i) {
        QzFieldLimitStruct12 narrow;
        FillLimit12(&narrow, i); /* the strings malloc'ed the same way */
        FillLimit14(&items[i], i);
        if (items[i].dataType == 4)
          items[i].QzFieldLimitStruct14_u.charLimits.pattern =
              narrow.QzFieldLimitStruct12_u.charLimits.pattern;
        if (items[i].dataType == 10)
          items[i].QzFieldLimitStruct14_u.decimalLimits = narrow.QzFieldLimitStruct12_u.decimalLimits;
      }
      out->limitList = QzFieldLimitList14{n, items};
      out->dataType = QzUnsignedIntList{n, types};
      standin::AddStatus(&out->status, 1, 52, "note");
    } else {
      auto *out = static_cast<QzGetMultipleExtFieldCandidates12Out *>(call.reply);
      auto *items = static_cast<QzFieldLimitStruct12 *>(std::calloc(n, sizeof(QzFieldLimitStruct12)));
      for (int i = 0; i < n; ++i) FillLimit12(&items[i], i);
      out->limitList = QzFieldLimitList12{n, items};
      out->dataType = QzUnsignedIntList{n, types};
      standin::AddStatus(&out->status, 1, 52, "note");
    }
    return true;
  });
}

/* The results of a field-candidate reply, encoded for comparison. */
Bytes Results(QzGetMultipleExtFieldCandidates14Out *r) {
  Bytes a, b, c;
  EXPECT_TRUE(wiretest::Encode(P(xdr_QzFieldLimitList14), &r->limitList, &a, 1u << 16));
  EXPECT_TRUE(wiretest::Encode(P(xdr_QzUnsignedIntList), &r->dataType, &b, 1u << 16));
  EXPECT_TRUE(wiretest::Encode(P(xdr_QzStatusList6), &r->status, &c, 1u << 16));
  return wiretest::Cat({a, b, c});
}

Bytes CandidatesAt(uint32_t version) {
  StandIn server;
  standin::Options options;
  options.highVersion = version;
  EXPECT_TRUE(server.Start(options));
  ServeCandidates(server);
  Bytes results;
  {
    Client client(server.Port());
    EXPECT_NE(client.Connect(standin::kProgMain, version), nullptr);
    QzGetMultipleExtFieldCandidates12In request = {};
    QzStubFn stub = qzgetmultipleextfieldcandidates_14;
    auto *reply =
        static_cast<QzGetMultipleExtFieldCandidates14Out *>(CallAt(version, &stub, &request, client.handle));
    EXPECT_NE(reply, nullptr);
    if (reply != nullptr) {
      EXPECT_EQ(stub, qzgetmultipleextfieldcandidates_14);
      results = Results(reply);
      wiretest::Free(P(xdr_QzGetMultipleExtFieldCandidates14Out), reply);
    }
  }
  server.Stop();
  return results;
}

TEST(StandInMappingReplies, FieldCandidatesFromVersion12ReadAsFromVersion14) {
  Bytes at14 = CandidatesAt(14);
  ASSERT_FALSE(at14.empty());
  EXPECT_EQ(CandidatesAt(12), at14);
  EXPECT_EQ(CandidatesAt(13), at14);
}

TEST_F(StandInMapping, RefusedProcedureSendsNothing) {
  Start(13);
  const int before = server.Calls();
  QzStubFn stub = qzgetimage_14;
  char request[512] = {};
  EXPECT_EQ(CallAt(13, &stub, request, client->handle), nullptr);
  EXPECT_EQ(stub, dummystatusonly_5);
  EXPECT_EQ(client->s()->mappingError, 288u);
  EXPECT_EQ(server.Calls(), before);
}

}  // namespace
