/*
 * Random records of the table-driven sub-structure families: a generator
 * that walks a record's member table (found through the wire registry) and
 * fills every member with random data within its bounds, down to a depth
 * bound past which optional members stay absent, lists stay empty and
 * unions take an arm that does not nest. Records of the core families are
 * filled by hand for the few that the sub-structures embed (values and the
 * scalar lists) and left zero otherwise, which every core record encodes.
 * Everything is allocated with the C allocator, so slxdr_free releases it.
 */
#ifndef QZ_TESTS_WIRE_SUB_RANDOM_H
#define QZ_TESTS_WIRE_SUB_RANDOM_H

#include <cstdint>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "wire/wire_records.h"
#include "wire_test_util.h"

namespace subtest {

using qz::wire::Arm;
using qz::wire::Member;
using qz::wire::Op;
using wiretest::Bytes;

class RandomRecords {
 public:
  explicit RandomRecords(uint32_t seed, int maxDepth = 6) : rng_(seed), maxDepth_(maxDepth) {}

  /* Fills the zeroed record of routine `proc`. */
  void Fill(XdrProc proc, void *rec, int depth = 0) {
    char *base = static_cast<char *>(rec);
    if (const qz::wire::RecordInfo *info = qz::wire::FindRecord(proc)) {
      if (info->members == nullptr) return;  // coded by hand: left zero
      for (uint32_t i = 0; i < info->count; ++i) FillMember(info->members[i], base, depth + 1);
      return;
    }
    FillCore(proc, base, depth);
  }

  uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(rng_() % n); }

