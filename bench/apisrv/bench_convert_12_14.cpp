/*
 * The cost of lifting a get-multiple-active-links reply of 1,000 active
 * links from version 12 to version 14 (the two reply steps' converters:
 * the action lists are taken over as they are, so the cost stays that of
 * the record whatever the count), beside libtirpc decoding the same action
 * lists (what any handling of the lists themselves costs per link).
 *
 * libtirpc and the kit share XDR names, so this file is compiled twice: with
 * QZ_BENCH_TIRPC_SIDE it is the libtirpc half.
 */
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace linkbench {

/* Encodes `links` action lists of two actions each (a process command and
 * a warning message) with libtirpc into `buf`; the bytes used, 0 on
 * failure. */
uint32_t TirpcEncodeLists(uint32_t links, char *buf, uint32_t room);
/* Decodes them with libtirpc and frees what it decoded; false on failure. */
bool TirpcDecodeLists(const char *buf, uint32_t size);

}  // namespace linkbench

#if defined(QZ_BENCH_TIRPC_SIDE)

#include <rpc/rpc.h>

#include <string>
#include <vector>

namespace linkbench {
namespace {

/* One action: its kind, then a process command (3) or a message (4). */
struct Action {
  uint32_t action;
  char *process;
  uint32_t messageType;
  int32_t messageNum;
  char *messageText;
  bool_t usePromptingPane;
};
struct ActionList {
  uint32_t len;
  Action *val;
};
struct ListList {
  uint32_t len;
  ActionList *val;
};

bool_t ActionProc(XDR *x, Action *a) {
  if (!xdr_u_int(x, &a->action)) return FALSE;
  if (a->action == 3) return xdr_wrapstring(x, &a->process);
  return xdr_u_int(x, &a->messageType) && xdr_int(x, &a->messageNum) && xdr_wrapstring(x, &a->messageText) &&
         xdr_bool(x, &a->usePromptingPane);
}
bool_t ListProc(XDR *x, ActionList *l) {
  return xdr_array(x, reinterpret_cast<char **>(&l->val), &l->len, ~0u, sizeof(Action),
                   reinterpret_cast<xdrproc_t>(ActionProc));
}
bool_t ListListProc(XDR *x, ListList *l) {
  return xdr_array(x, reinterpret_cast<char **>(&l->val), &l->len, ~0u, sizeof(ActionList),
                   reinterpret_cast<xdrproc_t>(ListProc));
}

}  // namespace

uint32_t TirpcEncodeLists(uint32_t links, char *buf, uint32_t room) {
  std::vector<Action> actions(2);
  std::string command = "run the lookup", text = "looked up";
  actions[0] = {3, &command[0], 0, 0, nullptr, FALSE};
  actions[1] = {4, nullptr, 1, 4711, &text[0], FALSE};
  std::vector<ActionList> lists(links, ActionList{2, actions.data()});
  ListList all = {links, lists.data()};
  XDR x;
  xdrmem_create(&x, buf, room, XDR_ENCODE);
  const uint32_t used = ListListProc(&x, &all) ? xdr_getpos(&x) : 0;
  xdr_destroy(&x);
  return used;
}

bool TirpcDecodeLists(const char *buf, uint32_t size) {
  ListList all = {0, nullptr};
  XDR x;
  xdrmem_create(&x, const_cast<char *>(buf), size, XDR_DECODE);
  const bool ok = ListListProc(&x, &all);
  xdr_destroy(&x);
  xdr_free(reinterpret_cast<xdrproc_t>(ListListProc), reinterpret_cast<char *>(&all));
  return ok;
}

}  // namespace linkbench

#else

#include <benchmark/benchmark.h>

#include <vector>

#include "apisrv/convert_12_14.h"
#include "wire/wire_records.h"

namespace {

constexpr uint32_t kLinks = 1000;

/* A version-12 get-multiple-active-links reply of `n` links, each with the
 * two actions of the libtirpc half. */
struct Reply12 {
  QzGetMultipleActiveLinks12Out out = {};
  std::vector<QzActiveLinkActionStruct10> actions;
  std::vector<QzActiveLinkActionList10> lists;
  explicit Reply12(uint32_t n) : actions(2), lists(n) {
    actions[0].action = 3;
    actions[0].QzActiveLinkActionStruct10_u.process = const_cast<char *>("run the lookup");
    actions[1].action = 4;
    actions[1].QzActiveLinkActionStruct10_u.message = {1, 4711, const_cast<char *>("looked up"), 0};
    for (auto &l : lists) l = QzActiveLinkActionList10{2, actions.data()};
    out.actionListList = QzActiveLinkActionListList10{n, lists.data()};
    out.elseListList = QzActiveLinkActionListList10{n, lists.data()};
  }
};

void BM_LiftMultipleActiveLinks12To14(benchmark::State &state) {
  Reply12 reply(kLinks);
  QzGetMultipleActiveLinks13Out at13;
  QzGetMultipleActiveLinks14Out at14;
  for (auto _ : state) {
    std::memset(&at13, 0, sizeof at13);
    std::memset(&at14, 0, sizeof at14);
    uint32_t rc = V12ToV13QzGetMultipleActiveLinksOut(&reply.out, &at13);
    rc |= V13ToV14QzGetMultipleActiveLinksOut(&at13, &at14);
    if (rc != 0) state.SkipWithError("conversion failed");
    benchmark::DoNotOptimize(at14);
  }
  state.counters["links"] = kLinks;
  state.counters["ns_per_link"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinks,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LiftMultipleActiveLinks12To14);

void BM_TirpcDecodeSameActionLists(benchmark::State &state) {
  std::vector<char> buf(static_cast<size_t>(kLinks) * 128 + 64);
  const uint32_t size = linkbench::TirpcEncodeLists(kLinks, buf.data(), static_cast<uint32_t>(buf.size()));
  if (size == 0) state.SkipWithError("libtirpc encode failed");
  for (auto _ : state) {
    if (!linkbench::TirpcDecodeLists(buf.data(), size)) state.SkipWithError("libtirpc decode failed");
  }
  state.counters["links"] = kLinks;
  state.counters["ns_per_link"] = benchmark::Counter(static_cast<double>(state.iterations()) * kLinks,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TirpcDecodeSameActionLists);

}  // namespace

#endif
