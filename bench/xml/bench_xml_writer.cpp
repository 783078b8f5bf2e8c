/*
 * The writer's heavy steps beside their reference implementations: base64
 * of a 10 MB file by the library's EncodeBase64 (lines of 76 characters)
 * beside OpenSSL's EVP_EncodeBlock (one line), and mapping a version-7
 * document of 200 workflow objects up to version 11 through the library's
 * Xalan-C chain beside the xsltproc program running the same four
 * stylesheet sources (its process start-up included).
 */
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <xalanc/XalanTransformer/XalanTransformer.hpp>

#include "core/version_mapping.h"
#include "crypto/password_protect.h"
#include "qzapi.h"
#include "qzxml.h"

namespace {

constexpr size_t kFileBytes = 10 * 1024 * 1024;

const std::vector<unsigned char> &FileBytes() {
  static std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> b(kFileBytes);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 2654435761u >> 13);
    return b;
  }();
  return bytes;
}

void BM_EncodeBase64(benchmark::State &state) {
  const std::vector<unsigned char> &bytes = FileBytes();
  for (auto _ : state) {
    char *text = nullptr;
    if (EncodeBase64(bytes.data(), static_cast<QZULong32>(bytes.size()), &text) != 0) {
      state.SkipWithError("EncodeBase64 failed");
      break;
    }
    benchmark::DoNotOptimize(text);
    std::free(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_EncodeBase64)->Unit(benchmark::kMillisecond);

void BM_OpenSSLEncodeBlock(benchmark::State &state) {
  const std::vector<unsigned char> &bytes = FileBytes();
  for (auto _ : state) {
    auto *text = static_cast<unsigned char *>(std::malloc((bytes.size() + 2) / 3 * 4 + 1));
    benchmark::DoNotOptimize(EVP_EncodeBlock(text, bytes.data(), static_cast<int>(bytes.size())));
    std::free(text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
}
BENCHMARK(BM_OpenSSLEncodeBlock)->Unit(benchmark::kMillisecond);

/* A version-7 document of 200 active links and filters. */
const std::string &Version7Document() {
  static std::string text = [] {
    std::string t = "<root xmlns=\"urn:tavrin:schemas:qzs\" "
                    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
    for (int i = 0; i < 100; ++i) {
      std::string n = std::to_string(i);
      t += "  <activeLink qzDocVersion=\"7\"><activeLinkName>AL" + n +
           "</activeLinkName><ifActions><action><setFieldList><assign field=\"1\">x</assign>"
           "</setFieldList></action><action><callGuide><guideName>G</guideName></callGuide>"
           "</action></ifActions></activeLink>\n";
      t += "  <filter qzDocVersion=\"7\"><filterName>F" + n +
           "</filterName><ifActions><action><notify><text>t</text></notify></action>"
           "</ifActions></filter>\n";
    }
    return t + "</root>\n";
  }();
  return text;
}

void BM_MapVersion7To11(benchmark::State &state) {
  QZStatusList status = {0, nullptr};
  InitXMLParser(&status);
  XALAN_CPP_NAMESPACE::XalanTransformer transformer;
  QZXMLInputDoc input = {QZXML_INPUT_TEXT, const_cast<char *>(Version7Document().c_str())};
  for (auto _ : state) {
    char *mapped = nullptr;
    if (ForwardMapXMLOutput(&transformer, 7, &input, &mapped, &status) != 0) {
      state.SkipWithError("mapping failed");
      break;
    }
    std::free(mapped);
  }
  FreeQZStatusList(&status, 0);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Version7Document().size());
}
BENCHMARK(BM_MapVersion7To11)->Unit(benchmark::kMillisecond);

void BM_XsltprocVersion7To11(benchmark::State &state) {
  if (system("xsltproc --version > /dev/null 2>&1") != 0) {
    state.SkipWithError("xsltproc is not installed");
    return;
  }
  std::string path = "/tmp/qzxml_bench_" + std::to_string(getpid()) + ".xml";
  std::ofstream(path) << Version7Document();
  std::string command = "cat " + path;
  for (const char *step : {"v7_to_v8", "v8_to_v9", "v9_to_v10", "v10_to_v11"}) {
    command += std::string(" | xsltproc --nonet ") + QZXML_XSL_DIR + "/obj_" + step + ".xsl -";
  }
  command += " > /dev/null";
  for (auto _ : state) {
    if (system(command.c_str()) != 0) {
      state.SkipWithError("xsltproc failed");
      break;
    }
  }
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Version7Document().size());
}
BENCHMARK(BM_XsltprocVersion7To11)->Unit(benchmark::kMillisecond);

}  // namespace