  std::string Text(uint32_t maxLen) {
    uint32_t n = Below(std::min<uint32_t>(maxLen, 40) + 1);
    std::string s;
    for (uint32_t i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + Below(26)));
    return s;
  }

 private:
  template <class T>
  static T *At(char *base, uint32_t off) {
    return reinterpret_cast<T *>(base + off);
  }

  static char *Dup(const std::string &s) {
    char *p = static_cast<char *>(std::malloc(s.size() + 1));
    std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
  }

  bool Deep(int depth) const { return depth >= maxDepth_; }

  void FillMember(const Member &m, char *base, int depth) {
    switch (m.op) {
      case Op::Nothing:
      case Op::GuardOn:
      case Op::GuardOff:
        return;
      case Op::Int:
      case Op::UInt:
      case Op::Bool:
        *At<uint32_t>(base, m.at) = static_cast<uint32_t>(rng_());
        if (m.op == Op::Bool) *At<uint32_t>(base, m.at) &= 1;
        return;
      case Op::UChar:
        *At<unsigned char>(base, m.at) = static_cast<unsigned char>(Below(2));
        return;
      case Op::Double:
        *At<double>(base, m.at) = static_cast<double>(rng_()) / 7.0;
        return;
      case Op::String:
        *At<char *>(base, m.at) = Dup(Text(m.bound));
        return;
      case Op::Chars: {
        std::string s = Text(m.bound - 1);
        std::memcpy(base + m.at, s.data(), s.size());
        return;
      }
      case Op::Text:
      case Op::Bytes: {
        std::string s = Text(m.bound);
        if (s.empty()) return;
        *At<uint32_t>(base, m.at) = static_cast<uint32_t>(s.size());
        char *p = static_cast<char *>(std::malloc(s.size()));
        std::memcpy(p, s.data(), s.size());
        *At<char *>(base, m.at2) = p;
        return;
      }
      case Op::List: {
        uint32_t n = Deep(depth) ? 0 : Below(4);
        if (n == 0) return;
        char *elems = static_cast<char *>(std::calloc(n, m.size));
        for (uint32_t i = 0; i < n; ++i) FillElement(m.proc, elems + i * m.size, m.size, depth);
        *At<uint32_t>(base, m.at) = n;
        *At<char *>(base, m.at2) = elems;
        return;
      }
      case Op::Opt: {
        if (Deep(depth) || Below(4) == 0) return;
        char *p = static_cast<char *>(std::calloc(1, m.size));
        FillElement(m.proc, p, m.size, depth);
        *At<char *>(base, m.at) = p;
        return;
      }
      case Op::Record:
        FillElement(m.proc, base + m.at, 0, depth);
        return;
      case Op::Union: {
        const qz::wire::ArmTable &t = *m.arms;
        std::vector<const Arm *> fit;
        for (uint32_t i = 0; i < t.count; ++i) {
          if (!Deep(depth) || !Nests(t.arms[i])) fit.push_back(&t.arms[i]);
        }
        if (fit.empty()) {
          for (uint32_t i = 0; i < t.count; ++i) fit.push_back(&t.arms[i]);
        }
        const Arm *a = fit[Below(static_cast<uint32_t>(fit.size()))];
        *At<uint32_t>(base, m.at) = a->tag;
        Member arm{a->op, a->size, m.at2, 0, a->bound, a->proc, nullptr, nullptr};
        if (a->op == Op::Chars) arm.bound = a->bound;
        FillMember(arm, base, depth);
        return;
      }
    }
  }

  // An arm that can lead back into a record of its own kind.
  static bool Nests(const Arm &a) {
    if (a.op == Op::Opt || a.op == Op::List) return true;
    if (a.op != Op::Record) return false;
    const qz::wire::RecordInfo *info = qz::wire::FindRecord(a.proc);
    if (info == nullptr || info->members == nullptr) return false;
    for (uint32_t i = 0; i < info->count; ++i) {
      Op op = info->members[i].op;
      if (op == Op::Opt || op == Op::List || op == Op::Record || op == Op::Union) return true;
    }
    return false;
  }

  void FillElement(XdrProc proc, char *p, uint32_t size, int depth) {
    using wiretest::P;
    if (proc == reinterpret_cast<XdrProc>(qz_xdr_u_char) || proc == P(xdr_QzBoolean)) {
      *reinterpret_cast<unsigned char *>(p) = static_cast<unsigned char>(Below(2));
    } else if (proc == reinterpret_cast<XdrProc>(qz_xdr_u_int) || proc == P(xdr_QzInternalId) ||
               proc == reinterpret_cast<XdrProc>(qz_xdr_int) || proc == P(xdr_QzTimestamp)) {
      *reinterpret_cast<uint32_t *>(p) = static_cast<uint32_t>(rng_());
    } else if (proc == reinterpret_cast<XdrProc>(xdr_QzNameType8) ||
               proc == reinterpret_cast<XdrProc>(xdr_QzNameType) ||
               proc == reinterpret_cast<XdrProc>(xdr_QzAccessNameType) ||
               proc == reinterpret_cast<XdrProc>(xdr_QzEntryIdType)) {
      if (size == 0) return;  // an inline array member: its size is not known here
      std::string s = Text(size - 1);
      std::memcpy(p, s.data(), s.size());
    } else {
      Fill(proc, p, depth);
    }
  }

  template <class L, class E>
  void ScalarList(L *list, int depth, void (RandomRecords::*one)(E *)) {
    uint32_t n = Deep(depth) ? 0 : Below(4);
    if (n == 0) return;
    E *e = static_cast<E *>(std::calloc(n, sizeof(E)));
    for (uint32_t i = 0; i < n; ++i) (this->*one)(&e[i]);
    // Every list type of the kit is {count, pointer}.
    reinterpret_cast<uint32_t *>(list)[0] = n;
    *reinterpret_cast<E **>(reinterpret_cast<char *>(list) + offsetof(QzInternalIdList, QzInternalIdList_val)) = e;
  }
  void OneId(uint32_t *v) { *v = static_cast<uint32_t>(rng_()); }
  void OneName8(QzNameType8 *v) {
    std::string s = Text(254);
    std::memcpy(*v, s.data(), s.size());
  }
  void OneEntryId(QzEntryIdType *v) {
    std::string s = Text(15);
    std::memcpy(*v, s.data(), s.size());
  }
  void OneText(QzTextString *v) {
    std::string s = Text(60);
    if (s.empty()) return;
    v->QzTextString_len = static_cast<uint32_t>(s.size());
    v->QzTextString_val = static_cast<char *>(std::malloc(s.size()));
    std::memcpy(v->QzTextString_val, s.data(), s.size());
  }
  void OneValue(QzValueStruct *v) {
    switch (Below(4)) {
      case 0: v->dataType = 0; break;
      case 1: v->dataType = 2; v->QzValueStruct_u.intVal = static_cast<int32_t>(rng_()); break;
      case 2: v->dataType = 4; v->QzValueStruct_u.charVal = Dup(Text(50)); break;
      default: v->dataType = 3; v->QzValueStruct_u.realVal = static_cast<double>(rng_()) / 3.0; break;
    }
  }

  void FillCore(XdrProc proc, char *base, int depth) {
    using wiretest::P;
    if (proc == P(xdr_QzValueStruct)) {
      OneValue(reinterpret_cast<QzValueStruct *>(base));
    } else if (proc == P(xdr_QzValueList)) {
      ScalarList(reinterpret_cast<QzValueList *>(base), depth, &RandomRecords::OneValue);
    } else if (proc == P(xdr_QzInternalIdList) || proc == P(xdr_QzUnsignedIntList) ||
               proc == P(xdr_QzTimestampList)) {
      ScalarList(reinterpret_cast<QzInternalIdList *>(base), depth, &RandomRecords::OneId);
    } else if (proc == P(xdr_QzNameList8) || proc == P(xdr_QzAccessNameList)) {
      ScalarList(reinterpret_cast<QzNameList8 *>(base), depth, &RandomRecords::OneName8);
    } else if (proc == P(xdr_QzEntryIdList)) {
      ScalarList(reinterpret_cast<QzEntryIdList *>(base), depth, &RandomRecords::OneEntryId);
    } else if (proc == P(xdr_QzTextStringList)) {
      ScalarList(reinterpret_cast<QzTextStringList *>(base), depth, &RandomRecords::OneText);
    } else if (proc == P(xdr_QzCurrencyPartStruct)) {
      auto *c = reinterpret_cast<QzCurrencyPartStruct *>(base);
      c->fieldId = static_cast<uint32_t>(rng_());
      c->partTag = Below(4);
      std::memcpy(c->currencyCode, "EUR", 3);
    } else if (proc == P(xdr_QzStatHistoryValue)) {
      auto *s = reinterpret_cast<QzStatHistoryValue *>(base);
      s->enumVal = Below(9);
      s->userOrTime = Below(2);
    }
    // Other core records stay zero: each of them encodes as zeros and
    // empty strings.
  }

  std::mt19937 rng_;
  int maxDepth_;
};

