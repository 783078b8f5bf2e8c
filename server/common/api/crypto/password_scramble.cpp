/*
 * Scrambled password form of protocol versions before 12: a password of up
 * to 30 characters is completed to 30 from a completion row, each character
 * substituted within its range (32-126 or 160-254) through a permutation row,
 * and the 30 positions reordered. Everything is chosen by the seed.
 *
 * The tables are fixed values of the kit, built once from a constant with a
 * small deterministic generator so they are the same in every program. The
 * completion rows use only characters 245-254, which occur neither in ASCII
 * nor in UTF-8 text: a completion is therefore never mistaken for part of a
 * password, and any ASCII or UTF-8 password of up to 30 bytes comes back.
 */
#include <openssl/crypto.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "base/qz_lock.h"
#include "crypto/password_protect.h"

namespace {

constexpr int kCompletionRows = 11;
constexpr int kMappingRows = 7;
constexpr int kRange = 95;
constexpr int kOrderEntries = 43;
constexpr int kReorderRows = 8;
constexpr uint32_t kTableSeed = 0x5EED1A7Bu;

struct ScramblerTables {
  unsigned char encryptStringCompletion[kCompletionRows][kPasswordMax + 1];
  unsigned char encryptCharMappings[kMappingRows][kRange];
  uint16_t encryptCharMappingOrder[kOrderEntries];
  uint16_t encryptCharReordering[kReorderRows][kPasswordMax];
};

ScramblerTables gTables;
qz::OnceFlag gTablesOnce;

/* xorshift32: a fixed sequence, only for laying out the tables. */
struct TableGenerator {
  uint32_t state;
  uint32_t Next(uint32_t bound) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state % bound;
  }
};

template <class T, int N>
void Shuffle(T (&row)[N], TableGenerator *gen) {
  for (int i = 0; i < N; ++i) row[i] = static_cast<T>(i);
  for (int i = N - 1; i > 0; --i) {
    int j = static_cast<int>(gen->Next(static_cast<uint32_t>(i + 1)));
    T t = row[i];
    row[i] = row[j];
    row[j] = t;
  }
}

const ScramblerTables &Tables() {
  qz::CallOnce(gTablesOnce, [] {
    TableGenerator gen{kTableSeed};
    for (auto &row : gTables.encryptCharMappings) Shuffle(row, &gen);
    for (auto &entry : gTables.encryptCharMappingOrder) entry = static_cast<uint16_t>(gen.Next(kMappingRows));
    for (auto &row : gTables.encryptCharReordering) Shuffle(row, &gen);
    for (int r = 0; r < kCompletionRows; ++r) {
      /* The first character of a row occurs nowhere else in it. */
      unsigned char first = static_cast<unsigned char>(245 + r % 10);
      unsigned char *row = gTables.encryptStringCompletion[r];
      row[0] = first;
      for (int i = 1; i < kPasswordMax; ++i) {
        unsigned char c;
        do {
          c = static_cast<unsigned char>(245 + gen.Next(10));
        } while (c == first);
        row[i] = c;
      }
      row[kPasswordMax] = 0;
    }
  });
  return gTables;
}

/* Non-negative remainder, for seeds of either sign. */
int PosMod(int64_t value, int modulus) {
  int64_t r = value % modulus;
  return static_cast<int>(r < 0 ? r + modulus : r);
}

/* Base of the substituted range holding c, or -1 when c stays. */
int RangeBase(unsigned char c) {
  if (c >= 32 && c <= 126) return 32;
  if (c >= 160 && c <= 254) return 160;
  return -1;
}

/* Starting constant and ratio of GeneratePasswordSeed. */
constexpr int64_t kSeedStart = 40221;
constexpr double kSeedRatio = 0.6180339887;

}  // namespace

