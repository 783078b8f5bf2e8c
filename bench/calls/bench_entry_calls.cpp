/*
 * QZGetEntry of an entry of 20 fields through a whole session against the
 * loopback stand-in, beside a libtirpc null call on the same loopback; and
 * an attachment file loaded (read and compressed) for an entry write,
 * beside the same file read and compressed with zlib's compress2 at level 6.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench_session.h"
#include "calls/entry_values.h"
#include "wire/value_bridge.h"
#include "qzapi_calls.h"
#include "qzapi_session.h"
#include "qzapi_status.h"
#include "standin.h"
#include "tirpc_raw.h"

namespace {

standin::StandIn *Server() { return standin::ProcessStandIn(standin::BenchOptions()); }

void GetEntry20Fields(benchmark::State &state) {
  QZControlStruct control;
  if (!benchcalls::OpenBenchSession(Server()->Port(), &control)) {
    state.SkipWithError("no session");
    return;
  }
  QZStatusList status = {};
  QZFieldValueList values = {20, static_cast<QZFieldValueStruct *>(calloc(20, sizeof(QZFieldValueStruct)))};
  for (QZULong32 i = 0; i < 20; ++i) {
    values.fieldValueList[i].fieldId = 536870913 + i;
    values.fieldValueList[i].value.dataType = QZ_DATA_TYPE_CHAR;
    values.fieldValueList[i].value.u.charVal = strdup("a value of a few dozen characters, field text");
  }
  QZEntryIdType id = {};
  int rc = QZCreateEntry(&control, "Bench", &values, id, &status);
  FreeQZFieldValueList(&values, 0);
  FreeQZStatusList(&status, 0);
  if (rc != 0) {
    state.SkipWithError("create failed");
  } else {
    QZEntryIdList ids = {1, &id};
    for (auto _ : state) {
      QZFieldValueList out = {};
      if (QZGetEntry(&control, "Bench", &ids, nullptr, &out, &status) != 0) {
        state.SkipWithError("get failed");
        break;
      }
      benchmark::DoNotOptimize(out.numItems);
      FreeQZFieldValueList(&out, 0);
      FreeQZStatusList(&status, 0);
      Server()->ClearTrace();
    }
  }
  QZTermination(&control, &status);
  FreeQZStatusList(&status, 0);
}
BENCHMARK(GetEntry20Fields)->UseRealTime();

void TirpcNullCall(benchmark::State &state) {
  void *client = tirpcraw::Open(Server()->Port(), standin::kProgAlt, 14);
  if (client == nullptr) {
    state.SkipWithError("no client");
    return;
  }
  for (auto _ : state) {
    if (tirpcraw::Null(client) != 0) {
      state.SkipWithError("null call failed");
      break;
    }
  }
  tirpcraw::Close(client);
}
BENCHMARK(TirpcNullCall)->UseRealTime();

/* Text-like bytes that compress about as documents do. */
std::string Document(size_t n) {
  std::string s;
  uint32_t x = 7;
  while (s.size() < n) {
    x = x * 1103515245u + 12345u;
    s += "word" + std::to_string((x >> 16) % 500) + ((x & 7) == 0 ? ".\n" : " ");
  }
  s.resize(n);
  return s;
}

/* A 1 MiB document in a temporary file, removed when the program ends. */
struct TempFile {
  std::string path = "/tmp/qz_bench_attach_" + std::to_string(getpid());
  TempFile() { std::ofstream(path, std::ios::binary) << Document(1 << 20); }
  ~TempFile() { std::remove(path.c_str()); }
};

const std::string &AttachFile() {
  static TempFile file;
  return file.path;
}

void AttachLoad(benchmark::State &state) {
  QZAttachStruct attach = {};
  attach.name = const_cast<char *>("doc.txt");
  attach.loc.locType = QZ_LOC_FILENAME;
  attach.loc.u.filename = const_cast<char *>(AttachFile().c_str());
  QZFieldValueStruct caller = {536870922, {}};
  caller.value.dataType = QZ_DATA_TYPE_ATTACH;
  caller.value.u.attachVal = &attach;
  QZStatusList status = {};
  for (auto _ : state) {
    QzFieldValueStruct copy = {};
    qz::wire::CopyQzValueStruct(&copy.value, &caller.value);
    copy.fieldId = caller.fieldId;
    if (qz::calls::LoadAttachIntoFieldValue(&caller, &copy, &status) != 0) {
      state.SkipWithError("load failed");
      break;
    }
    QzFieldValueList one = {1, static_cast<QzFieldValueStruct *>(malloc(sizeof copy))};
    one.QzFieldValueList_val[0] = copy;
    qz::wire::FreeWireFieldValueList(&one);
  }
  state.SetBytesProcessed(state.iterations() * (1 << 20));
}
BENCHMARK(AttachLoad)->Unit(benchmark::kMillisecond);

/* The reference of the attachment load: the same file read whole and
 * compressed with zlib's compress2 at level 6, every iteration. */
void ZlibReadAndCompress2Level6(benchmark::State &state) {
  std::vector<unsigned char> out;
  int64_t total = 0;
  for (auto _ : state) {
    std::ifstream in(AttachFile(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.resize(compressBound(bytes.size()));
    uLongf outLength = out.size();
    if (bytes.empty() || compress2(out.data(), &outLength, bytes.data(), bytes.size(), 6) != Z_OK) {
      state.SkipWithError("read or compress2 failed");
      break;
    }
    benchmark::DoNotOptimize(outLength);
    total += static_cast<int64_t>(bytes.size());
  }
  state.SetBytesProcessed(total);
}
BENCHMARK(ZlibReadAndCompress2Level6)->Unit(benchmark::kMillisecond);

}  // namespace