/* Encodes into a small buffer first, a large one when that is too small. */
inline bool EncodeAny(XdrProc proc, void *rec, Bytes *out) {
  return wiretest::Encode(proc, rec, out, 1u << 14) || wiretest::Encode(proc, rec, out, 1u << 22);
}

/* Encode, decode, encode again: the two encodings agree and decoding uses
 * every byte. Frees the decoded record. */
inline ::testing::AssertionResult RoundTrips(XdrProc proc, void *rec, size_t size, Bytes *first = nullptr) {
  Bytes a;
  if (!EncodeAny(proc, rec, &a)) return ::testing::AssertionFailure() << "encode failed";
  std::vector<char> back(size, 0);
  size_t used = 0;
  bool ok = wiretest::Decode(proc, a, back.data(), &used);
  Bytes b;
  bool again = ok && EncodeAny(proc, back.data(), &b);
  wiretest::Free(proc, back.data());
  if (first != nullptr) *first = a;
  if (!ok) return ::testing::AssertionFailure() << "decode failed";
  if (used != a.size()) return ::testing::AssertionFailure() << "decode used " << used << " of " << a.size();
  if (!again) return ::testing::AssertionFailure() << "re-encode failed";
  if (a != b) return ::testing::AssertionFailure() << "re-encoding differs";
  return ::testing::AssertionSuccess();
}

