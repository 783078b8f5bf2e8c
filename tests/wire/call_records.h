/*
 * Helpers of the call-record tests: a filler that walks a call record's
 * member table and fills every member within its bounds (headers, status
 * lists and the other core records from the shared samples, decoded so that
 * everything is the C allocator's; sub-structures from the random generator
 * of the sub-structure families), and the family-wide checks every call
 * family runs: round trip, encoded size, every prefix failing with both
 * guard counters back at 0, freeing without a session.
 */
#ifndef QZ_TESTS_WIRE_CALL_RECORDS_H
#define QZ_TESTS_WIRE_CALL_RECORDS_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sub_random.h"
#include "wire/wire_records.h"
#include "wire_samples.h"
#include "wire_test_util.h"

namespace calltest {

using qz::wire::Member;
using qz::wire::Op;
using qz::wire::RecordInfo;
using qz::wire::RecordSet;
using wiretest::Bytes;

class CallFiller {
 public:
  CallFiller(std::vector<RecordSet> families, uint32_t seed)
      : families_(std::move(families)), gen_(seed, 3), seed_(seed) {}

  const RecordInfo *Find(XdrProc proc) const {
    for (const RecordSet &s : families_) {
      for (size_t i = 0; i < s.count; ++i) {
        if (s.records[i].proc == proc) return &s.records[i];
      }
    }
    return nullptr;
  }

  /* Fills the zeroed record of routine `proc`. */
  void Fill(XdrProc proc, char *rec, uint32_t size) {
    if (const RecordInfo *info = Find(proc)) {
      for (uint32_t i = 0; i < info->count; ++i) FillMember(info->members[i], rec);
      return;
    }
    if (proc == reinterpret_cast<XdrProc>(qz_xdr_char)) {
      *rec = static_cast<char>('a' + gen_.Below(26));
      return;
    }
    if (proc == reinterpret_cast<XdrProc>(xdr_QzBoolean)) {
      *reinterpret_cast<unsigned char *>(rec) = static_cast<unsigned char>(gen_.Below(2));
      return;
    }
    for (const wiretest::Sample &s : wiretest::Samples()) {
      if (s.proc != proc) continue;
      // A core sample, copied by decoding its bytes.
      std::vector<char> sample(s.size, 0);
      s.fill(sample.data());
      Bytes bytes;
      if (wiretest::Encode(s.proc, sample.data(), &bytes, 1u << 16)) wiretest::Decode(s.proc, bytes, rec);
      return;
    }
    (void)size;
    gen_.Fill(proc, rec);
  }

 private:
  template <class T>
  static T *At(char *base, uint32_t off) {
    return reinterpret_cast<T *>(base + off);
  }

  void FillMember(const qz::wire::Member &m, char *base) {
    switch (m.op) {
      case Op::Nothing:
      case Op::GuardOn:
      case Op::GuardOff:
        return;
      case Op::Union: {
        const qz::wire::ArmTable &t = *m.arms;
        const qz::wire::Arm &a = t.arms[gen_.Below(t.count)];
        *At<uint32_t>(base, m.at) = a.tag;
        FillMember({a.op, a.size, m.at2, 0, a.bound, a.proc, nullptr, nullptr}, base);
        return;
      }
      case Op::Int:
      case Op::UInt:
        *At<uint32_t>(base, m.at) = seed_ * 2654435761u + m.at;
        return;
      case Op::Bool:
        *At<int32_t>(base, m.at) = static_cast<int32_t>(gen_.Below(2));
        return;
      case Op::UChar:
        *At<unsigned char>(base, m.at) = static_cast<unsigned char>(gen_.Below(2));
        return;
      case Op::Double:
        *At<double>(base, m.at) = seed_ / 8.0;
        return;
      case Op::String: {
        std::string s = gen_.Text(m.bound);
        char *p = static_cast<char *>(std::malloc(s.size() + 1));
        std::memcpy(p, s.c_str(), s.size() + 1);
        *At<char *>(base, m.at) = p;
        return;
      }
      case Op::Chars: {
        std::string s = gen_.Text(m.bound - 1);
        std::memcpy(base + m.at, s.data(), s.size());
        return;
      }
      case Op::Text:
      case Op::Bytes: {
        std::string s = gen_.Text(m.bound);
        if (m.op == Op::Bytes) s += std::string("\0\x80\xff", 3);
        if (s.empty()) return;
        char *p = static_cast<char *>(std::malloc(s.size()));
        std::memcpy(p, s.data(), s.size());
        *At<uint32_t>(base, m.at) = static_cast<uint32_t>(s.size());
        *At<char *>(base, m.at2) = p;
        return;
      }
      case Op::List: {
        uint32_t n = 1 + gen_.Below(3);
        char *elems = static_cast<char *>(std::calloc(n, m.size));
        for (uint32_t i = 0; i < n; ++i) Fill(m.proc, elems + i * m.size, m.size);
        *At<uint32_t>(base, m.at) = n;
        *At<char *>(base, m.at2) = elems;
        return;
      }
      case Op::Opt: {
        if (gen_.Below(3) == 0) return;
        char *p = static_cast<char *>(std::calloc(1, m.size));
        Fill(m.proc, p, m.size);
        *At<char *>(base, m.at) = p;
        return;
      }
      case Op::Record:
        Fill(m.proc, base + m.at, 0);
        return;
    }
  }

