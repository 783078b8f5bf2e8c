// Helpers of the transport-security tests: a scratch directory, whole-file
// reads and writes, hex, running an independent oracle (python3 or the
// openssl command) and reading its output, and deterministic filler data
// (shared with the benchmarks).
#ifndef QZ_TESTS_CRYPTO_TEST_UTIL_H
#define QZ_TESTS_CRYPTO_TEST_UTIL_H

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace cryptotest {

using Bytes = std::vector<unsigned char>;

// A fresh directory under /tmp, removed with its files at the end of the scope.
class ScratchDir {
 public:
  ScratchDir() {
    char pattern[] = "/tmp/qzcrypto_test_XXXXXX";
    char *made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
  }
  ~ScratchDir() {
    std::string cmd = "rm -rf '" + path_ + "'";
    if (path_ != "/tmp") (void)std::system(cmd.c_str());
  }
  std::string File(const std::string &name) const { return path_ + "/" + name; }
  const std::string &Path() const { return path_; }

 private:
  std::string path_;
};

inline void WriteFile(const std::string &path, const Bytes &bytes) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return;
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

inline Bytes ReadFile(const std::string &path) {
  Bytes out;
  FILE *f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  unsigned char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
  std::fclose(f);
  return out;
}

inline std::string Hex(const unsigned char *bytes, size_t n) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out.push_back(digits[bytes[i] >> 4]);
    out.push_back(digits[bytes[i] & 15]);
  }
  return out;
}
inline std::string Hex(const Bytes &b) { return Hex(b.data(), b.size()); }

inline Bytes FromHex(const std::string &hex) {
  Bytes out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Runs a shell command; returns its standard output with the trailing line
// feed removed. `status` receives the exit status.
inline std::string Run(const std::string &command, int *status = nullptr) {
  std::string out;
  FILE *p = popen(command.c_str(), "r");
  if (p == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = pclose(p);
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// Runs a python3 script held in a file of the scratch directory.
inline std::string Python(const ScratchDir &dir, const std::string &script, const std::string &args = "",
                          int *status = nullptr) {
  std::string path = dir.File("oracle.py");
  WriteFile(path, Bytes(script.begin(), script.end()));
  return Run("python3 '" + path + "' " + args, status);
}

// Deterministic filler data.
inline Bytes TextData(size_t n) {
  static const char words[] =
      "the quick brown fox jumps over the lazy dog while entries, forms and fields "
      "travel between client and server; ";
  Bytes out(n);
  for (size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(words[(i * 7 + i / 13) % (sizeof words - 1)]);
  return out;
}

// Xorshift bytes from a starting state.
inline Bytes XorshiftData(size_t n, unsigned state) {
  Bytes out(n);
  unsigned s = state;
  for (size_t i = 0; i < n; ++i) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    out[i] = static_cast<unsigned char>(s >> 3);
  }
  return out;
}

inline Bytes RandomData(size_t n, unsigned seed = 1) { return XorshiftData(n, seed * 2654435761u + 1); }

// XDR-like records: big-endian counts and ids, short padded strings.
inline Bytes XdrLikeData(size_t n) {
  Bytes out;
  unsigned id = 1000;
  while (out.size() < n) {
    unsigned v[4] = {id++, 4u, 0u, (id * 31u) & 0xffffu};
    for (unsigned x : v)
      for (int k = 3; k >= 0; --k) out.push_back(static_cast<unsigned char>(x >> (8 * k)));
    const char *name = (id % 3 == 0) ? "Status\0\0" : (id % 3 == 1) ? "Submitter\0\0\0" : "Short Description\0\0\0";
    size_t len = (id % 3 == 0) ? 8 : (id % 3 == 1) ? 12 : 20;
    out.insert(out.end(), name, name + len);
  }
  out.resize(n);
  return out;
}

}  // namespace cryptotest

#endif
