/*
 * QZGetSchema of a form with its common attributes through a whole session
 * against a loopback stand-in of protocol 14 and one of protocol 12 (the
 * reply then converted up a step); and the assembly of QZGetMultipleImages'
 * contents (100 images of 1 MB cut from one stream) beside memcpy of the
 * same bytes.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_session.h"
#include "calls/extra/images_calls.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "standin_forms.h"

namespace {

void FormGet(benchmark::State &state) {
  const auto version = static_cast<uint32_t>(state.range(0));
  standin::StandIn server;
  standin::Options options;
  options.highVersion = version;
  if (!server.Start(options)) {
    state.SkipWithError("no stand-in");
    return;
  }
  standin::ServeFormsCalls(server);
  QZControlStruct control;
  if (!benchcalls::OpenBenchSession(server.Port(), &control)) {
    state.SkipWithError("no session");
    return;
  }
  QZStatusList status = {};
  QZCompoundSchema schema = {};
  schema.schemaType = QZ_SCHEMA_REGULAR;
  std::vector<QZPermissionStruct> perms(20);
  for (size_t i = 0; i < perms.size(); ++i) perms[i] = {static_cast<QZInternalId>(i + 1), 1};
  // The list only points into the vector, so perms must neither grow nor go away before the form
  // is created.
  QZPermissionList groups = {static_cast<QZULong32>(perms.size()), perms.data()};
  std::vector<QZIndexStruct> index(5);
  for (size_t i = 0; i < index.size(); ++i) {
    index[i].numFields = 2;
    // The first field ids run from 536870913 (i = 0) to 536870917 (i = 4), so no two indexes start
    // with the same field.
    index[i].fieldIds[0] = 536870913 + static_cast<QZInternalId>(i);
    std::snprintf(index[i].indexName, sizeof index[i].indexName, "index %zu", i);
  }
  QZIndexList indexes = {static_cast<QZULong32>(index.size()), index.data()};
  QZCreateSchema(&control, "Bench", &schema, nullptr, &groups, nullptr, nullptr, nullptr, &indexes, nullptr,
                 nullptr, "Default", "a help text of a few words", "Owner", "created", nullptr, &status);
  FreeQZStatusList(&status, 0);
  for (auto _ : state) {
    // The results start empty in each pass, because the pass before has released what its own
    // pointed to.
    QZCompoundSchema s = {};
    QZPermissionList g = {};
    QZIndexList ix = {};
    char *help = nullptr;
    QZTimestamp stamp = 0;
    QZAccessNameType owner;
    if (QZGetSchema(&control, "Bench", &s, nullptr, &g, nullptr, nullptr, nullptr, &ix, nullptr, nullptr, nullptr,
                    &help, &stamp, owner, nullptr, nullptr, nullptr, &status) != 0) {
      state.SkipWithError("get failed");
      break;
    }
    FreeQZCompoundSchema(&s, 0);
    FreeQZPermissionList(&g, 0);
    FreeQZIndexList(&ix, 0);
    std::free(help);
    FreeQZStatusList(&status, 0);
  }
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
  server.Stop();
}
BENCHMARK(FormGet)->Arg(14)->Arg(12)->UseRealTime();

constexpr size_t kImages = 100;
constexpr size_t kImageSize = 1 << 20;

void MultipleImagesAssembly(benchmark::State &state) {
  std::vector<unsigned char> stream(kImages * kImageSize, 0x5a);
  std::vector<QZULong32> sizes(kImages, kImageSize);
  // The 100 sizes add up to 104,857,600 bytes, exactly the length of the stream, so the cut uses
  // it up.
  QZUnsignedIntList sizeList = {static_cast<QZULong32>(sizes.size()), sizes.data()};
  for (auto _ : state) {
    QZImageDataList out;
    if (qz::calls::CutImageContents(stream.data(), stream.size(), sizeList, &out) != 0) {
      state.SkipWithError("cut failed");
      break;
    }
    benchmark::DoNotOptimize(out.imageDataList);
    FreeQZImageDataList(&out, 0);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(MultipleImagesAssembly)->Unit(benchmark::kMillisecond);

void MemcpySameBytes(benchmark::State &state) {
  std::vector<unsigned char> stream(kImages * kImageSize, 0x5a);
  for (auto _ : state) {
    std::vector<unsigned char *> copies(kImages);
    for (size_t i = 0; i < kImages; ++i) {
      copies[i] = static_cast<unsigned char *>(std::malloc(kImageSize));
      // Image i starts at i * kImageSize: image 3 at byte 3,145,728, and image 99 ends with the
      // stream.
      std::memcpy(copies[i], stream.data() + i * kImageSize, kImageSize);
    }
    benchmark::DoNotOptimize(copies.data());
    // Freeing stays inside the timed loop, as the assembly benchmark also pays for releasing its
    // list.
    for (unsigned char *c : copies) std::free(c);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(MemcpySameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
