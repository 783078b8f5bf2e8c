/*
 * The steps between versions 13 and 12. Version 13 adds the procedures 151
 * to 153, which pass on with their version-13 stub (the server refuses
 * them); it adds an error handler to filters, the service action to active
 * links and an option word to two internal workflow requests. Every other
 * procedure only changes stub, in both directions.
 */
#include <cstddef>
#include <cstdio>

#include "apisrv/convert_12_14.h"
#include "mapping/mapping_internal.h"

using qz::apisrv::V13ToV12ActiveLinkRoom;

namespace {

using qz::mapping::Conversion;
using qz::mapping::Reply;
using qz::mapping::Request;
using namespace qz::mapping::procedure;

/* The warning that names a replaced service action: the number the
 * replacing message action carries. */
constexpr QZULong32 kServiceActionReplacedWarning = 96;

/* An active-link request with its action lists rebuilt behind it in the
 * same buffer. */
template <class Out>
constexpr size_t ActiveLinkRecordRoom() {
  constexpr size_t align = alignof(std::max_align_t);
  return (sizeof(Out) + align - 1) / align * align;
}
template <class In, class Out>
size_t ActiveLinkRoom(const void *source) {
  const auto *in = static_cast<const In *>(source);
  return ActiveLinkRecordRoom<Out>() + V13ToV12ActiveLinkRoom(&in->actionList, &in->elseList);
}
/* A service action replaced on the way down is reported to the caller as
 * a warning naming it, so a changed definition never reads as a plain
 * success. */
template <class In, class Out, uint32_t (*F)(const In *, Out *, ActionRoom *, uint32_t *)>
int ActiveLinkInPlace(const void *source, void *target) {
  char *buffer = static_cast<char *>(target);
  ActionRoom room = {buffer + ActiveLinkRecordRoom<Out>(), buffer + ActiveLinkRoom<In, Out>(source)};
  uint32_t replaced = 0;
  const auto *in = static_cast<const In *>(source);
  const int rc = static_cast<int>(F(in, static_cast<Out *>(target), &room, &replaced));
  if (rc == 0 && replaced > 0) {
    char text[256];
    std::snprintf(text, sizeof text, "active link \"%s\": %u service action%s sent as message action 96",
                  in->name != nullptr ? in->name : "", replaced, replaced == 1 ? "" : "s");
    qz::mapping::SetMappingWarning(kServiceActionReplacedWarning, text);
  }
  return rc;
}

const Conversion kRequests[] = {
    {kCreateActiveLink, qz::mapping::kArg12CreateActiveLink, 0,
     ActiveLinkRoom<QzCreateActiveLink13In, QzCreateActiveLink12In>,
     ActiveLinkInPlace<QzCreateActiveLink13In, QzCreateActiveLink12In, V13ToV12QzCreateActiveLinkIn>},
    {kSetActiveLink, qz::mapping::kArg12SetActiveLink, 0, ActiveLinkRoom<QzSetActiveLink13In, QzSetActiveLink12In>,
     ActiveLinkInPlace<QzSetActiveLink13In, QzSetActiveLink12In, V13ToV12QzSetActiveLinkIn>},
    {kCreateFilter, qz::mapping::kArg12CreateFilter, sizeof(QzCreateFilter12In), nullptr,
     Request<QzCreateFilter13In, QzCreateFilter12In, V13ToV12QzCreateFilterIn>},
    {kSetFilter, qz::mapping::kArg12SetFilter, sizeof(QzSetFilter12In), nullptr,
     Request<QzSetFilter13In, QzSetFilter12In, V13ToV12QzSetFilterIn>},
    {kIWfSetCurrEntry, qz::mapping::kArg12IWfSetCurrEntry, sizeof(QzIWfSetCurrEntry12In), nullptr,
     Request<QzIWfSetCurrEntry13In, QzIWfSetCurrEntry12In, V13ToV12QzIWfSetCurrEntryIn>},
    {kIWfSetEntry, qz::mapping::kArg12IWfSetEntry, sizeof(QzIWfSetEntry12In), nullptr,
     Request<QzIWfSetEntry13In, QzIWfSetEntry12In, V13ToV12QzIWfSetEntryIn>},
};
const Conversion kReplies[] = {
    {kGetActiveLink, qz::mapping::kReply12GetActiveLink, sizeof(QzGetActiveLink13Out), nullptr,
     Reply<QzGetActiveLink12Out, QzGetActiveLink13Out, V12ToV13QzGetActiveLinkOut>},
    {kGetMultipleActiveLinks, qz::mapping::kReply12GetMultipleActiveLinks, sizeof(QzGetMultipleActiveLinks13Out),
     nullptr, Reply<QzGetMultipleActiveLinks12Out, QzGetMultipleActiveLinks13Out, V12ToV13QzGetMultipleActiveLinksOut>},
    {kGetFilter, qz::mapping::kReply12GetFilter, sizeof(QzGetFilter13Out), nullptr,
     Reply<QzGetFilter12Out, QzGetFilter13Out, V12ToV13QzGetFilterOut>},
    {kGetMultipleFilters, qz::mapping::kReply12GetMultipleFilters, sizeof(QzGetMultipleFilters13Out), nullptr,
     Reply<QzGetMultipleFilters12Out, QzGetMultipleFilters13Out, V12ToV13QzGetMultipleFiltersOut>},
};

}  // namespace

namespace qz::mapping {
const StepRule kArgument12 = {13, 12, kRequests, sizeof kRequests / sizeof kRequests[0], 1, 0, true};
const StepRule kResponse12 = {12, 13, kReplies, sizeof kReplies / sizeof kReplies[0], 1, 0, true};
}  // namespace qz::mapping

using qz::mapping::kArgument12;
using qz::mapping::kResponse12;

void *QZMapArgumentToVersion12(QzStubFn *stub, void *request) {
  return qz::mapping::RunStep(kArgument12, stub, request);
}

void *QZMapResponseFromVersion12(QzStubFn *stub, void *reply) {
  return qz::mapping::RunStep(kResponse12, stub, reply);
}