void EncryptPassword(int seed, char *password) {
  if (password == nullptr || password[0] == '\0') return;
  const ScramblerTables &t = Tables();
  unsigned char work[kPasswordMax];
  size_t length = strnlen(password, kPasswordMax);
  std::memcpy(work, password, length);
  const unsigned char *completion = t.encryptStringCompletion[PosMod(seed, kCompletionRows)];
  std::memcpy(work + length, completion, kPasswordMax - length);

  const int shift = PosMod(seed, kRange);
  const int orderStart = PosMod(seed, 13);
  unsigned char substituted[kPasswordMax];
  for (int i = 0; i < kPasswordMax; ++i) {
    unsigned char c = work[i];
    int base = RangeBase(c);
    if (base < 0) {
      substituted[i] = c;
      continue;
    }
    int offset = c - base + shift;
    if (offset > kRange - 1) offset -= kRange;
    int row = t.encryptCharMappingOrder[i + orderStart];
    substituted[i] = static_cast<unsigned char>(base + t.encryptCharMappings[row][offset]);
  }
  const uint16_t *reorder = t.encryptCharReordering[PosMod(seed, kReorderRows)];
  for (int i = 0; i < kPasswordMax; ++i) password[i] = static_cast<char>(substituted[reorder[i]]);
  password[kPasswordMax] = '\0';
  /* memset of buffers about to die may be dropped by the compiler. */
  OPENSSL_cleanse(work, sizeof work);
  OPENSSL_cleanse(substituted, sizeof substituted);
}

void DecryptPassword(int seed, char *protectedText) {
  if (protectedText == nullptr) return;
  /* Only a whole scrambled form can be undone. */
  if (strnlen(protectedText, kPasswordMax + 1) != kPasswordMax) return;
  const ScramblerTables &t = Tables();
  const uint16_t *reorder = t.encryptCharReordering[PosMod(seed, kReorderRows)];
  unsigned char substituted[kPasswordMax];
  for (int p = 0; p < kPasswordMax; ++p) substituted[reorder[p]] = static_cast<unsigned char>(protectedText[p]);

  const int shift = PosMod(seed, kRange);
  const int orderStart = PosMod(seed, 13);
  unsigned char clear[kPasswordMax + 1];
  for (int i = 0; i < kPasswordMax; ++i) {
    unsigned char c = substituted[i];
    int base = RangeBase(c);
    if (base < 0) {
      clear[i] = c;
      continue;
    }
    const unsigned char *row = t.encryptCharMappings[t.encryptCharMappingOrder[i + orderStart]];
    int column = shift;
    for (int k = 0; k < kRange; ++k, column = (column + 1) % kRange) {
      if (row[column] == c - base) break;
    }
    clear[i] = static_cast<unsigned char>(base + PosMod(column - shift, kRange));
  }
  clear[kPasswordMax] = 0;
  /* Cut the completion off where it starts. */
  const unsigned char *completion = t.encryptStringCompletion[PosMod(seed, kCompletionRows)];
  const unsigned char *last = static_cast<const unsigned char *>(memrchr(clear, completion[0], kPasswordMax));
  if (last != nullptr) {
    size_t p = static_cast<size_t>(last - clear);
    if (std::memcmp(clear + p, completion, kPasswordMax - p) == 0) clear[p] = 0;
  }
  std::memcpy(protectedText, clear, kPasswordMax + 1);
  OPENSSL_cleanse(clear, sizeof clear);
  OPENSSL_cleanse(substituted, sizeof substituted);
}

int GetNTPasswordSeed(const char *text) {
  if (text == nullptr) return 0;
  int64_t sum = 0;
  for (const char *c = text; *c != '\0'; ++c) sum += static_cast<signed char>(*c);
  return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(sum)));
}

int GeneratePasswordSeed(const char *text) {
  if (text == nullptr) return static_cast<int>(kSeedStart);
  int64_t sum = kSeedStart;
  for (const char *c = text; *c != '\0'; ++c) sum += static_cast<signed char>(*c);
  double scaled = std::fmod(std::trunc(static_cast<double>(sum) * kSeedRatio), 2147483648.0);
  return static_cast<int>(scaled);
}
