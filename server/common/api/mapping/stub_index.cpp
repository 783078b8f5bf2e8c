/*
 * The stub index and the status-list locator. The index is made once from
 * the stub table: for each stub its row and the place of the status list in
 * its reply record, found from the record type itself (its `status`
 * member, or the whole record for the bare status-list replies), except for
 * the replies whose status list is not located. Lookup is a binary search
 * on the stub's address.
 */
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "mapping/mapping_internal.h"
#include "wire/wire_call_defs10.h"
#include "wire/wire_call_defs11.h"
#include "wire/wire_call_defs_old.h"
#include "wire/wire_records.h"

namespace qz::mapping {

namespace {

template <class T, class = void>
struct StatusMember {
  static constexpr int32_t offset = std::is_same<T, QzStatusList6>::value ? 0 : -1;
};
template <class T>
struct StatusMember<T, std::enable_if_t<std::is_same<decltype(T::status), QzStatusList6>::value>> {
  static constexpr int32_t offset = static_cast<int32_t>(offsetof(T, status));
};

struct Row {
  QzStubFn stub;
  int32_t statusOffset;
};
const Row kRows[] = {
#define QZ_STUB(family, version, proc, Req, Rep, flags) {family##_##version, StatusMember<Rep>::offset},
#include "stubs/stub_table.def"
#undef QZ_STUB
};

/* Replies whose status list the locator does not report: the encrypted
 * envelope, and replies whose trace message stays with the caller. */
struct NotLocated {
  const char *family;
  uint32_t first, last;
};
const NotLocated kNotLocated[] = {
    {"qzencryptrpc", 8, 14},
    {"qzgetentrystatistics", 11, 14},
    {"qzgetapplicationreports", 10, 14},
    {"qzxmlcreateentry", 9, 10},
    {"qzxmlsetentry", 9, 10},
    {"qzxmlgetentry", 9, 10},
    {"qzxmldeleteentry", 9, 10},
    {"qzgetmultiplecurrencyratiosets", 9, 10},
    {"qzunimport", 10, 10},
    {"qzgetlistrole", 10, 10},
    {"qzgetlistapplicationstate", 10, 10},
    {"qzgetapplicationstate", 10, 10},
    {"qzsetapplicationstate", 10, 10},
    {"qzgetapplicationmessages", 10, 10},
    {"qzbulkentry", 10, 10},
    {"qzgetadminextension", 7, 9},
    {"qzsetadminextension", 7, 9},
    {"qzcreateadminextension", 7, 9},
    {"qzdeleteadminextension", 7, 9},
    {"qzgetlistadminextension", 7, 9},
    {"qzexecuteadminextension", 7, 9},
    {"qziwfcreateentry", 12, 14},
    {"qziwfsetentry", 12, 14},
    {"qziwfsetcurrentry", 12, 14},
    {"qziwfgetlistentrywithfields", 12, 14},
    {"qziconvertkeywordtovalue", 12, 14},
    {"qziflushsql", 12, 14},
    {"qzicheckstringforkeyword", 12, 14},
    {"qziloadqzqualifierstruct", 12, 14},
    {"qziwritetracelog", 12, 14},
    {"qziwfdeleteentry", 12, 14},
    {"qziwfgetentry", 12, 14},
    {"qziqueueinternalcall", 12, 14},
    {"qziaddtimedcall", 12, 14},
    {"qziremovetimedcall", 12, 14},
    {"qziwffilterapi", 14, 14},
    {"qzgetobjectchangetimes", 14, 14},
    {"qzgetlistentrywithmultischemafields", 14, 14},
    {"qzbegintransaction", 14, 14},
    {"qzendtransaction", 14, 14},
};

bool IsNotLocated(const QzStubInfo &info) {
  for (const NotLocated &n : kNotLocated) {
    if (info.version >= n.first && info.version <= n.last && std::strcmp(info.family, n.family) == 0) {
      return true;
    }
  }
  return false;
}

uintptr_t Key(QzStubFn stub) { return reinterpret_cast<uintptr_t>(stub); }

struct Index {
  std::vector<std::pair<uintptr_t, StubFacts>> facts;
  Index() {
    const uint32_t count = qz::stubs::kStubCount;
    facts.reserve(count);
    for (uint32_t slot = 0; slot < count; ++slot) {
      const QzStubInfo &info = qz::stubs::StubAt(slot);
      const int32_t offset = IsNotLocated(info) ? -1 : kRows[slot].statusOffset;
      facts.push_back({Key(info.stub), StubFacts{&info, offset}});
    }
    std::sort(facts.begin(), facts.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
  }
};

/* Never destroyed: calls of other threads may still look stubs up while
 * the process exits. */
const Index &TheIndex() {
  static const Index *index = new Index;
  return *index;
}

QzStatusList6 *Locate(QzStubFn stub, void *reply, uint32_t version) {
  if (reply == nullptr) return nullptr;
  const StubFacts *facts = LookUpStub(stub);
  if (facts == nullptr || facts->statusOffset < 0) return nullptr;
  if (version != 0 && facts->info->version != version) return nullptr;
  return reinterpret_cast<QzStatusList6 *>(static_cast<char *>(reply) + facts->statusOffset);
}

}  // namespace

const StubFacts *LookUpStub(QzStubFn stub) {
  const auto &facts = TheIndex().facts;
  const uintptr_t key = Key(stub);
  /* The index never changes once built: the place found last is tried
   * first, as one call asks about its own stub again. */
  static std::atomic<size_t> last{0};
  const size_t tried = last.load(std::memory_order_relaxed);
  if (tried < facts.size() && facts[tried].first == key) return &facts[tried].second;
  auto it = std::lower_bound(facts.begin(), facts.end(), key,
                             [](const auto &e, uintptr_t k) { return e.first < k; });
  if (it == facts.end() || it->first != key) return nullptr;
  last.store(static_cast<size_t>(it - facts.begin()), std::memory_order_relaxed);
  return &it->second;
}

}  // namespace qz::mapping

using qz::mapping::Locate;

/* A stub names one version, so asking every version's locator in turn comes
 * down to one lookup. */
QzStatusList6 *QZGetStatus(QzStubFn stub, void *reply) { return Locate(stub, reply, 0); }
QzStatusList6 *QZGetStatus14(QzStubFn stub, void *reply) { return Locate(stub, reply, 14); }
QzStatusList6 *QZGetStatus13(QzStubFn stub, void *reply) { return Locate(stub, reply, 13); }
QzStatusList6 *QZGetStatus12(QzStubFn stub, void *reply) { return Locate(stub, reply, 12); }
QzStatusList6 *QZGetStatus11(QzStubFn stub, void *reply) { return Locate(stub, reply, 11); }
QzStatusList6 *QZGetStatus10(QzStubFn stub, void *reply) { return Locate(stub, reply, 10); }
QzStatusList6 *QZGetStatus9(QzStubFn stub, void *reply) { return Locate(stub, reply, 9); }
QzStatusList6 *QZGetStatus8(QzStubFn stub, void *reply) { return Locate(stub, reply, 8); }
QzStatusList6 *QZGetStatus7(QzStubFn stub, void *reply) { return Locate(stub, reply, 7); }