/* Every proper prefix of `bytes` fails to decode and frees cleanly (ASan
 * reports what leaks). `step` thins long inputs. */
inline ::testing::AssertionResult PrefixesFail(XdrProc proc, const Bytes &bytes, size_t size, size_t step = 1) {
  for (size_t n = 0; n < bytes.size(); n += step) {
    Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    std::vector<char> rec(size, 0);
    bool ok = wiretest::Decode(proc, cut, rec.data());
    wiretest::Free(proc, rec.data());
    if (ok) return ::testing::AssertionFailure() << "prefix of " << n << " bytes decoded";
  }
  return ::testing::AssertionSuccess();
}

/* Encodes a record whose union tag (its first member) is `tag` and whose arm
 * is zero: 1 accepted, 0 rejected; a rejection must leave exactly the tag. */
struct TagOutcome {
  bool accepted;
  Bytes written;
};
inline TagOutcome EncodeTag(XdrProc proc, size_t size, uint32_t tag, size_t armAt = 0, uint32_t armWord = 0) {
  std::vector<char> rec(size, 0);
  std::memcpy(rec.data(), &tag, sizeof tag);
  if (armAt != 0) std::memcpy(rec.data() + armAt, &armWord, sizeof armWord);
  std::vector<char> buf(1 << 16);
  XdrStream x;
  slxdrmem_create(nullptr, &x, buf.data(), static_cast<uint32_t>(buf.size()), XDR_ENCODE);
  TagOutcome out;
  out.accepted = proc(&x, rec.data()) != 0;
  out.written.assign(buf.begin(), buf.begin() + qz::rpc::XdrGetPos(&x));
  return out;
}

/* Tags in `list` ("0-5,50,99"): the accepted set of a union. */
inline std::vector<uint32_t> Tags(const std::string &list) {
  std::vector<uint32_t> out;
  size_t i = 0;
  while (i < list.size()) {
    size_t j = list.find(',', i);
    if (j == std::string::npos) j = list.size();
    std::string part = list.substr(i, j - i);
    size_t dash = part.find('-');
    uint32_t lo = static_cast<uint32_t>(std::stoul(part.substr(0, dash)));
    uint32_t hi = dash == std::string::npos ? lo : static_cast<uint32_t>(std::stoul(part.substr(dash + 1)));
    for (uint32_t t = lo; t <= hi; ++t) out.push_back(t);
    i = j + 1;
  }
  return out;
}

/* Checks a union's accepted tags against `list` over 0..127 and a few large
 * values; a rejected tag writes exactly the tag. Arms are zero, except that
 * the tags in `nested` get `armWord` as the first word of their arm (at
 * `armAt`): an arm that is itself a union rejecting 0. */
inline ::testing::AssertionResult TagTable(XdrProc proc, size_t size, const std::string &list,
                                           const std::string &nested = "", size_t armAt = 0,
                                           uint32_t armWord = 0) {
  std::vector<uint32_t> withWord = nested.empty() ? std::vector<uint32_t>() : Tags(nested);
  std::vector<uint32_t> accepted = Tags(list);
  std::vector<uint32_t> probe;
  for (uint32_t t = 0; t < 128; ++t) probe.push_back(t);
  for (uint32_t t : {255u, 1000u, 0x7fffffffu, 0xffffffffu}) probe.push_back(t);
  for (uint32_t t : probe) {
    bool want = std::find(accepted.begin(), accepted.end(), t) != accepted.end();
    bool preset = std::find(withWord.begin(), withWord.end(), t) != withWord.end();
    TagOutcome o = preset ? EncodeTag(proc, size, t, armAt, armWord) : EncodeTag(proc, size, t);
    if (o.accepted != want) {
      return ::testing::AssertionFailure() << "tag " << t << (want ? " rejected" : " accepted");
    }
    if (!want && o.written != wiretest::U32({t})) {
      return ::testing::AssertionFailure() << "rejected tag " << t << " wrote " << o.written.size() << " bytes";
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace subtest

#endif