  std::vector<RecordSet> families_;
  subtest::RandomRecords gen_;
  uint32_t seed_;
};

/* Every record of `family`, filled with a few seeds: encodes, counts its
 * size, decodes back to the same bytes and frees; every prefix of one
 * encoding fails and leaves both guard counters at 0. Only texts in the
 * common code set are generated, so the session's code sets may differ. */
inline void CheckFamily(const RecordSet &family, wiretest::TestSession &session,
                        std::vector<RecordSet> others = {}) {
  others.push_back(family);
  for (size_t r = 0; r < family.count; ++r) {
    const RecordInfo &info = family.records[r];
    SCOPED_TRACE(info.name);
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      CallFiller filler(others, seed * 131 + static_cast<uint32_t>(r));
      std::vector<char> rec(info.size, 0);
      filler.Fill(info.proc, rec.data(), info.size);
      Bytes bytes;
      ASSERT_TRUE(subtest::RoundTrips(info.proc, rec.data(), info.size, &bytes)) << "seed " << seed;
      EXPECT_EQ(slxdr_sizeof(nullptr, info.proc, rec.data()), bytes.size());
      EXPECT_EQ(session.TextGuard(), 0u);
      EXPECT_EQ(session.ByteGuard(), 0u);
      if (seed == 2) {
        // Free mode needs no session: a decoded reply released after the
        // thread's session is gone leaks nothing.
        std::vector<char> back(info.size, 0);
        ASSERT_TRUE(wiretest::Decode(info.proc, bytes, back.data()));
        wiretest::ClearCurrentSession();
        wiretest::Free(info.proc, back.data());
        session.MakeCurrent();
      }
      if (seed == 1) {
        size_t step = bytes.size() > 600 ? 5 : 1;
        for (size_t n = 0; n < bytes.size(); n += step) {
          Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
          std::vector<char> back(info.size, 0);
          ASSERT_FALSE(wiretest::Decode(info.proc, cut, back.data())) << "prefix " << n;
          wiretest::Free(info.proc, back.data());
          ASSERT_EQ(session.TextGuard(), 0u) << "prefix " << n;
          ASSERT_EQ(session.ByteGuard(), 0u) << "prefix " << n;
        }
      }
      wiretest::Free(info.proc, rec.data());
    }
  }
}

/* The record of `family` named `name`. */
inline const RecordInfo &Named(const RecordSet &family, const char *name) {
  for (size_t i = 0; i < family.count; ++i) {
    if (std::strcmp(family.records[i].name, name) == 0) return family.records[i];
  }
  ADD_FAILURE() << "no record " << name;
  return family.records[0];
}

/* The encoding of a zeroed request header of each layout. */
template <class C>
Bytes ZeroHeader(XdrBool (*proc)(XdrStream *, C *)) {
  C c{};
  Bytes out;
  EXPECT_TRUE(wiretest::Encode(wiretest::P(proc), &c, &out));
  return out;
}

}  // namespace calltest

#endif
